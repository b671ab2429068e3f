#include <QtTest>

#include "support/testmain.h"

#include "base/forms.h"
#include "app/startup.h"
#include "db/database.h"
#include "support/fixture.h"

class TestApp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startupStepsCaptionsAndGauge();
    void registryCreatesInOrder();
    void escapedFailureEndsInErrorBox();
};

void TestApp::escapedFailureEndsInErrorBox()
{
    testing::Fixture fx;
    QPushButton b;
    QObject::connect(&b, &QPushButton::clicked, [] { db::exec("select * from nowhere"); });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(fx.messages.messages.size(), 1);
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QVERIFY(fx.messages.lastText().contains("no such table: nowhere"));
}

void TestApp::startupStepsCaptionsAndGauge()
{
    QStringList captions;
    QList<int> gauges;
    QElapsedTimer t;
    t.start();
    app::runStartup(0, 0, [&](Tdaorutishi_w& w) {
        captions << w.windowTitle();
        gauges << w.Gauge1->progress();
        // The splash is gone before the progress window shows.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!(top->objectName() == "splash_w" && top->isVisible()));
    });
    const QString a = QStringLiteral("正在导入,请稍侯..");
    const QString b = QStringLiteral("正在导入,请稍侯...");
    const QString c = QStringLiteral("正在导入,请稍侯.");
    QCOMPARE(captions, QStringList({a, b, c, a, b, c, a, b}));
    QCOMPARE(gauges, QList<int>({12, 26, 40, 54, 68, 80, 96, 99}));
    // Nothing of start-up is left on screen.
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    // The waits are the caller's: the default sequence takes 3000 + 8 * 500 ms.
    QVERIFY(t.elapsed() < 3000);
}

void TestApp::registryCreatesInOrder()
{
    testing::ensureForms();
    const QStringList created = app::createdForms();
    QVERIFY(created.size() >= 3);
    QCOMPARE(created.mid(0, 3), QStringList({"login_w", "menu_w", "share_w"}));
    // Every registered form is created, each once, and every one the order names comes in that order.
    QCOMPARE(created.size(), app::registeredForms().size());
    int last = -1;
    for (const QString& name : created) {
        const int at = app::formOrder().indexOf(name);
        QVERIFY2(at >= 0, qPrintable(name + " is not in the creation order"));
        QVERIFY2(at > last, qPrintable(name));
        last = at;
        QVERIFY(app::form(name));
        QCOMPARE(app::form(name)->objectName(), name);
    }
    // Nothing is shown by creating the forms.
    for (const QString& name : created)
        if (auto* w = qobject_cast<QWidget*>(app::form(name)))
            QVERIFY2(!w->isVisible(), qPrintable(name));
}

JXC_TEST_CLASS(TestApp)
#include "tst_app.moc"
