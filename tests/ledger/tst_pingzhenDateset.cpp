/*
 * Tests the period dialog whose month picker sets the start and end day pickers to the first and
 * last day of that month, and whose OK button turns away a start later than the end. The dialog is
 * one global shared by all tests, so each test sets every picker it later reads instead of
 * counting on what an earlier test left behind. A fresh Fixture is made before each test and
 * dropped after it; its modal hook records which dialogs were shown and runs the test's callback
 * in their place, and its message recorder collects the boxes raised.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QDateEdit>
#include <QPushButton>

#include "core/menu.h"
#include "ledger/pingzhenDateset.h"
#include "support/fixture.h"

using namespace testing;

class TestPeriodDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void monthGivesFirstAndLastDay_data();
    void monthGivesFirstAndLastDay();
    void mainWindowResetsToThisMonth();
    void rangeCheck_data();
    void rangeCheck();
    void closeBoxSkipsTheCheck();
    void enterInMonthRecomputes();
    void tabOrderStartsAtOk();

private:
    std::unique_ptr<Fixture> fx;
};

void TestPeriodDialog::monthGivesFirstAndLastDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // A leap February ends on the 29th; 2023 is not a leap year, so it ends on the 28th.
    QTest::newRow("leap February") << QDate(2024, 2, 15) << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    QTest::newRow("February") << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 28);
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and February ends on the
    // 28th.
    QTest::newRow("century February") << QDate(2100, 2, 1) << QDate(2100, 2, 1) << QDate(2100, 2, 28);
    QTest::newRow("December") << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31);
    QTest::newRow("April") << QDate(2023, 4, 1) << QDate(2023, 4, 1) << QDate(2023, 4, 30);
}

void TestPeriodDialog::monthGivesFirstAndLastDay()
{
    QFETCH(QDate, day);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    // Day pickers set by hand are overwritten by a change of month.
    pingzhenDateset_w->DateTimePicker2->setDate(QDate(2001, 6, 10));
    pingzhenDateset_w->DateTimePicker3->setDate(QDate(2001, 6, 20));
    // Changing the month refills both day pickers; for example 15 Feb 2024 gives 1 Feb and 29 Feb.
    pingzhenDateset_w->DateTimePicker1->setDate(day);
    QCOMPARE(pingzhenDateset_w->DateTimePicker2->date(), first);
    QCOMPARE(pingzhenDateset_w->DateTimePicker3->date(), last);
}

void TestPeriodDialog::mainWindowResetsToThisMonth()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The first day of the next month minus one day gives the last day, so month lengths and leap
    // years need no table; for example 1 Mar 2024 − 1 gives 29 Feb.
    const QDate last = first.addMonths(1).addDays(-1);
    // A month far from today, so a FormShow that fails to reset it is caught.
    pingzhenDateset_w->DateTimePicker1->setDate(QDate(2020, 1, 10));
    menu_w->FormShow();
    QCOMPARE(pingzhenDateset_w->DateTimePicker1->date(), today);
    QCOMPARE(pingzhenDateset_w->DateTimePicker2->date(), first);
    QCOMPARE(pingzhenDateset_w->DateTimePicker3->date(), last);
    // The reset happens without any dialog being shown.
    QVERIFY(fx->modal.shown.isEmpty());
    // Opening the dialog from the popup starts from this month as well, even when the month
    // picker already shows today and the day pickers were changed by hand.
    pingzhenDateset_w->DateTimePicker2->setDate(QDate(2020, 1, 10));
    QDate shownFirst;
    // The start day is read the moment the dialog is shown, before any input; the 0 returned
    // stands in for the dialog's result.
    fx->modal.expect("pingzhenDateset_w", [&](QDialog&) {
        shownFirst = pingzhenDateset_w->DateTimePicker2->date();
        return 0;
    });
    // The month picker already holds today, so setting it again would not change its date. This
    // checks that the reset on opening does not rely on a change of month.
    menu_w->N119->trigger();
    QCOMPARE(fx->modal.shown, QStringList({"pingzhenDateset_w"}));
    QCOMPARE(shownFirst, first);
}

void TestPeriodDialog::rangeCheck_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("accepted");
    // Equal dates and a span across months are both accepted; only a start after the end is turned
    // away.
    QTest::newRow("part of a month") << QDate(2024, 6, 10) << QDate(2024, 6, 20) << true;
    QTest::newRow("one day") << QDate(2024, 6, 10) << QDate(2024, 6, 10) << true;
    QTest::newRow("across months") << QDate(2024, 5, 31) << QDate(2024, 6, 1) << true;
    QTest::newRow("start after end") << QDate(2024, 6, 21) << QDate(2024, 6, 20) << false;
}

void TestPeriodDialog::rangeCheck()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, accepted);
    bool openAfter = false;
    fx->modal.expect("pingzhenDateset_w", [&](QDialog& d) {
        pingzhenDateset_w->DateTimePicker2->setDate(from);
        pingzhenDateset_w->DateTimePicker3->setDate(to);
        QTest::mouseClick(pingzhenDateset_w->Button1, Qt::LeftButton);
        // Read inside the callback right after the click: an accepted period closes the dialog, a
        // refused one keeps it open.
        openAfter = d.isVisible();
        return 0;
    });
    ui::showModal(*pingzhenDateset_w);
    QCOMPARE(openAfter, !accepted);
    if (accepted) {
        QVERIFY(fx->messages.messages.isEmpty());
    } else {
        // Besides the text, the refusal must use the error icon and this caption.
        QCOMPARE(fx->messages.texts(), QStringList({"起始日期不能大于终止日期。"}));
        QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
        QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("提示"));
    }
    // The period stays as set for the screens that read it.
    QCOMPARE(pingzhenDateset_w->DateTimePicker2->date(), from);
    QCOMPARE(pingzhenDateset_w->DateTimePicker3->date(), to);
}

void TestPeriodDialog::closeBoxSkipsTheCheck()
{
    // Closing the window skips the OK check, so a reversed period raises no message and stays as
    // set.
    fx->modal.expect("pingzhenDateset_w", [](QDialog& d) {
        pingzhenDateset_w->DateTimePicker2->setDate(QDate(2024, 6, 21));
        pingzhenDateset_w->DateTimePicker3->setDate(QDate(2024, 6, 20));
        d.close();
        return 0;
    });
    ui::showModal(*pingzhenDateset_w);
    QVERIFY(fx->messages.messages.isEmpty());
    QCOMPARE(pingzhenDateset_w->DateTimePicker2->date(), QDate(2024, 6, 21));
}

void TestPeriodDialog::enterInMonthRecomputes()
{
    pingzhenDateset_w->DateTimePicker1->setDate(QDate(2024, 2, 10));
    pingzhenDateset_w->DateTimePicker3->setDate(QDate(2024, 2, 12));
    // Return in the month picker recomputes the days: February 2024 replaces the hand-set end of
    // the 12th with the 29th.
    QTest::keyClick(pingzhenDateset_w->DateTimePicker1, Qt::Key_Return);
    QCOMPARE(pingzhenDateset_w->DateTimePicker3->date(), QDate(2024, 2, 29));
    // The focus goes to "确定(&O)".
    pingzhenDateset_w->show();
    QApplication::setActiveWindow(pingzhenDateset_w);
    pingzhenDateset_w->DateTimePicker1->setFocus();
    QTest::keyClick(pingzhenDateset_w->DateTimePicker1, Qt::Key_Enter);
    QTRY_COMPARE(pingzhenDateset_w->focusWidget(), static_cast<QWidget*>(pingzhenDateset_w->Button1));
    // Hidden again so later tests find the dialog in its usual state.
    pingzhenDateset_w->hide();
}

void TestPeriodDialog::tabOrderStartsAtOk()
{
    // "确定(&O)" first, then the month and the two day pickers; the pickers' inner editors are
    // part of their picker.
    QStringList order;
    // The loop follows the focus chain from the dialog back to itself. It skips widgets that never
    // take focus and Qt's inner children named with the "qt_" prefix, such as a date edit's own
    // line edit.
    for (QWidget* w = pingzhenDateset_w->nextInFocusChain(); w != pingzhenDateset_w; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !w->objectName().startsWith("qt_"))
            order << w->objectName();
    QCOMPARE(order, QStringList({"Button1", "DateTimePicker1", "DateTimePicker2", "DateTimePicker3"}));
}

JXC_TEST_CLASS(TestPeriodDialog)
#include "tst_pingzhenDateset.moc"
