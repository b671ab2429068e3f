// Saving and loading a 100-line purchase order and receipt with a million lines of each
// stored. Prints the times; run by hand: ./build/bench_documents [stored lines]
#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>
#include <ctime>

#include "base/globals.h"
#include "db/database.h"
#include "purchasing/bb_shouhuodan1.h"
#include "purchasing/documents.h"
#include "support/fixture.h"

namespace {

// Stored documents of 100 lines each, one to ten a day from 2016 on, written directly.
void fill(const QString& table, const QString& prefix, const QString& dateColumn, int lines)
{
    db::Transaction tr;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("insert into %1 (danhao, %2, goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, "
                             "shjinjia, shquantity, shjine, gys_bianma, gys_name, ck_bianma, ck_name, caozuoyuan, zhaiyao) "
                             "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(table, dateColumn));
    for (int i = 0; i < lines; ++i) {
        const int doc = i / 100;
        const QDate day = QDate(2016, 1, 1).addDays(doc / 10);
        const double price = 1 + i % 97 * 0.5, qty = 1 + i % 13;
        q.addBindValue(prefix + day.toString("yyyyMMdd") + QStringLiteral("%1").arg(doc % 10 + 1, 3, 10, QChar('0')));
        q.addBindValue(day.toString("yyyy-MM-dd"));
        q.addBindValue(QStringLiteral("A101%1").arg(i % 5000, 4, 10, QChar('0')));
        q.addBindValue(QStringLiteral("商品%1").arg(i % 5000));
        q.addBindValue(QStringLiteral("X-%1").arg(i % 77));
        q.addBindValue(QStringLiteral("%1mm").arg(i % 40));
        q.addBindValue(QStringLiteral("个"));
        q.addBindValue(price);
        q.addBindValue(qty);
        q.addBindValue(price * qty);
        q.addBindValue(2010001 + i % 300);
        q.addBindValue(QStringLiteral("供应商%1").arg(i % 300));
        q.addBindValue(QStringLiteral("0%1").arg(i % 5));
        q.addBindValue(QStringLiteral("仓库%1").arg(i % 5));
        q.addBindValue(QStringLiteral("录入员"));
        q.addBindValue(QStringLiteral("."));
        if (!q.exec())
            throw db::DbError(q.lastError().text());
    }
    tr.commit();
}

void measure(const char* what, const documents::DocKind& kind)
{
    documents::Document d;
    d.date = QDate(2026, 6, 1);
    d.header = {{"gys_name", QStringLiteral("华光五金")}, {"gys_bianma", 2010002}, {"ck_name", QStringLiteral("一号库")},
                {"ck_bianma", QStringLiteral("01")}, {"caigouyuan", QStringLiteral("张三")}, {"yewuyuan", QStringLiteral("张三")},
                {"caozuoyuan", current_xingming}};
    for (int i = 0; i < 100; ++i)
        d.lines << QVariantMap{{"goods_bianma", QStringLiteral("A101%1").arg(i, 4, 10, QChar('0'))},
                               {"goods_name", QStringLiteral("商品%1").arg(i)}, {"shjinjia", 1.5 + i}, {"shquantity", 2 + i % 7},
                               {"picihao", QStringLiteral("P%1").arg(i)}};
    QElapsedTimer t;
    t.start();
    const std::clock_t cpu = std::clock();
    const QString number = documents::save(kind, d);
    const qint64 saved = t.nsecsElapsed();
    const double savedCpu = 1000.0 * double(std::clock() - cpu) / CLOCKS_PER_SEC;
    t.restart();
    documents::Document loaded = documents::load(kind, number);
    const qint64 load = t.nsecsElapsed();
    t.restart();
    documents::save(kind, loaded);  // saved again over itself
    const qint64 resaved = t.nsecsElapsed();
    if (&kind == &documents::receipt()) {
        // The receipt's notes: the print table of its 100 lines and the laid-out pages.
        t.restart();
        const QString print = documents::scshdanjuTable(
            kind.printTemplate, db::select(QStringLiteral("select * from %1 where danhao=? order by id").arg(kind.tableName()), {number}));
        bb_shouhuodan1_w->open(QStringLiteral("select * from %1 order by ID").arg(print));
        const report::Document pages = bb_shouhuodan1_w->layout();
        std::printf("receipt notes: %d pages laid out in %.1f ms\n", int(pages.pages.size()), t.nsecsElapsed() / 1e6);
    }
    std::printf("%s %s: save %.1f ms (processor %.1f ms), load %.1f ms (%lld lines), save again %.1f ms\n", what,
                qPrintable(number), saved / 1e6, savedCpu, load / 1e6, static_cast<long long>(loaded.lines.size()), resaved / 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int lines = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;
    QElapsedTimer t;
    t.start();
    fill(tab_cgdinghuoku, QStringLiteral("CD"), QStringLiteral("xddate"), lines);
    fill(tab_shouhuoku_ycl, QStringLiteral("RR"), QStringLiteral("shdate"), lines);
    std::printf("stored %d order lines and %d receipt lines in %lld ms\n", lines, lines, static_cast<long long>(t.elapsed()));
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    // The same without waiting for the disk at each commit: what is left is the work itself.
    db::exec("pragma synchronous=off");
    std::printf("without flushing to disk at commit:\n");
    measure("order", documents::order());
    measure("receipt", documents::receipt());
    measure("return", documents::returns());
    return 0;
}
