// Imports a 50,000-row supplier workbook and a 10,000-row goods workbook with opening stock
// through the import windows, as the user does (load, mapping dialog, "直接新增").
// Prints the times; run by hand: ./build/bench_imports [suppliers] [goods]
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "base/forms.h"
#include "base/settings.h"
#include "db/database.h"
#include "excel/workbook.h"
#include "masterdata/loaddata.h"
#include "support/fixture.h"

namespace {

// Writes the header and then row(0) to row(rows-1) from the callback into a workbook under the
// fixture's directory, and returns its path. With rows 0 or less, only the header is written.
QString writeBook(testing::Fixture& fx, const QString& name, const QStringList& header,
                  const std::function<QStringList(int)>& row, int rows)
{
    const QString path = fx.path(name);
    excel::WorkbookWriter w(path);
    w.writeRow(header);
    for (int i = 0; i < rows; ++i)
        w.writeRow(row(i));
    // The writer is closed before the path is returned, so the workbook is finished before a
    // window loads it.
    w.close();
    return path;
}

// Load, mapping dialog and import; prints both steps and returns the total in ms.
qint64 runImport(testing::Fixture& fx, const QString& kind, const QString& path, const char* what)
{
    // Both forms are looked up by names built from the kind: "gys" gives "loaddata_gys_w" for the
    // window and "loaddata_gys_Excel_w" for its mapping dialog.
    auto* window = qobject_cast<masterdata::ImportWindow*>(app::form("loaddata_" + kind + "_w"));
    auto* dialog = qobject_cast<masterdata::ImportMappingDialog*>(app::form("loaddata_" + kind + "_Excel_w"));
    // One timer covers both steps. The load figure is read after loadWorkbook, and the import
    // figure is the total minus that.
    QElapsedTimer t;
    t.start();
    window->FormShow();
    window->loadWorkbook(path);
    const qint64 load = t.elapsed();
    // These reads run while t keeps counting, so with BENCH_DETAIL set, their time is added to the
    // import figure.
    if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
        QElapsedTimer d;
        d.start();
        excel::readSheet1(path);
        std::printf("  read alone %lld ms\n", static_cast<long long>(d.elapsed()));
        d.restart();
        excel::loadSheet1(path, "bench_copy");
        std::printf("  read and copy %lld ms\n", static_cast<long long>(d.elapsed()));
    }
    dialog->FormShow();
    // A yes is queued before N1 fires, so a question asked during the import is answered yes.
    fx.messages.answer(true);
    dialog->N1->trigger();
    const qint64 total = t.elapsed();
    // Only a last message that is not a question is printed. The messages are then cleared, so the
    // next import starts with none.
    if (!fx.messages.messages.isEmpty() && !fx.messages.messages.last().question)
        std::printf("  message: %s\n", qPrintable(fx.messages.lastText()));
    fx.messages.clear();
    std::printf("%s: load %lld ms, import %lld ms, total %lld ms\n", what, static_cast<long long>(load),
                static_cast<long long>(total - load), static_cast<long long>(total));
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    // A platform already set in the environment is kept; otherwise offscreen is used.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    // 50,000 parties of one region need five-digit serials.
    settings::mutableCurrent().partySerialLength = 5;
    // A count argument that is not a number gives 0, which writes a workbook with only its header.
    const int suppliers = argc > 1 ? QByteArray(argv[1]).toInt() : 50000;
    const int goods = argc > 2 ? QByteArray(argv[2]).toInt() : 10000;

    QElapsedTimer t;
    t.start();
    const QString gys = writeBook(
        fx, "suppliers.xlsx",
        {"单位名称", "联系人", "联系电话", "手机", "传真", "电子邮箱", "网址", "通讯地址", "邮编", "开户行", "银行帐号", "纳税号"},
        [](int i) {
            const QString n = QString::number(i);
            return QStringList{"供应商" + n, "联系人" + n, "010-" + n, "139" + n, "010-9" + n, n + "@example.com",
                               "http://example.com/" + n, "北京市某区某路" + n + "号", "100000", "工商银行",
                               "6222" + n, "9111" + n};
        },
        suppliers);
    const QString ycl = writeBook(
        fx, "goods.xlsx", {"编号", "品名", "型号", "规格", "单位", "数量", "进价", "售价", "备注"},
        [](int i) {
            const QString n = QString::number(i);
            // For i = 100 the row reads Z100, X-23, 20mm, quantity 10 (1 + 100 % 13), cost 2.5 (1
            // + (100 % 97) × 0.5) and price 3.5.
            return QStringList{"Z" + n, "商品" + n, "X-" + QString::number(i % 77), QString::number(i % 40) + "mm", "个",
                               QString::number(1 + i % 13), QString::number(1 + i % 97 * 0.5),
                               QString::number(2 + i % 97 * 0.5), "备注" + n};
        },
        goods);
    std::printf("workbooks written in %lld ms\n", static_cast<long long>(t.elapsed()));

    const qint64 a = runImport(fx, "gys", gys, qPrintable(QStringLiteral("%1 suppliers").arg(suppliers)));
    const qint64 b = runImport(fx, "ycl", ycl, qPrintable(QStringLiteral("%1 goods with opening stock").arg(goods)));
    // The table counts show what the two imports stored, including the receipt lines made for the
    // opening stock.
    std::printf("rows: %lld suppliers, %lld goods, %lld receipt lines\n",
                db::scalar("select count(*) from gongyingshangku").toLongLong(),
                db::scalar("select count(*) from goodsku").toLongLong(),
                db::scalar("select count(*) from shouhuoku_ycl").toLongLong());
    // The exit code is 0 only when each import's total is under 5000 ms.
    return a < 5000 && b < 5000 ? 0 : 1;
}
