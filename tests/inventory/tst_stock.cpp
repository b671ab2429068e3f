#include <QtTest>

#include "support/testmain.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <random>
#include <sqlite3.h>

#include "base/globals.h"
#include "base/picker.h"
#include "closing/yearend.h"
#include "excel/toExcel.h"
#include "excel/workbook.h"
#include "core/sqlwindowsgl.h"
#include "db/database.h"
#include "documents/documents.h"
#include "inventory/bb_bqfsmxb.h"
#include "inventory/bb_kucunmingxibiao.h"
#include "inventory/kcpdgl.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "inventory/stock.h"
#include "inventory/xjxc_ycl.h"
#include "masterdata/dictionaries.h"
#include "masterdata/namedictionary.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/waitnotice.h"

using namespace testing;

namespace {

struct Goods {
    QString code, name, model, spec, type, typeCode;
};
const Goods kScrew{QStringLiteral("A001"), QStringLiteral("螺钉"), QStringLiteral("M6"), QString(), QStringLiteral("五金"),
                   QStringLiteral("001")};

void addGoods(const Goods& g, const QVariant& lowerLimit = QVariant())
{
    db::exec(QStringLiteral("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,"
                            "jldanwei,type_typeN,kucun_downx) values(?,?,?,?,?,?,'个','商品',?)"),
             {g.code, g.name, g.model, g.spec, g.type, g.typeCode, lowerLimit});
}

void receipt(const Goods& g, const char* date, const char* number, const QVariant& batch, const char* warehouse, double q,
             double price, const char* supplier = "甲商行", qint64 supplierCode = 2010001)
{
    db::exec(QStringLiteral("insert into shouhuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,"
                            "jldanwei,shdate,danhao,picihao,ck_name,shquantity,shjinjia,shjine,gys_name,gys_bianma) "
                            "values(?,?,?,?,?,?,'个',?,?,?,?,?,?,?,?,?)"),
             {g.code, g.name, g.model, g.spec, g.type, g.typeCode, date, number, batch, warehouse, q, price, q * price, supplier,
              supplierCode});
}

void issue(const Goods& g, const char* date, const char* number, const QVariant& batch, const char* warehouse, double q,
           double price, const char* customer = "乙公司")
{
    db::exec(QStringLiteral("insert into fahuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,"
                            "jldanwei,fhdate,danhao,picihao,ck_name,fhquantity,fhjia,fhjine,kh_name,kh_bianma) "
                            "values(?,?,?,?,?,?,'个',?,?,?,?,?,?,?,?,1010001)"),
             {g.code, g.name, g.model, g.spec, g.type, g.typeCode, date, number, batch, warehouse, q, price, q * price, customer});
}

void transfer(const Goods& g, const char* date, const char* number, const QVariant& batch, const char* from, const char* to,
              double q, double price)
{
    db::exec(QStringLiteral("insert into kcdbku(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,"
                            "jldanwei,shdate,danhao,picihao,yck_name,mck_name,shquantity,shjinjia,shjine) "
                            "values(?,?,?,?,?,?,'个',?,?,?,?,?,?,?,?)"),
             {g.code, g.name, g.model, g.spec, g.type, g.typeCode, date, number, batch, from, to, q, price, q * price});
}

// The screw's year: receipts, sales (one returned, one of the special kind) and two transfers.
void screwYear()
{
    addGoods(kScrew);
    receipt(kScrew, "2024-01-10", "RR20240110001", "P1", "一号库", 10, 8);
    receipt(kScrew, "2024-03-05", "RR20240305001", "P2", "一号库", 6, 9);
    receipt(kScrew, "2024-03-20", "RT20240320001", "P2", "一号库", -2, 9);
    receipt(kScrew, "2024-04-15", "RR20240415001", "P3", "一号库", 5, 20);
    issue(kScrew, "2024-02-10", "XS20240210001", "P1", "一号库", 4, 12);
    issue(kScrew, "2024-03-10", "XS20240310001", "P1", "一号库", 3, 12);
    issue(kScrew, "2024-03-12", "XT20240312001", "P1", "一号库", -1, 12, "丙商店");
    issue(kScrew, "2024-03-15", "HS20240315001", "P1", "一号库", 2, 50);
    transfer(kScrew, "2024-02-25", "DB20240225001", "P1", "一号库", "二号库", 2, 8);
    transfer(kScrew, "2024-03-18", "DB20240318001", "P2", "一号库", "二号库", 1, 9);
}

QString num(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("–") : QString::number(v.toDouble(), 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// One row of test data for each grouping of the stock screen, in a column "grouping".
void addGroupingRows()
{
    QTest::addColumn<QString>("grouping");
    for (const QString& g : stock::groupings())
        QTest::newRow(qPrintable(g)) << g;
}

// The batch picker's list for q in batch (or day) order, each row as row() gives it.
QStringList pickerList(const stock::BatchQuery& q, const std::function<QString(db::ResultSet&)>& row)
{
    const QString table = stock::batchStock(q);
    QStringList got;
    db::ResultSet r = db::select(QStringLiteral("select * from ") + table + QStringLiteral(" where shquantity<>0 order by 5"));
    for (; !r.eof(); r.next())
        got << row(r);
    return got;
}

// The summary's rows as "warehouse batch: qc/bqin/bqout/qm price value", in key order.
QStringList summaryRows()
{
    QStringList rows;
    db::ResultSet r = db::select(QStringLiteral(
        "select * from kucunhuizongku_ycl order by coalesce(ck_name,''),coalesce(picihao,''),goods_name,goods_xinghao"));
    for (; !r.eof(); r.next()) {
        QString key = r.field("ck_name").asString() + QLatin1Char(' ') + r.field("picihao").asString();
        rows << key.trimmed() + QStringLiteral(": ") + num(r.field("shquantity_qc").variant()) + QLatin1Char('/') +
                    num(r.field("shquantity_bqin").variant()) + QLatin1Char('/') + num(r.field("shquantity_bqout").variant()) +
                    QLatin1Char('/') + num(r.field("shquantity_qm").variant()) + QLatin1Char(' ') +
                    num(r.field("shjinjia").variant()) + QLatin1Char(' ') + num(r.field("shjine").variant());
    }
    return rows;
}

const QDate kMarch1(2024, 3, 1), kMarch31(2024, 3, 31);

}  // namespace

class TestStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screenFiltersByChosenCodes_data();
    void screenFiltersByChosenCodes();
    void screwInMarch_data();
    void screwInMarch();
    void engineEqualsTheMovementStatements_data();
    void engineEqualsTheMovementStatements();
    void eachMovementIsReadInItsIndexOrder_data();
    void eachMovementIsReadInItsIndexOrder();
    void eachLineIsReadOnceWhateverItsCard_data();
    void eachLineIsReadOnceWhateverItsCard();
    void groupsAndZeros();
    void failedRunKeepsTheSummary();
    void refillCopiesNoReplacedPageToTheJournal();
    void repricingTakesTheLatestReceiptOfTheBatch();
    void screenFiltersAndSurvivesReset();
    void screenSortsPrintsAndOpensThePeriodList();
    void screenListsInTheOrderOfItsSort_data();
    void screenListsInTheOrderOfItsSort();
    void periodListOfMarch();
    void pickerListsBatchesAndHandsBackTheChoice();
    void pickerTakesTheWarehouseItIsGiven_data();
    void pickerTakesTheWarehouseItIsGiven();
    void periodListShowsTheLinesOwnModel();
    void periodColumnsFollowTheKind_data();
    void periodColumnsFollowTheKind();
    void goodsCodesKeepTheirOwnStock_data();
    void goodsCodesKeepTheirOwnStock();
    void pickerModesGiveTheSameStock_data();
    void pickerModesGiveTheSameStock();
    void renamedGoodsAndWarehouseStayOneRow_data();
    void renamedGoodsAndWarehouseStayOneRow();
    void rowOfEveryWarehouseShowsANameOfNow_data();
    void rowOfEveryWarehouseShowsANameOfNow();
    void everyCodeShowsItsCard_data();
    void everyCodeShowsItsCard();
    void issueCountsByItsNumbersKind_data();
    void issueCountsByItsNumbersKind();
    void pickerTakesTheLinesCodeAndOldestDaysFirst_data();
    void pickerTakesTheLinesCodeAndOldestDaysFirst();
    void reversedPeriodIsRefused_data();
    void reversedPeriodIsRefused();
    void cancelledQueryKeepsTheLastResult();
    void cancelledFirstQueryShowsNoStaleRow();
    void yearEndLeavesTheScreensSummary();
    void warehouseGoesByTheCodeItsLinesStore_data();
    void warehouseGoesByTheCodeItsLinesStore();
    void supplierGoesByTheCodeItsLinesStore_data();
    void supplierGoesByTheCodeItsLinesStore();
    void periodListChoosesByCodeAndShowsNamesOfNow();
    void periodListKeepsTheOrderOfOneDay_data();
    void periodListKeepsTheOrderOfOneDay();
    void periodListReadsTheCardsNamesFromTheirIndexes();
    void periodListRefillsWholeOrNotAtAll();
    void periodListScreenShowsTheLastWholeLookUp();
    void periodListSidesFollowTheKindOfEveryNumber();
    void periodListLeavesTheTemporaryDatabaseAlone();
    void periodListKeepsItsTablesBetweenLookUps();
    void periodListAnswersToItsName_data();
    void periodListAnswersToItsName();
    void pickerKeepsItsTablesBetweenLookUps_data();
    void pickerKeepsItsTablesBetweenLookUps();
    void pickerShowsTheCardsNamesElseTheLines_data();
    void pickerShowsTheCardsNamesElseTheLines();
    void batchSpellingsAreOneBatch_data();
    void batchSpellingsAreOneBatch();
    void batchKeyTrimsAsTheScreensTrim();
};

void TestStock::screwInMarch_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("rows");
    // Columns outside the group show their highest value ("二号库", "P2").
    QTest::newRow("按品名") << QStringLiteral("按品名") << QStringList{QStringLiteral("二号库 P2: 6/5/3/8 12 96")};
    QTest::newRow("empty is 按品名") << QString() << QStringList{QStringLiteral("二号库 P2: 6/5/3/8 12 96")};
    QTest::newRow("按仓库+品名") << QStringLiteral("按仓库+品名")
                                << QStringList{QStringLiteral("一号库 P2: 4/5/3/5 12 60"), QStringLiteral("二号库 P2: 2/–/–/3 9 27")};
    QTest::newRow("按仓库+批次+品名") << QStringLiteral("按仓库+批次+品名")
                                    << QStringList{QStringLiteral("一号库 P1: 4/1/3/2 12 24"),
                                                   QStringLiteral("一号库 P2: –/4/–/3 9 27"),
                                                   QStringLiteral("二号库 P1: 2/–/–/2 8 16"),
                                                   QStringLiteral("二号库 P2: –/–/–/1 9 9")};
    QTest::newRow("按批次+品名") << QStringLiteral("按批次+品名")
                                << QStringList{QStringLiteral("二号库 P1: 6/1/3/4 12 48"), QStringLiteral("二号库 P2: –/4/–/4 9 36")};
}

void TestStock::screwInMarch()
{
    QFETCH(QString, grouping);
    QFETCH(QStringList, rows);
    Fixture fx;
    screwYear();
    stock::run(kMarch1, kMarch31, grouping);
    QCOMPARE(summaryRows(), rows);
    QCOMPARE(db::scalar(QStringLiteral("select max(goods_type_bm) from kucunhuizongku_ycl")).toString(), QStringLiteral("001"));
}

void TestStock::engineEqualsTheMovementStatements_data()
{
    QTest::addColumn<QDate>("d1");
    QTest::addColumn<QDate>("d2");
    QTest::addColumn<int>("items");  // goods items moved
    QTest::addColumn<int>("cards");  // of them, the first ones have a card; the others' lines name them two ways
    QTest::newRow("a month") << kMarch1 << kMarch31 << 3 << 3;
    QTest::newRow("one day") << QDate(2024, 3, 15) << QDate(2024, 3, 15) << 3 << 3;
    QTest::newRow("start after end") << QDate(2024, 4, 10) << QDate(2024, 2, 1) << 3 << 3;
    // More groups than the summary writes at a time, the items' groups coming in many sizes.
    QTest::newRow("forty items, a month") << kMarch1 << kMarch31 << 40 << 40;
    QTest::newRow("codes the catalogue lacks, a month") << kMarch1 << kMarch31 << 8 << 4;
}

// The stock as the movement statements give it, one detail row per movement and balance
// kind, grouped by the same columns, for every grouping over a generated half year: the sums,
// and the highest names, price, unit, supplier code and day of receipt each group shows.
void TestStock::engineEqualsTheMovementStatements()
{
    QFETCH(QDate, d1);
    QFETCH(QDate, d2);
    QFETCH(int, items);
    QFETCH(int, cards);
    Fixture fx;
    std::mt19937 rng(7);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    QList<Goods> goods = {kScrew,
                          {QStringLiteral("A002"), QStringLiteral("螺母"), QString(), QStringLiteral("8mm"), QStringLiteral("五金"), QStringLiteral("001")},
                          {QStringLiteral("A003"), QStringLiteral("垫圈"), QStringLiteral("W"), QStringLiteral("8mm"), QStringLiteral("配件"), QStringLiteral("002")}};
    for (int i = goods.size(); i < items; ++i)
        goods << Goods{QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("零件%1号").arg(i), QString(),
                       QStringLiteral("%1mm").arg(i), QStringLiteral("配件"), QStringLiteral("002")};
    for (int i = 0; i < cards; ++i)
        addGoods(goods[i], 3);
    if (cards < items)
        goods.last().code.clear();  // lines without code, named alike
    // A goods item without a card shows the names its lines store, the highest of a group's.
    auto stored = [&](int item) {
        const Goods& g = goods[item];
        if (item < cards || g.code.isEmpty() || pick(2))
            return g;
        Goods other = g;
        other.name += QStringLiteral("旧");
        other.model = QStringLiteral("M%1").arg(pick(3));
        other.type = QStringLiteral("旧类");
        return other;
    };
    // " p2" is P2 typed another way: one batch with it.
    const QVariantList batches = {QStringLiteral("P1"), QStringLiteral("P2"), QString(), QVariant(), QStringLiteral(" p2")};
    const char* const warehouses[] = {"一号库", "二号库", "三号库"};
    const char* const suppliers[] = {"甲商行", "丁商行"};
    const char* const kinds[] = {"XS", "XS", "XS", "XT", "HS", "HT"};
    for (int i = 0; i < 160 * items / 3; ++i) {
        const Goods g = stored(pick(items));
        const QByteArray date = QDate(2024, 1, 1).addDays(pick(180)).toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        const QVariant batch = batches[pick(5)];
        const char* w = warehouses[pick(3)];
        const double q = (1 + pick(50)) / 10.0;
        const double price = 5 + pick(10);
        switch (pick(4)) {
        case 0:
        case 1:
            receipt(g, date.constData(), "RR20240101001", batch, w, pick(5) == 0 ? -q : q, price, suppliers[pick(2)], 2010001 + pick(2));
            break;
        case 2: {
            const char* k = kinds[pick(6)];
            const QByteArray number = QByteArray(k) + "20240101001";
            issue(g, date.constData(), number.constData(), batch, w, k[1] == 'T' ? -q : q, price + 3);
            break;
        }
        default:
            transfer(g, date.constData(), "DB20240101001", batch, w, warehouses[pick(3)], q, price);
        }
    }
    const QString from = d1.toString(QStringLiteral("yyyy-MM-dd")), to = d2.toString(QStringLiteral("yyyy-MM-dd"));
    // Some issue lines name the day their goods were received, some of them after every receipt.
    db::exec(QStringLiteral("update fahuoku_ycl set rkdate=case when rowid%3=0 then date(fhdate,'-20 days') when rowid%7=0 "
                            "then '2024-07-01' end"));
    const QString cols = QStringLiteral(
        "(goods_type_bm,picihao,kahao,ck_name,goods_name,goods_bianma,goods_xinghao,goods_guige,goods_type,gys_name,"
        "shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm,jldanwei,shjinjia,shjine,danhao,shdate,ck_bianma,gys_bianma,"
        "rkdate)");
    const QString head = QStringLiteral("goods_type_bm,picihao,null,%1,goods_name,goods_bianma,goods_xinghao,goods_guige,goods_type,%2,");
    const QString notSpecial = QStringLiteral(" (danhao not like 'HT%' and danhao not like 'HS%') ");
    struct Statement { QString source, head, quantities, tail, where; };
    const QString r = head.arg(QStringLiteral("ck_name"), QStringLiteral("gys_name"));
    const QString f = head.arg(QStringLiteral("ck_name"), QStringLiteral("null"));
    const QString out = head.arg(QStringLiteral("yck_name"), QStringLiteral("gys_name"));
    const QString in = head.arg(QStringLiteral("mck_name"), QStringLiteral("gys_name"));
    // A receipt is received on its date, an issue on the day it names, a transfer on none.
    const QString rt = QStringLiteral(",jldanwei,shjinjia,shjine,danhao,shdate,ck_bianma,gys_bianma,shdate");
    const QString ft = QStringLiteral(",jldanwei,fhjia,-fhjine,danhao,fhdate,ck_bianma,null,rkdate");
    const QString tt = QStringLiteral(",jldanwei,shjinjia,shjine,danhao,shdate,ck_bianma,gys_bianma,null");
    const QList<Statement> statements = {
        {"shouhuoku_ycl", r, "0,0,0,shquantity", rt, "shdate<=:d2"},
        {"fahuoku_ycl", f, "0,0,0,-fhquantity", ft, notSpecial + "and fhdate<=:d2"},
        {"kcdbku", out, "0,0,0,-shquantity", tt, "shdate<=:d2"},
        {"kcdbku", in, "0,0,0,shquantity", tt, "shdate<=:d2"},
        {"shouhuoku_ycl", r, "shquantity,0,0,0", rt, "shdate<:d1"},
        {"fahuoku_ycl", f, "-fhquantity,0,0,0", ft, notSpecial + "and fhdate<:d1"},
        {"kcdbku", out, "-shquantity,0,0,0", tt, "shdate<:d1"},
        {"kcdbku", in, "shquantity,0,0,0", tt, "shdate<:d1"},
        {"shouhuoku_ycl", r, "0,shquantity,0,0", rt, "shdate>=:d1 and shdate<=:d2"},
        {"fahuoku_ycl", f, "0,0,fhquantity,0", ft, "(fhdate>=:d1 and fhdate<=:d2) and" + notSpecial + "and fhquantity>0"},
        {"fahuoku_ycl", f, "0,-fhquantity,0,0", ft, "(fhdate>=:d1 and fhdate<=:d2) and" + notSpecial + "and fhquantity<0"},
    };
    db::exec(QStringLiteral("delete from kucunmingxiku_ycl"));
    for (const Statement& s : statements) {
        QString where = s.where;
        where.replace(QStringLiteral(":d1"), QLatin1Char('\'') + from + QLatin1Char('\''));
        where.replace(QStringLiteral(":d2"), QLatin1Char('\'') + to + QLatin1Char('\''));
        db::exec(QStringLiteral("insert into kucunmingxiku_ycl") + cols + QStringLiteral(" select ") + s.head + s.quantities + s.tail +
                 QStringLiteral(" from ") + s.source + QStringLiteral(" where ") + where);
    }
    for (const QString& grouping : stock::groupings()) {
        QStringList keys;
        for (const QString& k : stock::groupColumns(grouping))
            keys << (k == QStringLiteral("picihao") ? QStringLiteral("trim(coalesce(%1,'')) collate nocase")
                                                    : QStringLiteral("coalesce(%1,'') collate nocase"))
                        .arg(k);
        const QString oracle = QStringLiteral(
            "select max(goods_name),max(goods_xinghao),max(goods_guige),max(goods_type),max(ck_name),max(picihao),max(gys_name),"
            "nullif(round(sum(shquantity_qc),2),0),nullif(round(sum(shquantity_bqin),2),0),nullif(round(sum(shquantity_bqout),2),0),"
            "nullif(round(sum(shquantity_qm),2),0),max(shjinjia),max(rkdate),max(gys_bianma),max(jldanwei) from kucunmingxiku_ycl "
            "group by ") + keys.join(QLatin1Char(','));
        auto rowsOf = [](const QString& sql) {
            QStringList rows;
            db::ResultSet rs = db::select(sql);
            for (; !rs.eof(); rs.next()) {
                QStringList v;
                for (int c = 0; c < 7; ++c)
                    v << rs.field(c).asString();
                for (int c = 7; c < 12; ++c)
                    v << num(rs.field(c).variant());
                for (int c = 12; c < 15; ++c)
                    v << rs.field(c).asString();
                rows << v.join(QLatin1Char('|'));
            }
            rows.sort();
            return rows;
        };
        stock::run(d1, d2, grouping);
        const QStringList engine = rowsOf(QStringLiteral(
            "select goods_name,goods_xinghao,goods_guige,goods_type,ck_name,picihao,gys_name,shquantity_qc,shquantity_bqin,"
            "shquantity_bqout,shquantity_qm,shjinjia,rkdate,gys_bianma,jldanwei from kucunhuizongku_ycl"));
        QVERIFY2(!engine.isEmpty(), qPrintable(grouping));
        QCOMPARE(engine, rowsOf(oracle));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl where "
                                           "coalesce(shjine,-1)<>coalesce(round(shjinjia*shquantity_qm,2),-1)")).toInt(), 0);
    }
}

void TestStock::eachMovementIsReadInItsIndexOrder_data()
{
    addGroupingRows();
}

// Every kind of movement (receipts, issues, transfers out and in) is read in goods order from an
// index that holds every column read: nothing is sorted and no line is looked up in its table.
void TestStock::eachMovementIsReadInItsIndexOrder()
{
    QFETCH(QString, grouping);
    Fixture fx;
    const QList<stock::Read> reads = stock::movementReads(kMarch1, kMarch31, grouping);
    QCOMPARE(reads.size(), 4);
    QStringList tables;
    for (const stock::Read& r : reads) {
        const QStringList plan = queryPlan(r.text, r.params).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QStringList scans;
        for (const QString& detail : plan) {
            QVERIFY2(!detail.contains(QStringLiteral("TEMP B-TREE")), qPrintable(detail));
            if (!detail.startsWith(QStringLiteral("SCAN ")))
                continue;
            const QString index = detail.section(QStringLiteral(" USING COVERING INDEX "), 1);
            QVERIFY2(!index.isEmpty(), qPrintable(detail));
            for (const QString& table : {tab_shouhuoku_ycl, tab_fahuoku_ycl, tab_kcdbku})
                if (index.startsWith(table + QLatin1Char('_')))
                    scans << table;
        }
        QCOMPARE(scans.size(), 1);
        tables << scans;
    }
    QCOMPARE(tables, (QStringList{tab_shouhuoku_ycl, tab_fahuoku_ycl, tab_kcdbku, tab_kcdbku}));
    // The lines without code are sought in the same indexes, never scanned.
    for (const stock::Read& r : stock::movementReads(kMarch1, kMarch31, grouping, true)) {
        const QString plan = queryPlan(r.text, r.params);
        QVERIFY2(!plan.contains(QStringLiteral("SCAN ")) && !plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
        QVERIFY2(plan.contains(QStringLiteral("USING COVERING INDEX")), qPrintable(plan));
    }
}

void TestStock::eachLineIsReadOnceWhateverItsCard_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QStringList>("carded");  // the codes with a card (category 五金)
    const QStringList all = {QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")};
    for (const QString& g : {stock::groupings().first(), stock::groupings().last()}) {
        QTest::newRow(qPrintable(g + QStringLiteral(", every code with a card"))) << g << all;
        QTest::newRow(qPrintable(g + QStringLiteral(", cards deleted"))) << g << QStringList();
        QTest::newRow(qPrintable(g + QStringLiteral(", one card"))) << g << QStringList{QStringLiteral("B2")};
    }
}

// A goods item's lines are read once, in the four reads of the movements, whether its code has
// a card or not (a catalogue whose cards were deleted costs no more to count); the lines without
// code alone are read again. A code without a card shows its lines' category, '' where they
// store none, as a card holds it where there is one.
void TestStock::eachLineIsReadOnceWhateverItsCard()
{
    QFETCH(QString, grouping);
    QFETCH(QStringList, carded);
    Fixture fx;
    // The categories the lines store: none (Null), '' or one.
    const QMap<QString, QStringList> stored = {{QStringLiteral("A1"), {QString(), QString()}},
                                               {QStringLiteral("B1"), {QString(), QString()}},
                                               {QStringLiteral("B2"), {QString(), QStringLiteral("配件")}},
                                               {QStringLiteral("B3"), {QStringLiteral(""), QStringLiteral("")}},
                                               {QString(), {QString(), QStringLiteral("")}}};
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QString& code = it.key();
        const Goods card{code, QStringLiteral("件") + code, QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
        if (carded.contains(code))
            addGoods(card);
        for (int k = 0; k < 2; ++k) {
            const Goods line{code, card.name, QString(), QString(), it.value().at(k), QString()};
            receipt(line, "2024-02-01", "RR20240201001", "P1", "一号库", 10, 8);
            issue(line, k ? "2024-03-05" : "2024-02-05", "XS20240205001", "P1", "一号库", 1, 12);
            transfer(line, "2024-03-10", "DB20240310001", "P1", "一号库", "二号库", 2, 8);
        }
    }
    static int reads;
    reads = 0;
    sqlite3_trace_v2(db::sqliteHandle(), SQLITE_TRACE_PROFILE,
                     [](unsigned, void*, void* p, void*) {
                         const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p)));
                         for (const QString& table : {tab_shouhuoku_ycl, tab_fahuoku_ycl, tab_kcdbku})
                             if (sql.contains(QStringLiteral(" from ") + table + QLatin1Char(' '))) {
                                 ++reads;
                                 break;
                             }
                         return 0;
                     },
                     nullptr);
    stock::run(kMarch1, kMarch31, grouping);
    sqlite3_trace_v2(db::sqliteHandle(), 0, nullptr, nullptr);
    QCOMPARE(reads, 8);  // four reads of every line, four of the lines without code

    // Each item holds 18 at the end of March, in one warehouse or two.
    QStringList shown;
    db::ResultSet r = db::select(QStringLiteral("select coalesce(goods_bianma,'-'),goods_type,sum(shquantity_qm) "
                                                "from kucunhuizongku_ycl group by 1,2 order by 1,2"));
    for (; !r.eof(); r.next())
        shown << QStringLiteral("%1 %2 %3").arg(r.field(0).asString(), r.field(1).isNull() ? QStringLiteral("<null>") : r.field(1).asString(),
                                                num(r.field(2).variant()));
    auto category = [&](const QString& code, const QString& without) {
        return carded.contains(code) ? QStringLiteral("五金") : without;
    };
    const QStringList expected = {QStringLiteral("-  18"), QStringLiteral("A1 %1 18").arg(category(QStringLiteral("A1"), QString())),
                                  QStringLiteral("B1 %1 18").arg(category(QStringLiteral("B1"), QString())),
                                  QStringLiteral("B2 %1 18").arg(category(QStringLiteral("B2"), QStringLiteral("配件"))),
                                  QStringLiteral("B3 %1 18").arg(category(QStringLiteral("B3"), QString()))};
    QCOMPARE(shown, expected);
}

// Groups by the columns themselves, one batch for Null and '', exact zeros, negative stock.
void TestStock::groupsAndZeros()
{
    Fixture fx;
    const Goods ab{QStringLiteral("A010"), QStringLiteral("AB"), QStringLiteral("C"), QString(), QStringLiteral("杂项"), QStringLiteral("009")};
    const Goods a{QStringLiteral("A011"), QStringLiteral("A"), QStringLiteral("BC"), QString(), QStringLiteral("杂项"), QStringLiteral("009")};
    const Goods bolt{QStringLiteral("A012"), QStringLiteral("螺栓"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    const Goods sold{QStringLiteral("A013"), QStringLiteral("铆钉"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    addGoods(ab);
    addGoods(a);
    addGoods(bolt);
    addGoods(sold, 0);
    receipt(ab, "2024-03-02", "RR20240302001", "P9", "一号库", 1, 1);
    receipt(a, "2024-03-02", "RR20240302001", "P9", "一号库", 2, 1);
    receipt(bolt, "2024-03-02", "RR20240302002", QVariant(), "一号库", 0.1, 1);
    receipt(bolt, "2024-03-03", "RR20240303001", QString(), "一号库", 0.2, 1);
    issue(bolt, "2024-03-04", "XS20240304001", QString(), "一号库", 0.3, 1);
    issue(sold, "2024-03-04", "XS20240304001", "Q1", "一号库", 5, 2);
    const Goods pin{QStringLiteral("A014"), QStringLiteral("销钉"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    addGoods(pin);
    receipt(pin, "2024-03-02", "RR20240302003", "Z1", "一号库", 0.1, 1);
    receipt(pin, "2024-03-03", "RR20240303002", "Z1", "一号库", 0.2, 1);
    issue(pin, "2024-03-04", "XS20240304002", "Z1", "一号库", 0.3, 1);
    // A line without category (a barcode line) stays with its goods.
    Goods noCategory = bolt;
    noCategory.type.clear();
    noCategory.typeCode.clear();
    receipt(noCategory, "2024-03-05", "RR20240305001", QString(), "一号库", 1, 1);
    issue(noCategory, "2024-03-06", "XS20240306001", QString(), "一号库", 1, 1);

    stock::run(kMarch1, kMarch31, QStringLiteral("按批次+品名"));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl where goods_name in ('AB','A')")).toInt(), 2);
    const db::ResultSet boltRow = db::select(QStringLiteral("select * from kucunhuizongku_ycl where goods_name='螺栓'"));
    QCOMPARE(boltRow.recordCount(), 1);
    QVERIFY(boltRow.field("shquantity_qm").isNull());      // 0.1 + 0.2 + 1 - 0.3 - 1
    QCOMPARE(boltRow.field("shquantity_bqin").asFloat(), 1.3);
    QCOMPARE(boltRow.field("goods_type").asString(), QStringLiteral("五金"));
    QCOMPARE(db::scalar(QStringLiteral("select shquantity_qm from kucunhuizongku_ycl where goods_name='铆钉'")).toDouble(), -5.0);

    // What the display shows of them.
    auto shown = [](const stock::Criteria& c) {
        const summary::Filter f = stock::displayFilter(c);
        QStringList names;
        db::ResultSet r = db::select(QStringLiteral("select goods_name from kucunhuizongku_ycl") + f.where +
                                         QStringLiteral(" order by goods_name"),
                                     f.params);
        for (; !r.eof(); r.next())
            names << r.field(0).asString();
        return names;
    };
    stock::Criteria all;
    QCOMPARE(shown(all), (QStringList{QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("铆钉")}));
    stock::Criteria batch;
    batch.batch = QStringLiteral(" Z1 ");  // a batch named shows its zero stock too
    QCOMPARE(shown(batch), QStringList{QStringLiteral("销钉")});
    stock::Criteria alarm;
    alarm.alarm = true;
    QCOMPARE(shown(alarm), QStringList{QStringLiteral("铆钉")});
    stock::Criteria unknownSupplier;
    unknownSupplier.suppliers = QStringList();  // a typed name of no supplier has no code
    QCOMPARE(shown(unknownSupplier), QStringList());
    stock::Criteria unknownGoods;
    unknownGoods.goods = QStringList{QStringLiteral("O'B%")};
    QCOMPARE(shown(unknownGoods), QStringList());
}

void TestStock::screenFiltersByChosenCodes_data()
{
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<int>("pick");  // the supplier entry picked from the list (-1: typed)
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("shown");
    const QStringList all{"A1", "A2", "A3"};
    QTest::newRow("nothing") << "" << "" << "" << -1 << "" << all;
    QTest::newRow("two goods of one name, and a name holding it") << "扳手" << "" << "" << -1 << "" << all;
    QTest::newRow("renamed goods") << "活动扳手" << "" << "" << -1 << "" << QStringList{"A3"};
    QTest::newRow("its old name") << "钳子" << "" << "" << -1 << "" << QStringList();
    QTest::newRow("part of a name") << "扳" << "" << "" << -1 << "" << all;
    QTest::newRow("part of no name") << "锤" << "" << "" << -1 << "" << QStringList();
    QTest::newRow("warehouse") << "" << "一号库" << "" << -1 << "" << QStringList{"A1", "A3"};
    QTest::newRow("part of a warehouse") << "" << "一" << "" << -1 << "" << QStringList{"A1", "A3"};
    QTest::newRow("two suppliers of one name") << "" << "" << "甲商行" << -1 << "" << all;
    QTest::newRow("the second picked") << "" << "" << "甲商行" << 1 << "" << QStringList{"A2"};
    QTest::newRow("goods and warehouse") << "扳手" << "二号库" << "甲商行" << -1 << "" << QStringList{"A2"};
    QTest::newRow("a category's name of now") << "" << "" << "" << -1 << "工具" << all;
    QTest::newRow("its old name, given to another") << "" << "" << "" << -1 << "五金" << QStringList();
    QTest::newRow("a category above") << "" << "" << "" << -1 << "商品" << QStringList();
}

// 库存盘点's boxes choose by code under the names of now: the goods and the warehouse every entry
// whose name contains the text, the supplier every entry of the whole name (an entry picked from
// the list its own rows only), the category the tree's category of the name and those under it
// (category 001 was 五金 on the cards, is 工具 on the tree now, and 002 took its old name; the
// tree's 101 is no category above 001). A name the card no longer bears finds nothing.
void TestStock::screenFiltersByChosenCodes()
{
    QFETCH(QString, goods);
    QFETCH(QString, warehouse);
    QFETCH(QString, supplier);
    QFETCH(int, pick);
    QFETCH(QString, category);
    QFETCH(QStringList, shown);
    Fixture fx;
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲商行'),(2010002,'甲商行')");
    db::exec("insert into goodstypeku(ID_T,ID_S,name,type) values('001',1,'工具','商品'),('002',1,'五金','商品')");
    addGoods({"A1", "扳手", "M8", QString(), "五金", "001"});
    addGoods({"A2", "扳手", "M10", QString(), "五金", "001"});
    addGoods({"A3", "活动扳手", QString(), QString(), "五金", "001"});  // its lines say 钳子
    const struct { const char* code; const char* name; const char* warehouse; const char* ck; qint64 gys; } lines[] = {
        {"A1", "扳手", "一号库", "01", 2010001}, {"A2", "扳手", "二号库", "02", 2010002}, {"A3", "钳子", "一号库", "01", 2010001}};
    for (const auto& l : lines)
        db::exec("insert into shouhuoku_ycl(goods_bianma,goods_name,jldanwei,shdate,danhao,picihao,ck_name,ck_bianma,"
                 "shquantity,shjinjia,shjine,gys_name,gys_bianma) values(?,?,'个','2024-03-05','RR20240305001','P1',?,?,5,2,10,'甲商行',?)",
                 {l.code, l.name, l.warehouse, l.ck, l.gys});
    auto* s = kcpdgl_w;
    s->FormShow();
    s->ComboBox7->setCurrentText("按仓库+供应商+品名");
    s->DateTimePicker1->setDate(kMarch1);
    s->DateTimePicker2->setDate(kMarch31);
    s->ComboBox2->setEditText(goods);
    s->ComboBox1->setEditText(warehouse);
    s->ComboBox3->setEditText(supplier);
    s->ComboBox5->setEditText(category);
    if (pick >= 0) {
        QList<int> entries;
        for (int i = 0; i < s->ComboBox3->count(); ++i)
            if (s->ComboBox3->itemText(i) == supplier)
                entries << i;
        QCOMPARE(entries.size(), 2);
        s->ComboBox3->setCurrentIndex(entries[pick]);
        Q_EMIT s->ComboBox3->activated(entries[pick]);
    }
    s->Button2->click();
    QStringList codes;
    for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
        codes << s->DBGrid1->value(r, QStringLiteral("goods_bianma")).toString();
    codes.sort();
    QCOMPARE(codes, shown);
}

void TestStock::failedRunKeepsTheSummary()
{
    Fixture fx;
    screwYear();
    stock::run(kMarch1, kMarch31, QStringLiteral("按品名"));
    db::exec(QStringLiteral("alter table kcdbku rename to kcdbku_away"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, stock::run(kMarch1, kMarch31, QStringLiteral("按仓库+品名")));
    QCOMPARE(summaryRows(), QStringList{QStringLiteral("二号库 P2: 6/5/3/8 12 96")});
}

// A refill writes its rows over no page of the rows it replaces, so none of them is copied to the
// temporary database's journal first (on a year's lines, a fifth of the look-up); rolled back it
// leaves the summary as it was. Under its own name the summary reads the connection's rows and
// cannot be written.
void TestStock::refillCopiesNoReplacedPageToTheJournal()
{
    Fixture fx;
    screwYear();
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) insert into shouhuoku_ycl(goods_bianma,"
             "goods_name,goods_xinghao,goods_type,shdate,danhao,picihao,ck_name,shquantity,shjinjia) select 'A001','螺钉','M6',"
             "'五金','2024-03-06','RR2024030600'||i,'B'||i,'一号库',1,8 from n");
    auto journalBytes = [] {
        sqlite3_file* journal = nullptr;
        sqlite3_int64 size = 0;
        if (sqlite3_file_control(db::sqliteHandle(), "temp", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK && journal &&
            journal->pMethods)
            journal->pMethods->xFileSize(journal, &size);
        return size;
    };
    const QString grouping = QStringLiteral("按仓库+批次+品名");
    for (int i = 0; i < 3; ++i)
        stock::run(kMarch1, kMarch31, grouping);
    const QStringList rows = summaryRows();
    QCOMPARE(rows.size(), 3004);
    const qint64 summaryBytes = db::scalar(QStringLiteral("pragma temp.page_count")).toLongLong() *
                                db::scalar(QStringLiteral("pragma temp.page_size")).toLongLong() / 2;
    for (const QString& again : {grouping, QStringLiteral("按品名")}) {
        db::Transaction t;  // left open: the refill's journal is looked at, then it is all rolled back
        stock::run(kMarch1, kMarch31, again);
        QVERIFY2(journalBytes() * 8 < summaryBytes,
                 qPrintable(QStringLiteral("%1 bytes journaled of a summary of %2").arg(journalBytes()).arg(summaryBytes)));
    }
    QCOMPARE(summaryRows(), rows);

    QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl")).toInt(), 3004);
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec(QStringLiteral("delete from kucunhuizongku_ycl")));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from main.kucunhuizongku_ycl")).toInt(), 0);
    QCOMPARE(summaryRows(), rows);
    // A row written into the table that holds none, whichever it is, is no row of the summary.
    for (int i = 0; i < 2; ++i) {
        stock::run(kMarch1, kMarch31, grouping);
        const QString empty = db::scalar(QStringLiteral("select count(*) from temp.kucunhuizongku_ycl_a")).toInt() == 0
                                  ? QStringLiteral("kucunhuizongku_ycl_a")
                                  : QStringLiteral("kucunhuizongku_ycl_b");
        db::exec(QStringLiteral("insert into temp.%1(goods_name,shquantity_qm) values('Y',1)").arg(empty));
        QCOMPARE(summaryRows(), rows);
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from (") + stock::summaryRows(QString()) + QLatin1Char(')')).toInt(), 3004);
    }
    // Whatever else is done to the tables beside such a row, the summary shows its own rows, or
    // none where which table holds them is lost; never that row, never an error that stays.
    struct Tamper { const char* commands; int rows; };
    for (const Tamper& tamper : {Tamper{"drop view temp.kucunhuizongku_ycl", 3004},
                                 Tamper{"delete from temp.kucunhuizongku_ycl_turn", 0},
                                 Tamper{"update temp.kucunhuizongku_ycl_turn set turn=null", 0},
                                 Tamper{"insert into temp.kucunhuizongku_ycl_turn values(1)", 0},
                                 Tamper{"drop table temp.kucunhuizongku_ycl_turn;"
                                        "create view temp.kucunhuizongku_ycl_turn as select 0 as turn", 0},
                                 Tamper{"drop table temp.kucunhuizongku_ycl_a;create view temp.kucunhuizongku_ycl_a as select 1 as x", -1},
                                 Tamper{"create table temp.t as select turn from temp.kucunhuizongku_ycl_turn;"
                                        "drop table temp.kucunhuizongku_ycl_turn;create table temp.kucunhuizongku_ycl_turn(turn text);"
                                        "insert into temp.kucunhuizongku_ycl_turn select turn from temp.t;drop table temp.t", 3004},
                                 Tamper{"drop table temp.kucunhuizongku_ycl_turn;"
                                        "create table temp.kucunhuizongku_ycl_turn(turn integer,note text)", 0}}) {
        stock::run(kMarch1, kMarch31, grouping);
        for (const char* table : {"kucunhuizongku_ycl_a", "kucunhuizongku_ycl_b"})
            if (db::scalar(QStringLiteral("select count(*) from temp.%1").arg(QLatin1String(table))).toInt() == 0)
                db::exec(QStringLiteral("insert into temp.%1(goods_name,shquantity_qm) values('Y',1)").arg(QLatin1String(table)));
        db::runScript(QString::fromLatin1(tamper.commands));
        const int shown = db::scalar(QStringLiteral("select count(*) from (") + stock::summaryRows(QString()) + QLatin1Char(')')).toInt();
        if (tamper.rows >= 0)
            QCOMPARE(shown, tamper.rows);
        else
            QVERIFY2(shown == 0 || shown == 3004, qPrintable(QString::number(shown)));
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl")).toInt(), shown);
        QVERIFY(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl where goods_name='Y'")).toInt() == 0);
    }
    stock::run(kMarch1, kMarch31, grouping);
    QCOMPARE(summaryRows(), rows);
}

void TestStock::repricingTakesTheLatestReceiptOfTheBatch()
{
    Fixture fx;
    screwYear();
    stock::run(kMarch1, kMarch31, QStringLiteral("按品名"));
    QVERIFY(!stock::reprice(QStringLiteral("按品名"), kMarch1, kMarch31));
    QCOMPARE(summaryRows(), QStringList{QStringLiteral("二号库 P2: 6/5/3/8 12 96")});
    stock::run(kMarch1, kMarch31, QStringLiteral("按批次+品名"));
    QVERIFY(stock::reprice(QStringLiteral("按批次+品名"), kMarch1, kMarch31));
    QCOMPARE(summaryRows(), (QStringList{QStringLiteral("二号库 P1: 6/1/3/4 8 32"), QStringLiteral("二号库 P2: –/4/–/4 9 36")}));
}

void TestStock::screenFiltersAndSurvivesReset()
{
    Fixture fx;
    screwYear();
    const Goods sold{QStringLiteral("A013"), QStringLiteral("铆钉"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    addGoods(sold, 0);
    issue(sold, "2024-03-04", "XS20240304001", "Q1", "一号库", 5, 2);
    db::exec(QStringLiteral("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲商行')"));
    kcpdgl_w->FormShow();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 2);  // today: everything so far is opening and closing stock
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->CheckBox1->setChecked(true);
    kcpdgl_w->Button2->click();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(kcpdgl_w->DBGrid1->value(0, QStringLiteral("goods_name")).toString(), QStringLiteral("铆钉"));
    QCOMPARE(kcpdgl_w->DBGrid1->footerText(0), QStringLiteral("记录数:1"));

    kcpdgl_w->Button3->click();  // reset keeps the alarm and the grouping, and the dates go back to today
    QVERIFY(kcpdgl_w->CheckBox1->isChecked());
    QCOMPARE(kcpdgl_w->DateTimePicker1->date(), QDate::currentDate());
    kcpdgl_w->CheckBox1->setChecked(false);
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->ComboBox3->setEditText(QStringLiteral("甲商"));  // typed, names no supplier
    kcpdgl_w->Button2->click();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 0);
    kcpdgl_w->supplier->pick(QStringLiteral("2010001"));
    kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按供应商+品名"));
    kcpdgl_w->Button2->click();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(kcpdgl_w->DBGrid1->value(0, QStringLiteral("shquantity_qm")).toDouble(), 14.0);  // its receipts alone
    QCOMPARE(kcpdgl_w->DBGrid1->title(9), QStringLiteral("期末结存"));
    QVERIFY(!kcpdgl_w->DBGrid1->isColumnVisible(1));

    // The model list follows the goods name (with names linked), the size list the name and model.
    addGoods({QStringLiteral("A002"), QStringLiteral("螺钉"), QStringLiteral("M8"), QStringLiteral("长"), {}, {}});
    addGoods({QStringLiteral("A003"), QStringLiteral("螺钉"), QStringLiteral("M8"), QStringLiteral("短"), {}, {}});
    kcpdgl_w->ComboBox2->setEditText(QStringLiteral("螺钉"));
    kcpdgl_w->Edit2->setEditText(QStringLiteral("M8"));
    kcpdgl_w->fillModelList();
    kcpdgl_w->fillSpecList();
    auto items = [](QComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->count(); ++i)
            l << box->itemText(i);
        return l;
    };
    QCOMPARE(items(kcpdgl_w->Edit2), (QStringList{QStringLiteral("M6"), QStringLiteral("M8")}));
    QCOMPARE(items(kcpdgl_w->Edit3), (QStringList{QStringLiteral("短"), QStringLiteral("长")}));
    QCOMPARE(kcpdgl_w->Edit2->currentText(), QStringLiteral("M8"));  // the typed text stays
}

void TestStock::screenSortsPrintsAndOpensThePeriodList()
{
    Fixture fx;
    screwYear();
    kcpdgl_w->FormShow();
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按仓库+批次+品名"));
    kcpdgl_w->Button2->click();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 4);
    kcpdgl_w->sortBy(9);  // "期末结存": no recompute, the order follows the column
    QCOMPARE(kcpdgl_w->orderText, QStringLiteral("shquantity_qm"));
    QCOMPARE(kcpdgl_w->DBGrid1->value(0, QStringLiteral("shquantity_qm")).toDouble(), 1.0);
    QCOMPARE(kcpdgl_w->DBGrid1->footerText(QStringLiteral("shquantity_qm")).toDouble(), 8.0);

    kcpdgl_w->Button11Click();
    QCOMPARE(fx.modal.shown.last(), QStringLiteral("bb_kucunmingxibiao_w"));
    QCOMPARE(bb_kucunmingxibiao_w->ADOQuery1.recordCount(), 4);
    QCOMPARE(bb_kucunmingxibiao_w->QRLabel1->text, QStringLiteral("库存明细表"));

    fx.modal.expect(QStringLiteral("kcpdgl_bqfsmxb_w"), [](QDialog&) { return 0; });
    kcpdgl_w->Button9->click();
    QCOMPARE(fx.modal.shown.last(), QStringLiteral("kcpdgl_bqfsmxb_w"));
    QCOMPARE(kcpdgl_bqfsmxb_w->DateTimePicker1->date(), kMarch1);
    QCOMPARE(kcpdgl_bqfsmxb_w->DBGrid1->rowCount(), 5);
}

void TestStock::screenListsInTheOrderOfItsSort_data()
{
    addGroupingRows();
}

// The stock screen opens on its rows as the summary sorted by name, model and spec lists them,
// rows of equal names in the order of their codes and keys, over more rows than one page:
// names shared by several codes, Null and '' models, a code the catalogue lacks whose lines
// name it two ways, lines without code named alike but for letter case, long names alike but
// for their last character, a trailing blank or full-width letters, batch spellings. The
// print reads them so too, and a sort the user picks still sorts.
void TestStock::screenListsInTheOrderOfItsSort()
{
    QFETCH(QString, grouping);
    Fixture fx;
    db::Transaction t;
    QList<Goods> goods;
    for (int i = 0; i < 90; ++i) {
        // Codes counting up while the names count down, three codes to a name.
        const QString model = i % 2 ? QString() : QStringLiteral("");
        goods << Goods{QStringLiteral("B%1").arg(100 + i), QStringLiteral("零件%1").arg(40 - i / 3, 2, 10, QLatin1Char('0')), model,
                       QStringLiteral("8mm"), QStringLiteral("配件"), QStringLiteral("002")};
        addGoods(goods.last());
    }
    goods << Goods{QStringLiteral("X900"), QStringLiteral("扳手"), QString(), QString(), QStringLiteral("工具"), QStringLiteral("003")}
          << Goods{QStringLiteral("X900"), QStringLiteral("扳子"), QString(), QString(), QStringLiteral("工具"), QStringLiteral("003")}
          << Goods{QString(), QStringLiteral("abc"), QString(), QString(), QStringLiteral("工具"), QStringLiteral("003")}
          << Goods{QString(), QStringLiteral("ABD"), QString(), QString(), QStringLiteral("工具"), QStringLiteral("003")};
    // Names alike but for a trailing blank, full-width letters or their last of many characters
    // (longer than a short name's room), with a card and without.
    const QStringList alike = {QStringLiteral("不锈钢六角头螺栓全螺纹甲"), QStringLiteral("不锈钢六角头螺栓全螺纹甲 "),
                               QStringLiteral("不锈钢六角头螺栓全螺纹乙"), QStringLiteral("Ｌ型扳手"), QStringLiteral("L型扳手")};
    for (int i = 0; i < alike.size(); ++i) {
        goods << Goods{QStringLiteral("Y%1").arg(i), alike[i], QString(), QString(), QStringLiteral("工具"), QStringLiteral("003")};
        if (i % 2)
            addGoods(goods.last());
    }
    const QVariantList batches = {QStringLiteral("P1"), QStringLiteral("p2"), QStringLiteral("P2 "), QStringLiteral("P3"), QVariant(),
                                  QStringLiteral("P4"), QStringLiteral("P5")};
    const char* const warehouses[] = {"一号库", "二号库"};
    for (int g = 0; g < goods.size(); ++g)
        for (int b = 0; b < batches.size(); ++b) {
            const char* w = warehouses[(g + b) % 2];
            receipt(goods[g], "2024-02-01", "RR20240201001", batches[b], w, 5 + b, 8, b % 3 ? "甲商行" : "丁商行");
            if (b % 2)
                issue(goods[g], "2024-03-02", "XS20240302001", batches[b], w, 1, 12);
        }
    t.commit();
    kcpdgl_w->FormShow();
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->ComboBox7->setCurrentText(grouping);
    kcpdgl_w->Button2->click();

    auto gridRows = [](ui::DataGrid* grid) {
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList v;
            for (int c = 0; c < grid->fieldNames().size(); ++c)
                v << grid->value(r, c).toString();
            rows << v.join(QLatin1Char('|'));
        }
        return rows;
    };
    auto sorted = [](const QString& order) {
        QStringList rows;
        db::ResultSet r = db::select(QStringLiteral("select * from kucunhuizongku_ycl where shquantity_qm<>0 order by ") + order);
        for (; !r.eof(); r.next()) {
            QStringList v;
            for (int c = 0; c < r.fieldNames().size(); ++c)
                v << r.field(c).asString();
            rows << v.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList byName = sorted(QStringLiteral("goods_name,goods_xinghao,goods_guige"));
    QVERIFY(byName.size() >= 93);
    QCOMPARE(gridRows(kcpdgl_w->DBGrid1), byName);
    kcpdgl_w->Button11Click();
    QCOMPARE(bb_kucunmingxibiao_w->ADOQuery1.recordCount(), byName.size());
    QStringList printed;
    for (const auto& row : bb_kucunmingxibiao_w->ADOQuery1.rows()) {
        QStringList v;
        for (const QVariant& value : row)
            v << value.toString();
        printed << v.join(QLatin1Char('|'));
    }
    QCOMPARE(printed, byName);

    kcpdgl_w->ComboBox4->setCurrentText(QStringLiteral("仓库"));
    kcpdgl_w->Button2->click();
    QCOMPARE(gridRows(kcpdgl_w->DBGrid1), sorted(QStringLiteral("ck_name")));
    kcpdgl_w->sortBy(kcpdgl_w->DBGrid1->fieldIndex(QStringLiteral("goods_name")));
    QCOMPARE(gridRows(kcpdgl_w->DBGrid1), sorted(QStringLiteral("goods_name")));
    kcpdgl_w->ComboBox4->setCurrentText(QStringLiteral("品名"));
    kcpdgl_w->Button2->click();
    QCOMPARE(gridRows(kcpdgl_w->DBGrid1), byName);

    // The footers count and sum the rows shown, in any order, with or without a filter.
    auto footers = [] {
        QStringList f;
        for (int c : {0, 6, 7, 8, 9, 11})
            f << kcpdgl_w->DBGrid1->footerText(c);
        return f;
    };
    for (const QString& batch : {QString(), QStringLiteral("p2")}) {
        kcpdgl_w->Edit4->setText(batch);
        kcpdgl_w->ComboBox4->setCurrentText(QStringLiteral("品名"));
        kcpdgl_w->Button2->click();
        const QStringList byNameFooters = footers();
        QCOMPARE(byNameFooters.first(), QStringLiteral("记录数:%1").arg(kcpdgl_w->DBGrid1->rowCount()));
        QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), batch.isEmpty() ? byName.size() : int(gridRows(kcpdgl_w->DBGrid1).size()));
        kcpdgl_w->ComboBox4->setCurrentText(QStringLiteral("期末结存"));
        kcpdgl_w->Button2->click();
        QCOMPARE(footers(), byNameFooters);
        const QVariant qm = db::scalar(QStringLiteral("select sum(shquantity_qm) from (") + kcpdgl_w->DBGrid1->sql() + QLatin1Char(')'),
                                       kcpdgl_w->DBGrid1->params());
        QCOMPARE(byNameFooters.at(4).toDouble(), qm.toDouble());
    }
    kcpdgl_w->Edit4->clear();
    kcpdgl_w->ComboBox4->setCurrentText(QStringLiteral("品名"));
}

void TestStock::periodListOfMarch()
{
    Fixture fx;
    screwYear();
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_bqfsmxb_w->FormShow();
    QStringList rows;
    ui::DataGrid* g = kcpdgl_bqfsmxb_w->DBGrid1;
    for (int r = 0; r < g->rowCount(); ++r)
        rows << QStringList{g->value(r, 0).toString(), num(g->value(r, 5)), num(g->value(r, 6)), g->value(r, 8).toString(),
                            g->value(r, 10).toString()}
                    .join(QLatin1Char(' '));
    QCOMPARE(rows, (QStringList{QStringLiteral("2024-03-05 6 – 商品入库 供应商:甲商行"),
                                QStringLiteral("2024-03-10 – 3 发货 客户单位:乙公司"),
                                QStringLiteral("2024-03-12 1 – 销售退货 退货单位:丙商店"),
                                QStringLiteral("2024-03-15 – 2 发货[特] "),
                                QStringLiteral("2024-03-20 – 2 采购退货 供应商:甲商行")}));
    // The warehouse box chooses the warehouses whose names hold the text; the lines are those of
    // their codes.
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','一号库'),('01','二号库')"));
    kcpdgl_bqfsmxb_w->ComboBox1->setEditText(QStringLiteral("状态"));
    kcpdgl_bqfsmxb_w->ComboBox5->setEditText(QStringLiteral("三号"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 0);
    kcpdgl_bqfsmxb_w->ComboBox5->setEditText(QStringLiteral("一号"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 5);
    kcpdgl_bqfsmxb_w->ComboBox5->setEditText(QStringLiteral("一号库"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->value(0, 8).toString(), QStringLiteral("发货"));
    kcpdgl_bqfsmxb_w->Button1->click();
    QCOMPARE(bb_bqfsmxb_w->rq->text, QStringLiteral("起始:2024-03-01 终止:2024-03-31"));
    QCOMPARE(bb_bqfsmxb_w->ADOQuery1.recordCount(), 5);
}

void TestStock::pickerListsBatchesAndHandsBackTheChoice()
{
    Fixture fx;
    screwYear();
    std::optional<Txjxc_ycl_w::Choice> written;
    picker::add("xjxc_ycl_w", {"xskdgl_new_w"}, [&] { written = xjxc_ycl_w->chosen(); });
    xjxc_ycl_w->setLine(QStringLiteral("螺钉"), QStringLiteral("M6"), QString(), QStringLiteral("一号库"), 12);
    xjxc_ycl_w->RadioButton4->setChecked(true);
    QCOMPARE(xjxc_ycl_w->windowTitle(), QStringLiteral("材料库存"));

    caller_form_name = QStringLiteral("someone_else");
    xjxc_ycl_w->Find();
    QVERIFY(!xjxc_ycl_w->DBGrid1->isOpen() || xjxc_ycl_w->DBGrid1->isEmpty());

    caller_form_name = QStringLiteral("xskdgl_new_w");
    xjxc_ycl_w->FormShow();
    QStringList rows;
    for (int r = 0; r < xjxc_ycl_w->DBGrid1->rowCount(); ++r)
        rows << xjxc_ycl_w->DBGrid1->value(r, 4).toString() + QLatin1Char('=') + num(xjxc_ycl_w->DBGrid1->value(r, 3));
    rows.sort();
    QCOMPARE(rows, (QStringList{QStringLiteral("P2=3"), QStringLiteral("P3=5")}));
    QCOMPARE(xjxc_ycl_w->DBGrid1->title(4), QStringLiteral("批次号"));

    xjxc_ycl_w->DBGrid1->locate(QStringLiteral("picihao"), QStringLiteral("P2"));
    xjxc_ycl_w->RadioButton1->setChecked(true);
    xjxc_ycl_w->Button1Click();
    QVERIFY(written);
    QCOMPARE(written->batch, QStringLiteral("P2"));
    QCOMPARE(written->quantity, 0.0);

    xjxc_ycl_w->FormShow();
    xjxc_ycl_w->DBGrid1->locate(QStringLiteral("picihao"), QStringLiteral("P2"));
    xjxc_ycl_w->RadioButton2->setChecked(true);
    const auto c = xjxc_ycl_w->accept();
    QVERIFY(c);
    QCOMPARE(c->quantity, 3.0);
    QCOMPARE(c->amount, 36.0);

    // Each look-up starts on the first row; an unknown caller then lists nothing.
    xjxc_ycl_w->DBGrid1->setCurrentRow(1);
    xjxc_ycl_w->Find();
    QCOMPARE(xjxc_ycl_w->DBGrid1->currentRow(), 0);
    caller_form_name = QStringLiteral("someone_else");
    xjxc_ycl_w->Find();
    QVERIFY(!xjxc_ycl_w->DBGrid1->isOpen() || xjxc_ycl_w->DBGrid1->isEmpty());
    caller_form_name = QStringLiteral("xskdgl_new_w");

    // By day of receipt: the receipt dates the issues carry (none here) and the receipts' own.
    xjxc_ycl_w->RadioButton5->setChecked(true);
    xjxc_ycl_w->Find();
    QCOMPARE(xjxc_ycl_w->DBGrid1->title(4), QStringLiteral("日期"));
    QCOMPARE(xjxc_ycl_w->DBGrid1->rowCount(), 2);  // the issues net against their batches' receipts
}

void TestStock::periodColumnsFollowTheKind_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("summary");  // receipts/issues/closing of 按品名 in March
    QTest::addColumn<QString>("list");     // receipts/issues of the period movement list
    // Stored as the kind stores a positive line, and with the other sign as older files hold them.
    QTest::newRow("XS +3") << "XS20240310001" << 3.0 << "–/3/7" << "–/3";
    QTest::newRow("XS -1") << "XS20240310001" << -1.0 << "–/-1/11" << "–/-1";
    QTest::newRow("XT -2") << "XT20240310001" << -2.0 << "2/–/12" << "2/–";
    QTest::newRow("XT +2") << "XT20240310001" << 2.0 << "-2/–/8" << "-2/–";
    QTest::newRow("RT -2") << "RT20240310001" << -2.0 << "-2/–/8" << "–/2";
    QTest::newRow("RT +5") << "RT20240310001" << 5.0 << "5/–/15" << "–/-5";
    QTest::newRow("TL -4") << "TL20240310001" << -4.0 << "4/–/14" << "4/–";
    QTest::newRow("HT -1") << "HT20240310001" << -1.0 << "–/–/10" << "1/–";
}

// A line counts under receipts or issues by the kind of its number, never by its sign; the
// closing stock stays opening + receipts - issues.
void TestStock::periodColumnsFollowTheKind()
{
    QFETCH(QString, number);
    QFETCH(double, quantity);
    QFETCH(QString, summary);
    QFETCH(QString, list);
    Fixture fx;
    addGoods(kScrew);
    receipt(kScrew, "2024-02-01", "RR20240201001", "P1", "一号库", 10, 8);
    const QByteArray n = number.toLatin1();
    if (number.startsWith(QLatin1Char('R')))
        receipt(kScrew, "2024-03-10", n.constData(), "P1", "一号库", quantity, 8);
    else
        issue(kScrew, "2024-03-10", n.constData(), "P1", "一号库", quantity, 12);

    stock::run(kMarch1, kMarch31, QStringLiteral("按品名"));
    const db::ResultSet row = db::select(QStringLiteral("select shquantity_qc, shquantity_bqin, shquantity_bqout, shquantity_qm from kucunhuizongku_ycl"));
    QCOMPARE(row.recordCount(), 1);
    QCOMPARE(num(row.field(0).variant()), QStringLiteral("10"));
    QCOMPARE(num(row.field(1).variant()) + QLatin1Char('/') + num(row.field(2).variant()) + QLatin1Char('/') + num(row.field(3).variant()),
             summary);

    stock::periodMovements(kMarch1, kMarch31);
    const db::ResultSet r = db::select(QStringLiteral("select shquantity_bqin, shquantity_bqout from ") + stock::periodList() + QStringLiteral(" where danhao=?"),
                                       {number});
    QCOMPARE(r.recordCount(), 1);
    QCOMPARE(num(r.field(0).variant()) + QLatin1Char('/') + num(r.field(1).variant()), list);
}

void TestStock::goodsCodesKeepTheirOwnStock_data()
{
    addGroupingRows();
}

// Goods whose names differ in letter case only, or not at all, keep a stock row each, with
// their own code, name and quantity, in every grouping.
void TestStock::goodsCodesKeepTheirOwnStock()
{
    QFETCH(QString, grouping);
    Fixture fx;
    const Goods bolt{QStringLiteral("A1010003"), QStringLiteral("Bolt"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    Goods upper = bolt;
    upper.code = QStringLiteral("A1010004");
    upper.name = QStringLiteral("BOLT");
    Goods twin = bolt;
    twin.code = QStringLiteral("A1010005");
    for (const Goods& g : {bolt, upper, twin})
        addGoods(g);
    receipt(bolt, "2024-02-01", "RR20240201001", "P1", "一号库", 5, 8);
    receipt(upper, "2024-02-01", "RR20240201001", "P1", "一号库", 7, 8);
    receipt(twin, "2024-02-02", "RR20240202001", "P1", "一号库", 4, 8);

    stock::run(kMarch1, kMarch31, grouping);
    QStringList rows;
    db::ResultSet r = db::select(QStringLiteral("select goods_bianma, goods_name, shquantity_qm from kucunhuizongku_ycl order by goods_bianma"));
    for (; !r.eof(); r.next())
        rows << r.field(0).asString() + QLatin1Char(' ') + r.field(1).asString() + QLatin1Char(' ') + num(r.field(2).variant());
    QCOMPARE(rows, (QStringList{QStringLiteral("A1010003 Bolt 5"), QStringLiteral("A1010004 BOLT 7"), QStringLiteral("A1010005 Bolt 4")}));
}

void TestStock::pickerModesGiveTheSameStock_data()
{
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<bool>("byBatch");
    QTest::addColumn<QStringList>("rows");
    // 一号库: P1 received 10 on 01-10, sold 4 + 3 + 2 (special) and 1 returned without a receipt
    // date, 2 moved out; P2 received 6 on 03-05, 2 returned to the supplier, 1 moved out.
    QTest::newRow("一号库 by batch") << "一号库" << true << QStringList{QStringLiteral("P2=3"), QStringLiteral("P3=5")};
    QTest::newRow("一号库 by receipt date") << "一号库" << false << QStringList{QStringLiteral("2024-03-05=3"), QStringLiteral("2024-04-15=5")};
    // 二号库 holds only what was moved in, on the days its batches were received.
    QTest::newRow("二号库 by batch") << "二号库" << true << QStringList{QStringLiteral("P1=2"), QStringLiteral("P2=1")};
    QTest::newRow("二号库 by receipt date") << "二号库" << false << QStringList{QStringLiteral("2024-01-10=2"), QStringLiteral("2024-03-05=1")};
}

void TestStock::pickerModesGiveTheSameStock()
{
    QFETCH(QString, warehouse);
    QFETCH(bool, byBatch);
    QFETCH(QStringList, rows);
    Fixture fx;
    screwYear();
    // The stock screen's summary is held in the temporary database; the picker's look-up leaves
    // it out of its transaction, whose end would walk every page the summary holds.
    stock::run(kMarch1, kMarch31, stock::groupings().constFirst());
    stock::BatchQuery q;
    q.byBatch = byBatch;
    q.name = kScrew.name;
    q.model = kScrew.model;
    q.warehouse = warehouse;
    QStringList got;
    const bool wroteTemp = testing::writesTemporaryDatabase([&] {
        got = pickerList(q, [](db::ResultSet& r) {
            return r.field(4).asString() + QLatin1Char('=') + num(r.field(QStringLiteral("shquantity")).variant());
        });
    });
    QCOMPARE(got, rows);
    QVERIFY2(!wroteTemp, "the picker wrote the temporary database");
}

void TestStock::renamedGoodsAndWarehouseStayOneRow_data()
{
    addGroupingRows();
}

// Goods received under one name and category, then renamed and moved on its card, then sold;
// the warehouse renamed between. Each code and warehouse is one row under the names of now.
void TestStock::renamedGoodsAndWarehouseStayOneRow()
{
    QFETCH(QString, grouping);
    Fixture fx;
    db::exec(QStringLiteral("delete from cangkunameku"));
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','一号库'),('01','二号库')"));
    const Goods before{QStringLiteral("A1010001"), QStringLiteral("螺钉"), QString(), QString(), QStringLiteral("螺丝"), QStringLiteral("002")};
    addGoods(before);
    receipt(before, "2024-03-01", "RR20240301001", "P1", "二号库", 10, 8);
    transfer(before, "2024-03-02", "DB20240302001", "P1", "二号库", "一号库", 2, 8);
    db::exec(QStringLiteral("update shouhuoku_ycl set ck_bianma='01'"));
    db::exec(QStringLiteral("update kcdbku set ck_bianma='00'"));
    db::exec(QStringLiteral("update goodsku set goods_name='螺钉M6',goods_type='紧固件',goods_type_bm='003'"));
    db::exec(QStringLiteral("update cangkunameku set ck_name='成品库' where ck_bianma='01'"));
    const Goods after{before.code, QStringLiteral("螺钉M6"), QString(), QString(), QStringLiteral("紧固件"), QStringLiteral("003")};
    issue(after, "2024-03-10", "XS20240310001", "P1", "成品库", 3, 12);
    db::exec(QStringLiteral("update fahuoku_ycl set ck_bianma='01'"));

    stock::run(kMarch1, kMarch31, grouping);
    // Under a supplier the sale stands apart from the receipt (issues carry no supplier): the
    // rows are added up by what they show.
    const bool byWarehouse = grouping.contains(QStringLiteral("仓库"));
    QMap<QString, double> stock;
    db::ResultSet r = db::select(QStringLiteral("select * from kucunhuizongku_ycl"));
    for (; !r.eof(); r.next())
        stock[QStringList{r.field("goods_bianma").asString(), r.field("goods_name").asString(), r.field("goods_type").asString(),
                          r.field("goods_type_bm").asString(), byWarehouse ? r.field("ck_name").asString() : QString()}
                  .join(QLatin1Char(' '))] += r.field("shquantity_qm").asFloat();
    QStringList rows;
    for (auto it = stock.cbegin(); it != stock.cend(); ++it)
        rows << it.key() + QLatin1Char(' ') + num(it.value());
    const QStringList expected = byWarehouse ? QStringList{QStringLiteral("A1010001 螺钉M6 紧固件 003 一号库 2"),
                                                           QStringLiteral("A1010001 螺钉M6 紧固件 003 成品库 5")}
                                             : QStringList{QStringLiteral("A1010001 螺钉M6 紧固件 003  7")};
    QCOMPARE(rows, expected);
    // The stock screen's category filter finds the goods under its category of now.
    stock::Criteria c;
    c.categories = QStringList{QStringLiteral("003")};
    const summary::Filter f = stock::displayFilter(c);
    QCOMPARE(db::scalar(QStringLiteral("select sum(shquantity_qm) from kucunhuizongku_ycl") + f.where, f.params).toDouble(), 7.0);
}

void TestStock::rowOfEveryWarehouseShowsANameOfNow_data()
{
    QTest::addColumn<QString>("grouping");
    for (const QString& g : stock::groupings())
        if (!g.contains(QStringLiteral("仓库")))
            QTest::newRow(qPrintable(g)) << g;
}

// A grouping without warehouse adds a goods item up over its warehouses; its row holds the
// highest warehouse code its lines store and shows that warehouse's name of now, so the stock
// screen's warehouse box finds it: 00 一号库 received, then renamed 总库, its old name given to
// a new 01 that holds nothing.
void TestStock::rowOfEveryWarehouseShowsANameOfNow()
{
    QFETCH(QString, grouping);
    Fixture fx;
    db::exec(QStringLiteral("delete from cangkunameku"));
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','一号库')"));
    addGoods(kScrew);
    receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 10, 8);
    db::exec(QStringLiteral("update shouhuoku_ycl set ck_bianma='00'"));
    db::exec(QStringLiteral("update cangkunameku set ck_name='总库' where ck_bianma='00'"));
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));

    stock::run(kMarch1, kMarch31, grouping);
    QCOMPARE(db::scalar(QStringLiteral("select group_concat(coalesce(ck_bianma,'-')||' '||ck_name||' '||shquantity_qm,';') "
                                       "from kucunhuizongku_ycl"))
                 .toString(),
             QStringLiteral("00 总库 10.0"));
    for (const auto& [codes, found] : {std::pair{QStringList{QStringLiteral("00")}, 1}, std::pair{QStringList{QStringLiteral("01")}, 0}}) {
        stock::Criteria c;
        c.warehouses = codes;
        const summary::Filter f = stock::displayFilter(c);
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl") + f.where, f.params).toInt(), found);
    }
}

void TestStock::everyCodeShowsItsCard_data()
{
    QTest::addColumn<int>("idle");     // cards without lines after each moved code
    QTest::addColumn<int>("every");    // every n-th moved code has a card
    QTest::newRow("cards side by side") << 0 << 1;
    QTest::newRow("a few cards between") << 3 << 2;
    QTest::newRow("many cards between") << 20 << 1;
    QTest::newRow("many cards between, most codes without") << 12 << 5;
}

// Each goods code shows its card of now, whatever its lines store and however many cards
// without lines lie between the codes moved; a code the catalogue lacks shows its lines' names.
void TestStock::everyCodeShowsItsCard()
{
    QFETCH(int, idle);
    QFETCH(int, every);
    Fixture fx;
    for (int i = 0; i < 30; ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
        const Goods stored{code, QStringLiteral("旧名%1").arg(i), QStringLiteral("M%1").arg(i), QString(), QStringLiteral("旧类"),
                           QStringLiteral("009")};
        if (i % every == 0)
            addGoods({code, QStringLiteral("新名%1").arg(i), QString(), QStringLiteral("S%1").arg(i), QStringLiteral("五金"),
                      QStringLiteral("001")},
                     i);
        for (int k = 0; k < idle; ++k)
            addGoods({code + QStringLiteral("_%1").arg(k, 2, 10, QLatin1Char('0')), QStringLiteral("空%1").arg(k), QString(), QString(),
                      QStringLiteral("五金"), QStringLiteral("001")});
        receipt(stored, "2024-03-05", "RR20240305001", "P1", "一号库", 1 + i, 5);
    }
    stock::run(kMarch1, kMarch31, stock::groupings().first());
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl")).toInt(), 30);
    // Every column a card gives, for a code with a card; the lines' own for one without.
    QCOMPARE(db::scalar(QStringLiteral(
                            "select count(*) from kucunhuizongku_ycl s left join goodsku g on g.goods_bianma=s.goods_bianma "
                            "where case when g.goods_bianma is null then s.goods_name<>'旧名'||cast(substr(s.goods_bianma,2) as integer) "
                            "or s.goods_type<>'旧类' or s.goods_type_bm<>'009' or s.kucun_downx is not null "
                            "else s.goods_name is not g.goods_name or s.goods_xinghao is not g.goods_xinghao "
                            "or s.goods_guige is not g.goods_guige or s.goods_type is not g.goods_type "
                            "or s.goods_type_bm is not g.goods_type_bm or s.kucun_downx is not g.kucun_downx end"))
                 .toInt(),
             0);
    QVERIFY(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl where goods_name like '新名%'")).toInt() > 0);
}

void TestStock::issueCountsByItsNumbersKind_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("march");  // in/out/at the end of March, the issue of 2 taken
    const QString out = QStringLiteral("–/2/8"), back = QStringLiteral("-2/–/8"), none = QStringLiteral("–/–/10");
    QTest::newRow("a sale") << QVariant(QStringLiteral("XS20240305001")) << out;
    QTest::newRow("a return") << QVariant(QStringLiteral("XT20240305001")) << back;
    QTest::newRow("a material return") << QVariant(QStringLiteral("TL20240305001")) << back;
    QTest::newRow("a special sale") << QVariant(QStringLiteral("HS20240305001")) << none;
    QTest::newRow("a special return") << QVariant(QStringLiteral("HT20240305001")) << none;
    QTest::newRow("a return in lower case") << QVariant(QStringLiteral("xt20240305001")) << out;
    QTest::newRow("a special sale in lower case") << QVariant(QStringLiteral("hs20240305001")) << out;
    QTest::newRow("a return after a blank") << QVariant(QStringLiteral(" XT20240305001")) << out;
    QTest::newRow("a special return after a blank") << QVariant(QStringLiteral(" HT20240305001")) << out;
    QTest::newRow("one letter of a prefix") << QVariant(QStringLiteral("H")) << out;
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << out;
    QTest::newRow("none") << QVariant() << out;
    QTest::newRow("a number") << QVariant(12345) << out;
    QTest::newRow("the bytes of a special return") << QVariant(QByteArray("HT20240305001")) << out;
    QTest::newRow("the bytes of a return") << QVariant(QByteArray("XT20240305001")) << out;
}

// An issue line counts by the kind its number begins with, the letters as stored: a return
// comes back in, a special issue counts nowhere, any other number (lower case, after a blank,
// none, a number, bytes) is an issue. Alike for goods with a card and for lines without code.
void TestStock::issueCountsByItsNumbersKind()
{
    QFETCH(QVariant, number);
    QFETCH(QString, march);
    Fixture fx;
    const Goods coded = kScrew;
    const Goods uncoded{QString(), QStringLiteral("无码件"), QString(), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    addGoods(coded);
    for (const Goods& g : {coded, uncoded}) {
        receipt(g, "2024-02-01", "RR20240201001", "P1", "一号库", 10, 5);
        db::exec(QStringLiteral("insert into fahuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,goods_type,goods_type_bm,"
                                "jldanwei,fhdate,danhao,picihao,ck_name,fhquantity,fhjia,fhjine) "
                                "values(?,?,?,?,?,?,'个','2024-03-05',?,'P1','一号库',2,8,16)"),
                 {g.code, g.name, g.model, g.spec, g.type, g.typeCode, number});
    }
    for (const QString& grouping : stock::groupings()) {
        stock::run(kMarch1, kMarch31, grouping);
        QStringList rows;
        // A supplier's grouping shows the issue, which names none, in a row of its own.
        db::ResultSet r = db::select(QStringLiteral(
            "select goods_name,nullif(sum(shquantity_qc),0),nullif(sum(shquantity_bqin),0),nullif(sum(shquantity_bqout),0),"
            "nullif(sum(shquantity_qm),0) from kucunhuizongku_ycl group by goods_name order by goods_name"));
        for (; !r.eof(); r.next())
            rows << r.field(0).asString() + QLatin1Char(':') + num(r.field(1).variant()) + QLatin1Char('/') + num(r.field(2).variant()) +
                        QLatin1Char('/') + num(r.field(3).variant()) + QLatin1Char('/') + num(r.field(4).variant());
        QCOMPARE(rows, (QStringList{QStringLiteral("无码件:10/") + march, QStringLiteral("螺钉:10/") + march}));
    }
}

void TestStock::pickerTakesTheLinesCodeAndOldestDaysFirst_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<bool>("byBatch");
    QTest::addColumn<QStringList>("rows");
    // A1010001: 2 received on 03-01 and 4 on 03-05, 3 moved out on 03-10; A1010002 of the same
    // name, model and spec: 4 received on 03-02, 1 sold. All in batch P1.
    QTest::newRow("first by batch") << "A1010001" << "一号库" << true << QStringList{QStringLiteral("P1=3")};
    QTest::newRow("first by day") << "A1010001" << "一号库" << false << QStringList{QStringLiteral("2024-03-05=3")};
    QTest::newRow("second by batch") << "A1010002" << "一号库" << true << QStringList{QStringLiteral("P1=3")};
    QTest::newRow("second by day") << "A1010002" << "一号库" << false << QStringList{QStringLiteral("2024-03-02=3")};
    QTest::newRow("moved in, by day") << "A1010001" << "二号库" << false << QStringList{QStringLiteral("2024-03-01=3")};
}

void TestStock::pickerTakesTheLinesCodeAndOldestDaysFirst()
{
    QFETCH(QString, code);
    QFETCH(QString, warehouse);
    QFETCH(bool, byBatch);
    QFETCH(QStringList, rows);
    Fixture fx;
    const Goods first{QStringLiteral("A1010001"), QStringLiteral("扳手"), QStringLiteral("M8"), QString(), QStringLiteral("五金"), QStringLiteral("001")};
    Goods second = first;
    second.code = QStringLiteral("A1010002");
    addGoods(first);
    addGoods(second);
    receipt(first, "2024-03-01", "RR20240301001", "P1", "一号库", 2, 8);
    receipt(first, "2024-03-05", "RR20240305001", "P1", "一号库", 4, 8);
    transfer(first, "2024-03-10", "DB20240310001", "P1", "一号库", "二号库", 3, 8);
    receipt(second, "2024-03-02", "RR20240302001", "P1", "一号库", 4, 9);
    issue(second, "2024-03-08", "XS20240308001", "P1", "一号库", 1, 12);

    caller_form_name = QStringLiteral("xskdgl_new_w");
    xjxc_ycl_w->setLine(first.name, first.model, QString(), warehouse, 12, code);
    xjxc_ycl_w->RadioButton4->setChecked(true);
    (byBatch ? xjxc_ycl_w->RadioButton6 : xjxc_ycl_w->RadioButton5)->setChecked(true);
    xjxc_ycl_w->Find();
    QStringList got;
    for (int r = 0; r < xjxc_ycl_w->DBGrid1->rowCount(); ++r)
        got << xjxc_ycl_w->DBGrid1->value(r, 4).toString() + QLatin1Char('=') + num(xjxc_ycl_w->DBGrid1->value(r, 3));
    got.sort();
    QCOMPARE(got, rows);
}

void TestStock::reversedPeriodIsRefused_data()
{
    QTest::addColumn<QString>("screen");
    QTest::newRow("库存盘点") << "kcpdgl_w";
    QTest::newRow("本期发生明细表") << "kcpdgl_bqfsmxb_w";
}

// A start after the end is refused with a word: the dates stay as typed and the list keeps
// what it showed.
void TestStock::reversedPeriodIsRefused()
{
    QFETCH(QString, screen);
    Fixture fx;
    screwYear();
    const bool list = screen == QStringLiteral("kcpdgl_bqfsmxb_w");
    QDateEdit* from = list ? kcpdgl_bqfsmxb_w->DateTimePicker1 : kcpdgl_w->DateTimePicker1;
    QDateEdit* to = list ? kcpdgl_bqfsmxb_w->DateTimePicker2 : kcpdgl_w->DateTimePicker2;
    QPushButton* find = list ? kcpdgl_bqfsmxb_w->Button2 : kcpdgl_w->Button2;
    ui::DataGrid* grid = list ? kcpdgl_bqfsmxb_w->DBGrid1 : kcpdgl_w->DBGrid1;
    (list ? static_cast<ui::Form*>(kcpdgl_bqfsmxb_w) : static_cast<ui::Form*>(kcpdgl_w))->FormShow();
    from->setDate(kMarch1);
    to->setDate(kMarch31);
    find->click();
    const int shown = grid->rowCount();
    QVERIFY(shown > 0);
    QVERIFY(fx.messages.messages.isEmpty());
    from->setDate(QDate(2024, 3, 21));
    to->setDate(QDate(2024, 3, 10));
    find->click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("起始日期不能大于终止日期。")});
    QCOMPARE(fx.messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(from->date(), QDate(2024, 3, 21));
    QCOMPARE(to->date(), QDate(2024, 3, 10));
    QCOMPARE(grid->rowCount(), shown);
}

// "取消" on the wait notice while the stock is computed: the summary and the grid keep the
// previous result.
void TestStock::cancelledQueryKeepsTheLastResult()
{
    Fixture fx;
    screwYear();
    kcpdgl_w->FormShow();
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->Button2->click();
    const QStringList before = summaryRows();
    QCOMPARE(before, QStringList{QStringLiteral("二号库 P2: 6/5/3/8 12 96")});
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 1);
    const QString filter = kcpdgl_w->filterText;
    // Enough further lines for the computation to pass a few statement polls.
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) insert into shouhuoku_ycl(goods_bianma,"
             "goods_name,goods_xinghao,goods_type,shdate,danhao,picihao,ck_name,shquantity,shjinjia) select 'A001','螺钉','M6',"
             "'五金','2024-03-06','RR2024030600'||i,'B'||i,'一号库',1,8 from n");
    cancelWaitNoticeOnceShown();
    kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按仓库+批次+品名"));
    kcpdgl_w->CheckBox1->setChecked(true);
    kcpdgl_w->Button2->click();
    QCOMPARE(summaryRows(), before);
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 1);
    QCOMPARE(kcpdgl_w->DBGrid1->value(0, QStringLiteral("shquantity_qm")).toDouble(), 8.0);
    QCOMPARE(kcpdgl_w->filterText, filter);
    QVERIFY(fx.messages.messages.isEmpty());

    kcpdgl_w->CheckBox1->setChecked(false);
    kcpdgl_w->Button2->click();  // not cancelled: the new lines count
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 3004);
}

// The file's summary table holds what an older build left there. On a new connection (the
// program started again, a restore) a first look-up cancelled behind the wait notice fills
// nothing; "刷新库存金额" after it re-prices and shows no row of the file's, and leaves the file's
// table as it was.
void TestStock::cancelledFirstQueryShowsNoStaleRow()
{
    Fixture fx;
    screwYear();
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) insert into shouhuoku_ycl(goods_bianma,"
             "goods_name,goods_xinghao,goods_type,shdate,danhao,picihao,ck_name,shquantity,shjinjia) select 'A001','螺钉','M6',"
             "'五金','2024-03-06','RR2024030600'||i,'B'||i,'一号库',1,8 from n");
    kcpdgl_w->Button3Click();
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按批次+品名"));
    kcpdgl_w->Button2->click();
    QVERIFY(kcpdgl_w->DBGrid1->rowCount() > 3000);
    db::close();
    db::exec("insert into main.kucunhuizongku_ycl(goods_bianma,goods_name,picihao,ck_name,shquantity_qm,shjinjia,shjine) "
             "values('A001','螺钉','P1','一号库',4,1,4),('A009','旧货','P9','一号库',2,3,6)");
    cancelWaitNoticeOnceShown();
    kcpdgl_w->Button2->click();
    kcpdgl_w->N3->trigger();
    QCOMPARE(kcpdgl_w->DBGrid1->rowCount(), 0);
    QVERIFY(fx.messages.messages.isEmpty());
    QCOMPARE(db::scalar("select group_concat(shjinjia||'/'||shjine, ' ') from (select * from main.kucunhuizongku_ycl order by goods_bianma)")
                 .toString(),
             QStringLiteral("1.0/4.0 3.0/6.0"));
}

// The year-end counts the closing stock in a table of its own: "刷新库存金额" and the print of the
// stock screen after a year-end show the rows of the screen's own last look-up, never the
// year-end's count of the closing day.
void TestStock::yearEndLeavesTheScreensSummary()
{
    Fixture fx;
    screwYear();
    kcpdgl_w->Button3Click();
    kcpdgl_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_w->ComboBox7->setCurrentText(QStringLiteral("按批次+品名"));
    kcpdgl_w->Button2->click();
    auto shown = [] {
        QStringList rows;
        const ui::DataGrid* g = kcpdgl_w->DBGrid1;
        for (int r = 0; r < g->rowCount(); ++r)
            rows << g->value(r, "picihao").toString() + ':' + num(g->value(r, "shquantity_bqin")) + '/' +
                        num(g->value(r, "shquantity_bqout")) + '/' + num(g->value(r, "shquantity_qm"));
        return rows;
    };
    const QStringList looked = shown();
    QCOMPARE(looked.size(), 2);
    yearend::run(2024, QDate(2025, 1, 10));
    kcpdgl_w->N3->trigger();
    QCOMPARE(shown(), looked);
    kcpdgl_w->Button11Click();
    QCOMPARE(bb_kucunmingxibiao_w->lastDocument().texts("QRDBText1").size(), looked.size());
    QVERIFY(fx.messages.messages.isEmpty());
}

namespace {

// The warehouse code a line of that number stores.
void storeCode(const char* table, const char* number, const char* code)
{
    db::exec(QStringLiteral("update %1 set ck_bianma=? where danhao=?").arg(QLatin1String(table)), {QLatin1String(code), QLatin1String(number)});
}

void renameWarehouse(const char* code, const char* name)
{
    db::exec(QStringLiteral("update cangkunameku set ck_name=? where ck_bianma=?"), {QString::fromUtf8(name), QLatin1String(code)});
}

// The rows of 按仓库+品名 at the end of March as "warehouse closing".
QStringList stockByWarehouse()
{
    stock::run(kMarch1, kMarch31, QStringLiteral("按仓库+品名"));
    QStringList rows;
    db::ResultSet r = db::select(QStringLiteral("select ck_name, shquantity_qm from kucunhuizongku_ycl order by ck_bianma, ck_name"));
    for (; !r.eof(); r.next())
        rows << r.field(0).asString() + QLatin1Char(' ') + num(r.field(1).variant());
    return rows;
}

}  // namespace

void TestStock::warehouseGoesByTheCodeItsLinesStore_data()
{
    QTest::addColumn<int>("story");
    QTest::addColumn<QStringList>("rows");     // 按仓库+品名
    QTest::addColumn<QString>("warehouse");    // the picker's warehouse, by its name of now
    QTest::addColumn<QStringList>("batches");  // and what it offers there
    // 00 一号库 receives 4 of P1, is renamed 总库, sells 3 of P1 under its new name.
    QTest::newRow("renamed between a receipt and a sale") << 0 << QStringList{QStringLiteral("总库 1")} << QStringLiteral("总库")
                                                         << QStringList{QStringLiteral("P1=1")};
    // 00 一号库 receives 10 of P1 and is renamed 总库; a new warehouse takes the old name (01)
    // and receives 1 of P9.
    QTest::newRow("an old name given to a new warehouse")
        << 1 << QStringList{QStringLiteral("总库 10"), QStringLiteral("一号库 1")} << QStringLiteral("总库")
        << QStringList{QStringLiteral("P1=10")};
    // 01 二号库 sells 2 before its first receipt; renamed 北库, it receives 10; 00 一号库 holds 5.
    QTest::newRow("a sale before the first receipt, then a rename")
        << 2 << QStringList{QStringLiteral("一号库 5"), QStringLiteral("北库 8")} << QStringLiteral("北库")
        << QStringList{QStringLiteral("P1=8")};
    // As the second, where a receipt of 5 stored the name 一号库 alone (an earlier build's) and
    // 00 is renamed on its dictionary: those lines stay 00's.
    QTest::newRow("a line of the old name without code, renamed on the dictionary")
        << 3 << QStringList{QStringLiteral("总库 15"), QStringLiteral("一号库 1")} << QStringLiteral("总库")
        << QStringList{QStringLiteral("P1=15")};
    // Receipts of 5 and 2 by the name alone (the 2 with a blank too many), 00 deleted and a new 01
    // named 一号库: the 7 stay the deleted 00's.
    QTest::newRow("a line of the name without code, its warehouse deleted")
        << 4 << QStringList{QStringLiteral("一号库  7"), QStringLiteral("一号库 1")} << QStringLiteral("一号库")
        << QStringList{QStringLiteral("P9=1")};
    // 00 stored as "一号库 " (an earlier build's) with a line of that name alone: saved again on
    // its dictionary (the name loses its blank), the line stays 00's.
    QTest::newRow("a line of the name without code, the name saved without its blank")
        << 5 << QStringList{QStringLiteral("一号库 5")} << QStringLiteral("一号库") << QStringList{QStringLiteral("P1=5")};
}

// The warehouse of a line is the code it stores, whatever the warehouse was named then or is
// named now: the stock groupings and the batch picker agree with a hand count.
void TestStock::warehouseGoesByTheCodeItsLinesStore()
{
    QFETCH(int, story);
    QFETCH(QStringList, rows);
    QFETCH(QString, warehouse);
    QFETCH(QStringList, batches);
    Fixture fx;
    addGoods(kScrew);
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','一号库')"));
    switch (story) {
    case 0:
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 4, 8);
        storeCode("shouhuoku_ycl", "RR20240301001", "00");
        renameWarehouse("00", "总库");
        issue(kScrew, "2024-03-05", "XS20240305001", "P1", "总库", 3, 12);
        storeCode("fahuoku_ycl", "XS20240305001", "00");
        break;
    case 1:
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 10, 8);
        storeCode("shouhuoku_ycl", "RR20240301001", "00");
        renameWarehouse("00", "总库");
        db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
        receipt(kScrew, "2024-03-02", "RR20240302001", "P9", "一号库", 1, 8);
        storeCode("shouhuoku_ycl", "RR20240302001", "01");
        break;
    case 3: {
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 10, 8);
        storeCode("shouhuoku_ycl", "RR20240301001", "00");
        receipt(kScrew, "2024-03-01", "RR20240301002", "P1", "一号库", 5, 8);
        const qint64 row = db::scalar(QStringLiteral("select rowid from cangkunameku where ck_bianma='00'")).toLongLong();
        QCOMPARE(masterdata::updateEntry(masterdata::kinds::cangku, row, {QStringLiteral("00"), QStringLiteral("总库")}).message,
                 QString());
        db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
        receipt(kScrew, "2024-03-02", "RR20240302001", "P9", "一号库", 1, 8);
        storeCode("shouhuoku_ycl", "RR20240302001", "01");
        break;
    }
    case 4: {
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 5, 8);
        receipt(kScrew, "2024-03-01", "RR20240301003", "P1", "一号库 ", 2, 8);  // a blank too many
        const qint64 row = db::scalar(QStringLiteral("select rowid from cangkunameku where ck_bianma='00'")).toLongLong();
        QCOMPARE(masterdata::deleteEntry(masterdata::kinds::cangku, row).message, QString());
        db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库')"));
        receipt(kScrew, "2024-03-02", "RR20240302001", "P9", "一号库", 1, 8);
        storeCode("shouhuoku_ycl", "RR20240302001", "01");
        break;
    }
    case 5: {
        renameWarehouse("00", "一号库 ");
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库 ", 5, 8);
        const qint64 row = db::scalar(QStringLiteral("select rowid from cangkunameku where ck_bianma='00'")).toLongLong();
        QCOMPARE(masterdata::updateEntry(masterdata::kinds::cangku, row, {QStringLiteral("00"), QStringLiteral("一号库")}).message,
                 QString());
        break;
    }
    default:
        db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('01','二号库')"));
        receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 5, 8);
        storeCode("shouhuoku_ycl", "RR20240301001", "00");
        issue(kScrew, "2024-03-02", "XS20240302001", "P1", "二号库", 2, 12);
        storeCode("fahuoku_ycl", "XS20240302001", "01");
        renameWarehouse("01", "北库");
        receipt(kScrew, "2024-03-03", "RR20240303001", "P1", "北库", 10, 8);
        storeCode("shouhuoku_ycl", "RR20240303001", "01");
    }
    QCOMPARE(stockByWarehouse(), rows);

    // The picker as the invoice asks it: the warehouse's name and code of now.
    caller_form_name = QStringLiteral("xskdgl_new_w");
    const QString code = db::scalar(QStringLiteral("select ck_bianma from cangkunameku where ck_name=?"), {warehouse}).toString();
    xjxc_ycl_w->setLine(kScrew.name, kScrew.model, QString(), warehouse, 12, kScrew.code, code);
    xjxc_ycl_w->RadioButton4->setChecked(true);
    xjxc_ycl_w->RadioButton6->setChecked(true);
    xjxc_ycl_w->Find();
    QStringList got;
    for (int r = 0; r < xjxc_ycl_w->DBGrid1->rowCount(); ++r)
        got << xjxc_ycl_w->DBGrid1->value(r, 4).toString() + QLatin1Char('=') + num(xjxc_ycl_w->DBGrid1->value(r, 3));
    QCOMPARE(got, batches);
    // By day of receipt the same stock.
    xjxc_ycl_w->RadioButton5->setChecked(true);
    xjxc_ycl_w->Find();
    double total = 0;
    for (int r = 0; r < xjxc_ycl_w->DBGrid1->rowCount(); ++r)
        total += xjxc_ycl_w->DBGrid1->value(r, 3).toDouble();
    QCOMPARE(QString::number(total), batches.first().section(QLatin1Char('='), 1));
}

void TestStock::supplierGoesByTheCodeItsLinesStore_data()
{
    QTest::addColumn<QString>("grouping");
    for (const QString& g : stock::groupings())
        if (g.contains(QStringLiteral("供应商")))
            QTest::newRow(qPrintable(g)) << g;
}

// Under a supplier grouping a line's supplier is the code it stores: 2010001, renamed from 甲供
// to 甲供新, stays one row under its name of now, and the new 2010002 given the old name is
// another. A code no card holds shows the name its lines stored; lines without a code count by
// the name they store. The screen, its print and its export show the same rows.
void TestStock::supplierGoesByTheCodeItsLinesStore()
{
    QFETCH(QString, grouping);
    Fixture fx;
    addGoods(kScrew);
    db::exec(QStringLiteral("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供新'),(2010002,'甲供')"));
    receipt(kScrew, "2024-03-01", "RR20240301001", "P1", "一号库", 10, 8, "甲供", 2010001);  // before the rename
    receipt(kScrew, "2024-03-02", "RR20240302001", "P1", "一号库", 4, 8, "甲供新", 2010001);
    receipt(kScrew, "2024-03-03", "RR20240303001", "P1", "一号库", 3, 8, "甲供", 2010002);
    receipt(kScrew, "2024-03-04", "RR20240304001", "P1", "一号库", 2, 8, "旧供", 2010007);  // no card has the code
    for (const char* number : {"RR20240305001", "RR20240306001"}) {
        receipt(kScrew, "2024-03-05", number, "P1", "一号库", 1, 8, "散户", 0);
        db::exec(QStringLiteral("update shouhuoku_ycl set gys_bianma=null where danhao=?"), {QLatin1String(number)});
    }
    const QStringList hand = {QStringLiteral("散户//2"), QStringLiteral("甲供新/2010001/14"), QStringLiteral("甲供/2010002/3"),
                              QStringLiteral("旧供/2010007/2")};
    auto sorted = [](QStringList rows) {
        std::sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
            return a.section(QLatin1Char('/'), 1) < b.section(QLatin1Char('/'), 1);
        });
        return rows;
    };

    auto* s = kcpdgl_w;
    s->FormShow();
    s->ComboBox7->setCurrentText(grouping);
    s->DateTimePicker1->setDate(kMarch1);
    s->DateTimePicker2->setDate(kMarch31);
    s->Button2->click();
    QStringList shown;
    for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
        shown << s->DBGrid1->value(r, QStringLiteral("gys_name")).toString() + QLatin1Char('/') +
                     s->DBGrid1->value(r, QStringLiteral("gys_bianma")).toString() + QLatin1Char('/') +
                     num(s->DBGrid1->value(r, QStringLiteral("shquantity_qm")));
    QCOMPARE(sorted(shown), hand);

    // The print lists the same rows, each with its closing stock.
    s->Button11Click();
    QStringList printed;
    const db::ResultSet& query = bb_kucunmingxibiao_w->ADOQuery1;
    for (int r = 0; r < query.recordCount(); ++r)
        printed << query.value(r, QStringLiteral("gys_name")).toString() + QLatin1Char('/') +
                       query.value(r, QStringLiteral("gys_bianma")).toString() + QLatin1Char('/') +
                       num(query.value(r, QStringLiteral("shquantity_qm")));
    QCOMPARE(sorted(printed), hand);
    QStringList closing;
    for (const QString& printedQm : bb_kucunmingxibiao_w->lastDocument().texts(QStringLiteral("QRDBText8")))
        closing << num(printedQm.toDouble());
    closing.sort();
    QCOMPARE(closing, (QStringList{QStringLiteral("14"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("3")}));

    // So does the export.
    const QString file = fx.path(QStringLiteral("stock.xlsx"));
    excel::exportGrid(*s->DBGrid1, file);
    const excel::Sheet sheet = excel::readSheet1(file);
    const int name = int(sheet.columns.indexOf(QStringLiteral("gys_name"))), code = int(sheet.columns.indexOf(QStringLiteral("gys_bianma"))),
              qm = int(sheet.columns.indexOf(QStringLiteral("shquantity_qm")));
    QStringList exported;
    for (const QStringList& row : sheet.rows)
        exported << row.value(name) + QLatin1Char('/') + row.value(code) + QLatin1Char('/') + row.value(qm);
    QCOMPARE(sorted(exported), hand);
}

// A goods renamed and given another model and spec after its lines: the period list shows each
// line under the name of now with the model and spec it stored, as the document lists do.
void TestStock::periodListShowsTheLinesOwnModel()
{
    Fixture fx;
    screwYear();
    db::exec(QStringLiteral("update shouhuoku_ycl set goods_xinghao='M6-旧',goods_guige='长' where danhao='RR20240305001'"));
    db::exec(QStringLiteral("update goodsku set goods_name='螺钉新',goods_xinghao='M8',goods_guige='短' where goods_bianma=?"),
             {kScrew.code});
    stock::periodMovements(kMarch1, kMarch31);
    QStringList shown;
    db::ResultSet r = db::select(QStringLiteral("select danhao,goods_name,goods_xinghao,coalesce(goods_guige,'') from ") +
                                 stock::periodList() + QStringLiteral(" where danhao in ('RR20240305001','XS20240310001') order by danhao"));
    for (; !r.eof(); r.next())
        shown << QStringList{r.field(0).asString(), r.field(1).asString(), r.field(2).asString(), r.field(3).asString()}.join(' ');
    QCOMPARE(shown, (QStringList{QStringLiteral("RR20240305001 螺钉新 M6-旧 长"), QStringLiteral("XS20240310001 螺钉新 M6 ")}));

    // The model box finds the lines holding the text, and every line of a goods whose card holds
    // it now (what the goods picker writes there): the card's M8 finds all the goods' lines.
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_bqfsmxb_w->FormShow();
    const int all = kcpdgl_bqfsmxb_w->DBGrid1->rowCount();
    QVERIFY(all > 1);
    const struct {
        const char *model, *spec;
        int rows;
    } cases[] = {{"M8", "", all}, {"M8", "短", all}, {"旧", "", 1}, {"旧", "短", 1}, {"M9", "", 0}, {"", "长", 1}};
    for (const auto& c : cases) {
        kcpdgl_bqfsmxb_w->ComboBox3->setEditText(QString::fromUtf8(c.model));
        kcpdgl_bqfsmxb_w->ComboBox4->setEditText(QString::fromUtf8(c.spec));
        kcpdgl_bqfsmxb_w->Button2->click();
        QVERIFY2(kcpdgl_bqfsmxb_w->DBGrid1->rowCount() == c.rows, c.model);
    }
}

// The goods and the warehouse boxes choose by code: a goods and a warehouse renamed find every
// line of theirs, each under the names of now.
void TestStock::periodListChoosesByCodeAndShowsNamesOfNow()
{
    Fixture fx;
    screwYear();
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','一号库'),('01','二号库')"));
    db::exec(QStringLiteral("update shouhuoku_ycl set ck_bianma='00'"));
    db::exec(QStringLiteral("update fahuoku_ycl set ck_bianma='00'"));
    renameWarehouse("00", "总库");
    db::exec(QStringLiteral("update goodsku set goods_name='螺钉M6' where goods_bianma=?"), {kScrew.code});
    // Stored since under the names of now.
    receipt(kScrew, "2024-03-25", "RR20240325001", "P4", "总库", 1, 8);
    db::exec(QStringLiteral("update shouhuoku_ycl set goods_name='螺钉M6',ck_bianma='00' where danhao='RR20240325001'"));
    // Another goods of the old name.
    const Goods other{QStringLiteral("A002"), QStringLiteral("螺钉"), QStringLiteral("M6"), QString(), QStringLiteral("五金"),
                      QStringLiteral("001")};
    addGoods(other);
    receipt(other, "2024-03-26", "RR20240326001", "P5", "总库", 7, 8);
    storeCode("shouhuoku_ycl", "RR20240326001", "00");

    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_bqfsmxb_w->FormShow();
    ui::DataGrid* g = kcpdgl_bqfsmxb_w->DBGrid1;
    auto shown = [&] {
        QStringList rows;
        for (int r = 0; r < g->rowCount(); ++r)
            rows << g->value(r, 0).toString() + QLatin1Char(' ') + g->value(r, 1).toString() + QLatin1Char(' ') +
                        g->value(r, 9).toString();
        return rows;
    };
    kcpdgl_bqfsmxb_w->ComboBox2->setEditText(QStringLiteral("螺钉M6"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(shown(), (QStringList{QStringLiteral("2024-03-05 螺钉M6 总库"), QStringLiteral("2024-03-10 螺钉M6 总库"),
                                   QStringLiteral("2024-03-12 螺钉M6 总库"), QStringLiteral("2024-03-15 螺钉M6 总库"),
                                   QStringLiteral("2024-03-20 螺钉M6 总库"), QStringLiteral("2024-03-25 螺钉M6 总库")}));
    // The warehouse by its name of now; the other goods of the old name is its own.
    kcpdgl_bqfsmxb_w->ComboBox2->setEditText(QString());
    kcpdgl_bqfsmxb_w->ComboBox5->setEditText(QStringLiteral("总库"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 7);
    QCOMPARE(shown().last(), QStringLiteral("2024-03-26 螺钉 总库"));
    // A part of a name finds every goods whose name of now holds it; a part of none, nothing.
    kcpdgl_bqfsmxb_w->ComboBox2->setEditText(QStringLiteral("螺"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 7);
    kcpdgl_bqfsmxb_w->ComboBox2->setEditText(QStringLiteral("锤"));
    kcpdgl_bqfsmxb_w->Button2->click();
    QCOMPARE(g->rowCount(), 0);
    // A line storing no warehouse code counts by the code a receipt of the same goods stored with
    // its warehouse's name (旧库 is no longer in the catalogue), not by any other line's.
    receipt(kScrew, "2024-03-27", "RR20240327001", "P6", "旧库", 2, 8);
    storeCode("shouhuoku_ycl", "RR20240327001", "07");
    receipt(kScrew, "2024-03-28", "RR20240328001", "P6", "旧库", 3, 8);
    db::exec(QStringLiteral("update shouhuoku_ycl set ck_bianma=null where danhao='RR20240328001'"));
    stock::periodMovements(kMarch1, kMarch31);
    for (const char* number : {"RR20240327001", "RR20240328001"})
        QCOMPARE(db::scalar(QStringLiteral("select ck_bianma||' '||ck_name from ") + stock::periodList() + QStringLiteral(" where danhao=?"),
                            {QString::fromLatin1(number)})
                     .toString(),
                 QStringLiteral("07 旧库"));
}

void TestStock::periodListKeepsTheOrderOfOneDay_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("rows");  // date in/out state warehouse
    // By date, a day's receipts, then its purchase returns, then its issues, then its returning
    // issues, each in the order it was read; sorted on another column, the rows of one value
    // keep that order too.
    QTest::newRow("by date") << QString()
                             << QStringList{QStringLiteral("2024-03-05 –/5 发货 一号库"), QStringLiteral("2024-03-10 1/– 商品入库 一号库"),
                                            QStringLiteral("2024-03-10 3/– 商品入库 总库"), QStringLiteral("2024-03-10 –/2 采购退货 一号库"),
                                            QStringLiteral("2024-03-10 –/1 发货 一号库"), QStringLiteral("2024-03-10 –/3 发货 一号库"),
                                            QStringLiteral("2024-03-10 4/– 退料 一号库"), QStringLiteral("2024-03-10 2/– 销售退货 一号库")};
    QTest::newRow("by kind") << QStringLiteral("状态")
                             << QStringList{QStringLiteral("2024-03-05 –/5 发货 一号库"), QStringLiteral("2024-03-10 –/1 发货 一号库"),
                                            QStringLiteral("2024-03-10 –/3 发货 一号库"), QStringLiteral("2024-03-10 1/– 商品入库 一号库"),
                                            QStringLiteral("2024-03-10 3/– 商品入库 总库"), QStringLiteral("2024-03-10 4/– 退料 一号库"),
                                            QStringLiteral("2024-03-10 –/2 采购退货 一号库"), QStringLiteral("2024-03-10 2/– 销售退货 一号库")};
}

// Lines of one day keep their order whatever the kinds stored between them; a line storing no
// warehouse code shows the warehouse its key finds, under that card's name of now.
void TestStock::periodListKeepsTheOrderOfOneDay()
{
    QFETCH(QString, order);
    QFETCH(QStringList, rows);
    Fixture fx;
    addGoods(kScrew);
    db::exec(QStringLiteral("insert into cangkunameku(ck_bianma,ck_name) values('00','总库')"));
    receipt(kScrew, "2024-02-01", "RR20240201001", "P1", "旧名", 20, 8);
    storeCode("shouhuoku_ycl", "RR20240201001", "00");
    receipt(kScrew, "2024-03-10", "RR20240310001", "P1", "一号库", 1, 8);
    receipt(kScrew, "2024-03-10", "RT20240310001", "P1", "一号库", -2, 8);
    receipt(kScrew, "2024-03-10", "RR20240310002", "P1", "旧名", 3, 8);
    issue(kScrew, "2024-03-10", "XS20240310001", "P1", "一号库", 1, 12);
    issue(kScrew, "2024-03-10", "XT20240310001", "P1", "一号库", -2, 12);
    issue(kScrew, "2024-03-10", "XS20240310002", "P1", "一号库", 3, 12);
    issue(kScrew, "2024-03-10", "TL20240310001", "P1", "一号库", -4, 12);
    issue(kScrew, "2024-03-05", "XS20240305001", "P1", "一号库", 5, 12);

    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(kMarch1);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(kMarch31);
    kcpdgl_bqfsmxb_w->FormShow();
    kcpdgl_bqfsmxb_w->ComboBox1->setEditText(order);
    kcpdgl_bqfsmxb_w->Button2->click();
    ui::DataGrid* g = kcpdgl_bqfsmxb_w->DBGrid1;
    QStringList shown;
    for (int r = 0; r < g->rowCount(); ++r)
        shown << g->value(r, 0).toString() + QLatin1Char(' ') + num(g->value(r, 5)) + QLatin1Char('/') + num(g->value(r, 6)) +
                     QLatin1Char(' ') + g->value(r, 8).toString() + QLatin1Char(' ') + g->value(r, 9).toString();
    QCOMPARE(shown, rows);
    QCOMPARE(db::scalar(QStringLiteral("select ck_bianma from ") + stock::periodList() + QStringLiteral(" where danhao='RR20240310002'")).toString(),
             QStringLiteral("00"));
}

// The names of now come out of the cards' indexes that hold them after the code: one seek a
// line, with no look-up of the card's row, for the goods and for the warehouse (by the code the
// line stores, or by the key of a line storing none).
void TestStock::periodListReadsTheCardsNamesFromTheirIndexes()
{
    Fixture fx;
    screwYear();
    static QStringList writes;
    writes.clear();
    sqlite3_trace_v2(db::sqliteHandle(), SQLITE_TRACE_STMT,
                     [](unsigned, void*, void* p, void*) {
                         auto* statement = static_cast<sqlite3_stmt*>(p);
                         if (!sqlite3_stmt_readonly(statement))
                             writes << QString::fromUtf8(sqlite3_sql(statement));
                         return 0;
                     },
                     nullptr);
    stock::periodMovements(kMarch1, kMarch31);
    sqlite3_trace_v2(db::sqliteHandle(), 0, nullptr, nullptr);
    int fills = 0;
    for (const QString& sql : writes) {
        if (!sql.contains(QStringLiteral("goodsku")))
            continue;
        ++fills;
        const QString plan = queryPlan(sql, {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")});
        int cards = 0;
        for (const QString& step : plan.split(u';', Qt::SkipEmptyParts))
            if ((step.contains(QStringLiteral("goodsku")) && step.contains(QStringLiteral("(goods_bianma=?)"))) ||
                (step.contains(QStringLiteral("cangkunameku")) && step.contains(QStringLiteral("(ck_bianma=?)")))) {
                ++cards;
                QVERIFY2(step.contains(QStringLiteral("COVERING INDEX")), qPrintable(plan));
            }
        QCOMPARE(cards, 3);
    }
    QCOMPARE(fills, 2);  // the receipts and the issues
}

// A refill replaces the whole list or, failing, leaves it as it was: the list's table and the
// list's own name show the same rows, look-up after look-up.
void TestStock::periodListRefillsWholeOrNotAtAll()
{
    Fixture fx;
    screwYear();
    auto listed = [](const QString& table) {
        QStringList rows;
        db::ResultSet r = db::select(QStringLiteral("select shdate,danhao,shquantity_bqin,shquantity_bqout from ") + table);
        for (; !r.eof(); r.next())
            rows << r.field("shdate").asString() + QLatin1Char(' ') + r.field("danhao").asString() + QLatin1Char(' ') +
                        num(r.field("shquantity_bqin").variant()) + QLatin1Char('/') + num(r.field("shquantity_bqout").variant());
        return rows;
    };
    const QStringList march{QStringLiteral("2024-03-05 RR20240305001 6/–"), QStringLiteral("2024-03-20 RT20240320001 –/2"),
                            QStringLiteral("2024-03-10 XS20240310001 –/3"), QStringLiteral("2024-03-15 HS20240315001 –/2"),
                            QStringLiteral("2024-03-12 XT20240312001 1/–")};
    const QStringList february{QStringLiteral("2024-02-10 XS20240210001 –/4")};
    for (int i = 0; i < 3; ++i) {
        stock::periodMovements(kMarch1, kMarch31);
        QCOMPARE(listed(stock::periodTable()), march);
        QCOMPARE(listed(stock::periodList()), march);
        stock::periodMovements(QDate(2024, 2, 1), QDate(2024, 2, 29));
        QCOMPARE(listed(stock::periodTable()), february);
        QCOMPARE(listed(stock::periodList()), february);
    }
    // The issues cannot be read: the receipts written are undone with the rest.
    db::exec(QStringLiteral("alter table fahuoku_ycl rename column fhquantity to fhquantity_away"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, stock::periodMovements(kMarch1, kMarch31));
    QCOMPARE(listed(stock::periodTable()), february);
    QCOMPARE(listed(stock::periodList()), february);
    db::exec(QStringLiteral("alter table fahuoku_ycl rename column fhquantity_away to fhquantity"));
    stock::periodMovements(kMarch1, kMarch31);
    QCOMPARE(listed(stock::periodList()), march);
}

// On the screen, look-up after look-up, the grid (more rows than a page it reads at once), its
// footers and the print show the whole list of the last look-up; one that fails leaves them
// showing the list before it, with the message of the failure.
void TestStock::periodListScreenShowsTheLastWholeLookUp()
{
    Fixture fx;
    screwYear();
    {
        db::Transaction t;
        for (int i = 0; i < 700; ++i)
            receipt(kScrew, qPrintable(kMarch1.addDays(i % 31).toString(Qt::ISODate)),
                    qPrintable(QStringLiteral("RR2024%1").arg(i, 7, 10, QLatin1Char('0'))), "P1", "一号库", 1 + i % 5, 2);
        t.commit();
    }
    auto* w = kcpdgl_bqfsmxb_w;
    ui::DataGrid* g = w->DBGrid1;
    struct LookUp { QDate from, to; int rows; QString in, out; };
    const LookUp march{kMarch1, kMarch31, 705, QStringLiteral("2107.00"), QStringLiteral("7.00")};
    const LookUp february{QDate(2024, 2, 1), QDate(2024, 2, 29), 1, QStringLiteral("0.00"), QStringLiteral("4.00")};
    const LookUp none{QDate(2023, 1, 1), QDate(2023, 1, 31), 0, QStringLiteral("0.00"), QStringLiteral("0.00")};
    auto shows = [&](const LookUp& l) {
        QCOMPARE(g->rowCount(), l.rows);
        QCOMPARE(g->footerText(QStringLiteral("shdate")), QStringLiteral("记录数:%1").arg(l.rows));
        QCOMPARE(g->footerText(QStringLiteral("shquantity_bqin")), l.in);
        QCOMPARE(g->footerText(QStringLiteral("shquantity_bqout")), l.out);
        for (int r = 0; r < g->rowCount(); ++r) {
            const QDate day = QDate::fromString(g->value(r, QStringLiteral("shdate")).toString(), Qt::ISODate);
            QVERIFY2(day >= l.from && day <= l.to, qPrintable(QString::number(r)));
        }
        if (l.rows == 0)
            return;
        w->Button1->click();
        QCOMPARE(bb_bqfsmxb_w->lastDocument().texts(QStringLiteral("QRDBText1")).size(), l.rows);
    };
    w->DateTimePicker1->setDate(march.from);
    w->DateTimePicker2->setDate(march.to);
    w->FormShow();
    shows(march);
    // Odd and even counts of look-ups, an empty one among them.
    for (const LookUp& l : {february, march, none, march, march, february, march}) {
        w->DateTimePicker1->setDate(l.from);
        w->DateTimePicker2->setDate(l.to);
        w->Button2->click();
        shows(l);
    }
    // The issues cannot be read: the list of March stays, on the grid and in the print.
    db::exec(QStringLiteral("alter table fahuoku_ycl rename column fhquantity to fhquantity_away"));
    w->DateTimePicker1->setDate(february.from);
    w->DateTimePicker2->setDate(february.to);
    w->Button2->click();
    QCOMPARE(fx.messages.lastText(), QStringLiteral("数据库操作失败。"));
    shows(march);
    db::exec(QStringLiteral("alter table fahuoku_ycl rename column fhquantity_away to fhquantity"));
    w->Button2->click();
    shows(february);
}

// Each line's side and kind as the rule has them, written over the lines: a returning kind by
// the exact two letters its number begins with (RT among receipts; XT, HT, TL among issues) on
// the other side, every other line (another kind, small letters, a short, empty or missing
// number) its table's way; the kind named by the same two letters.
void TestStock::periodListSidesFollowTheKindOfEveryNumber()
{
    Fixture fx;
    addGoods(kScrew);
    const char* receipts[] = {"RR20240310001", "RT20240310002", "rt20240310003", "CR20240310004", "ZZ20240310005", "R", "", "RT"};
    const char* issues[] = {"XS20240310001", "XT20240310002", "xt20240310003", "HT20240310004", "HS20240310005",
                            "TL20240310006", "LL20240310007", "ZZ20240310008", "X",  "", "TL"};
    double q = 1;
    for (const char* n : receipts)
        receipt(kScrew, "2024-03-10", n, "P1", "一号库", q++, 8);
    for (const char* n : issues)
        issue(kScrew, "2024-03-10", n, "P1", "一号库", q++, 12);
    // Lines storing no number at all.
    receipt(kScrew, "2024-03-11", "", "P1", "一号库", -3, 8);
    issue(kScrew, "2024-03-11", "", "P1", "一号库", -4, 12);
    db::exec(QStringLiteral("update shouhuoku_ycl set danhao=null where shquantity=-3"));
    db::exec(QStringLiteral("update fahuoku_ycl set danhao=null where fhquantity=-4"));
    const QString kind = QStringLiteral(
        "case substr(danhao,1,2) when 'RR' then '商品入库' when 'LL' then '领料' when 'TL' then '退料' when 'RT' then '采购退货'"
        " when 'CR' then '成品入库' when 'XS' then '发货' when 'XT' then '销售退货' when 'HT' then '退货[特]' when 'HS' then '发货[特]' end");
    const QString rule = QStringLiteral(
        "select danhao,case when coalesce(substr(danhao,1,2)='RT',0) then null else shquantity end,"
        "case when coalesce(substr(danhao,1,2)='RT',0) then -shquantity end,%1 from shouhuoku_ycl union all "
        "select danhao,case when coalesce(substr(danhao,1,2) in ('XT','HT','TL'),0) then -fhquantity end,"
        "case when coalesce(substr(danhao,1,2) in ('XT','HT','TL'),0) then null else fhquantity end,%1 from fahuoku_ycl")
                             .arg(kind);
    auto lines = [](const QString& sql) {
        QStringList rows;
        db::ResultSet r = db::select(sql);
        for (; !r.eof(); r.next())
            rows << (r.field(0).isNull() ? QStringLiteral("<none>") : r.field(0).asString()) + QLatin1Char(' ') +
                        num(r.field(1).variant()) + QLatin1Char('/') + num(r.field(2).variant()) + QLatin1Char(' ') +
                        r.field(3).asString();
        rows.sort();
        return rows;
    };
    stock::periodMovements(kMarch1, kMarch31);
    const QStringList expected = lines(rule);
    QCOMPARE(expected.size(), 21);
    QCOMPARE(lines(QStringLiteral("select danhao,shquantity_bqin,shquantity_bqout,state from ") + stock::periodTable()), expected);
}

// The stock screen's summary is held in the temporary database; the period list's look-up
// after it, on the screen, leaves it out of its transactions, whose end would walk every page
// the summary holds: the first look-up, which makes the list's tables, and the ones after it.
void TestStock::periodListLeavesTheTemporaryDatabaseAlone()
{
    Fixture fx;
    screwYear();
    stock::run(kMarch1, kMarch31, stock::groupings().constFirst());
    auto* w = kcpdgl_bqfsmxb_w;
    w->FormShow();
    struct LookUp { QDate from, to; int rows; };
    for (const LookUp& l : {LookUp{kMarch1, kMarch31, 5}, LookUp{QDate(2024, 2, 1), QDate(2024, 2, 29), 1}, LookUp{kMarch1, kMarch31, 5}}) {
        w->DateTimePicker1->setDate(l.from);
        w->DateTimePicker2->setDate(l.to);
        const bool wroteTemp = testing::writesTemporaryDatabase([&] { w->Button2->click(); });
        QCOMPARE(w->DBGrid1->rowCount(), l.rows);
        QVERIFY2(!wroteTemp, "the period list wrote the temporary database");
    }
}

// The period list's tables are made once per connection: look-ups after the first, an empty one
// and one that fails among them, change no definition of the database they live in, and each
// lists its own lines.
void TestStock::periodListKeepsItsTablesBetweenLookUps()
{
    Fixture fx;
    screwYear();
    auto definitions = [] { return db::scalar(QStringLiteral("pragma period.schema_version")).toInt(); };
    auto lines = [] { return db::scalar(QStringLiteral("select count(*) from ") + stock::periodList()).toInt(); };
    stock::periodMovements(kMarch1, kMarch31);
    QCOMPARE(lines(), 5);
    const int made = definitions();
    struct LookUp { QDate from, to; int lines; };
    for (const LookUp& l : {LookUp{QDate(2024, 2, 1), QDate(2024, 2, 29), 1}, LookUp{QDate(2023, 1, 1), QDate(2023, 1, 31), 0},
                            LookUp{kMarch1, kMarch31, 5}, LookUp{kMarch1, kMarch31, 5}}) {
        stock::periodMovements(l.from, l.to);
        QCOMPARE(lines(), l.lines);
        QCOMPARE(definitions(), made);
    }
    db::exec(QStringLiteral("alter table fahuoku_ycl rename column fhquantity to fhquantity_away"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, stock::periodMovements(QDate(2024, 2, 1), QDate(2024, 2, 29)));
    QCOMPARE(lines(), 5);
    QCOMPARE(definitions(), made);
}

// Under its own name the period list is the connection's, from the connection's opening on and
// again after it opens anew: the administrator's query window reads the lines the list shows
// there, and a command naming the list is refused, writing and dropping no table of the file.
void TestStock::periodListAnswersToItsName_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("sqliteSays");
    QTest::newRow("delete") << "delete from kucunmingxiku_ycl_mx" << "cannot modify kucunmingxiku_ycl_mx because it is a view";
    QTest::newRow("drop") << "drop table kucunmingxiku_ycl_mx" << "use DROP VIEW to delete view kucunmingxiku_ycl_mx";
}

void TestStock::periodListAnswersToItsName()
{
    QFETCH(QString, command);
    QFETCH(QString, sqliteSays);
    Fixture fx;
    screwYear();
    auto* sql = sqlwindowsgl_w;
    sql->show();
    auto listed = [sql] {
        sql->Memo1->setPlainText(QStringLiteral("select count(*) from kucunmingxiku_ycl_mx"));
        sql->Button1->click();
        return sql->DBGrid1->value(0, 0).toString();
    };
    auto fileTable = [] {
        return db::scalar(QStringLiteral("select (select count(*) from main.sqlite_master where name='kucunmingxiku_ycl_mx') || '/' || "
                                         "(select count(*) from main.kucunmingxiku_ycl_mx)"))
            .toString();
    };
    QCOMPARE(listed(), QStringLiteral("0"));
    auto* w = kcpdgl_bqfsmxb_w;
    w->FormShow();
    w->DateTimePicker1->setDate(kMarch1);
    w->DateTimePicker2->setDate(kMarch31);
    w->Button2->click();
    QCOMPARE(w->DBGrid1->rowCount(), 5);
    QCOMPARE(listed(), QStringLiteral("5"));

    sql->Memo1->setPlainText(command);
    sql->Edit1->setText(QStringLiteral("volbarquint"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(sqliteSays)));
    sql->Button3->click();
    QCOMPARE(fx.messages.texts(), QStringList{QStringLiteral("非法的SQL命令。")});
    QCOMPARE(listed(), QStringLiteral("5"));
    QCOMPARE(fileTable(), QStringLiteral("1/0"));

    sql->hide();
    db::close();
    sql->show();
    QCOMPARE(listed(), QStringLiteral("0"));
    w->Button2->click();
    QCOMPARE(listed(), QStringLiteral("5"));
    QCOMPARE(fileTable(), QStringLiteral("1/0"));
    sql->hide();
}

JXC_TEST_CLASS(TestStock)
void TestStock::pickerKeepsItsTablesBetweenLookUps_data()
{
    QTest::addColumn<QString>("code");  // the goods by its code, or by name, model and spec
    QTest::newRow("by code") << kScrew.code;
    QTest::newRow("by name") << QString();
}

// The picker's tables are made once per connection: a look-up made the same way as the one
// before it changes no table's definition, and switching between batches and days of receipt
// lists each the same as before.
void TestStock::pickerKeepsItsTablesBetweenLookUps()
{
    QFETCH(QString, code);
    Fixture fx;
    screwYear();
    stock::BatchQuery q;
    q.code = code;
    q.name = kScrew.name;
    q.model = kScrew.model;
    q.warehouse = QStringLiteral("一号库");
    auto listed = [&](bool byBatch) {
        q.byBatch = byBatch;
        return pickerList(q, [](db::ResultSet& r) {
            return r.field(0).asString() + QLatin1Char(' ') + r.field(4).asString() + QLatin1Char('=') +
                   num(r.field(QStringLiteral("shquantity")).variant());
        });
    };
    // The definitions of the database the picker's tables live in: unchanged while the way of
    // listing stays the same.
    auto definitions = [] { return db::scalar(QStringLiteral("pragma picker.schema_version")).toInt(); };
    const QStringList batches{QStringLiteral("螺钉 P2=3"), QStringLiteral("螺钉 P3=5")};
    const QStringList days{QStringLiteral("螺钉 2024-03-05=3"), QStringLiteral("螺钉 2024-04-15=5")};
    QCOMPARE(listed(true), batches);
    int made = definitions();
    QCOMPARE(listed(true), batches);
    QCOMPARE(definitions(), made);
    QCOMPARE(listed(false), days);
    made = definitions();
    QCOMPARE(listed(false), days);
    QCOMPARE(definitions(), made);
    QCOMPARE(listed(true), batches);
}

void TestStock::pickerShowsTheCardsNamesElseTheLines_data()
{
    QTest::addColumn<QString>("card");  // what becomes of the goods' card after the lines
    QTest::addColumn<QString>("shown");
    QTest::newRow("renamed") << "update goodsku set goods_name='螺钉新',goods_xinghao='M8'" << "螺钉新 M8";
    QTest::newRow("deleted") << "delete from goodsku" << "螺钉 M6";
}

void TestStock::pickerTakesTheWarehouseItIsGiven_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("first of the name") << "一号库" << "01" << QStringList{"P1 10"};
    QTest::newRow("second of the name") << "一号库" << "03" << QStringList{"P3 5"};
    // A name of two warehouses, no code chosen: neither's stock.
    QTest::newRow("none chosen") << "一号库" << "" << QStringList{};
    // Lines that store no warehouse code and name no warehouse of now count by the name they stored.
    QTest::newRow("lines without code") << "旧库" << "" << QStringList{"P9 2"};
}

// The batch picker lists the stock of the warehouse its caller chose, by that code; it never
// takes a warehouse from the name.
void TestStock::pickerTakesTheWarehouseItIsGiven()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QStringList, listed);
    Fixture fx;
    addGoods(kScrew);
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('03','一号库')");
    receipt(kScrew, "2024-01-10", "RR20240110001", "P1", "一号库", 10, 8);
    receipt(kScrew, "2024-01-11", "RR20240111001", "P3", "一号库", 5, 8);
    receipt(kScrew, "2024-01-12", "RR20240112001", "P9", "旧库", 2, 8);
    db::exec("update shouhuoku_ycl set ck_bianma=case danhao when 'RR20240110001' then '01' when 'RR20240111001' then '03' else '' end");
    stock::BatchQuery q;
    q.code = kScrew.code;
    q.warehouse = name;
    q.warehouseCode = code;
    // Per batch, and per day of receipt (each batch here received on a day of its own).
    QStringList quantities;
    for (const QString& row : listed)
        quantities << row.section(' ', 1);
    for (const bool byBatch : {true, false}) {
        q.byBatch = byBatch;
        const QStringList got = pickerList(q, [byBatch](db::ResultSet& r) {
            return (byBatch ? r.field(4).asString() + QLatin1Char(' ') : QString()) + num(r.field(3).variant());
        });
        QCOMPARE(got, byBatch ? listed : quantities);
    }
}

// The picker shows the goods as its card names it now; a code the catalogue no longer has, as
// its lines name it.
void TestStock::pickerShowsTheCardsNamesElseTheLines()
{
    QFETCH(QString, card);
    QFETCH(QString, shown);
    Fixture fx;
    screwYear();
    db::exec(card);
    stock::BatchQuery q;
    q.code = kScrew.code;
    q.warehouse = QStringLiteral("一号库");
    for (const bool byBatch : {true, false}) {
        q.byBatch = byBatch;
        const QStringList got =
            pickerList(q, [](db::ResultSet& r) { return r.field(0).asString() + QLatin1Char(' ') + r.field(1).asString(); });
        QCOMPARE(got, QStringList(2, shown));
    }
}

void TestStock::batchSpellingsAreOneBatch_data()
{
    QTest::addColumn<QVariant>("received");  // the receipt's batch
    QTest::addColumn<QVariant>("sold");      // the invoice's, typed with first-in-first-out off
    QTest::newRow("letter case") << QVariant("p7") << QVariant("P7");
    QTest::newRow("letter case, sold in small letters") << QVariant("P7") << QVariant("p7");
    QTest::newRow("trailing blank received") << QVariant("P1 ") << QVariant("P1");
    QTest::newRow("leading blank received") << QVariant(" P1") << QVariant("P1");
    QTest::newRow("blanks and case") << QVariant("p7") << QVariant(" P7 ");
    QTest::newRow("no batch and a blank one") << QVariant() << QVariant(" ");
    // Blanks a Chinese input method or a pasted cell brings: the screens trim them from what is
    // typed or picked, so the stock does too.
    QTest::newRow("ideographic blank received") << QVariant("P1\u3000") << QVariant("P1");
    QTest::newRow("no-break blank sold") << QVariant("p7") << QVariant("\u00a0P7");
    QTest::newRow("tab received") << QVariant("P1\t") << QVariant("P1");
}

// Received in February in one spelling of a batch, all sold in March in another: one batch,
// nothing left, in every grouping by batch, in the display filter of either spelling, in the
// repricing (the receipt's price) and in the picker by batch and by day of receipt.
void TestStock::batchSpellingsAreOneBatch()
{
    QFETCH(QVariant, received);
    QFETCH(QVariant, sold);
    Fixture fx;
    addGoods(kScrew);
    receipt(kScrew, "2024-02-10", "RR20240210001", received, "一号库", 5, 8);
    issue(kScrew, "2024-03-10", "XS20240310001", sold, "一号库", 5, 12);
    for (const QString& grouping : {QStringLiteral("按批次+品名"), QStringLiteral("按仓库+批次+品名")}) {
        stock::run(kMarch1, kMarch31, grouping);
        QVERIFY2(summaryRows().size() == 1, qPrintable(grouping + QLatin1Char(' ') + summaryRows().join(QLatin1Char(';'))));
        QVERIFY(db::scalar(QStringLiteral("select shquantity_qm from kucunhuizongku_ycl")).isNull());
    }
    QVERIFY(stock::reprice(QStringLiteral("按批次+品名"), kMarch1, kMarch31));
    QCOMPARE(summaryRows().size(), 1);
    QCOMPARE(db::scalar(QStringLiteral("select shjinjia from kucunhuizongku_ycl")).toDouble(), 8.0);
    for (const QVariant& typed : {received, sold}) {
        if (typed.toString().trimmed().isEmpty())
            continue;
        stock::Criteria c;
        c.batch = typed.toString();
        const summary::Filter f = stock::displayFilter(c);
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl") + f.where, f.params).toInt(), 1);
    }
    stock::BatchQuery q;
    q.warehouse = QStringLiteral("一号库");
    for (const bool byCode : {true, false})
        for (const bool byBatch : {true, false}) {
            q.code = byCode ? kScrew.code : QString();
            q.name = kScrew.name;
            q.model = kScrew.model;
            q.byBatch = byBatch;
            const QStringList left = pickerList(q, [](db::ResultSet& r) {
                return r.field(4).asString() + QLatin1Char('=') + num(r.field(QStringLiteral("shquantity")).variant());
            });
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        }
}

// The batch key trims what QString::trimmed trims (a typed batch, a picked one, a filter are
// trimmed so before they are compared) and folds ASCII letters only: the SQL expression and its
// C++ twin give one key, byte for byte, for a text around every character of the BMP.
void TestStock::batchKeyTrimsAsTheScreensTrim()
{
    Fixture fx;
    db::exec(QStringLiteral("create temp table keys(c integer, t text)"));
    QStringList texts;
    {
        db::Transaction t;
        for (char32_t c = 1; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const QString ch = QString::fromUcs4(&c, 1);
            const QString text = ch + QStringLiteral("Pé 7") + ch;
            db::exec(QStringLiteral("insert into keys values(?,?)"), {qint64(c), text});
        }
        t.commit();
    }
    const db::ResultSet rows = db::select(QStringLiteral("select c,t,") + documents::batchKey(QStringLiteral("t")) + QStringLiteral(" from keys order by c"));
    int wrong = 0;
    std::string key;
    for (const auto& r : rows.rows()) {
        const QString text = r[1].toString();
        QString expected = text.trimmed();
        for (QChar& ch : expected)
            if (ch >= u'A' && ch <= u'Z')
                ch = QChar(ch.unicode() + 32);
        const QByteArray utf8 = text.toUtf8();
        documents::batchKeyOf(std::string_view(utf8.constData(), size_t(utf8.size())), key);
        const QString sql = r[2].toString();
        if (sql != expected || QByteArray::fromStdString(key) != expected.toUtf8()) {
            if (++wrong <= 5)
                qWarning("U+%04llX: the expression %s, the C++ key %s", r[0].toLongLong(), sql == expected ? "agrees" : "differs",
                         QByteArray::fromStdString(key) == expected.toUtf8() ? "agrees" : "differs");
        }
    }
    QCOMPARE(wrong, 0);
}

#include "tst_stock.moc"
