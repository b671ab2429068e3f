// SQLite inside the program's process after Qt's string hashing has run: one scan of a million
// values stepped through the C API as it comes (the vector registers as Qt left them) and
// through the db layer (which clears their upper halves before it steps), beside the sqlite3
// shell on the same file. Medians of nine runs. Run by hand: ./build/bench_vectors [rows]
#include <QApplication>
#include <QHash>
#include <cstdio>
#include <sqlite3.h>

#include "db/database.h"
#include "generator.h"
#include "support/fixture.h"

namespace {

// What the program does between two statements all the time: a string looked up in a hash.
void hashSomething()
{
    static QHash<QString, int> names;
    names.insert(QStringLiteral("shjine%1").arg(names.size() % 64), 1);
}

const char* const kScan = "select sum(x), count(*) from amounts where x>0";

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    db::exec(QStringLiteral("create table amounts(x real)"));
    db::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<?) "
                            "insert into amounts select round((i*37 % 100000)/100.0*1.07, 2) from n"),
             {rows});
    std::printf("%d rows, %s\n", rows, qPrintable(bench::loadAverage()));

    sqlite3* h = db::sqliteHandle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, kScan, -1, &st, nullptr);
    auto bare = [&] {
        hashSomething();
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
    };
    const double asLeft = bench::median(bare, 9);
    const double throughDb = bench::median(
        [&] {
            hashSomething();
            db::scalar(QString::fromLatin1(kScan));
        },
        9);
    sqlite3_finalize(st);
    const double shell = bench::Shell::median(QString::fromLatin1(kScan) + QLatin1Char(';'), 9);
    std::printf("after a hash insert: stepped as left %.1f ms, through the db layer %.1f ms; shell %.1f ms\n", asLeft,
                throughDb, shell);
    std::printf("%s\n", qPrintable(bench::loadAverage()));
    return 0;
}
