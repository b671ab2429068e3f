// Fills shouhuoku_ycl with a million receipt and return lines over ten years and
// cgdinghuoku with a million order lines, then times the receipt, return and order lists for
// one month (search, count, footer, first page). Run by hand: ./build/bench_doclists [rows]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "db/database.h"
#include "purchasing/cgddgl.h"
#include "purchasing/cgshgl.h"
#include "purchasing/cgthgl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

// Ten years of lines, about 270 a day; every 20th line a return.
void fill(const char* table, const char* prefix, int rows, bool orders)
{
    db::Transaction tr;
    QSqlQuery q(db::connection());
    q.prepare(QStringLiteral("insert into %1(goods_bianma,goods_name,goods_xinghao,goods_guige,shdate,picihao,jldanwei,"
                             "shjinjia,shquantity,shjine,danhao,gys_bianma,gys_name,ck_bianma,ck_name,zhaiyao) "
                             "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(table));
    for (int i = 0; i < rows; ++i) {
        const QDate day = QDate(2015, 1, 1).addDays(i / 274);
        const bool ret = !orders && i % 20 == 19;
        const double price = 1 + i % 97 * 0.5, qty = (1 + i % 13) * (ret ? -1 : 1);
        const QString kind = ret ? QStringLiteral("RT") : QString::fromLatin1(prefix);
        q.addBindValue(QStringLiteral("A101%1").arg(i % 5000, 4, 10, QChar('0')));
        q.addBindValue(QStringLiteral("商品%1").arg(i % 5000));
        q.addBindValue(QStringLiteral("X-%1").arg(i % 77));
        q.addBindValue(QStringLiteral("%1mm").arg(i % 40));
        q.addBindValue(day.toString("yyyy-MM-dd"));
        q.addBindValue(QStringLiteral("P%1").arg(i / 10));
        q.addBindValue(QStringLiteral("个"));
        q.addBindValue(price);
        q.addBindValue(qty);
        q.addBindValue(price * qty);
        q.addBindValue(kind + day.toString("yyyyMMdd") + QStringLiteral("%1").arg(i % 274 / 10 + 1, 3, 10, QChar('0')));
        q.addBindValue(2010000 + i % 300);
        q.addBindValue(QStringLiteral("供应商%1").arg(i % 300));
        q.addBindValue(QStringLiteral("0%1").arg(i % 5));
        q.addBindValue(QStringLiteral("仓库%1").arg(i % 5));
        q.addBindValue(QStringLiteral("."));
        if (!q.exec())
            throw db::DbError(q.lastError().text());
    }
    tr.commit();
}

template <class Screen>
void timeList(QApplication& app, const char* what, Screen* w, QDateEdit* from, QDateEdit* to, const char* quantityField)
{
    w->resize(1000, 600);
    w->show();  // runs the show step: lists filled, filters reset, today searched
    app.processEvents();
    from->setDate(QDate(2020, 3, 1));
    to->setDate(QDate(2020, 3, 31));
    QElapsedTimer t;
    t.start();
    w->find();
    app.processEvents();  // first page and footer painted
    const qint64 ms = t.elapsed();
    std::printf("%s, one month: %lld ms (rows %d, quantity footer %s)\n", what, static_cast<long long>(ms),
                w->DBGrid1->rowCount(), qPrintable(w->DBGrid1->footerText(w->DBGrid1->fieldIndex(quantityField))));
    w->hide();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 1000000;

    QElapsedTimer t;
    t.start();
    fill("shouhuoku_ycl", "RR", rows, false);
    fill("cgdinghuoku", "CD", rows, true);
    db::exec("analyze");
    std::printf("generated %d receipt/return lines and %d order lines in %lld ms\n", rows, rows,
                static_cast<long long>(t.elapsed()));

    timeList(app, "receipt list", cgshgl_w, cgshgl_w->DateTimePicker1, cgshgl_w->DateTimePicker2, "shquantity");
    timeList(app, "return list", cgthgl_w, cgthgl_w->DateTimePicker1, cgthgl_w->DateTimePicker2, "thquantity");
    timeList(app, "order list", cgddgl_w, cgddgl_w->DateTimePicker3, cgddgl_w->DateTimePicker4, "shquantity");

    // A batch over every date and one number.
    cgshgl_w->show();
    app.processEvents();
    cgshgl_w->ComboBox1->setEditText(QStringLiteral("P50000"));
    t.restart();
    cgshgl_w->find();
    std::printf("receipt list, one batch: %lld ms (rows %d)\n", static_cast<long long>(t.elapsed()), cgshgl_w->DBGrid1->rowCount());
    cgshgl_w->ComboBox1->setEditText(QString());
    cgshgl_w->ComboBox4->setEditText(QStringLiteral("RR20200315001"));
    t.restart();
    cgshgl_w->find();
    std::printf("receipt list, one number: %lld ms (rows %d)\n", static_cast<long long>(t.elapsed()), cgshgl_w->DBGrid1->rowCount());
    return 0;
}
