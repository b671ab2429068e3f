// The cost of opening the database (lock, checks, upgrade) on a file of about 1 GB.
// Run by hand: ./build/bench_startcheck [folder] [megabytes]; the file is made once in the folder
// (default /tmp/jxc-bench) and reused. Prints the time of each opening and of a whole quick_check.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

#include "db/database.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/jxc-bench");
    const qint64 megabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 1024;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(db::defaultFileName());
    if (!QFileInfo::exists(file)) {
        QElapsedTimer t;
        t.start();
        db::createDatabase(file);
        db::setDatabasePath(file);
        db::exec("create table bulk (id integer primary key, danhao text, amount real, memo text)");
        // Chunk size is clamped to 1000..200000 rows; the default 1024 MB gives 1,024,000, cut to
        // 200,000.
        const qint64 rowsPerChunk = qBound(qint64(1000), megabytes * 1000, qint64(200000));
        // The size is checked only between chunks, so the file can end up past the target by up to
        // one chunk.
        while (QFileInfo(file).size() < megabytes * 1024 * 1024) {
            db::exec("insert into bulk (danhao, amount, memo) select printf('RR%012d', n), n * 0.01, "
                     "printf('%0180d', n) from (with recursive r(n) as (select 1 union all select n + 1 from r "
                     "limit ?) select n from r)",
                     {rowsPerChunk});
        }
        // The index is made after the rows are in, not before.
        db::exec("create index bulk_danhao on bulk(danhao)");
        db::release();
        std::printf("made %s (%lld MB) in %lld ms\n", qPrintable(file), QFileInfo(file).size() >> 20,
                    static_cast<long long>(t.elapsed()));
    }
    db::setDatabasePath(file);
    QVector<qint64> times;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        db::connection();
        // Stored in microseconds; dividing by 1000.0 when printing gives milliseconds.
        times << t.nsecsElapsed() / 1000;
        db::release();
    }
    std::sort(times.begin(), times.end());
    // After sorting the seven times, index 3 is the median.
    std::printf("opening with the start-up check, %lld MB: median %.1f ms, slowest %.1f ms\n",
                QFileInfo(file).size() >> 20, times[times.size() / 2] / 1000.0, times.last() / 1000.0);
    QElapsedTimer t;
    t.start();
    const QString result = db::scalar("pragma quick_check").toString();
    std::printf("whole quick_check for comparison: %lld ms (%s)\n", static_cast<long long>(t.elapsed()),
                qPrintable(result));
    db::release();
    return 0;
}
