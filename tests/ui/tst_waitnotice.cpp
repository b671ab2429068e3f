#include <QtTest>

#include "support/fixture.h"
#include "support/testmain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "ui/waitnotice.h"

class TestWaitNotice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondPressWhileWorkRuns_data();
    void secondPressWhileWorkRuns();
    void cancelButtonStopsWork();
};

namespace {

// A window whose button runs stepped work of the given length, counting how often it starts and
// how deep it nests.
struct Screen {
    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    int runs = 0, depth = 0, deepest = 0;
    bool stopped = false;
    int workMs = 600;

    Screen()
    {
        auto* layout = new QVBoxLayout(&window);
        button = new QPushButton(QStringLiteral("结转"), &window);
        layout->addWidget(button);
        field = new QLineEdit(&window);
        layout->addWidget(field);
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &window);
        shortcut->setContext(Qt::ApplicationShortcut);
        QObject::connect(button, &QPushButton::clicked, [this] { run(); });
        QObject::connect(shortcut, &QShortcut::activated, [this] { run(); });
        window.show();
        button->setFocus();
    }

    void run()
    {
        ++runs;
        deepest = std::max(deepest, ++depth);
        try {
            ui::interruptibleSteps(QStringLiteral("正在结转……"), [this](const ui::Step& step) {
                QElapsedTimer t;
                t.start();
                while (t.elapsed() < workMs)
                    if (!step(t.elapsed(), workMs))
                        ui::stopCancelled();
            });
        } catch (const std::exception& e) {
            if (!ui::isCancelled(e))
                throw;
            stopped = true;
        }
        --depth;
    }
};

QProgressDialog* shownNotice()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* notice = qobject_cast<QProgressDialog*>(top); notice && notice->isVisible())
            return notice;
    return nullptr;
}

}  // namespace

void TestWaitNotice::secondPressWhileWorkRuns_data()
{
    QTest::addColumn<int>("press");
    QTest::newRow("mouse") << 0;
    QTest::newRow("space on the button") << 1;
    QTest::newRow("shortcut") << 2;
    QTest::newRow("keys typed in a field") << 3;
    QTest::newRow("input method text in a field") << 4;
}

// A press meant for the screen that started the work, arriving while the work runs and before
// its notice shows, is dropped: the work does not start again inside itself, and nothing typed
// lands in a field behind it, whether typed key by key or through the input method. Once the
// work ends, the screen takes presses again.
void TestWaitNotice::secondPressWhileWorkRuns()
{
    QFETCH(int, press);
    testing::Fixture fx;
    Screen screen;
    QTimer::singleShot(150, [&] {
        if (press == 0)
            QTest::mouseClick(screen.button, Qt::LeftButton);
        else if (press == 1)
            QTest::keyClick(screen.button, Qt::Key_Space);
        else if (press == 2)
            QTest::keyClick(screen.button, Qt::Key_R, Qt::ControlModifier);
        else if (press == 3)
            QTest::keyClicks(screen.field, QStringLiteral("M8"));
        else {
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("螺丝"));
            QCoreApplication::sendEvent(screen.field, &commit);
        }
    });
    QTest::mouseClick(screen.button, Qt::LeftButton);
    QCOMPARE(screen.runs, 1);
    QCOMPARE(screen.deepest, 1);
    QVERIFY(!screen.stopped);
    QCOMPARE(screen.field->text(), QString());

    screen.workMs = 0;
    QTest::mouseClick(screen.button, Qt::LeftButton);
    QCOMPARE(screen.runs, 2);
}

// The notice itself takes the press on its cancel button.
void TestWaitNotice::cancelButtonStopsWork()
{
    testing::Fixture fx;
    Screen screen;
    screen.workMs = 20000;
    std::function<void()> pressCancel = [&] {
        if (QProgressDialog* notice = shownNotice()) {
            auto* cancel = notice->findChild<QPushButton*>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            QTimer::singleShot(50, pressCancel);
        }
    };
    QTimer::singleShot(50, pressCancel);
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(screen.button, Qt::LeftButton);
    QVERIFY(screen.stopped);
    QVERIFY(t.elapsed() < 10000);
}

JXC_TEST_CLASS(TestWaitNotice)
#include "tst_waitnotice.moc"
