#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <functional>

#include "base/forms.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/moneylist.h"
#include "purchasing/cgshgl_total.h"
#include "report/reportform.h"
#include "report/summaryscreen.h"
#include "sales/xskdgl_total.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

#include <sqlite3.h>

using namespace testing;

namespace {

// 钳子 (A1010001) of 甲商行 (2010001) received and sold, then the goods renamed 扳手 and the
// supplier 甲五金, and the goods received and sold again under the names of now.
void renamedGoods()
{
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) "
             "values('A1010001','钳子','',null,'把','商品')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲商行')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙公司')");
    const char* receipt = "insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,gys_bianma,gys_name,ck_bianma,ck_name,"
                          "shquantity,shjinjia,shjine) values(?,?,'A1010001',?,2010001,?,'01','一号库',?,8,?)";
    const char* sale = "insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,kh_bianma,kh_name,fhquantity,fhjia,fhjine) "
                       "values(?,?,'A1010001',?,1010001,'乙公司',?,12,?)";
    db::exec(receipt, {"RR20240301001", "2024-03-01", "钳子", "甲商行", 10, 80});
    db::exec(sale, {"XS20240305001", "2024-03-05", "钳子", 3, 36});
    db::exec("update goodsku set goods_name='扳手' where goods_bianma='A1010001'");
    db::exec("update gongyingshangku set gys_name='甲五金' where gys_bianma=2010001");
    db::exec(receipt, {"RR20240310001", "2024-03-10", "扳手", "甲五金", 5, 40});
    db::exec(sale, {"XS20240312001", "2024-03-12", "扳手", 2, 24});
}

void linesOfEveryKind(const QVariantMap& line);

// Lines of every summary's source tables with the awkward names: a renamed goods card whose name
// has blanks around it, a goods line stored under another name than its group's other lines, a
// code of goods and of a customer the catalogues lack (their lines under two names), a line
// without a goods code, two customers of one name, a card whose 规格 is empty where the lines
// stored one. Each line is stored under every document prefix a summary counts, so every kind
// reads some.
void awkwardNames()
{
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) values"
             "('A1',' 扳手 ','X1','G1','把','商品'),('A2','锤子','X2',null,'个','商品')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙公司'),(1010002,'乙公司')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲五金')");
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')");
    struct Line {
        QVariant goods, goodsName, guige, customer, customerName;
    };
    const Line lines[] = {
        {"A1", "钳子", "G1", 1010001, "乙"},
        {"A1", "扳手", "G1", 1010001, "乙"},
        {"A2", "锤子", "大", 1010002, "乙公司"},
        {"Z9", "旧货", "", 1010009, "丙"},
        {"Z9", "旧物", "小", 1010009, "丙商行"},
        {QVariant(), "无码", "", 1010002, "乙公司"},
    };
    for (const Line& l : lines)
        linesOfEveryKind({{"goods_bianma", l.goods},   {"goods_name", l.goodsName},      {"goods_xinghao", "X"},
                          {"goods_guige", l.guige},    {"jldanwei", "把"},              {"kh_bianma", l.customer},
                          {"kh_name", l.customerName}, {"gys_bianma", 2010001},         {"gys_name", "甲商行"},
                          {"ck_bianma", "01"},         {"ck_name", "1号库"},            {"yck_name", "1号库"},
                          {"dc_ck_bianma", "01"},      {"mck_name", "二号库"},          {"skzhao", "6222"},
                          {"skzhu", "工行"},           {"fkzhao", "6222"},              {"fkzhu", "工行"}});
}

// A line of the values under every document prefix a summary counts, in every summary's source
// tables (the dates, quantities, prices and amounts filled in; columns a table lacks left out).
void linesOfEveryKind(const QVariantMap& line)
{
    static int n = 0;
    const QStringList prefixes = {"XS", "XT", "HS", "HT", "RR", "RT", "CG", "CT", "DB", "SK", "FK"};
    for (const QString& table : {QStringLiteral("fahuoku_ycl"), QStringLiteral("fahuoku_ccp"), QStringLiteral("xsdinghuoku"),
                                 QStringLiteral("shouhuoku_ycl"), QStringLiteral("cgdinghuoku"), QStringLiteral("kcdbku"),
                                 QStringLiteral("shoukuanmingxiku"), QStringLiteral("fukuanmingxiku")}) {
        const QStringList columns = db::columnNames(table);
        for (const QString& prefix : prefixes) {
            QVariantMap v = line;
            v.insert("danhao", prefix + QStringLiteral("20240305%1").arg(++n, 5, 10, QLatin1Char('0')));
            QStringList names, marks;
            db::Params values;
            for (const QString& c : columns) {
                const QString lower = c.toLower();
                QVariant value = v.value(lower);
                if (!v.contains(lower) && lower.endsWith(QStringLiteral("date")))
                    value = QStringLiteral("2024-03-05");
                else if (!v.contains(lower) && (lower.contains(QStringLiteral("quantity")) || lower.contains(QStringLiteral("jine")) ||
                                                 lower.contains(QStringLiteral("jia"))))
                    value = 1.25 + n % 3;
                else if (!v.contains(lower))
                    continue;
                names << c;
                marks << QStringLiteral("?");
                values << value;
            }
            db::exec(QStringLiteral("insert into %1(%2) values(%3)").arg(table, names.join(','), marks.join(',')), values);
        }
    }
}

// Cards and lines of more codes of every catalogue than a fill seeks one by one, each code
// sorting before those of awkwardNames (whose cards are then read with every card at once), and
// more groups of a party and goods than twice the cards: goods whose cards have blanks around
// their names, one card in three renamed since its lines.
void manyCodes(int count)
{
    db::Transaction t;
    for (int i = 0; i < count; ++i) {
        const QString goods = QStringLiteral("0B%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("货%1").arg(i);
        db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) values(?,?,?,?,'个','商品')",
                 {goods, i % 3 ? name : QStringLiteral(" 新") + name + QLatin1Char(' '), QStringLiteral("型%1").arg(i % 4),
                  i % 5 ? QVariant(QStringLiteral("规%1").arg(i % 2)) : QVariant()});
        db::exec("insert into kehuku(kh_bianma,kh_name) values(?,?)", {1000000 + i, QStringLiteral(" 客%1").arg(i)});
        db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(?,?)", {2000000 + i, QStringLiteral("供%1 ").arg(i)});
        const QString warehouse = QStringLiteral("0%1").arg(i, 3, 10, QLatin1Char('0'));
        for (int j = 0; j < 3; ++j)  // each party with three goods: a goods item's groups under several parties
            linesOfEveryKind({{"goods_bianma", QStringLiteral("0B%1").arg((i + j) % count, 3, 10, QLatin1Char('0'))},
                              {"goods_name", name},        {"goods_xinghao", "X"},       {"goods_guige", "G"},
                              {"jldanwei", "个"},          {"kh_bianma", 1000000 + i},   {"kh_name", "客"},
                              {"gys_bianma", 2000000 + i}, {"gys_name", "供"},           {"ck_bianma", warehouse},
                              {"ck_name", "库"},           {"yck_name", "库"},           {"dc_ck_bianma", "01"},
                              {"mck_name", "二号库"},      {"skzhao", "6222"},           {"skzhu", "工行"},
                              {"fkzhao", "6222"},          {"fkzhu", "工行"}});
        db::exec("insert into cangkunameku(ck_bianma,ck_name) values(?,?)", {warehouse, QStringLiteral("库%1").arg(i)});
    }
    t.commit();
}

// The rule a summary's rows follow, written to summaries.expected: the grouping's rows, then the
// cards' names written over them. Returns the table's columns.
QStringList writeExpected(const summary::Kind& kind, const summary::Grouping& g, summary::Read read, const db::Params& params)
{
    struct Card {
        const char *table, *code;
        QList<QPair<QString, QString>> names;
    };
    const Card cards[] = {{"goodsku", "goods_bianma", {{"goods_name", "goods_name"}, {"goods_xinghao", "goods_xinghao"},
                                                       {"xinghao", "goods_xinghao"}, {"goods_guige", "goods_guige"}}},
                          {"kehuku", "kh_bianma", {{"kh_name", "kh_name"}}},
                          {"gongyingshangku", "gys_bianma", {{"gys_name", "gys_name"}}},
                          {"cangkunameku", "ck_bianma", {{"ck_name", "ck_name"}}}};
    db::exec("drop table if exists summaries.expected");
    db::exec("create table summaries.expected as " + summary::selectStatement(kind, g, read), params);
    const QStringList columns = db::select("select * from summaries.expected limit 0").fieldNames();
    for (const Card& c : cards) {
        if (!columns.contains(c.code))
            continue;
        QStringList sets;
        for (const auto& [shown, card] : c.names)
            if (columns.contains(shown))
                sets << QStringLiteral("%1=trim(card.%2)").arg(shown, card);
        if (!sets.isEmpty())
            db::exec(QStringLiteral("update summaries.expected as s set %1 from %2 card where card.%3=s.%3")
                         .arg(sets.join(','), c.table, c.code));
    }
    return columns;
}

// Fills every summary's scratch table, each grouping and each read, with the rows of March 2024
// and compares it with the rule (writeExpected): the same columns and the same rows, none
// missing. `more` checks a filled table further, given what was filled, the grouping, the
// table's columns and its name. `checked` counts the fills.
void fillsFollowTheRule(int& checked, const std::function<void(const QString& what, const summary::Grouping& g,
                                                                const QStringList& columns, const QString& table)>& more)
{
    const db::Params period{"2024-03-01", "2024-03-31"};
    for (const QString& name : app::createdForms()) {
        auto* s = qobject_cast<summary::SummaryScreen*>(app::form(name));
        if (!s)
            continue;
        const summary::Kind& kind = s->kind();
        const db::Params params = summary::periodParams(kind, period[0].toString(), period[1].toString());
        const QString table = summary::scratchTable(kind);
        for (const summary::Grouping& g : kind.groupings)
            for (const summary::Read read : {summary::Read::GroupOrder, summary::Read::DateOrder}) {
                const QString what = name + QLatin1Char(' ') + g.text + (read == summary::Read::DateOrder ? " by date" : "");
                if (read == summary::Read::DateOrder && !summary::dateIndexOn(kind.sources ? kind.sources().first() : kind.source(), kind, g).size())
                    continue;
                const QStringList columns = writeExpected(kind, g, read, params);
                {
                    db::Transaction t;
                    summary::fillScratch(kind, g, read, params);
                    t.commit();
                }
                QCOMPARE(db::select("select * from " + table + " limit 0").fieldNames(), columns);
                const qint64 rows = db::scalar("select count(*) from " + table).toLongLong();
                QVERIFY2(rows > 0, qPrintable(what));
                QCOMPARE(db::scalar("select count(*) from summaries.expected").toLongLong(), rows);
                const QString differ = QStringLiteral("select count(*) from (select * from %1 except select * from %2)");
                QVERIFY2(db::scalar(differ.arg(table, "summaries.expected")).toLongLong() == 0, qPrintable(what));
                QVERIFY2(db::scalar(differ.arg("summaries.expected", table)).toLongLong() == 0, qPrintable(what));
                more(what, g, columns, table);
                if (QTest::currentTestFailed())
                    return;
                ++checked;
            }
    }
}

}  // namespace

class TestSummaryNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsByCodeUnderTheNamesOfNow_data();
    void groupsByCodeUnderTheNamesOfNow();
    void fillShowsTheNamesOfNow_data();
    void fillShowsTheNamesOfNow();
    void unitsThatDifferShowTheGreatest_data();
    void unitsThatDifferShowTheGreatest();
    void readByDateLeavesEarlierYearsUnread_data();
    void readByDateLeavesEarlierYearsUnread();
    void screenListsInTheOrderOfItsGrouping_data();
    void screenListsInTheOrderOfItsGrouping();
    void accountRowsShowTheBankOfNow_data();
    void accountRowsShowTheBankOfNow();
    void analysisPrintsTheTotalsItShows_data();
    void analysisPrintsTheTotalsItShows();
};

void TestSummaryNames::groupsByCodeUnderTheNamesOfNow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("quantity");  // the summed quantity's column
    QTest::addColumn<double>("total");
    QTest::newRow("销售开单汇总表 按商品") << "xskdgl_total_w" << "按商品" << "fhquantity" << 5.0;
    QTest::newRow("销售开单汇总表 按客户+商品") << "xskdgl_total_w" << "按客户+商品" << "fhquantity" << 5.0;
    QTest::newRow("采购收货汇总表 按商品") << "cgshgl_total_w" << "按商品" << "shquantity" << 15.0;
    QTest::newRow("采购收货汇总表 按供应商+商品") << "cgshgl_total_w" << "按供应商+商品" << "shquantity" << 15.0;
}

// One row for the goods with all its lines, named as the card names it now; the goods box
// chooses it by its name of now, never by a name its lines stored.
void TestSummaryNames::groupsByCodeUnderTheNamesOfNow()
{
    QFETCH(QString, form);
    QFETCH(QString, grouping);
    QFETCH(QString, quantity);
    QFETCH(double, total);
    Fixture fx;
    renamedGoods();
    const bool sales = form == QStringLiteral("xskdgl_total_w");
    summary::SummaryScreen* s = sales ? static_cast<summary::SummaryScreen*>(xskdgl_total_w)
                                      : static_cast<summary::SummaryScreen*>(cgshgl_total_w);
    s->FormShow();  // fills the goods list
    s->ComboBox1->setCurrentText(grouping);
    s->DateTimePicker1->setDate(QDate(2024, 3, 1));
    s->DateTimePicker2->setDate(QDate(2024, 3, 31));
    QComboBox* goods = s->filter(1).box;
    for (const char* typed : {"", "扳手", "钳子"}) {
        goods->setEditText(QString::fromUtf8(typed));
        s->query();
        const bool found = QByteArray(typed) != "钳子";
        QCOMPARE(s->DBGrid1->rowCount(), found ? 1 : 0);
        if (!found)
            continue;
        QCOMPARE(s->DBGrid1->value(0, QStringLiteral("goods_name")).toString(), QStringLiteral("扳手"));
        QCOMPARE(s->DBGrid1->value(0, quantity).toDouble(), total);
        if (grouping == QStringLiteral("按供应商+商品"))
            QCOMPARE(s->DBGrid1->value(0, QStringLiteral("gys_name")).toString(), QStringLiteral("甲五金"));
    }
    goods->setEditText(QString());
}

void TestSummaryNames::fillShowsTheNamesOfNow_data()
{
    QTest::addColumn<int>("more");  // codes of each catalogue besides the awkward ones
    QTest::newRow("a few codes") << 0;
    QTest::newRow("many codes") << 150;
}

// Every summary's scratch table, each grouping and each read, as filled, holds the rows of the
// grouping's statement with each name of a catalogue's code column then taken from the card of
// the row's code (trimmed), a code the catalogue lacks keeping its lines' name; with few codes
// and with more than a fill seeks card by card.
void TestSummaryNames::fillShowsTheNamesOfNow()
{
    QFETCH(int, more);
    Fixture fx;
    manyCodes(more);
    awkwardNames();
    int checked = 0;
    fillsFollowTheRule(checked, [](const QString&, const summary::Grouping& g, const QStringList& columns, const QString& table) {
        if (columns.contains("goods_name") && g.keys.contains("goods_bianma")) {
            QCOMPARE(db::scalar("select group_concat(distinct goods_name) from " + table + " where goods_bianma='A1'").toString(),
                     QStringLiteral("扳手"));
            QCOMPARE(db::scalar("select group_concat(distinct goods_name) from " + table + " where goods_bianma='Z9'").toString(),
                     QStringLiteral("旧货"));
        }
    });
    QVERIFY(checked >= 20);
}

void TestSummaryNames::unitsThatDifferShowTheGreatest_data()
{
    QTest::addColumn<QVariant>("first");   // the unit of a group's first line
    QTest::addColumn<QVariant>("second");  // and of its second
    QTest::newRow("the same") << QVariant("个") << QVariant("个");
    QTest::newRow("a trailing blank") << QVariant("个") << QVariant("个 ");
    QTest::newRow("a leading blank") << QVariant(" 个") << QVariant("个");
    QTest::newRow("case") << QVariant("pcs") << QVariant("PCS");
    QTest::newRow("case, the other way") << QVariant("PCS") << QVariant("pcs");
    QTest::newRow("null first") << QVariant() << QVariant("个");
    QTest::newRow("null last") << QVariant("个") << QVariant();
    QTest::newRow("a number and its text") << QVariant(1) << QVariant("1");
}

// Every summary's fill, each grouping and read, gives the rows of the grouping's statement under
// the names of now where a group's lines store units that differ only by blanks, case, a null or
// a type (the group shows the greatest of its lines' units), beside the awkward names: renamed
// cards, codes without a card, '' and null codes, two customers of one name.
void TestSummaryNames::unitsThatDifferShowTheGreatest()
{
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    Fixture fx;
    awkwardNames();
    // A card renamed since its lines were stored.
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) "
             "values('A3',' 新钳子','X3',null,'把','商品')");
    for (const QVariant& goods : {QVariant("A3"), QVariant("Z9"), QVariant(""), QVariant()})
        for (const QVariant& unit : {first, second})
            linesOfEveryKind({{"goods_bianma", goods}, {"goods_name", "钳子"}, {"goods_xinghao", "X"}, {"goods_guige", "G1"},
                              {"jldanwei", unit},     {"kh_bianma", 1010002}, {"kh_name", "乙公司"},  {"gys_bianma", 2010001},
                              {"gys_name", "甲商行"}, {"ck_bianma", "01"},    {"ck_name", "1号库"},   {"yck_name", "1号库"},
                              {"dc_ck_bianma", "01"}, {"mck_name", "二号库"}});
    const QString greatest = db::scalar("select max(column1) from (values (?), (?))", {first, second}).toString();
    int checked = 0, units = 0;
    fillsFollowTheRule(checked, [&](const QString& what, const summary::Grouping& g, const QStringList& columns, const QString& table) {
        if (!columns.contains("jldanwei") || !g.keys.contains("goods_bianma"))
            return;
        const QString shown = "select group_concat(distinct jldanwei) from " + table + " where goods_bianma='A3'" +
                              (g.keys.contains("kh_bianma") ? " and kh_bianma=1010002" : "");
        QVERIFY2(db::scalar(shown).toString() == greatest, qPrintable(what));
        ++units;
    });
    QVERIFY(checked >= 20);
    QVERIFY(units >= 8);
}

void TestSummaryNames::readByDateLeavesEarlierYearsUnread_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::newRow("按商品") << "按商品";
    QTest::newRow("按客户") << "按客户";
    QTest::newRow("按客户+商品") << "按客户+商品";
}

// A day's invoice summary read by date costs what the day's lines cost, however many lines of
// earlier years the same goods and customer have, also where the catalogues lack their codes
// (the names then come from the day's lines).
void TestSummaryNames::readByDateLeavesEarlierYearsUnread()
{
    QFETCH(QString, grouping);
    Fixture fx;
    const summary::Kind& kind = xskdgl_total_w->kind();
    const summary::Grouping* g = nullptr;
    for (const summary::Grouping& x : kind.groupings)
        if (x.text == grouping)
            g = &x;
    QVERIFY(g);
    const char* line = "insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,goods_xinghao,goods_guige,kh_bianma,kh_name,"
                       "fhquantity,fhjia,fhjine,jldanwei) values(?,?,'Z9',?,?,?,1010009,?,2,3,6,'个')";
    db::exec(line, {"XS20240305001", "2024-03-05", "旧物", "K1", "", "丙"});
    db::exec(line, {"XS20240305002", "2024-03-05", "旧货", "", "小", "丙商行"});
    const db::Params day = summary::periodParams(kind, "2024-03-05", "2024-03-05");
    // The virtual machine's steps of one fill of the day's summary, read by date.
    auto stepsOfFill = [&] {
        qint64 steps = 0;
        sqlite3_progress_handler(db::sqliteHandle(), 1, [](void* n) { ++*static_cast<qint64*>(n); return 0; }, &steps);
        {
            db::Transaction t;
            summary::fillScratch(kind, *g, summary::Read::DateOrder, day);
            t.commit();
        }
        sqlite3_progress_handler(db::sqliteHandle(), 0, nullptr, nullptr);
        return steps;
    };
    const qint64 alone = stepsOfFill();
    {
        db::Transaction t;
        for (int i = 0; i < 3000; ++i)
            db::exec(line, {QStringLiteral("XS2015%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("20%1-06-01").arg(15 + i % 9),
                            QStringLiteral("早名%1").arg(i % 7), QStringLiteral("早型%1").arg(i % 5), QStringLiteral("早规%1").arg(i % 3),
                            QStringLiteral("早客%1").arg(i % 4)});
        t.commit();
    }
    const qint64 withEarlier = stepsOfFill();
    QVERIFY2(withEarlier < 2 * alone, qPrintable(QStringLiteral("%1 steps with the earlier years, %2 without").arg(withEarlier).arg(alone)));
    // The names of a code the catalogues lack are the greatest of the day's lines, each name on its own.
    const QString table = summary::scratchTable(kind);
    if (g->keys.contains("goods_bianma"))
        QCOMPARE(db::scalar("select goods_name||'/'||xinghao||'/'||goods_guige from " + table).toString(), QStringLiteral("旧货/K1/小"));
    if (g->keys.contains("kh_bianma"))
        QCOMPARE(db::scalar("select kh_name from " + table).toString(), QStringLiteral("丙商行"));
    QCOMPARE(db::scalar("select count(*) from " + table).toInt(), 1);
}

void TestSummaryNames::screenListsInTheOrderOfItsGrouping_data()
{
    QTest::addColumn<int>("more");  // codes of each catalogue besides the awkward ones
    QTest::addColumn<QStringList>("unsorted");  // screen and grouping whose rows are read as written
    // The payments and receipts by account come under their accounts' numbers of now, sorted when read.
    QTest::newRow("a few codes") << 0 << QStringList{};
    QTest::newRow("many codes") << 150
                                << QStringList{"xskdgl_total_w 按客户+商品",    "xsthgl_total_w 按客户+商品",
                                               "xsddgl_total_w 按客户+商品",    "xsfhfenxi_total_w 按客户+商品",
                                               "cgshgl_total_w 按供应商+商品",  "cgshfenxi_total_w 按供应商+商品"};
}

// Every summary screen lists each grouping's rows, and prints them as shown, exactly as the
// grouping's rows under the names of now sorted by the grouping's order give them, equal rows (a
// goods code of both issue tables, lines without a code) in the order of the grouping's
// statement; where the rows are written in that order (the names looked up by code, or none
// shown) the list reads them without sorting them.
void TestSummaryNames::screenListsInTheOrderOfItsGrouping()
{
    QFETCH(int, more);
    QFETCH(QStringList, unsorted);
    Fixture fx;
    manyCodes(more);
    awkwardNames();
    // A customer's goods sold from both issue tables with other quantities: two rows of one key.
    db::exec("insert into fahuoku_ccp(danhao,fhdate,goods_bianma,goods_name,kh_bianma,kh_name,fhquantity,fhjia,fhjine,jldanwei) "
             "values('XS2024030699999','2024-03-06','A2','锤子',1010002,'乙公司',7,2,14,'个')");
    QStringList readAsWritten;
    int checked = 0;
    for (const QString& name : app::createdForms()) {
        auto* s = qobject_cast<summary::SummaryScreen*>(app::form(name));
        if (!s)
            continue;
        s->DateTimePicker1->setDate(QDate(2024, 3, 1));
        s->DateTimePicker2->setDate(QDate(2024, 3, 31));
        for (int i = 0; i < s->kind().filters.size(); ++i)
            s->filter(i).box->setEditText(QString());
        for (const summary::Grouping& g : s->kind().groupings) {
            const QString what = name + QLatin1Char(' ') + g.text;
            s->ComboBox1->setCurrentText(g.text);
            s->query();
            if (name == QStringLiteral("kcdbgl_total_w"))
                db::exec("drop table if exists summaries.expected", {});  // its rows are keyed anew by warehouse: its own tests
            else
                writeExpected(s->kind(), g, summary::readFor(s->kind(), g, s->from(), s->to()),
                              summary::periodParams(s->kind(), s->from(), s->to()));
            const QString rule = name == QStringLiteral("kcdbgl_total_w") ? summary::scratchTable(s->kind()) : QStringLiteral("summaries.expected");
            const db::ResultSet sorted = db::select("select * from " + rule + s->summary_where + " order by " + g.order, s->summary_params);
            QVERIFY2(sorted.recordCount() > 0, qPrintable(what));
            QCOMPARE(s->DBGrid1->rowCount(), sorted.recordCount());
            int row = 0;
            s->DBGrid1->forEachRow([&](const QVector<QVariant>& values) {
                if (row < sorted.recordCount() && values != sorted.rows().at(row))
                    QWARN(qPrintable(what + QStringLiteral(": row %1 differs").arg(row)));
                QVERIFY(row < sorted.recordCount() && values == sorted.rows().at(row));
                ++row;
            });
            QCOMPARE(row, sorted.recordCount());
            const db::ResultSet asShown = db::select("select * from " + summary::scratchTable(s->kind()) + s->summary_where +
                                                         s->summary_order, s->summary_params);
            QVERIFY2(asShown.rows() == sorted.rows(), qPrintable(what));
            QString plan;
            const db::ResultSet steps = db::select("explain query plan " + s->DBGrid1->sql(), s->DBGrid1->params());
            for (int i = 0; i < steps.recordCount(); ++i)
                plan += steps.value(i, 3).toString() + QLatin1Char('\n');
            if (!plan.contains("TEMP B-TREE"))
                readAsWritten << what;
            ++checked;
        }
    }
    QVERIFY(checked >= 20);
    for (const QString& what : unsorted)
        QVERIFY2(readAsWritten.contains(what), qPrintable(what + QStringLiteral(" is sorted when read")));
}

JXC_TEST_CLASS(TestSummaryNames)
void TestSummaryNames::accountRowsShowTheBankOfNow_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("prefix");  // of the table's columns
    QTest::addColumn<QString>("list");
    QTest::newRow("采购付款查询") << "fukuanmingxiku" << "fk" << "cgfkgl_w";
    QTest::newRow("销售收款查询") << "shoukuanmingxiku" << "sk" << "xsskgl_w";
}

// The list of the payments or receipts names each line's bank as the card of the account it was
// made through names it now: 工行 renamed 工商银行 and its old name given to 建行's account; an
// account no card holds keeps the bank its line stored.
void TestSummaryNames::accountRowsShowTheBankOfNow()
{
    QFETCH(QString, table);
    QFETCH(QString, prefix);
    QFETCH(QString, list);
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工行','6222-01'),(1002002,'建行','6227-02')");
    const QString insert = QStringLiteral("insert into %1(%2date,%2jine,%2zhu,%2zhao,zh_bianma) values(?,?,?,?,?)").arg(table, prefix);
    db::exec(insert, {"2024-03-02", 30, "工行", "6222-01", 1002001});
    db::exec(insert, {"2024-03-03", 40, "建行", "6227-02", 1002002});
    db::exec(insert, {"2024-03-04", 5, "农行", "6228-09", 1002009});
    db::exec("update jxczhanghuku set kaihuhang='工商银行' where bianma=1002001");
    db::exec("update jxczhanghuku set kaihuhang='工行' where bianma=1002002");
    auto* lines = qobject_cast<documents::MoneyListScreen*>(app::form(list));
    QVERIFY(lines);
    lines->FormShow();
    lines->DateTimePicker1->setDate(QDate(2024, 3, 1));
    lines->DateTimePicker2->setDate(QDate(2024, 3, 31));
    lines->find();
    QStringList banks;
    for (int r = 0; r < lines->DBGrid1->rowCount(); ++r)
        banks << lines->DBGrid1->value(r, prefix + "zhu").toString();
    banks.sort();
    QCOMPARE(banks, (QStringList{"农行", "工商银行", "工行"}));
}

void TestSummaryNames::analysisPrintsTheTotalsItShows_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<bool>("halves");  // every quantity 1.005: between the two settings' decimals
    for (const bool halves : {false, true}) {
        const char* more = halves ? ", quantities of 1.005" : "";
        QTest::addRow("purchases by goods%s", more) << "cgshfenxi_total_w" << "按商品" << halves;
        QTest::addRow("purchases by supplier and goods%s", more) << "cgshfenxi_total_w" << "按供应商+商品" << halves;
        QTest::addRow("sales by goods%s", more) << "xsfhfenxi_total_w" << "按商品" << halves;
        QTest::addRow("sales by customer and goods%s", more) << "xsfhfenxi_total_w" << "按客户+商品" << halves;
    }
}

// A price analysis prints the totals its grid's footers show: the quantity's too, which both
// show in the amount format (here of fewer decimals than the quantities').
void TestSummaryNames::analysisPrintsTheTotalsItShows()
{
    QFETCH(QString, screen);
    QFETCH(QString, grouping);
    QFETCH(bool, halves);
    Fixture fx;
    awkwardNames();
    if (halves) {
        db::exec("update shouhuoku_ycl set shquantity=1.005");
        db::exec("update fahuoku_ycl set fhquantity=1.005");
    }
    Settings& set = settings::mutableCurrent();  // the next fixture sets them back
    set.quantityFormat = Settings::formatForDecimals(3);
    set.amountFormat = Settings::formatForDecimals(2);
    auto* s = qobject_cast<summary::SummaryScreen*>(app::form(screen));
    QVERIFY(s);
    s->DateTimePicker1->setDate(QDate(2024, 3, 1));
    s->DateTimePicker2->setDate(QDate(2024, 3, 31));
    for (int i = 0; i < s->kind().filters.size(); ++i)
        s->filter(i).box->setEditText(QString());
    s->ComboBox1->setCurrentText(grouping);
    s->query();
    s->print();
    auto* form = qobject_cast<report::ReportForm*>(app::form(s->grouping().report));
    QVERIFY(form);
    const report::Document& printed = form->lastDocument();
    QStringList sums;
    for (const auto& band : form->QuickRep1.bands())
        for (const auto& e : band->elements())
            if (e->kind == report::ElementKind::Sum) {
                sums << e->sumField;
                QCOMPARE(printed.texts(e->name), QStringList{s->DBGrid1->footerText(e->sumField)});
            }
    QCOMPARE(sums.size(), 2);
}

#include "tst_summarynames.moc"
