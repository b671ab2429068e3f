// Stock over the benchmark data set: the stock computation in each grouping for a month in the
// middle of the years and for today (against the bare grouped select over the movement tables
// giving the same four quantities), the batch stock picker, a month's period movement list and
// the saving of a 100-line receipt with the stock indexes in place. Medians of five runs (or
// of the runs given).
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

// The bare grouped select: every movement row with its four quantities, summed per group of
// the raw columns.
QString bare(const QStringList& keys)
{
    auto side = [&](const QString& table, const QString& date, const QString& stockQ, const QString& in, const QString& out,
                    const QString& warehouse, const QString& supplier, const QString& cond) {
        return QStringLiteral("select goods_type,%1 as ck_name,picihao,%2 as gys_name,goods_name,goods_xinghao,goods_guige,goods_bianma,"
                              "case when %3<:d1 then %4 end as qc,"
                              "case when %3>=:d1 and %3<=:d2 then %5 end as bqin,"
                              "case when %3>=:d1 and %3<=:d2 then %6 end as bqout,"
                              "case when %3<=:d2 then %4 end as qm from %7 where (%3<=:d2 or %3<:d1)%8")
            .arg(warehouse, supplier, date, stockQ, in, out, table, cond);
    };
    const QString u =
        side(tab_shouhuoku_ycl, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"),
             QStringLiteral("null"), QStringLiteral("ck_name"), QStringLiteral("gys_name"), QString()) +
        QStringLiteral(" union all ") +
        side(tab_fahuoku_ycl, QStringLiteral("fhdate"), QStringLiteral("-fhquantity"),
             QStringLiteral("case when fhquantity<0 then -fhquantity end"), QStringLiteral("case when fhquantity>0 then fhquantity end"),
             QStringLiteral("ck_name"), QStringLiteral("null"), QStringLiteral(" and substr(danhao,1,2) not in ('HT','HS')")) +
        QStringLiteral(" union all ") +
        side(tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("-shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("yck_name"), QStringLiteral("gys_name"), QString()) +
        QStringLiteral(" union all ") +
        side(tab_kcdbku, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("null"), QStringLiteral("null"),
             QStringLiteral("mck_name"), QStringLiteral("gys_name"), QString());
    return QStringLiteral("select ") + keys.join(QLatin1Char(',')) +
           QStringLiteral(",sum(qc),sum(bqin),sum(bqout),sum(qm) from (") + u + QStringLiteral(") group by ") +
           keys.join(QLatin1Char(','));
}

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
    std::printf("%-28s %-10s %10s %10s %7s %10s %7s %8s  %s\n", "grouping", "period", "engine ms", "bare ms", "ratio", "shell ms",
                "ratio", "rows", "load");
    for (const QString& grouping : stock::groupings()) {
        QStringList keys = stock::groupColumns(grouping);
        for (const Period& p : periods) {
            const double engine = median([&] { stock::run(p.d1, p.d2, grouping); }, runs);
            const QString sql = bare(keys);
            const QString d1 = p.d1.toString(QStringLiteral("yyyy-MM-dd")), d2 = p.d2.toString(QStringLiteral("yyyy-MM-dd"));
            QString text = sql;
            text.replace(QStringLiteral(":d1"), QStringLiteral("?")).replace(QStringLiteral(":d2"), QStringLiteral("?"));
            const db::Params params = datesFor(sql, d1, d2);
            const double plain = median([&] { db::select(text, params); }, runs);
            const double shell = bench::Shell::median(bench::Shell::literal(text, params) + QLatin1Char(';'), std::min(runs, 3));
            std::printf("%-28s %-10s %10.1f %10.1f %7.2f %10.1f %7.2f %8lld  %s\n", qPrintable(grouping), p.name, engine, plain,
                        engine / plain, shell, engine / shell,
                        db::scalar(QStringLiteral("select count(*) from kucunhuizongku_ycl")).toLongLong(),
                        qPrintable(bench::loadAverage()));
        }
    }

    // The picker: a goods item and warehouse with many lines.
    const db::ResultSet busy = db::select(QStringLiteral(
        "select goods_name,goods_xinghao,goods_guige,ck_name,count(*) n from shouhuoku_ycl "
        "group by goods_name,goods_xinghao,goods_guige,ck_name order by n desc limit 1"));
    current_gonghao = QStringLiteral("999");
    stock::BatchQuery q;
    q.name = busy.field(0).asString();
    q.model = busy.field(1).asString();
    q.spec = busy.field(2).asString();
    q.warehouse = busy.field(3).asString();
    const double pick = median([&] {
        const QString t = stock::batchStock(q);
        db::select(QStringLiteral("select * from ") + t + QStringLiteral(" where shquantity<>0"));
    });
    std::printf("batch stock picker (%d receipt lines of the item there): %.1f ms\n", int(busy.field(4).asInteger()), pick);

    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(mid);
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(mid.addMonths(1).addDays(-1));
    const double list = median([&] {
        kcpdgl_bqfsmxb_w->Button2Click();
        kcpdgl_bqfsmxb_w->DBGrid1->rowCount();
        kcpdgl_bqfsmxb_w->DBGrid1->footerText(5);
    });
    std::printf("period movement list, one month (%d lines): %.1f ms\n", kcpdgl_bqfsmxb_w->DBGrid1->rowCount(), list);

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
    return 0;
}
