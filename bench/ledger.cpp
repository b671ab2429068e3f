// The general ledger's chart on 5,000 accounts: the five trees against one statement per node,
// a keystroke in the account picker, the leaf table; and an account set made and dropped over
// 100,000 base rows. Run by hand: ./build/bench_ledger [accounts per class] [base rows]
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "base/globals.h"
#include "db/database.h"
#include "generator.h"
#include "ledger/accountsets.h"
#include "ledger/chart.h"
#include "ledger/kemufind.h"
#include "ledger/kemugl.h"
#include "support/fixture.h"

namespace {

// Runs f(0) to f(times - 1) and returns the slowest run in milliseconds. Events are processed
// inside each timed run, so the work a call leaves queued (layouts, repaints, slots) counts
// towards its time.
template <class F>
double slowest(QApplication& app, int times, F f)
{
    // Starts at zero, so a times of 0 or less returns 0.
    double worst = 0;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer t;
        t.start();
        f(i);
        app.processEvents();
        // Nanoseconds over 1e6 keeps fractions of a millisecond: 2,500,000 ns gives 2.5 ms.
        worst = std::max(worst, t.nsecsElapsed() / 1e6);
    }
    return worst;
}

// The trees as one statement per node builds them: the children of each account read with a
// statement of their own and put into the tree shown as they come.
int treesNodeByNode(QTreeWidget& tree)
{
    int statements = 0;
    tree.clear();
    // Depth first: each call issues one select for the rows whose ID_S is the given code, adds one
    // item per row labelled with columns 0 and 1, and recurses with column 0 as the next parent
    // code. A leaf still costs one statement that returns nothing, so the count is one per class
    // root plus one per account reached. For example, five classes with 5,000 accounts all
    // reachable from code 1 give 5,005 statements.
    std::function<void(QTreeWidgetItem*, const QString&, qint64)> under = [&](QTreeWidgetItem* parent,
                                                                               const QString& type, qint64 code) {
        const db::ResultSet rows = db::select(
            QStringLiteral("select * from %1 where type=? and ID_S=? order by ID_T").arg(tab_kemuku), {type, code});
        ++statements;
        for (const auto& row : rows.rows())
            under(new QTreeWidgetItem(parent, {row[0].toString() + QStringLiteral("  ") + row[1].toString()}), type,
                  row[0].toLongLong());
    };
    // Every class gets its own root with the same label, and its top accounts are read with parent
    // code 1.
    for (const QString& type : ledger::accountClasses()) {
        auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("会计科目")});
        under(root, type, 1);
        // The root is expanded only after its whole subtree is in place.
        root->setExpanded(true);
    }
    return statements;
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the program runs without a display. A platform already
    // set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // QByteArray::toInt gives 0 for text that is not a number, so a bad argument means zero
    // accounts per class or zero base rows, not the default.
    const int perClass = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int baseRows = argc > 2 ? QByteArray(argv[2]).toInt() : 100000;

    QElapsedTimer t;
    t.start();
    bench::Generator g;
    g.ledgerSet(1, perClass);
    // The count is read back from the table, so the printed figure is what exists rather than what
    // was asked for.
    const int accounts = db::scalar(QStringLiteral("select count(*) from ") + tab_kemuku).toInt();
    std::printf("chart of %d accounts made in %.0f ms\n", accounts, t.nsecsElapsed() / 1e6);

    const double trees = slowest(app, 5, [](int) { kemugl_w->refreshAll(); });
    const double queries = slowest(app, 5, [](int) {
        for (const QString& type : ledger::accountClasses())
            ledger::classTree(type);
    });
    std::printf("five trees' statements and nodes alone: %.1f ms\n", queries);
    int statements = 0;
    QTreeWidget tree;
    // Three runs only. The statement count kept is the last run's, and the printed ratio divides
    // this time by the five-run figure above.
    const double perNode = slowest(app, 3, [&](int) { statements = treesNodeByNode(tree); });
    std::printf("five trees: %.1f ms (one statement per node: %.1f ms, %d statements, %.0fx)\n", trees, perNode,
                statements, perNode / trees);

    // The code grows one digit at a time, then the edit is cleared, then name fragments follow.
    // Each step replaces the previous text, and the slowest of the eleven is reported.
    const QStringList typed = {"1", "10", "100", "1001", "10010", "100100", "", "明", "明细", "户头1", "户头12"};
    const double keystroke = slowest(app, typed.size(), [&](int i) { kemufind_w->Edit1->setText(typed[i]); });
    std::printf("account picker keystroke: slowest %.1f ms\n", keystroke);

    const double leaves = slowest(app, 5, [](int) { ledger::rebuildLeafTable(); });
    std::printf("nofuleikemuku (%d leaves): slowest %.1f ms\n",
                db::scalar(QStringLiteral("select count(*) from nofuleikemuku")).toInt(), leaves);

    {
        // One transaction around all the inserts, so the base rows are committed once rather than
        // once per row.
        db::Transaction tr;
        QSqlQuery q(db::connection());
        q.prepare(QStringLiteral("insert into kemuku(ID_T,name,ID_S,type,zhgs) values(?,?,?,?,'三栏式')"));
        for (int i = 0; i < baseRows; ++i) {
            q.addBindValue(QString::number(100000000 + i));
            q.addBindValue(QStringLiteral("基础科目%1").arg(i));
            // ID_S 1 puts every base row directly under the class root.
            q.addBindValue(1);
            // Indexing with i % 5 needs accountClasses() to hold at least five entries. The
            // classes cycle, so 100,000 rows give 20,000 per class.
            q.addBindValue(ledger::accountClasses()[i % 5]);
            q.exec();
        }
        tr.commit();
    }
    ledger::AccountSet set;
    // The same code is passed to deleteSet below, so the set dropped is the one just made.
    set.bianma = 2;
    set.dw_name = QStringLiteral("分公司");
    set.zgkj_name = QStringLiteral("李会计");
    set.start_date = QDate(2025, 1, 1);
    set.levels = {4, 3, 3, 3};
    // The timer is restarted before each call, so creating and dropping are timed apart.
    t.restart();
    ledger::createSet(set);
    const double made = t.nsecsElapsed() / 1e6;
    t.restart();
    ledger::deleteSet(2);
    const double dropped = t.nsecsElapsed() / 1e6;
    std::printf("set over %d base rows: made in %.0f ms, dropped in %.0f ms\n", baseRows, made, dropped);
    return 0;
}
