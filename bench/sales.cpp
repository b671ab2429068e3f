// Sales over the benchmark data set: saving a 100-line invoice through the invoice screen
// (both issue tables, the price write-back, the remembered prices), loading it back into the
// screen, and the invoice list of one month. Medians of five runs.
// Run by hand: ./build/bench_sales [years] [data set file] (default 1 year)
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QAction>
#include <cstdio>

#include "base/globals.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/documents.h"
#include "generator.h"
#include "sales/xskdgl.h"
#include "sales/xskdgl_new.h"
#include "support/fixture.h"
#include "ui/datagrid.h"


int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    testing::Fixture fx;
    bench::Options o;
    o.years = argc > 1 ? QByteArray(argv[1]).toInt() : 1;

    bench::useDataSet(o, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    bench::Generator g(o);
    g.attachSales();
    std::printf("%d years, %lld issue lines, %s\n", o.years,
                db::scalar(QStringLiteral("select (select count(*) from fahuoku_ycl) + (select count(*) from fahuoku_ccp)")).toLongLong(),
                qPrintable(bench::loadAverage()));

    // A 100-line invoice typed into the screen, with the remembered prices on.
    settings::mutableCurrent().firstInFirstOut = false;
    settings::mutableCurrent().rememberSalePrice = true;
    auto* s = xskdgl_new_w;
    s->show();
    const db::ResultSet goods = db::select(QStringLiteral("select * from goodsku order by goods_bianma limit 50 offset 100"));
    const db::ResultSet products = db::select(QStringLiteral("select * from goodsku where goods_bianma like 'B%' limit 50"));
    QString last;
    const double save = bench::median([&] {
        s->control<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentText(g.customers().first().name);
        s->control<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("1号仓库"));
        db::Transaction fill;
        for (const db::ResultSet* rows : {&goods, &products})
            for (int r = 0; r < rows->recordCount(); ++r)
                db::exec(QStringLiteral("insert into %1 (goods_bianma, goods_name, goods_xinghao, goods_guige, fhjia, fhquantity, picihao) "
                                        "values (?, ?, ?, ?, ?, ?, 'P1')")
                             .arg(s->workTable()),
                         {rows->value(r, QStringLiteral("goods_bianma")), rows->value(r, QStringLiteral("goods_name")),
                          rows->value(r, QStringLiteral("goods_xinghao")), rows->value(r, QStringLiteral("goods_guige")), 12.5,
                          r + 1});
        fill.commit();
        s->DBGrid1->reopen();
        last = s->Edit2->text();
        s->save();
    });
    std::printf("saving a 100-line invoice (screen, both tables, write-back, memory): %.1f ms (%lld rows)\n", save,
                db::scalar(QStringLiteral("select (select count(*) from fahuoku_ycl where danhao=?) + "
                                          "(select count(*) from fahuoku_ccp where danhao=?)"),
                           {last, last})
                    .toLongLong());

    const double load = bench::median([&] {
        s->Edit2->setText(last);
        s->showdanhaoRecord();
    });
    std::printf("loading it into the screen: %.1f ms (%d lines)\n", load, s->DBGrid1->rowCount());

    // The same through the documents' own code, without the screen's work table.
    QString stored;
    const double bareSave = bench::median([&] { stored = g.invoice(o.lastDay, 100); });
    const double bareLoad = bench::median([&] { documents::load(documents::invoice(), stored); });
    std::printf("documents::save of a 100-line invoice: %.1f ms; documents::load: %.1f ms\n", bareSave, bareLoad);

    // The invoice list of one month: every invoice line of the month with its count and sums.
    const QDate month(o.lastDay.year(), 6, 1);
    xskdgl_w->DateTimePicker1->setDate(month);
    xskdgl_w->DateTimePicker2->setDate(month.addMonths(1).addDays(-1));
    const double list = bench::median([&] {
        xskdgl_w->find();
        xskdgl_w->DBGrid1->rowCount();
        for (int c = 0; c < xskdgl_w->DBGrid1->fieldNames().size(); ++c)
            xskdgl_w->DBGrid1->footerText(c);
    });
    std::printf("invoice list, one month: %.1f ms (%d lines)\n", list, xskdgl_w->DBGrid1->rowCount());
    return 0;
}
