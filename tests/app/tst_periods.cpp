/*
 * Both tests show a period dialog, put its start date after its end and expect the Fixture to
 * collect exactly one message, the period refusal. The first walks a table of screens, each naming
 * its start and end date edits and its query button, and clicks that button. The second inserts
 * rows dated in March, searches the whole of March in order and expects no message. It then turns
 * the dates round and starts the screen's print, through a menu action or a button. In both, a
 * scope guard puts both dates back to today and hides the dialog, however the row ends.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "base/forms.h"
#include "base/messages.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

// Every screen that asks for a period refuses a start after the end, one rule for all: said
// ("起始日期不能大于终止日期。"), the dates as they were, nothing read.
class TestPeriods : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new Fixture per row, so each row's message list starts empty; cleanup drops it.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void reversedPeriodRefused_data();
    void reversedPeriodRefused();
    void reversedPeriodRefusesTheListPrint_data();
    void reversedPeriodRefusesTheListPrint();

private:
    std::unique_ptr<Fixture> fx;
};

void TestPeriods::reversedPeriodRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("button");  // "" = the screen's button "查询(&F)" (or "查询")
    const struct {
        const char* form;
        const char* from;
        const char* to;
        const char* button;
    } screens[] = {
        {"kcpdgl_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"kcpdgl_bqfsmxb_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"pingzhenDateset_w", "DateTimePicker2", "DateTimePicker3", "Button1"},
        // Summaries and analyses.
        {"cgddgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"cgshgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"cgthgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"cgfkgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"cgshfenxi_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"xsddgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"xskdgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"xsthgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"xsskgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"xsfhfenxi_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        {"kcdbgl_total_w", "DateTimePicker1", "DateTimePicker2", "BitBtn1"},
        // Document and payment lists.
        {"cgddgl_w", "DateTimePicker3", "DateTimePicker4", ""},
        {"cgshgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"cgthgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"xsddgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"xskdgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"xsthgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"kcdbgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"cgfkgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"xsskgl_w", "DateTimePicker1", "DateTimePicker2", ""},
        // Cash, bank, bills, cheques, dealings.
        {"jxccnRijigl_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"bb_jxccnRiji_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"bb_zhanghuhuizongbiao_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"bb_zhanghumingxibiao_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"zhipiaozhangbu_w", "DateTimePicker1", "DateTimePicker2", "Button1"},
        {"zhipiaogoumaigl_w", "DateTimePicker2", "DateTimePicker3", "Button8"},
        {"chengduigl_w", "DateTimePicker1", "DateTimePicker2", "Button10"},
        {"jxcgocomemingxibiao_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"jxcfeiyongshourumingxibiao_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        // Sales analyses.
        {"ywtcmxbiao_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"ywtchzbiao_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"shangpinliruntotalbiao_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        // General ledger.
        {"cwzzandyueb_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"cwmingxizhang_w", "DateTimePicker1", "DateTimePicker2", "Button2"},
        {"pingzhenfindset_w", "DateTimePicker1", "DateTimePicker2", "Button9"},
        {"yhcqkgl_w", "DateTimePicker1", "DateTimePicker2", "Button9"},
        {"zhanghugl_w", "DateTimePicker1", "DateTimePicker2", "Button7"},
        // Office.
        {"hetonggl_w", "DateTimePicker1", "DateTimePicker2", "Button1"},
        {"hetonggl_sfkuan_w", "DateTimePicker1", "DateTimePicker2", ""},
        {"yuangongdtylgl_w", "DateTimePicker1", "DateTimePicker2", "Button1"},
        {"shiwutixinggl_w", "DateTimePicker1", "DateTimePicker2", "Button1"},
    };
    // One row per screen, tagged with its form name, so a failing row names the screen that let
    // the reversed period through.
    for (const auto& s : screens)
        QTest::newRow(s.form) << s.form << s.from << s.to << s.button;
}

void TestPeriods::reversedPeriodRefused()
{
    QFETCH(QString, form);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, button);
    auto* screen = qobject_cast<QDialog*>(app::form(form));
    QVERIFY(screen);
    screen->show();
    auto* start = screen->findChild<QDateEdit*>(from);
    auto* end = screen->findChild<QDateEdit*>(to);
    QVERIFY(start && end);
    // A named button that is not found also falls through to the caption search below, where the
    // first button whose caption matches wins.
    QPushButton* query = button.isEmpty() ? nullptr : screen->findChild<QPushButton*>(button);
    if (!query)
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("查询(&F)") || b->text() == QStringLiteral("查询")) {
                query = b;
                break;
            }
    QVERIFY(query);
    // The start falls nine days after the end, inside one month: 10 March against 1 March.
    const QDate first(2024, 3, 10), last(2024, 3, 1);
    // The screens live for the run: the next test meets them with a period of today.
    const auto today = qScopeGuard([&] {
        // The guard runs on every return, including a failing QVERIFY or QCOMPARE that leaves the
        // test early.
        start->setDate(QDate::currentDate());
        end->setDate(QDate::currentDate());
        screen->hide();
    });
    start->setDate(first);
    end->setDate(last);
    // Cleared right before the click, so messages raised by showing the screen or setting the
    // dates are not counted.
    fx->messages.clear();
    query->click();
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("起始日期不能大于终止日期。")});
    // The QCOMPARE above has already shown there is exactly one message, so first() has an
    // element; if it failed, the test returned before this line.
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(start->date(), first);
    QCOMPARE(end->date(), last);
}

void TestPeriods::reversedPeriodRefusesTheListPrint_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("print");  // the print menu's item or button, or "" for the button "打印(&P)"
    QTest::addColumn<QString>("grouping");  // what the summary's ComboBox6 shows, "" where there is none
    QTest::newRow("stock movements") << "kcpdgl_bqfsmxb_w" << "Button1" << "";
    QTest::newRow("receipt lines") << "cgshgl_w" << "N3" << "";
    QTest::newRow("receipt notes") << "cgshgl_w" << "N2" << "";
    QTest::newRow("return lines") << "cgthgl_w" << "N3" << "";
    QTest::newRow("purchase payments") << "cgfkgl_w" << "" << "";
    QTest::newRow("sales receipts") << "xsskgl_w" << "" << "";
    QTest::newRow("commission lines") << "ywtcmxbiao_w" << "Button4" << "";
    QTest::newRow("commission summary") << "ywtchzbiao_w" << "Button4" << "按业务员+品名";
}

// A list searched over a period in order, its dates then turned round: its print, which heads
// its page with the period, refuses it as the search does, and prints nothing.
void TestPeriods::reversedPeriodRefusesTheListPrint()
{
    QFETCH(QString, form);
    QFETCH(QString, print);
    QFETCH(QString, grouping);
    // Every inserted row is dated 5 March, inside the March period searched below, so that search
    // reads rows from these three tables rather than an empty period.
    db::exec("insert into shouhuoku_ycl(danhao,shdate,gys_bianma,gys_name,goods_bianma,goods_name,shquantity,shjinjia,shjine) "
             "values('RR20240305001','2024-03-05',2010001,'甲商行','A0010001','扳手',2,5,10),"
             "('RT20240305001','2024-03-05',2010001,'甲商行','A0010001','扳手',-1,5,-5)");
    db::exec("insert into fukuanmingxiku(fkdate,gys_bianma,gys_name,fkjine) values('2024-03-05',2010001,'甲商行',10)");
    db::exec("insert into shoukuanmingxiku(skdate,kh_bianma,kh_name,skjine) values('2024-03-05',1010001,'乙客',10)");
    auto* screen = qobject_cast<QDialog*>(app::form(form));
    QVERIFY(screen);
    screen->show();
    // Unlike the first test's table, every screen here uses DateTimePicker1 and DateTimePicker2
    // for its period.
    auto* start = screen->findChild<QDateEdit*>("DateTimePicker1");
    auto* end = screen->findChild<QDateEdit*>("DateTimePicker2");
    QVERIFY(start && end);
    const auto today = qScopeGuard([&] {
        start->setDate(QDate::currentDate());
        end->setDate(QDate::currentDate());
        screen->hide();
    });
    QPushButton* query = nullptr;
    QPushButton* printButton = nullptr;
    // The loop does not stop at a match because it looks for two captions; with several buttons of
    // one caption, the last one found is kept.
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("查询(&F)") || b->text() == QStringLiteral("查询"))
            query = b;
        if (b->text() == QStringLiteral("打印(&P)"))
            printButton = b;
    }
    // The print button is not verified here, since it is only needed for rows whose print column
    // is empty.
    QVERIFY(query);
    if (!grouping.isEmpty()) {
        auto* box = screen->findChild<QComboBox*>("ComboBox6");
        QVERIFY(box);
        // On a combo that is not editable, setCurrentText only selects an existing item, so the
        // QCOMPARE fails when the grouping is not one of its items.
        box->setCurrentText(grouping);
        QCOMPARE(box->currentText(), grouping);
    }
    start->setDate(QDate(2024, 3, 1));
    end->setDate(QDate(2024, 3, 31));
    fx->messages.clear();
    query->click();
    // The search in order must raise no message at all; the same message list is then read after
    // the print, so it holds only what the print raised.
    QCOMPARE(fx->messages.texts(), QStringList());
    // The dates are turned round only after the search, so the print starts from the list searched
    // over March in order.
    start->setDate(QDate(2024, 3, 31));
    end->setDate(QDate(2024, 3, 1));
    // A non-empty print name is tried first as an action (the menu items N2, N3), then as a push
    // button of that name; an empty one uses the button found by its caption. When none of these
    // exists, the row fails.
    if (auto* item = print.isEmpty() ? nullptr : screen->findChild<QAction*>(print))
        item->trigger();
    else if (auto* button = print.isEmpty() ? printButton : screen->findChild<QPushButton*>(print))
        button->click();
    else
        QFAIL("no print");
    // Only the text is compared here; the error icon is checked by the first test alone.
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("起始日期不能大于终止日期。")});
    QCOMPARE(start->date(), QDate(2024, 3, 31));
    QCOMPARE(end->date(), QDate(2024, 3, 1));
}

JXC_TEST_CLASS(TestPeriods)
#include "tst_periods.moc"
