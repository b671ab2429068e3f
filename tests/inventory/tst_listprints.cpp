#include <QtTest>

#include "support/testmain.h"

#include <QDateEdit>
#include <QPushButton>

#include "db/database.h"
#include "inventory/bb_bqfsmxb.h"
#include "inventory/bb_kucunmingxibiao.h"
#include "inventory/kcpdgl.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "inventory/stock.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);
// Enough lines for the layout to outlast the first polls of the wait notice (a tenth of a
// second in), on a fast machine too.
constexpr int kLines = 60000;

// A long list print of the stock screens: the screen shows its rows, then prints them.
struct ListPrint {
    const char* name;
    std::function<void()> show;
    std::function<void()> print;
    std::function<report::ReportForm*()> form;
    std::function<ui::DataGrid*()> grid;
};

// kLines receipts of as many goods in March.
void manyLines()
{
    db::exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                            "insert into shouhuoku_ycl(goods_bianma,goods_name,goods_xinghao,shdate,danhao,picihao,ck_name,"
                            "shquantity,shjinjia,shjine) select 'A'||i,'货'||i,'M','2024-03-05','RR20240305001','P1',"
                            "'一号库',2,5,10 from n")
                 .arg(kLines));
}

const QList<ListPrint>& listPrints()
{
    static const QList<ListPrint> prints = {
        {"本期发生明细表",
         [] {
             kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(kMarch1);
             kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(kMarch31);
             kcpdgl_bqfsmxb_w->FormShow();
         },
         [] { kcpdgl_bqfsmxb_w->Button1->click(); }, [] { return static_cast<report::ReportForm*>(bb_bqfsmxb_w); },
         [] { return kcpdgl_bqfsmxb_w->DBGrid1; }},
        {"库存明细表",
         [] {
             kcpdgl_w->FormShow();
             kcpdgl_w->DateTimePicker1->setDate(kMarch1);
             kcpdgl_w->DateTimePicker2->setDate(kMarch31);
             kcpdgl_w->Button2->click();
         },
         [] { kcpdgl_w->Button11Click(); }, [] { return static_cast<report::ReportForm*>(bb_kucunmingxibiao_w); },
         [] { return kcpdgl_w->DBGrid1; }},
    };
    return prints;
}

}  // namespace

class TestListPrints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cancelledPrintShowsNothing_data();
    void cancelledPrintShowsNothing();
};

void TestListPrints::cancelledPrintShowsNothing_data()
{
    QTest::addColumn<int>("print");
    for (int i = 0; i < listPrints().size(); ++i)
        QTest::newRow(listPrints().at(i).name) << i;
}

// "取消" on the wait notice of a long list print: no preview, and the screen, its rows and the
// last printed document stay as they were.
void TestListPrints::cancelledPrintShowsNothing()
{
    QFETCH(int, print);
    const ListPrint& p = listPrints().at(print);
    Fixture fx;
    manyLines();
    p.show();
    QCOMPARE(p.grid()->rowCount(), kLines);
    const int pagesBefore = p.form()->lastDocument().pages.size();
    const QString movements = db::scalar(QStringLiteral("select count(*) from ") + stock::periodList()).toString();
    const QString summary = db::scalar("select count(*) from kucunhuizongku_ycl").toString();

    cancelWaitNoticeOnceShown();
    p.print();
    QCOMPARE(fx.modal.shown, QStringList());
    QCOMPARE(p.form()->lastDocument().pages.size(), pagesBefore);
    QCOMPARE(p.grid()->rowCount(), kLines);
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from ") + stock::periodList()).toString(), movements);
    QCOMPARE(db::scalar("select count(*) from kucunhuizongku_ycl").toString(), summary);
    QVERIFY(fx.messages.messages.isEmpty());
}

JXC_TEST_CLASS(TestListPrints)
#include "tst_listprints.moc"
