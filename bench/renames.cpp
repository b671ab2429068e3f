// Renames on the benchmark data set: a warehouse on its dictionary, a goods item on its card, a
// supplier on its card and an operator on his card, each the first time after the file is opened
// and then again and again (the best of five), each renamed back after.
// Run by hand: ./build/bench_renames [years [data set file]]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>
#include <functional>

#include "core/caozuoyuangl.h"
#include "core/caozuoyuangl_lr.h"
#include "db/database.h"
#include "generator.h"
#include "masterdata/dictionaries.h"
#include "masterdata/namedictionary.h"
#include "masterdata/goods.h"
#include "masterdata/parties.h"
#include "support/fixture.h"

namespace {

// The time of one run of f, in ms.
double timed(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Renames by `rename(name)`, first to "<name>新" and back, five times; prints the first run and the
// best of the others.
void renameTimes(const QString& what, const QString& name, const std::function<void(const QString&)>& rename)
{
    const double first = timed([&] { rename(name + QStringLiteral("新")); });
    rename(name);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        best = std::min(best, timed([&] { rename(name + QStringLiteral("新")); }));
        rename(name);
    }
    std::printf("%s: first %.2f ms, then %.2f ms\n", qPrintable(what), first, best);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    if (argc > 1)
        o.years = QString::fromLocal8Bit(argv[1]).toInt();
    bench::useDataSet(o, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    std::printf("%lld receipt lines, %lld issue lines, %lld transfer lines, %lld order lines\n",
                db::scalar("select count(*) from shouhuoku_ycl").toLongLong(), db::scalar("select count(*) from fahuoku_ycl").toLongLong(),
                db::scalar("select count(*) from kcdbku").toLongLong(),
                db::scalar("select (select count(*) from cgdinghuoku)+(select count(*) from xsdinghuoku)").toLongLong());

    // The warehouse with the most lines, as its dictionary renames it.
    const db::ResultSet warehouse = db::select("select rowid, ck_bianma, ck_name from cangkunameku order by ck_bianma limit 1");
    renameTimes(QStringLiteral("warehouse ") + warehouse.value(0, 2).toString(), warehouse.value(0, 2).toString(), [&](const QString& name) {
        const masterdata::Refusal r = masterdata::updateEntry(masterdata::kinds::cangku, warehouse.value(0, 0).toLongLong(),
                                                              {warehouse.value(0, 1).toString(), name, {}});
        if (r)
            qFatal("%s", qPrintable(r.message));
    });

    // A goods item, as its card writes it.
    const qint64 goodsRow = db::scalar("select rowid from goodsku order by goods_bianma limit 1").toLongLong();
    goods::Record item = goods::load(goodsRow);
    renameTimes(QStringLiteral("goods ") + item.goods_name, item.goods_name, [&](const QString& name) {
        item.goods_name = name;
        goods::update(goodsRow, item);
    });

    // A supplier, as its card writes it.
    const masterdata::PartyKind& suppliers = masterdata::kinds::suppliers;
    const qint64 supplierRow = db::scalar("select rowid from gongyingshangku order by gys_bianma limit 1").toLongLong();
    masterdata::Party supplier = masterdata::readParty(suppliers, supplierRow);
    const QString supplierName = supplier.texts.value(suppliers.nameColumn);
    renameTimes(QStringLiteral("supplier ") + supplierName, supplierName, [&](const QString& name) {
        supplier.texts[suppliers.nameColumn] = name;
        masterdata::updateParty(suppliers, supplierRow, supplier);
    });

    // An operator, as his card writes him: one who made no document, and the one who made them all.
    caozuoyuangl_w->FormShow();
    for (const char* which : {"select rowid, xingming from login where gonghao<>999 order by gonghao limit 1",
                              "select rowid, xingming from login where gonghao=999"}) {
        const db::ResultSet op = db::select(QString::fromLatin1(which));
        const qint64 rowid = op.value(0, 0).toLongLong();
        renameTimes(QStringLiteral("operator ") + op.value(0, 1).toString(), op.value(0, 1).toString(), [&](const QString& name) {
            caozuoyuangl_w->fillCard(rowid);
            caozuoyuangl_lr_w->x11->setText(name);
            caozuoyuangl_w->editsave();
        });
    }
    return 0;
}
