// 100,000 goods: the time from a keystroke in the product picker, and from a search of the
// goods catalogue, until the first rows are on screen. Run by hand: ./build/bench_goods [count]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "db/database.h"
#include "masterdata/goodsGl.h"
#include "masterdata/pinmingliebiao.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

double cpuWorst = 0;  // processor time of the slowest run, apart from waiting for a busy machine

// Runs f `times` times and returns the slowest run in milliseconds (wall clock).
template <class F>
double slowest(QApplication& app, int times, F f)
{
    double worst = 0;
    cpuWorst = 0;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        const std::clock_t c = std::clock();
        // Each run gets its index, so a caller can change its input from run to run; the picker
        // types one more character per run.
        f(i);
        app.processEvents();  // the first page painted
        // Elapsed time is read in nanoseconds for fractional milliseconds: 1,234,567 ns gives
        // 1.234567 ms.
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
        // std::clock counts this process's processor time, converted to milliseconds the same way
        // as the wall clock figure.
        cpuWorst = std::max(cpuWorst, (std::clock() - c) * 1000.0 / CLOCKS_PER_SEC);
    }
    return worst;
}

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller has set and otherwise runs offscreen, with no display. It has to
    // be set before QApplication is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // A count that does not parse as a number gives 0, and then no goods are inserted.
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    QElapsedTimer t;
    t.start();
    {
        // All the inserts share one transaction, committed only after the whole loop has run.
        db::Transaction tr;
        QSqlQuery q(db::connection());
        // There are sixteen placeholders, bound in order by the sixteen addBindValue calls below.
        // Plan price, stock limits and shelf life are the same constants on every row.
        q.prepare("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, goods_type, "
                  "goods_type_bm, type_typeN, zi_bianma, goods_tiaoxingma, goods_sjf, chuchang_price, xiaoshou_l_price, "
                  "xiaoshou_f_price, plan_price, gys_bianma, gys_name, kucun_upx, kucun_downx, bzqixian) "
                  "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?,100,10,12)");
        for (int i = 0; i < count; ++i) {
            // The code is unique per row because i%9 and i/9 together give back i. For example,
            // i=10 gives top 102 and "A10200002".
            const int top = 101 + i % 9;
            q.addBindValue(QStringLiteral("A%1%2").arg(top).arg(i / 9 + 1, 5, 10, QChar('0')));
            // Names repeat every 20,000 rows, so "商品19999号" matches five goods at 100,000. Every
            // seventh name ends in "饮料".
            q.addBindValue(QStringLiteral("商品%1号%2").arg(i % 20000).arg(i % 7 == 0 ? QStringLiteral("饮料") : QStringLiteral("用品")));
            q.addBindValue(QStringLiteral("X-%1").arg(i % 77));
            q.addBindValue(QStringLiteral("%1ml").arg(i % 40 * 50));
            q.addBindValue(QStringLiteral("瓶"));
            q.addBindValue(QStringLiteral("分类%1").arg(top));
            q.addBindValue(QStringLiteral("%1001").arg(top));
            q.addBindValue(i % 50 == 0 ? QStringLiteral("原材料") : QStringLiteral("商品"));
            q.addBindValue(QStringLiteral("Z%1").arg(i));
            // The barcode is 69 followed by i zero-padded to 11 digits.
            q.addBindValue(QStringLiteral("69%1").arg(i, 11, 10, QChar('0')));
            q.addBindValue(QStringLiteral("SP%1").arg(i % 1000));
            // Prices step by 0.5 over 97 values. For example, i=3 gives a cost of 2.5 and sale
            // prices of 3.5.
            q.addBindValue(1 + i % 97 * 0.5);
            q.addBindValue(2 + i % 97 * 0.5);
            q.addBindValue(2 + i % 97 * 0.5);
            // Supplier code and name both follow i%300, so each code always pairs with the same
            // name.
            q.addBindValue(2110001 + i % 300);
            q.addBindValue(QStringLiteral("供应商%1").arg(i % 300));
            // A failed insert throws before the commit is reached.
            if (!q.exec()) throw db::DbError(q.lastError().text());
        }
        tr.commit();
    }
    std::printf("generated %d goods in %lld ms\n", count, static_cast<long long>(t.elapsed()));

    // The product picker: every keystroke runs the list again.
    pinmingliebiao_w->show();
    pinmingliebiao_w->FormShow();
    app.processEvents();
    const QString typed = QStringLiteral("商品1234号");
    // Runs as many times as the text has characters: run 0 types "商" and the last run types the
    // whole text, the way each keystroke re-runs the list.
    const double picker = slowest(app, typed.size(), [&](int i) { pinmingliebiao_w->Edit1->setText(typed.left(i + 1)); });
    std::printf("picker keystroke \"%s\", slowest of %lld: %.1f ms, processor %.1f ms (%d rows at the end)\n", qPrintable(typed),
                static_cast<long long>(typed.size()), picker, cpuWorst, pinmingliebiao_w->DBGrid1->rowCount());
    // Both edits happen inside one timed run, so the figure covers two keystrokes.
    const double rare = slowest(app, 3, [&](int) { pinmingliebiao_w->Edit1->setText(QStringLiteral("没有这种商品")); pinmingliebiao_w->Edit1->setText(QStringLiteral("没有这种")); });
    std::printf("picker keystroke matching nothing (two keystrokes a run), slowest: %.1f ms, processor %.1f ms\n", rare, cpuWorst);
    pinmingliebiao_w->Edit1->clear();
    // The three runs switch to categories 分类102, 分类103 and 分类104, so each run is a real change.
    const double category = slowest(app, 3, [&](int i) { pinmingliebiao_w->ComboBox1->setEditText(QStringLiteral("分类10%1").arg(i + 2)); });
    std::printf("picker category change, slowest: %.1f ms, processor %.1f ms\n", category, cpuWorst);
    pinmingliebiao_w->hide();

    // The catalogue.
    goodsGl_w->show();
    // The catalogue's first showing is timed once on the wall clock, including the painting.
    t.restart();
    goodsGl_w->FormShow();
    app.processEvents();
    std::printf("catalogue shown (name, supplier and category lists filled, all goods listed): %lld ms\n",
                static_cast<long long>(t.elapsed()));
    const double all = slowest(app, 3, [&](int) { goodsGl_w->find(); });
    std::printf("catalogue search, all goods (%d rows), slowest: %.1f ms, processor %.1f ms\n", goodsGl_w->DBGrid1->rowCount(), all, cpuWorst);
    // This name filter matches every seventh goods item, about count/7 rows.
    goodsGl_w->Edit_pm->setEditText(QStringLiteral("饮料"));
    const double byName = slowest(app, 3, [&](int) { goodsGl_w->find(); });
    std::printf("catalogue search by name (%d rows), slowest: %.1f ms, processor %.1f ms\n", goodsGl_w->DBGrid1->rowCount(), byName, cpuWorst);
    goodsGl_w->Edit_pm->setEditText(QStringLiteral("商品19999号"));
    const double rareName = slowest(app, 3, [&](int) { goodsGl_w->find(); });
    std::printf("catalogue search by a rare name (%d rows), slowest: %.1f ms, processor %.1f ms\n", goodsGl_w->DBGrid1->rowCount(), rareName, cpuWorst);
    goodsGl_w->reset();
    goodsGl_w->ComboBox4->setEditText(QStringLiteral("分类105"));
    goodsGl_w->Label_flbm->setText(QStringLiteral("105"));
    goodsGl_w->Edit4->setText(QStringLiteral("10"));
    goodsGl_w->Edit5->setText(QStringLiteral("20"));
    const double byCategory = slowest(app, 3, [&](int) { goodsGl_w->find(); });
    std::printf("catalogue search by category and price range (%d rows), slowest: %.1f ms, processor %.1f ms\n",
                goodsGl_w->DBGrid1->rowCount(), byCategory, cpuWorst);
    goodsGl_w->hide();
    return 0;
}
