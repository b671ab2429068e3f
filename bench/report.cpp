// Lays out a list report of 10,000 rows (seven columns, handlers, a summary sum) and writes
// it as PDF. Prints the times; run by hand: ./build/bench_report [rows] [pdf path]
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "db/database.h"
#include "report/reportform.h"
#include "support/fixture.h"

namespace {

// A list form for the bench: a titled table of seven columns over the rows of t. Name, model and
// spec each pass through a handler, and only quantity and amount carry the format "0.00" and a
// true sixth field.
class Tbb_bench_w : public report::ReportForm {
public:
    Tbb_bench_w() : ReportForm(QStringLiteral("bb_bench_w"))
    {
        using report::Column;
        tabular(QStringLiteral("采购收货汇总表(按材料)"), 85,
                {{"编码", "goods_bianma", 81},
                 {"品名", "goods_name", 147, Qt::AlignLeft, {}, false, report::join({"goods_name", "xinghao"})},
                 {"型号", "xinghao", 82, Qt::AlignLeft, {}, false, report::trimmed()},
                 {"规格", "goods_guige", 74, Qt::AlignLeft, {}, false, report::cut(10)},
                 {"单位", "jldanwei", 45},
                 {"数量", "shquantity", 79, Qt::AlignRight, "0.00", true, report::zeroBlank()},
                 {"金额", "shjine", 84, Qt::AlignRight, "0.00", true, report::positiveOfNegative()}});
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Keeps a platform already set in the environment; otherwise runs offscreen, so no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // A non-numeric argument gives 0 from toInt, so no rows are inserted.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    db::exec("create table t(goods_bianma text, goods_name text, xinghao text, goods_guige text, jldanwei text, "
             "shquantity real, shjine real)");
    {
        // All inserts share one transaction and commit once, at the end of this block.
        db::Transaction tr;
        // For i=123 the row is "A0010123", model "X-23", spec "规格6mm", quantity 3 and amount
        // (4-3)*12.5=12.5. Amounts run from -37.5 to 37.5, and every fifth quantity is 0.
        for (int i = 0; i < rows; ++i)
            db::exec("insert into t values(?,?,?,?,?,?,?)",
                     {QStringLiteral("A001%1").arg(i, 4, 10, QChar('0')), QStringLiteral("商品%1").arg(i),
                      QStringLiteral("X-%1").arg(i % 50), QStringLiteral("规格%1mm").arg(i % 9), QStringLiteral("个"),
                      i % 5, (i % 7 - 3) * 12.5});
        tr.commit();
    }
    Tbb_bench_w form;
    form.rq->text = QStringLiteral("起始:2024-01-01 终止:2024-12-31");
    QElapsedTimer t;
    t.start();
    // The query is timed alone; the timer restarts before layout.
    form.open("select * from t order by goods_bianma");
    const qint64 query = t.elapsed();
    t.restart();
    const report::Document doc = form.layout();
    const qint64 layout = t.elapsed();
    std::printf("%d rows: query %lld ms, layout %lld ms, %lld pages, total %s\n", rows,
                static_cast<long long>(query), static_cast<long long>(layout), static_cast<long long>(doc.pages.size()),
                qPrintable(doc.texts("QRExpr2").value(0)));
    // The PDF is written only when a path is given, and its time is outside the exit check.
    if (argc > 2) {
        t.restart();
        form.writePdf(QString::fromLocal8Bit(argv[2]));
        std::printf("pdf %lld ms\n", static_cast<long long>(t.elapsed()));
    }
    // Exits 1 when query plus layout reach 2000 ms.
    return query + layout < 2000 ? 0 : 1;
}
