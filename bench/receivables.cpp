// Receivables and payables on the benchmark data set (ten years: about 1,000,000 receipt lines,
// as many issue lines, the payments, the sales receipts, the journal and an opening per party).
// Times the derivation (both tables) as the year-end and the screen's opening ask it (one day),
// for a month, a year and every year of movements in the detail, and the balances beside the
// bare UNION ALL + GROUP BY over the same rows. Medians of five runs.
// Run by hand: ./build/bench_receivables [years] [data set file]
#include <QApplication>
#include <QSqlQuery>
#include <cstdio>

#include "base/globals.h"
#include "cashbank/receivables.h"
#include "db/database.h"
#include "generator.h"
#include "support/fixture.h"

namespace {

constexpr double kDeriveMs = 1000;  // both tables, the year-end's day
constexpr double kBareRatio = 1.5;  // the balances against the bare grouping

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

qint64 count(const QString& sql) { return db::scalar(sql).toLongLong(); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options options;
    options.years = argc > 1 ? QByteArray(argv[1]).toInt() : 10;
    bench::useDataSet(options, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (count(QStringLiteral("select count(*) from jxcgocomeqichuku")) == 0)
        bench::Generator(options).openings();  // a data set made before the openings were part of it
    const QDate last = options.lastDay;
    std::printf("%d years: %lld receipt lines, %lld issue lines, %lld payments, %lld sales receipts, %lld journal rows, "
                "%lld openings; %s\n",
                options.years, count(QStringLiteral("select count(*) from shouhuoku_ycl")),
                count(QStringLiteral("select (select count(*) from fahuoku_ycl)+(select count(*) from fahuoku_ccp)")),
                count(QStringLiteral("select count(*) from fukuanmingxiku")),
                count(QStringLiteral("select count(*) from shoukuanmingxiku")),
                count(QStringLiteral("select count(*) from jxcchunaliushuizhangku")),
                count(QStringLiteral("select count(*) from jxcgocomeqichuku")), qPrintable(bench::loadAverage()));

    // The bare grouping: every row of every source, grouped once.
    const QString bareSql = QStringLiteral(
        "select code, max(name), sum(d), sum(c), max(fsdate) from ("
        "select gys_bianma as code, gys_name as name, 0 as d, shjine as c, shdate as fsdate from shouhuoku_ycl"
        " where (danhao like 'RR%' or danhao like 'RT%') and gys_bianma>1000 and shdate<=?"
        " union all select gys_bianma, gys_name, fkjine, 0, fkdate from fukuanmingxiku where fkdate<=?"
        " union all select dw_bianma, dw_name, daifang, 0, fsdate from jxcchunaliushuizhangku"
        " where dw_bianma>1000 and daifang>0 and fsdate<=?"
        " union all select kh_bianma, kh_name, fhjine, 0, fhdate from fahuoku_ycl"
        " where (danhao like 'XS%' or danhao like 'XT%') and kh_bianma>1000 and fhdate<=?"
        " union all select kh_bianma, kh_name, fhjine, 0, fhdate from fahuoku_ccp"
        " where (danhao like 'XS%' or danhao like 'XT%') and kh_bianma>1000 and fhdate<=?"
        " union all select kh_bianma, kh_name, 0, skjine, skdate from shoukuanmingxiku where skdate<=?"
        " union all select dw_bianma, dw_name, 0, jiefang, fsdate from jxcchunaliushuizhangku"
        " where dw_bianma>1000 and jiefang>0 and fsdate<=?"
        " union all select cast(kemudm as integer), name, jiefang, daifang, null from jxcgocomeqichuku)"
        " where code is not null group by code");
    int bareRows = 0;
    const double bare = bench::median([&] {
        QSqlQuery q(db::connection());
        q.prepare(bareSql);
        for (int i = 0; i < 7; ++i)
            q.addBindValue(day(last));
        q.exec();
        bareRows = 0;
        while (q.next())
            ++bareRows;
    });

    struct Period {
        const char* name;
        QDate start;
    };
    const Period periods[] = {{"one day (year-end, opening)", last},
                              {"one month", QDate(last.year(), last.month(), 1)},
                              {"one year", QDate(last.year(), 1, 1)},
                              {"all years", options.firstDay()}};
    double dayMs = 0;
    std::printf("%-30s %10s %12s %10s\n", "detail period", "ms", "detail rows", "balances");
    for (const Period& p : periods) {
        const double ms = bench::median([&] { receivables::derive(p.start, last); });
        if (p.start == last)
            dayMs = ms;
        std::printf("%-30s %10.1f %12lld %10lld\n", p.name, ms, count(QStringLiteral("select count(*) from jxcysyfmingxibiao")),
                    count(QStringLiteral("select count(*) from jxcysyftotalbiao")));
    }
    std::printf("bare UNION ALL + GROUP BY: %.1f ms (%d rows); derivation of one day against it: ratio %.2f "
                "(limits %.0f ms, %.1f)\n",
                bare, bareRows, dayMs / bare, kDeriveMs, kBareRatio);
    const bool over = dayMs > kDeriveMs || dayMs > kBareRatio * bare;
    return over ? 1 : 0;
}
