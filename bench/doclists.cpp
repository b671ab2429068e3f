// Times the receipt, return and order lists for one month (search, count, footer, first page)
// and a search by batch and by number, on the benchmark data set (ten years, about a million
// receipt lines). Run by hand: ./build/bench_doclists [data set file]
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <cstdio>

#include "db/database.h"
#include "generator.h"
#include "purchasing/cgddgl.h"
#include "purchasing/cgshgl.h"
#include "purchasing/cgthgl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

namespace {

template <class Screen>
void timeList(QApplication& app, const char* what, Screen* w, QDateEdit* from, QDateEdit* to, const char* quantityField)
{
    w->resize(1000, 600);
    w->show();  // runs the show step: lists filled, filters reset, today searched
    app.processEvents();
    // The last whole month of the data.
    const QDate last = QDate::fromString(db::scalar(QStringLiteral("select max(shdate) from shouhuoku_ycl")).toString(),
                                         QStringLiteral("yyyy-MM-dd"));
    const QDate first(last.addMonths(-1).year(), last.addMonths(-1).month(), 1);
    from->setDate(first);
    to->setDate(first.addMonths(1).addDays(-1));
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
    bench::useDataSet({}, argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    QElapsedTimer t;

    timeList(app, "receipt list", cgshgl_w, cgshgl_w->DateTimePicker1, cgshgl_w->DateTimePicker2, "shquantity");
    timeList(app, "return list", cgthgl_w, cgthgl_w->DateTimePicker1, cgthgl_w->DateTimePicker2, "thquantity");
    timeList(app, "order list", cgddgl_w, cgddgl_w->DateTimePicker3, cgddgl_w->DateTimePicker4, "shquantity");

    // A batch over every date and one number.
    cgshgl_w->show();
    app.processEvents();
    const QString batch = db::scalar(QStringLiteral("select picihao from shouhuoku_ycl where picihao<>'' "
                                                    "order by shdate desc limit 1")).toString();
    const QString number = db::scalar(QStringLiteral("select danhao from shouhuoku_ycl where danhao like 'RR%' "
                                                     "order by shdate desc limit 1")).toString();
    cgshgl_w->ComboBox1->setEditText(batch);
    t.restart();
    cgshgl_w->find();
    std::printf("receipt list, one batch: %lld ms (rows %d)\n", static_cast<long long>(t.elapsed()), cgshgl_w->DBGrid1->rowCount());
    cgshgl_w->ComboBox1->setEditText(QString());
    cgshgl_w->ComboBox4->setEditText(number);
    t.restart();
    cgshgl_w->find();
    std::printf("receipt list, one number: %lld ms (rows %d)\n", static_cast<long long>(t.elapsed()), cgshgl_w->DBGrid1->rowCount());
    return 0;
}
