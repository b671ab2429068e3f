#include <QtTest>

#include "support/testmain.h"

#include <QApplication>
#include <QPushButton>
#include <QStyleOptionButton>

#include "base/forms.h"
#include "base/paths.h"
#include "support/fixture.h"
#include "ui/skin.h"

// Every look leaves each push button of every screen room for its whole caption: the width the
// button gets (its fixed width, else its own size hint) less the style's border and padding
// holds the caption's text. The small "..", "..." buttons beside boxes are the tight ones.
class TestLooks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { sheet_ = qApp->styleSheet(); }
    void cleanupTestCase() { qApp->setStyleSheet(sheet_); }
    void buttonsShowTheirWholeCaption_data();
    void buttonsShowTheirWholeCaption();

private:
    QString sheet_;
};

void TestLooks::buttonsShowTheirWholeCaption_data()
{
    QTest::addColumn<QString>("style");
    QTest::newRow("built-in") << QString();
    QTest::newRow("xp") << QStringLiteral("标准XP风格");
    QTest::newRow("house") << QStringLiteral("岚策风格");
    QTest::newRow("windows") << QStringLiteral("标准windows风格");
}

void TestLooks::buttonsShowTheirWholeCaption()
{
    QFETCH(QString, style);
    testing::ensureForms();
    ui::applyInterfaceStyle(style, programDir());
    QStringList cut;
    int small = 0;
    for (const QString& name : app::createdForms()) {
        auto* form = qobject_cast<QWidget*>(app::form(name));
        if (!form)
            continue;
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (b->text().isEmpty())
                continue;
            b->ensurePolished();
            const bool fixed = b->maximumWidth() < QWIDGETSIZE_MAX;
            small += fixed && b->maximumWidth() <= 30;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            opt.rect = QRect(0, 0, fixed ? b->maximumWidth() : b->sizeHint().width(), b->sizeHint().height());
            const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            const int needed = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
            if (needed > contents.width())
                cut << QStringLiteral("%1.%2 \"%3\": %4 of %5 px").arg(name, b->objectName(), b->text()).arg(contents.width()).arg(needed);
        }
    }
    QVERIFY(small > 20);  // the entry screens' "..", the boxes' "..." among them
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

JXC_TEST_CLASS(TestLooks)
#include "tst_looks.moc"
