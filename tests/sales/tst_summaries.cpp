#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <sqlite3.h>

#include "base/forms.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "inventory/bb_scjhcpmxbiao.h"
#include "sales/summaryreports.h"
#include "sales/xsfhfenxi_total.h"
#include "sales/xskdgl_total.h"
#include "support/fixture.h"
#include "support/gridrows.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

struct Line {
    const char* table;
    const char* number;
    const char* date;
    qint64 customer;
    const char* goods;
    double quantity, price;
};

void insert(const Line& l)
{
    const bool a = QByteArray(l.goods).startsWith('A');
    db::exec(QStringLiteral("insert into %1 (danhao, fhdate, kh_bianma, kh_name, goods_bianma, goods_name, goods_xinghao, "
                            "goods_guige, jldanwei, fhquantity, fhjia, fhjine) values (?,?,?,?,?,?,?,?,?,?,?,?)")
                 .arg(QString::fromLatin1(l.table)),
             {l.number, l.date, l.customer, l.customer == 1010001 ? QStringLiteral("甲商行") : QStringLiteral("乙商行"),
              l.goods, a ? QStringLiteral("扳手") : QStringLiteral("机箱"), a ? QStringLiteral("M8") : QString(),
              a ? QStringLiteral("长") : QString(), a ? QStringLiteral("个") : QStringLiteral("台"), l.quantity, l.price,
              l.quantity * l.price});
}

// The goods and customers the lines name, in their catalogues as the lines name them: what a
// box's picker offers.
void catalogued()
{
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN) "
             "values ('A101001', '扳手', 'M8', '长', '个', '商品'), ('B201001', '机箱', '', '', '台', '商品')");
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, '甲商行'), (1010002, '乙商行')");
}

// March: customer 1 buys 10 × 2 of A and 1 × 50 of B, customer 2 5 × 4 of A; customer 1 returns
// 2 × 2 of A; a zero-quantity line and a line of April.
void marchLines()
{
    const Line lines[] = {
        {"fahuoku_ycl", "XS20240302001", "2024-03-02", 1010001, "A101001", 10, 2},
        {"fahuoku_ccp", "XS20240302001", "2024-03-02", 1010001, "B201001", 1, 50},
        {"fahuoku_ycl", "XS20240310001", "2024-03-10", 1010002, "A101001", 5, 4},
        {"fahuoku_ycl", "XT20240315001", "2024-03-15", 1010001, "A101001", -2, 2},
        {"fahuoku_ycl", "XS20240316001", "2024-03-16", 1010002, "A101001", 0, 9},
        {"fahuoku_ycl", "XS20240401001", "2024-04-01", 1010001, "A101001", 7, 3},
    };
    for (const Line& l : lines)
        insert(l);
}

void query(summary::SummaryScreen* s, const QString& grouping, const QDate& from = QDate(2024, 3, 1),
           const QDate& to = QDate(2024, 3, 31))
{
    s->ComboBox1->setCurrentText(grouping);
    s->DateTimePicker1->setDate(from);
    s->DateTimePicker2->setDate(to);
    s->query();
}

}  // namespace

class TestSalesSummaries : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        marchLines();
    }
    void cleanup()
    {
        // The screens live on between tests: their filters start empty.
        for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(xsddgl_total_w),
                                          static_cast<summary::SummaryScreen*>(xskdgl_total_w),
                                          static_cast<summary::SummaryScreen*>(xsthgl_total_w),
                                          static_cast<summary::SummaryScreen*>(xsfhfenxi_total_w)})
            for (int i = 0; i < s->kind().filters.size(); ++i)
                s->filter(i).code->clear();
        fx.reset();
    }

    void groupings_data();
    void groupings();
    void bothReadsGiveTheSameRows();
    void reversedPeriodRefusedNoPrint();
    void printsEveryRowWhateverTheFilters();
    void ordersCountByDeliveryDate();
    void analysisPrices();
    void analysisTotalsQuantitiesAsQuantities();
    void kindsByNumber_data();
    void kindsByNumber();
    void invoiceSummaryAndAnalysisAgree();
    void goodsGroupsOfTheTwoTablesAreAppended();
    void namesAreEachTheGreatestOfTheGroupsLines();
    void namesAgreeOnlyOnTheSameValues_data();
    void namesAgreeOnlyOnTheSameValues();
    void exactSumChecksNamesAsNamesAgree_data();
    void exactSumChecksNamesAsNamesAgree();
    void customerFilterChoosesByCode();
};

// Lines years before March 2024: March is then a small share of the lines' days, and the
// summaries read it by date.
void olderLines()
{
    insert({"fahuoku_ycl", "XS20190105001", "2019-01-05", 1010001, "A101001", 3, 7});
    insert({"fahuoku_ccp", "XT20200601001", "2020-06-01", 1010002, "B201001", -1, 50});
}

void TestSalesSummaries::groupings_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("footer");
    QTest::addColumn<bool>("older");
    // Each case twice: March alone read in group order, and March among years of lines read
    // by date; the rows are the same.
    auto row = [](const char* name, const char* screen, const char* g, QStringList rows, const char* footer) {
        for (const bool older : {false, true})
            QTest::addRow("%s%s", name, older ? ", read by date" : "")
                << QString::fromLatin1(screen) << QString::fromUtf8(g) << rows << QString::fromUtf8(footer) << older;
    };
    row("invoices by goods", "xskdgl_total_w", "按商品", {"A101001|扳手|M8|长|个|15|40", "B201001|机箱|||台|1|50"},
        "记录数:2");
    row("invoices by customer and goods", "xskdgl_total_w", "按客户+商品",
        {"1010001|甲商行|A101001|扳手|M8|长|个|10|20", "1010001|甲商行|B201001|机箱|||台|1|50",
         "1010002|乙商行|A101001|扳手|M8|长|个|5|20"},
        "记录数:3");
    // One row per customer, whichever issue table its lines are in.
    row("invoices by customer", "xskdgl_total_w", "按客户", {"1010001|甲商行|70", "1010002|乙商行|20"}, "记录数:2");
    row("returns by goods", "xsthgl_total_w", "按商品", {"A101001|扳手|M8|长|个|2|4"}, "记录数:1");
    row("returns by customer", "xsthgl_total_w", "按客户", {"1010001|甲商行|4"}, "记录数:1");
}

void TestSalesSummaries::groupings()
{
    QFETCH(QString, screen);
    QFETCH(QString, grouping);
    QFETCH(QStringList, rows);
    QFETCH(QString, footer);
    QFETCH(bool, older);
    auto* s = qobject_cast<summary::SummaryScreen*>(app::form(screen));
    if (older)
        olderLines();
    const summary::Grouping* g = nullptr;
    for (const summary::Grouping& x : s->kind().groupings)
        if (x.text == grouping)
            g = &x;
    QVERIFY(g);
    QCOMPARE(summary::readFor(s->kind(), *g, "2024-03-01", "2024-03-31"),
             older ? summary::Read::DateOrder : summary::Read::GroupOrder);
    query(s, grouping);
    QCOMPARE(gridRows(s->DBGrid1), rows);
    QCOMPARE(s->DBGrid1->footerText(1), footer);
}

void TestSalesSummaries::bothReadsGiveTheSameRows()
{
    olderLines();
    insert({"fahuoku_ycl", "XS20240320001", "2024-03-20", 1010001, "A101001", 4, 2.5});
    for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(xskdgl_total_w),
                                      static_cast<summary::SummaryScreen*>(xsthgl_total_w),
                                      static_cast<summary::SummaryScreen*>(xsfhfenxi_total_w)}) {
        for (const summary::Grouping& g : s->kind().groupings) {
            const QString what = s->objectName() + QLatin1Char(' ') + g.text;
            for (const auto& [from, to] : {std::pair{"2024-03-01", "2024-03-31"}, std::pair{"2019-01-01", "2024-12-31"}}) {
                const db::Params period = summary::periodParams(s->kind(), from, to);
                QStringList rows[2];
                for (const summary::Read read : {summary::Read::GroupOrder, summary::Read::DateOrder})
                    rows[int(read)] = statementRows(QStringLiteral("select * from (") + summary::selectStatement(s->kind(), g, read) +
                                                 QStringLiteral(") order by ") + g.order,
                                             period);
                QVERIFY2(!rows[0].isEmpty(), qPrintable(what));
                QCOMPARE(rows[1], rows[0]);
            }
            // The analysis takes a mean of prices, whose last bit hangs on the order of the lines:
            // it keeps to one order.
            QCOMPARE(summary::readFor(s->kind(), g, "2024-03-01", "2024-03-31"),
                     s == xsfhfenxi_total_w ? summary::Read::GroupOrder : summary::Read::DateOrder);
            // Read by date, each source's covering index that begins with the date, searched over
            // the period.
            const QString plan = queryPlan(summary::selectStatement(s->kind(), g, summary::Read::DateOrder),
                                        summary::periodParams(s->kind(), "2024-03-01", "2024-03-31"));
            for (const QString& table : s->kind().sources())
                QVERIFY2(plan.contains(QStringLiteral("USING COVERING INDEX ") + summary::dateIndexOn(table, s->kind(), g) +
                                           QStringLiteral(" (fhdate>? AND fhdate<?)")) &&
                             !summary::dateIndexOn(table, s->kind(), g).isEmpty(),
                         qPrintable(what + QStringLiteral(": ") + plan));
        }
    }
}

void TestSalesSummaries::reversedPeriodRefusedNoPrint()
{
    // A start after the end is refused, by the query and by the print alike.
    fx->messages.clear();
    query(xskdgl_total_w, "按商品", QDate(2024, 3, 31), QDate(2024, 3, 1));
    xskdgl_total_w->print();
    QCOMPARE(fx->messages.texts(), QStringList(2, QStringLiteral("起始日期不能大于终止日期。")));
    // By customer a full grid prints nothing either.
    query(xskdgl_total_w, "按客户");
    xskdgl_total_w->print();
    QVERIFY(fx->modal.shown.isEmpty());
}

void TestSalesSummaries::printsEveryRowWhateverTheFilters()
{
    catalogued();
    xskdgl_total_w->filter(1).code->pick("B201001");
    query(xskdgl_total_w, "按商品");
    QCOMPARE(xskdgl_total_w->DBGrid1->rowCount(), 1);
    xskdgl_total_w->print();
    QCOMPARE(fx->modal.shown, QStringList{"bb_scjhcpmxbiao_w"});
    report::Document doc = bb_scjhcpmxbiao_w->lastDocument();
    QCOMPARE(doc.texts("bt"), QStringList{"销售开单汇总表(按商品)"});
    QCOMPARE(doc.texts("rq"), QStringList{"起始:2024-03-01 终止:2024-03-31"});
    QCOMPARE(bb_scjhcpmxbiao_w->ADOQuery1.recordCount(), 2);

    xskdgl_total_w->filter(0).code->pick("1010002");
    query(xskdgl_total_w, "按客户+商品");
    QCOMPARE(xskdgl_total_w->DBGrid1->rowCount(), 0);  // "乙商行" bought no "机箱"
    xskdgl_total_w->goodsBox->setEditText(QString());
    xskdgl_total_w->print();
    QCOMPARE(xskdgl_total_w->DBGrid1->rowCount(), 1);
    QCOMPARE(bb_xskdkhandcpbiao_w->ADOQuery1.recordCount(), 3);
    doc = bb_xskdkhandcpbiao_w->lastDocument();
    QCOMPARE(doc.texts("bt"), QStringList{"销售开单汇总表(按客户+商品)"});
}

void TestSalesSummaries::ordersCountByDeliveryDate()
{
    db::exec("insert into xsdinghuoku (danhao, fhdate, kh_bianma, kh_name, goods_bianma, goods_name, fhquantity, fhjia, fhjine) "
             "values ('XD20240220001', '2024-03-05', 1010001, '甲商行', 'B201001', '机箱', 2, 10, 20), "
             "('XD20240301001', '2024-04-05', 1010001, '甲商行', 'B201001', '机箱', 3, 10, 30)");
    query(xsddgl_total_w, "按客户+商品");
    QCOMPARE(gridRows(xsddgl_total_w->DBGrid1), QStringList{"1010001|甲商行|B201001|机箱||||2|20"});
    QCOMPARE(xsddgl_total_w->findChild<QComboBox*>("ComboBox3"), xsddgl_total_w->ComboBox1);
}

void TestSalesSummaries::analysisPrices()
{
    db::exec("delete from fahuoku_ycl");
    db::exec("delete from fahuoku_ccp");
    const Line lines[] = {
        {"fahuoku_ycl", "XS20240301001", "2024-03-01", 1010001, "A101001", 1, 10},
        {"fahuoku_ycl", "XS20240302001", "2024-03-02", 1010001, "A101001", 1, 10},
        {"fahuoku_ycl", "XS20240303001", "2024-03-03", 1010002, "A101001", 10, 40},
        {"fahuoku_ycl", "HS20240304001", "2024-03-04", 1010002, "A101001", 1, 99},   // a special issue
        {"fahuoku_ycl", "XT20240305001", "2024-03-05", 1010002, "A101001", -1, 99},  // a return
        {"fahuoku_ccp", "XS20240306001", "2024-03-06", 1010002, "B201001", 1, 50},
    };
    for (const Line& l : lines)
        insert(l);
    catalogued();
    auto* s = xsfhfenxi_total_w;
    s->Button1Click();  // "清": no grouping counts as by goods
    s->filter(0).code->pick("A101001");
    s->DateTimePicker1->setDate(QDate(2024, 3, 1));
    s->DateTimePicker2->setDate(QDate(2024, 3, 31));
    s->query();
    QCOMPARE(gridRows(s->DBGrid1), QStringList{"A101001|扳手|M8|长|个|40|10|20|12|420"});

    // A goods name of no entry finds nothing.
    s->ComboBox2->setEditText("扳手X");
    s->query();
    QVERIFY(s->DBGrid1->isEmpty());

    // By customer and goods; the print shows the last query's rows after the boxes change.
    s->ComboBox1->setCurrentText("按客户+商品");
    s->ComboBox2->setEditText(QString());
    s->filter(1).code->pick("1010002");
    s->query();
    QCOMPARE(gridRows(s->DBGrid1), (QStringList{"1010002|乙商行|A101001|扳手|M8|长|个|40|40|40|10|400",
                                              "1010002|乙商行|B201001|机箱|||台|50|50|50|1|50"}));
    s->ComboBox3->setEditText(QString());
    s->ComboBox1->setCurrentText("按商品");
    s->print();
    QCOMPARE(fx->modal.shown, QStringList{"bb_xsfenxibiao2_w"});
    QCOMPARE(bb_xsfenxibiao2_w->ADOQuery1.recordCount(), 2);
    QCOMPARE(bb_xsfenxibiao2_w->lastDocument().texts("QRDBText1"), (QStringList{"扳手M8长", "机箱"}));
}

// At three quantity decimals the analysis totals 1.235 and 2.34 as 3.575, on screen and on
// paper, as its rows show quantities.
void TestSalesSummaries::analysisTotalsQuantitiesAsQuantities()
{
    Settings s = appSettings();
    s.quantityFormat = Settings::formatForDecimals(3);
    settings::save(s);
    db::exec("delete from fahuoku_ycl");
    db::exec("delete from fahuoku_ccp");
    insert({"fahuoku_ycl", "XS20240301001", "2024-03-01", 1010001, "A101001", 1.235, 10});
    insert({"fahuoku_ccp", "XS20240301001", "2024-03-01", 1010001, "B201001", 2.34, 5});
    auto* a = xsfhfenxi_total_w;
    for (const char* grouping : {"按商品", "按客户+商品"}) {
        query(a, QString::fromUtf8(grouping));
        QStringList footers;
        for (int c = 0; c < a->DBGrid1->fieldNames().size(); ++c)
            if (!a->DBGrid1->footerText(c).isEmpty())
                footers << a->DBGrid1->footerText(c);
        QCOMPARE(footers, QStringList({"记录数:2", "3.575", "24.05"}));
        a->print();
        const report::Document& printed =
            (QByteArray(grouping) == "按商品" ? static_cast<report::ReportForm*>(bb_xsfenxibiao1_w) : bb_xsfenxibiao2_w)->lastDocument();
        QCOMPARE(printed.texts(QStringLiteral("QRExpr1")), QStringList{"3.575"});
        QCOMPARE(printed.texts(QStringLiteral("QRExpr2")), QStringList{"24.05"});
    }
}

// Lines of May as older files hold them, each kind stored with either sign: in each issue table
// invoices of 3 and −1, returns of +2 and −2, and a purchase return's number.
void mayOfEitherSign()
{
    const struct {
        const char* number;
        double quantity;
    } lines[] = {{"XS20240502001", 3}, {"XT20240503001", 2}, {"XT20240504001", -2}, {"RT20240505001", 5}, {"XS20240506001", -1}};
    for (const auto& l : lines) {
        const QString day = QStringLiteral("2024-05-") + QString::fromLatin1(l.number).mid(8, 2);
        insert({"fahuoku_ycl", l.number, qPrintable(day), 1010001, "A101001", l.quantity, 2});
        insert({"fahuoku_ccp", l.number, qPrintable(day), 1010002, "B201001", l.quantity, 50});
    }
}

void TestSalesSummaries::kindsByNumber_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("rows");
    // Invoices are the XS lines whatever their sign; returns the XT lines, turned; the purchase
    // return's number counts nowhere.
    QTest::newRow("invoices by goods") << "xskdgl_total_w" << "按商品"
                                       << QStringList{"A101001|扳手|M8|长|个|2|4", "B201001|机箱|||台|2|100"};
    QTest::newRow("invoices by customer") << "xskdgl_total_w" << "按客户" << QStringList{"1010001|甲商行|4", "1010002|乙商行|100"};
    QTest::newRow("returns by goods") << "xsthgl_total_w" << "按商品"
                                      << QStringList{"A101001|扳手|M8|长|个|0|0", "B201001|机箱|||台|0|0"};
    QTest::newRow("analysis by goods") << "xsfhfenxi_total_w" << "按商品"
                                       << QStringList{"A101001|扳手|M8|长|个|2|2|2|2|4", "B201001|机箱|||台|50|50|50|2|100"};
}

void TestSalesSummaries::kindsByNumber()
{
    QFETCH(QString, screen);
    QFETCH(QString, grouping);
    QFETCH(QStringList, rows);
    mayOfEitherSign();
    auto* s = qobject_cast<summary::SummaryScreen*>(app::form(screen));
    query(s, grouping, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QCOMPARE(gridRows(s->DBGrid1), rows);
}

void TestSalesSummaries::invoiceSummaryAndAnalysisAgree()
{
    mayOfEitherSign();
    olderLines();
    for (const char* grouping : {"按商品", "按客户+商品"}) {
        const QString g = QString::fromUtf8(grouping);
        const QString keys = g == QStringLiteral("按商品") ? QStringLiteral("goods_bianma") : QStringLiteral("kh_bianma,goods_bianma");
        for (const auto& [from, to] : {std::pair{QDate(2024, 5, 1), QDate(2024, 5, 31)}, std::pair{QDate(2019, 1, 1), QDate(2024, 12, 31)}}) {
            QStringList totals[2];
            int i = 0;
            for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(xskdgl_total_w),
                                              static_cast<summary::SummaryScreen*>(xsfhfenxi_total_w)}) {
                query(s, g, from, to);
                totals[i++] = statementRows(QStringLiteral("select %1, fhquantity, fhjine from %2 order by %1").arg(keys, s->kind().scratch));
            }
            QVERIFY(!totals[0].isEmpty());
            QCOMPARE(totals[1], totals[0]);
        }
    }
}

// A goods item's lines lie in one issue table, so a grouping by goods appends the two tables'
// groups, each read from its covering index in group order and never grouped again; by
// customer alone the groups are added up. Both give the rows the groups added up give.
void TestSalesSummaries::goodsGroupsOfTheTwoTablesAreAppended()
{
    olderLines();
    mayOfEitherSign();
    for (summary::SummaryScreen* s : {static_cast<summary::SummaryScreen*>(xskdgl_total_w),
                                      static_cast<summary::SummaryScreen*>(xsthgl_total_w),
                                      static_cast<summary::SummaryScreen*>(xsfhfenxi_total_w)}) {
        for (const summary::Grouping& g : s->kind().groupings) {
            const QString what = s->objectName() + QLatin1Char(' ') + g.text;
            const bool byGoods = g.keys.contains(QStringLiteral("goods_bianma"));
            QCOMPARE(summary::appendsSources(s->kind(), g), byGoods);
            const db::Params period = summary::periodParams(s->kind(), "2019-01-01", "2024-12-31");
            const QString statement = summary::selectStatement(s->kind(), g);
            const QString plan = queryPlan(statement, period);
            for (const QString& table : s->kind().sources()) {
                const QString index = summary::coveringIndexOn(table, s->kind(), g);
                QVERIFY2(!index.isEmpty() && plan.contains(QStringLiteral("USING COVERING INDEX ") + index),
                         qPrintable(what + QStringLiteral(": ") + plan));
            }
            QVERIFY2(plan.contains(QStringLiteral("TEMP B-TREE")) != byGoods, qPrintable(what + QStringLiteral(": ") + plan));
            summary::Kind merged = s->kind();
            merged.sourceKey.clear();
            const QString differ = QStringLiteral("select count(*) from (select * from (%1) except select * from (%2))");
            const QString added = summary::selectStatement(merged, g);
            QCOMPARE(db::scalar(differ.arg(statement, added), period + period).toInt(), 0);
            QCOMPARE(db::scalar(differ.arg(added, statement), period + period).toInt(), 0);
            QCOMPARE(db::scalar(QStringLiteral("select count(*) from (%1)").arg(statement), period).toInt(),
                     db::scalar(QStringLiteral("select count(*) from (%1)").arg(added), period).toInt());
        }
    }
}

// The names of a group are each the greatest of its lines' values. Where every group's lines
// agree on them they are shown as they stand (no max() per line, nothing sorted); where
// a group's lines differ, each name is still the greatest on its own, never one line's set.
void TestSalesSummaries::namesAreEachTheGreatestOfTheGroupsLines()
{
    olderLines();
    auto sorted = [](const QString& sql, const db::Params& params) {
        QStringList rows = statementRows(sql, params);
        rows.sort();
        return rows;
    };
    const QList<summary::SummaryScreen*> screens = {xskdgl_total_w, xsthgl_total_w, xsfhfenxi_total_w};
    for (const bool differ : {false, true}) {
        if (differ) {
            // A second set of names for goods A of customer 1 in March: a greater name with a
            // smaller model, and a greater customer name on a line of goods B.
            for (const char* number : {"XS20240325001", "XT20240326001"})
                db::exec(QStringLiteral("insert into fahuoku_ycl (danhao, fhdate, kh_bianma, kh_name, goods_bianma, goods_name, "
                                        "goods_xinghao, goods_guige, jldanwei, fhquantity, fhjia, fhjine) values "
                                        "(?, '2024-03-25', 1010001, '甲商行', 'A101001', '扳手2', 'M6', '长', '个', 1, 2, 2)"),
                         {number});
            insert({"fahuoku_ccp", "XS20240327001", "2024-03-27", 1010001, "B201001", 1, 50});
            db::exec("update fahuoku_ccp set kh_name='甲商行2' where danhao='XS20240327001'");
        }
        for (summary::SummaryScreen* s : screens)
            for (const summary::Grouping& g : s->kind().groupings) {
                const QString what = s->objectName() + QLatin1Char(' ') + g.text + (differ ? " (names differ)" : "");
                query(s, g.text, QDate(2019, 1, 1), QDate(2024, 12, 31));
                const summary::Read read = summary::readFor(s->kind(), g, s->from(), s->to());
                const db::Params period = summary::periodParams(s->kind(), s->from(), s->to());
                const QStringList shown = sorted("select * from " + s->kind().scratch, {});
                QVERIFY2(!shown.isEmpty(), qPrintable(what));
                QCOMPARE(shown, sorted(summary::selectStatement(s->kind(), g, read), period));
                // The names as they stand, checked on each line or at each group's ends: the same
                // rows while every group's lines agree on them; the statement stops at a group
                // whose lines differ, and the screen then showed the max()es.
                for (const summary::NamesCheck check : {summary::NamesCheck::EachLine, summary::NamesCheck::Ends}) {
                    const QString carried = summary::carriedStatement(s->kind(), g, read, check);
                    QVERIFY2(!carried.isEmpty(), qPrintable(what));
                    bool stopped = false;
                    try {
                        QCOMPARE(sorted(carried, period), shown);
                    } catch (const db::DbError& e) {
                        QVERIFY2(differ && e.code() == SQLITE_CONSTRAINT_FUNCTION, qPrintable(what + QStringLiteral(": ") + e.what()));
                        stopped = true;
                    }
                    // Every invoice grouping meets customer 1's or goods A's second names.
                    if (differ && s == xskdgl_total_w)
                        QVERIFY2(stopped, qPrintable(what));
                    if (read == summary::Read::GroupOrder && g.keys.contains(QStringLiteral("goods_bianma"))) {
                        // Each issue table's groups in the order of its covering index, nothing
                        // sorted; at the ends, a group's first and last lines are sought in it.
                        const QString plan = queryPlan(carried, period);
                        const int reads = check == summary::NamesCheck::Ends ? 6 : 2;
                        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")) && plan.count(QStringLiteral("COVERING INDEX")) == reads,
                                 qPrintable(what + QStringLiteral(": ") + plan));
                    }
                }
                if (!g.keys.contains(QStringLiteral("goods_bianma")))
                    continue;
                if (differ && s != xsthgl_total_w) {
                    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where goods_bianma='A101001'%2")
                                                           .arg(s->kind().scratch, g.keys.contains(QStringLiteral("kh_bianma"))
                                                                                       ? QStringLiteral(" and kh_bianma=1010001")
                                                                                       : QString()));
                    QCOMPARE(r.recordCount(), 1);
                    const QString model = r.fieldNames().contains(QStringLiteral("xinghao")) ? "xinghao" : "goods_xinghao";
                    QCOMPARE(r.value(0, QStringLiteral("goods_name")).toString() + r.value(0, model).toString(), QStringLiteral("扳手2M8"));
                }
            }
    }
}

void TestSalesSummaries::namesAgreeOnlyOnTheSameValues_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("agree");
    const QString longName = QStringLiteral("'%1'").arg(QString(150, QChar(0x540D)));  // longer than the values kept inline
    QTest::newRow("same texts") << "('甲','x'),('甲','x'),('甲','x')" << true;
    QTest::newRow("a text differs") << "('甲','x'),('乙','x')" << false;
    QTest::newRow("the last column differs") << "('甲','x'),('甲','y')" << false;
    QTest::newRow("a longer text") << "('ab','x'),('abc','x')" << false;
    QTest::newRow("both null") << "(null,'x'),(null,'x')" << true;
    QTest::newRow("null then a name") << "(null,'x'),('甲','x')" << false;
    QTest::newRow("a name then null") << "('甲','x'),(null,'x')" << false;
    QTest::newRow("number and its text") << "(1,'x'),('1','x')" << false;
    QTest::newRow("integer and real") << "(1,'x'),(1.0,'x')" << false;
    QTest::newRow("same reals") << "(1.5,'x'),(1.5,'x')" << true;
    QTest::newRow("long names") << QStringLiteral("(%1,'x'),(%1,'x')").arg(longName) << true;
    QTest::newRow("long names differ at the end") << QStringLiteral("(%1,'x'),(%1||'2','x')").arg(longName) << false;
}

// The aggregate behind the names shown as they stand: 1 where every line holds the first one's
// values, type and bytes alike; else the statement stops.
void TestSalesSummaries::namesAgreeOnlyOnTheSameValues()
{
    QFETCH(QString, lines);
    QFETCH(bool, agree);
    const QString sql = QStringLiteral("select names_agree(column1, column2) from (values %1)").arg(lines);
    try {
        QCOMPARE(db::scalar(sql).toInt(), 1);
        QVERIFY(agree);
    } catch (const db::DbError& e) {
        QVERIFY2(!agree, e.what());
        QCOMPARE(e.code(), SQLITE_CONSTRAINT_FUNCTION);
    }
}

void TestSalesSummaries::exactSumChecksNamesAsNamesAgree_data() { namesAgreeOnlyOnTheSameValues_data(); }

// The exact sum that checks a group's names on the way (a grouping of many small groups checks
// them so): it stops where names_agree stops, and only there, with the same error; else it is the
// sum. Each group is checked on its own lines: groups whose names differ from each other's pass.
void TestSalesSummaries::exactSumChecksNamesAsNamesAgree()
{
    QFETCH(QString, lines);
    QFETCH(bool, agree);
    const QString rows = QStringLiteral("select column1 as a, column2 as b, 1.255 as q from (values %1)").arg(lines);
    for (const QString& grouped : {QString(), QStringLiteral(" group by g")}) {
        // The lines once as one group, and beside them a group of other names (grouped by g).
        const QString from = grouped.isEmpty() ? QStringLiteral("(%1)").arg(rows)
                                               : QStringLiteral("(select 1 as g, * from (%1) union all "
                                                                "select 2, 'other', 'names', 2.5 union all select 2, 'other', 'names', 2.5)")
                                                     .arg(rows);
        const QString sum = QStringLiteral("select %1 from %2%3 order by 1 limit 1")
                                .arg(money::sqlSum(QStringLiteral("q"), 2, {QStringLiteral("a"), QStringLiteral("b")}), from, grouped);
        const int count = int(lines.count(QLatin1Char('(')));
        try {
            QCOMPARE(db::scalar(sum).toDouble(), 1.26 * count);
            QVERIFY2(agree, qPrintable(sum));
        } catch (const db::DbError& e) {
            QVERIFY2(!agree, e.what());
            QCOMPARE(e.code(), SQLITE_CONSTRAINT_FUNCTION);
        }
    }
}

// The customer box chooses the customers of the name typed by their codes, whatever name their
// lines stored: an empty box every group, a name of no customer none. A group shows its
// customer as the card names it now.
void TestSalesSummaries::customerFilterChoosesByCode()
{
    db::exec("insert into kehuku (kh_bianma, kh_name) values (1010001, '甲商行'), (1010002, '乙商行'), (1010003, '丙商行')");
    insert({"fahuoku_ycl", "XS20240320001", "2024-03-20", 1010003, "A101001", 3, 2});
    db::exec("update fahuoku_ycl set kh_name=null where danhao='XS20240320001'");
    const std::pair<summary::SummaryScreen*, QString> cases[] = {
        {xskdgl_total_w, QStringLiteral("按客户")},
        {xskdgl_total_w, QStringLiteral("按客户+商品")},
        {xsfhfenxi_total_w, QStringLiteral("按客户+商品")},
    };
    for (const auto& [s, grouping] : cases) {
        s->FormShow();  // fills the customer list
        QComboBox* customer = s == xskdgl_total_w ? s->filter(0).box : s->findChild<QComboBox*>(QStringLiteral("ComboBox3"));
        QVERIFY(customer);
        const bool both = grouping == QStringLiteral("按客户+商品");
        // A text typed chooses every customer whose name of now contains it, by code (丙商行's
        // line stored no name).
        const struct { QString typed; int rows; } tries[] = {
            {QString(), both ? 4 : 3}, {QStringLiteral("甲商行"), both ? 2 : 1}, {QStringLiteral("丙商行"), 1},
            {QStringLiteral("甲"), both ? 2 : 1}, {QStringLiteral("商行"), both ? 4 : 3}, {QStringLiteral("丁"), 0},
            {QStringLiteral("%"), 0}};
        for (const auto& t : tries) {
            customer->setEditText(t.typed);
            query(s, grouping);
            customer->setEditText(QString());
            QCOMPARE(s->DBGrid1->rowCount(), t.rows);
            if (t.typed == QStringLiteral("丙商行"))
                QCOMPARE(s->DBGrid1->value(0, QStringLiteral("kh_name")).toString(), QStringLiteral("丙商行"));
        }
    }
}

JXC_TEST_CLASS(TestSalesSummaries)
#include "tst_summaries.moc"
