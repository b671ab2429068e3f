#include <QtTest>

#include "support/testmain.h"

#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

#include "base/forms.h"
#include "base/messages.h"
#include "support/fixture.h"

using namespace testing;

// Every screen that asks for a period refuses a start after the end, one rule for all: said
// ("起始日期不能大于终止日期。"), the dates as they were, nothing read.
class TestPeriods : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void reversedPeriodRefused_data();
    void reversedPeriodRefused();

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
    QPushButton* query = button.isEmpty() ? nullptr : screen->findChild<QPushButton*>(button);
    if (!query)
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("查询(&F)") || b->text() == QStringLiteral("查询")) {
                query = b;
                break;
            }
    QVERIFY(query);
    const QDate first(2024, 3, 10), last(2024, 3, 1);
    // The screens live for the run: the next test meets them with a period of today.
    const auto today = qScopeGuard([&] {
        start->setDate(QDate::currentDate());
        end->setDate(QDate::currentDate());
        screen->hide();
    });
    start->setDate(first);
    end->setDate(last);
    fx->messages.clear();
    query->click();
    QCOMPARE(fx->messages.texts(), QStringList{QStringLiteral("起始日期不能大于终止日期。")});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(start->date(), first);
    QCOMPARE(end->date(), last);
}

JXC_TEST_CLASS(TestPeriods)
#include "tst_periods.moc"
