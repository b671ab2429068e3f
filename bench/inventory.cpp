// Stock over the benchmark data set: the stock computation in each grouping for a month in the
// middle of the years and for today, the batch stock picker and a month's period movement list,
// each beside the plainest statement giving the same groups and totals by code (run by run, the
// fastest of five runs or of the runs given, with a check that the screen's groups and totals
// equal the statement's; exits 1 when they differ), and the saving of a 100-line receipt with
// the stock indexes in place (median).
// Run by hand: ./build/bench_inventory [years] [data set file] [runs]
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "base/globals.h"
#include "db/database.h"
#include "documents/documents.h"
#include "generator.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "inventory/stock.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

using bench::median;

// The plainest statement giving the stock groups and totals by code: every movement row with its
// goods code, its warehouse's code (the code the line stores; a transfer's source side, which
// stores none, the code of the warehouse of its name), batch and supplier and its four
// quantities, summed per group of the grouping's keys.
QString bare(const QStringList& keys)
{
    auto side = [&](const QString& table, const QString& date, const QString& stockQ, const QString& in, const QString& out,
                    const QString& warehouse, const QString& supplier, const QString& cond) {
        return QStringLiteral("select goods_bianma,%1 as ck_bianma,coalesce(picihao,'') as picihao,coalesce(%2,'') as gys_name,"
                              "case when %3<:d1 then %4 end as qc,"
                              "case when %3>=:d1 and %3<=:d2 then %5 end as bqin,"
                              "case when %3>=:d1 and %3<=:d2 then %6 end as bqout,"
                              "%4 as qm from %7 where %3<=:d2%8")
            .arg(warehouse, supplier, date, stockQ, in, out, table, cond);
    };
    const QString returned = QStringLiteral("substr(danhao,1,2) in ('XT','HT','TL')");
    const QString u =
        side(tab_shouhuoku_ycl, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"),
             QStringLiteral("null"), QStringLiteral("ck_bianma"), QStringLiteral("gys_name"), QString()) +
        QStringLiteral(" union all ") +
        side(tab_fahuoku_ycl, QStringLiteral("fhdate"), QStringLiteral("-fhquantity"),
             QStringLiteral("case when %1 then -fhquantity end").arg(returned),
             QStringLiteral("case when %1 then null else fhquantity end").arg(returned), QStringLiteral("ck_bianma"),
             QStringLiteral("null"), QStringLiteral(" and substr(danhao,1,2) not in ('HT','HS')")) +
        QStringLiteral(" union all ") +
        side(tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("-shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("dc_ck_bianma"), QStringLiteral("gys_name"),
             QString()) +
        QStringLiteral(" union all ") +
        side(tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("ck_bianma"), QStringLiteral("gys_name"), QString());
    return QStringLiteral("select ") + keys.join(QLatin1Char(',')) +
           QStringLiteral(",sum(qc),sum(bqin),sum(bqout),sum(qm) from (") + u + QStringLiteral(") group by ") +
           keys.join(QLatin1Char(','));
}

// The bare statement's keys for a grouping: the goods code, then the warehouse code, batch and
// supplier as the grouping takes them.
QStringList bareKeys(const QString& grouping)
{
    QStringList keys;
    for (const QString& k : stock::groupColumns(grouping))
        keys << (k == QStringLiteral("ck_name") ? QStringLiteral("ck_bianma") : k);
    return keys;
}

// Rows as "key|key|…|qc|bqin|bqout|qm", quantities at two decimals (none as 0), sorted.
QStringList normalised(const db::ResultSet& r, int keys)
{
    QStringList rows;
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int c = 0; c < keys; ++c)
            cells << row.value(c).toString();
        for (int c = keys; c < keys + 4; ++c)
            cells << QString::number(row.value(c).toDouble(), 'f', 2);
        rows << cells.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

double fastest(const QVector<double>& ms) { return ms.isEmpty() ? 0 : *std::min_element(ms.begin(), ms.end()); }

db::Params datesFor(const QString& sql, const QString& d1, const QString& d2)
{
    db::Params p;
    for (int i = sql.indexOf(QLatin1Char(':')); i >= 0; i = sql.indexOf(QLatin1Char(':'), i + 1))
        p << (sql.mid(i, 3) == QStringLiteral(":d1") ? d1 : d2);
    return p;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    if (argc > 1)
        o.years = QByteArray(argv[1]).toInt();
    bench::useDataSet(o, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    const int runs = argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 5;
    std::printf("lines: %lld receipt, %lld issue, %lld transfer\n",
                db::scalar(QStringLiteral("select count(*) from shouhuoku_ycl")).toLongLong(),
                db::scalar(QStringLiteral("select count(*) from fahuoku_ycl")).toLongLong(),
                db::scalar(QStringLiteral("select count(*) from kcdbku")).toLongLong());

    const QDate mid(o.lastDay.year() - o.years / 2, 6, 1);
    const QDate today = QDate::currentDate();
    struct Period { const char* name; QDate d1, d2; };
    const Period periods[] = {{"mid month", mid, mid.addMonths(1).addDays(-1)}, {"today", today, today}};
    std::printf("%-28s %-10s %10s %10s %7s %10s %7s %8s %6s  %s\n", "grouping", "period", "engine ms", "bare ms", "ratio",
                "shell ms", "ratio", "rows", "equal", "load");
    bool allEqual = true;
    for (const QString& grouping : stock::groupings()) {
        const QStringList keys = bareKeys(grouping);
        for (const Period& p : periods) {
            const QString sql = bare(keys);
            const QString d1 = p.d1.toString(QStringLiteral("yyyy-MM-dd")), d2 = p.d2.toString(QStringLiteral("yyyy-MM-dd"));
            QString text = sql;
            text.replace(QStringLiteral(":d1"), QStringLiteral("?")).replace(QStringLiteral(":d2"), QStringLiteral("?"));
            const db::Params params = datesFor(sql, d1, d2);
            // Side by side, run by run.
            QVector<double> engineRuns, plainRuns;
            for (int i = 0; i < runs; ++i) {
                engineRuns << median([&] { stock::run(p.d1, p.d2, grouping); }, 1);
                plainRuns << median([&] { db::select(text, params); }, 1);
            }
            const double engine = fastest(engineRuns), plain = fastest(plainRuns);
            const double shell = bench::Shell::median(bench::Shell::literal(text, params) + QLatin1Char(';'), std::min(runs, 3));
            // The screen's groups and totals against the bare statement's.
            QStringList summaryKeys;
            for (const QString& k : keys)
                summaryKeys << QStringLiteral("coalesce(%1,'')").arg(k);
            const QStringList screen = normalised(
                db::select(QStringLiteral("select ") + summaryKeys.join(QLatin1Char(',')) +
                           QStringLiteral(",shquantity_qc,shquantity_bqin,shquantity_bqout,shquantity_qm from kucunhuizongku_ycl")),
                keys.size());
            const bool equal = screen == normalised(db::select(text, params), keys.size());
            allEqual = allEqual && equal;
            std::printf("%-28s %-10s %10.1f %10.1f %7.2f %10.1f %7.2f %8lld %6s  %s\n", qPrintable(grouping), p.name, engine, plain,
                        engine / plain, shell, engine / shell, static_cast<long long>(screen.size()), equal ? "yes" : "NO",
                        qPrintable(bench::loadAverage()));
        }
    }

    // The picker: a goods item and warehouse with many lines, against the bare statement of its
    // stock per batch by codes.
    const db::ResultSet busy = db::select(QStringLiteral(
        "select goods_bianma,ck_bianma,max(ck_name),count(*) n from shouhuoku_ycl group by goods_bianma,ck_bianma "
        "order by n desc limit 1"));
    current_gonghao = QStringLiteral("999");
    stock::BatchQuery q;
    q.code = busy.field(0).asString();
    q.warehouseCode = busy.field(1).asString();
    q.warehouse = busy.field(2).asString();
    const QString pickerBare = QStringLiteral(
        "select coalesce(trim(picihao),'') as b,sum(q) as s from (select picihao,shquantity as q from shouhuoku_ycl where goods_bianma=? "
        "and ck_bianma=? union all select picihao,-fhquantity from fahuoku_ycl where goods_bianma=? and ck_bianma=? "
        "union all select picihao,-shquantity from kcdbku where goods_bianma=? and dc_ck_bianma=? "
        "union all select picihao,shquantity from kcdbku where goods_bianma=? and ck_bianma=?) group by 1 having round(sum(q),4)<>0");
    const db::Params pickerParams{q.code, q.warehouseCode, q.code, q.warehouseCode, q.code, q.warehouseCode, q.code, q.warehouseCode};
    QString picked;
    QVector<double> pickRuns, pickBareRuns;
    for (int i = 0; i < runs; ++i) {
        pickRuns << median([&] {
            picked = stock::batchStock(q);
            db::select(QStringLiteral("select * from ") + picked + QStringLiteral(" where shquantity<>0"));
        }, 1);
        pickBareRuns << median([&] { db::select(pickerBare, pickerParams); }, 1);
    }
    const bool pickerEqual =
        normalised(db::select(QStringLiteral("select coalesce(trim(picihao),''),0,0,0,shquantity from ") + picked +
                              QStringLiteral(" where shquantity<>0")), 1) ==
        normalised(db::select(QStringLiteral("select b,0,0,0,s from (") + pickerBare + QStringLiteral(")"), pickerParams), 1);
    allEqual = allEqual && pickerEqual;
    std::printf("batch stock picker (%d receipt lines of the item there): %.1f ms, bare %.1f ms, ratio %.2f, equal %s\n",
                int(busy.field(3).asInteger()), fastest(pickRuns), fastest(pickBareRuns), fastest(pickRuns) / fastest(pickBareRuns),
                pickerEqual ? "yes" : "NO");

    // The period movement list of a month against the bare select of its lines.
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(mid);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(mid.addMonths(1).addDays(-1));
    const QString from = mid.toString(QStringLiteral("yyyy-MM-dd")), to = mid.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    const QString listBare = QStringLiteral(
        "select shdate,goods_name,goods_xinghao,goods_guige,jldanwei,shquantity,picihao,danhao,ck_name,gys_name from shouhuoku_ycl "
        "where shdate>=? and shdate<=? and shquantity<>0 union all select fhdate,goods_name,goods_xinghao,goods_guige,jldanwei,"
        "fhquantity,picihao,danhao,ck_name,kh_name from fahuoku_ycl where fhdate>=? and fhdate<=? and fhquantity<>0");
    QVector<double> listRuns, listBareRuns;
    int bareLines = 0;
    for (int i = 0; i < runs; ++i) {
        listRuns << median([&] {
            kcpdgl_bqfsmxb_w->Button2Click();
            kcpdgl_bqfsmxb_w->DBGrid1->rowCount();
            kcpdgl_bqfsmxb_w->DBGrid1->footerText(5);
        }, 1);
        listBareRuns << median([&] { bareLines = db::select(listBare, {from, to, from, to}).recordCount(); }, 1);
    }
    const bool listEqual = bareLines == kcpdgl_bqfsmxb_w->DBGrid1->rowCount();
    allEqual = allEqual && listEqual;
    std::printf("period movement list, one month (%d lines): %.1f ms, bare %.1f ms, ratio %.2f, equal %s\n",
                kcpdgl_bqfsmxb_w->DBGrid1->rowCount(), fastest(listRuns), fastest(listBareRuns),
                fastest(listRuns) / fastest(listBareRuns), listEqual ? "yes" : "NO");

    // A 100-line receipt of the data set's goods, through the documents' own save code.
    documents::Document doc;
    doc.date = o.lastDay;
    doc.header = {{QStringLiteral("gys_name"), QStringLiteral("供应商001号商行")}, {QStringLiteral("gys_bianma"), 2010001},
                  {QStringLiteral("ck_name"), QStringLiteral("1号仓库")},      {QStringLiteral("ck_bianma"), QStringLiteral("01")},
                  {QStringLiteral("caozuoyuan"), QStringLiteral("系统管理员")}};
    db::ResultSet goods = db::select(QStringLiteral("select * from goodsku order by goods_bianma limit 100"));
    for (int i = 0; !goods.eof(); goods.next(), ++i)
        doc.lines << QVariantMap{{QStringLiteral("goods_bianma"), goods.field("goods_bianma").asString()},
                                 {QStringLiteral("goods_name"), goods.field("goods_name").asString()},
                                 {QStringLiteral("goods_xinghao"), goods.field("goods_xinghao").asString()},
                                 {QStringLiteral("goods_guige"), goods.field("goods_guige").asString()},
                                 {QStringLiteral("jldanwei"), goods.field("jldanwei").asString()},
                                 {QStringLiteral("goods_type"), goods.field("goods_type").asString()},
                                 {QStringLiteral("goods_type_bm"), goods.field("goods_type_bm").asString()},
                                 {QStringLiteral("picihao"), QStringLiteral("PB%1").arg(i)},
                                 {QStringLiteral("shjinjia"), 10.0},
                                 {QStringLiteral("shquantity"), 5.0}};
    const double save = median([&] { documents::save(documents::receipt(), doc); });
    std::printf("saving a 100-line receipt: %.1f ms\n", save);
    if (!allEqual)
        std::printf("the screen's groups and totals differ from the bare statement's\n");
    return allEqual ? 0 : 1;
}
