#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>

#include "db/database.h"
#include "purchasing/cgshgl_total.h"
#include "report/summaryscreen.h"
#include "sales/xskdgl_total.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// 钳子 (A1010001) of 甲商行 (2010001) received and sold, then the goods renamed 扳手 and the
// supplier 甲五金, and the goods received and sold again under the names of now.
void renamedGoods()
{
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) "
             "values('A1010001','钳子','',null,'把','商品')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲商行')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙公司')");
    const char* receipt = "insert into shouhuoku_ycl(danhao,shdate,goods_bianma,goods_name,gys_bianma,gys_name,ck_bianma,ck_name,"
                          "shquantity,shjinjia,shjine) values(?,?,'A1010001',?,2010001,?,'01','一号库',?,8,?)";
    const char* sale = "insert into fahuoku_ycl(danhao,fhdate,goods_bianma,goods_name,kh_bianma,kh_name,fhquantity,fhjia,fhjine) "
                       "values(?,?,'A1010001',?,1010001,'乙公司',?,12,?)";
    db::exec(receipt, {"RR20240301001", "2024-03-01", "钳子", "甲商行", 10, 80});
    db::exec(sale, {"XS20240305001", "2024-03-05", "钳子", 3, 36});
    db::exec("update goodsku set goods_name='扳手' where goods_bianma='A1010001'");
    db::exec("update gongyingshangku set gys_name='甲五金' where gys_bianma=2010001");
    db::exec(receipt, {"RR20240310001", "2024-03-10", "扳手", "甲五金", 5, 40});
    db::exec(sale, {"XS20240312001", "2024-03-12", "扳手", 2, 24});
}

}  // namespace

class TestSummaryNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupsByCodeUnderTheNamesOfNow_data();
    void groupsByCodeUnderTheNamesOfNow();
};

void TestSummaryNames::groupsByCodeUnderTheNamesOfNow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("quantity");  // the summed quantity's column
    QTest::addColumn<double>("total");
    QTest::newRow("销售开单汇总表 按商品") << "xskdgl_total_w" << "按商品" << "fhquantity" << 5.0;
    QTest::newRow("销售开单汇总表 按客户+商品") << "xskdgl_total_w" << "按客户+商品" << "fhquantity" << 5.0;
    QTest::newRow("采购收货汇总表 按商品") << "cgshgl_total_w" << "按商品" << "shquantity" << 15.0;
    QTest::newRow("采购收货汇总表 按供应商+商品") << "cgshgl_total_w" << "按供应商+商品" << "shquantity" << 15.0;
}

// One row for the goods with all its lines, named as the card names it now; the goods box
// chooses it by its name of now, never by a name its lines stored.
void TestSummaryNames::groupsByCodeUnderTheNamesOfNow()
{
    QFETCH(QString, form);
    QFETCH(QString, grouping);
    QFETCH(QString, quantity);
    QFETCH(double, total);
    Fixture fx;
    renamedGoods();
    const bool sales = form == QStringLiteral("xskdgl_total_w");
    summary::SummaryScreen* s = sales ? static_cast<summary::SummaryScreen*>(xskdgl_total_w)
                                      : static_cast<summary::SummaryScreen*>(cgshgl_total_w);
    s->FormShow();  // fills the goods list
    s->ComboBox1->setCurrentText(grouping);
    s->DateTimePicker1->setDate(QDate(2024, 3, 1));
    s->DateTimePicker2->setDate(QDate(2024, 3, 31));
    QComboBox* goods = s->filter(1).box;
    for (const char* typed : {"", "扳手", "钳子"}) {
        goods->setEditText(QString::fromUtf8(typed));
        s->query();
        const bool found = QByteArray(typed) != "钳子";
        QCOMPARE(s->DBGrid1->rowCount(), found ? 1 : 0);
        if (!found)
            continue;
        QCOMPARE(s->DBGrid1->value(0, QStringLiteral("goods_name")).toString(), QStringLiteral("扳手"));
        QCOMPARE(s->DBGrid1->value(0, quantity).toDouble(), total);
        if (grouping == QStringLiteral("按供应商+商品"))
            QCOMPARE(s->DBGrid1->value(0, QStringLiteral("gys_name")).toString(), QStringLiteral("甲五金"));
    }
    goods->setEditText(QString());
}

JXC_TEST_CLASS(TestSummaryNames)
#include "tst_summarynames.moc"
