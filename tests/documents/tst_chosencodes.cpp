#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>

#include "db/database.h"
#include "inventory/kcdbgl.h"
#include "inventory/kcpdgl.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "purchasing/cgshgl.h"
#include "sales/xsddgl.h"
#include "sales/xskdgl.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;

namespace {

// Two goods of one name, told apart by their models, and one movement of each of every kind.
void twoGoodsOfOneName()
{
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('02','二号库')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙公司')");
    const char* goods = "insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN) "
                        "values(?,'扳手',?,'','把','商品')";
    db::exec(goods, {"A1010001", "M8"});
    db::exec(goods, {"A1010002", "M10"});
    const struct { const char* code; const char* model; const char* day; const char* number; } lines[] = {
        {"A1010001", "M8", "2024-03-05", "20240305001"}, {"A1010002", "M10", "2024-03-06", "20240306001"}};
    for (const auto& l : lines) {
        const db::Params p{l.code, l.model, l.day};
        db::exec(QStringLiteral("insert into shouhuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,shdate,danhao,"
                                "picihao,ck_name,ck_bianma,shquantity,shjinjia,shjine,gys_name,gys_bianma) "
                                "values(?,'扳手',?,'','把',?,?,'P1','一号库','01',5,8,40,'甲商行',2010001)"),
                 p + db::Params{QStringLiteral("RR") + l.number});
        db::exec(QStringLiteral("insert into fahuoku_ycl(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,fhdate,danhao,"
                                "picihao,ck_name,ck_bianma,fhquantity,fhjia,fhjine,kh_name,kh_bianma,rkdate) "
                                "values(?,'扳手',?,'','把',?,?,'P1','一号库','01',1,12,12,'乙公司',1010001,'2024-03-01')"),
                 p + db::Params{QStringLiteral("XS") + l.number});
        db::exec(QStringLiteral("insert into kcdbku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,shdate,danhao,"
                                "picihao,yck_name,mck_name,ck_bianma,shquantity,shjinjia,shjine) "
                                "values(?,'扳手',?,'','把',?,?,'P1','一号库','二号库','02',2,8,16)"),
                 p + db::Params{QStringLiteral("DB") + l.number});
        db::exec(QStringLiteral("insert into xsdinghuoku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,fhdate,danhao,"
                                "ck_name,ck_bianma,fhquantity,fhjia,fhjine,kh_name,kh_bianma) "
                                "values(?,'扳手',?,'','把',?,?,'一号库','01',3,12,36,'乙公司',1010001)"),
                 p + db::Params{QStringLiteral("XD") + l.number});
    }
}

// A list screen as the test drives it: its goods and model boxes, its dates, its search.
struct Screen {
    QComboBox* goods;
    QComboBox* model;
    QDateEdit* from;
    QDateEdit* to;
    std::function<void()> show, find;
    ui::DataGrid* grid;
    bool listsGoods;  // the goods box offers the goods of the catalogue
};

Screen screen(const QString& name)
{
    if (name == "kcpdgl_bqfsmxb_w") {
        auto* s = kcpdgl_bqfsmxb_w;
        return {s->ComboBox2, s->ComboBox3, s->DateTimePicker1, s->DateTimePicker2, [s] { s->FormShow(); },
                [s] { s->Button2Click(); }, s->DBGrid1, true};
    }
    if (name == "kcdbgl_w") {
        auto* s = kcdbgl_w;
        return {s->Edit1, s->ComboBox3, s->DateTimePicker1, s->DateTimePicker2, [s] { s->FormShow(); }, [s] { s->find(); },
                s->DBGrid1, false};
    }
    if (name == "cgshgl_w") {
        auto* s = cgshgl_w;
        return {s->Edit_pm, s->Edit1, s->DateTimePicker1, s->DateTimePicker2, [s] { s->FormShow(); }, [s] { s->find(); },
                s->DBGrid1, true};
    }
    if (name == "xskdgl_w") {
        auto* s = xskdgl_w;
        return {s->Edit2, s->Edit5, s->DateTimePicker1, s->DateTimePicker2, [s] { s->FormShow(); }, [s] { s->find(); },
                s->DBGrid1, true};
    }
    if (name == "kcpdgl_w") {
        auto* s = kcpdgl_w;
        return {s->ComboBox2, s->Edit2, s->DateTimePicker1, s->DateTimePicker2,
                [s] {
                    s->FormShow();
                    s->ComboBox7->setCurrentText(QStringLiteral("按品名"));
                },
                [s] { s->find(); }, s->DBGrid1, true};
    }
    auto* s = xsddgl_w;
    return {s->Edit1, s->Edit5, s->DateTimePicker1, s->DateTimePicker2, [s] { s->FormShow(); }, [s] { s->find(); }, s->DBGrid1,
            true};
}

}  // namespace

class TestChosenCodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameChoosesEveryGoodsOfIt_data();
    void nameChoosesEveryGoodsOfIt();
    void deletedGoodsFoundByItsStoredName_data();
    void deletedGoodsFoundByItsStoredName();
    void pickedWarehouseFindsItsNameOnlyRows_data();
    void pickedWarehouseFindsItsNameOnlyRows();
};

void TestChosenCodes::nameChoosesEveryGoodsOfIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("each");  // the rows one goods has on the list
    QTest::newRow("本期发生明细表") << "kcpdgl_bqfsmxb_w" << 2;  // a receipt and a sale
    QTest::newRow("库存调拨明细表") << "kcdbgl_w" << 1;
    QTest::newRow("采购收货查询") << "cgshgl_w" << 1;
    QTest::newRow("销售开单查询") << "xskdgl_w" << 1;
    QTest::newRow("销售订单查询") << "xsddgl_w" << 1;
}

// A typed name chooses every goods of it, narrowed by the model box; a part of the name does too
// where the box finds by containing, else nothing; an entry picked from the box's list (the name
// shows twice) chooses its own goods only.
void TestChosenCodes::nameChoosesEveryGoodsOfIt()
{
    QFETCH(QString, form);
    QFETCH(int, each);
    Fixture fx;
    twoGoodsOfOneName();
    Screen s = screen(form);
    s.show();
    s.from->setDate(QDate(2024, 3, 1));
    s.to->setDate(QDate(2024, 3, 31));
    s.goods->setEditText("扳手");
    s.find();
    QCOMPARE(s.grid->rowCount(), 2 * each);
    s.model->setEditText("M10");
    s.find();
    QCOMPARE(s.grid->rowCount(), each);
    s.model->setEditText(QString());

    auto* code = s.goods->findChild<ui::NameCode*>();
    QVERIFY(code);
    s.goods->setEditText(QString());
    QCOMPARE(code->codes(), QStringList());
    s.goods->setEditText("扳");
    s.find();
    QCOMPARE(s.grid->rowCount(), code->typed() == ui::Typed::Containing ? 2 * each : 0);
    if (!s.listsGoods)
        return;
    // Picked from the list: each entry of the name by its own code, whichever was picked before.
    QList<int> entries;
    for (int i = 0; i < s.goods->count(); ++i)
        if (s.goods->itemText(i) == "扳手")
            entries << i;
    QCOMPARE(entries.size(), 2);
    for (int pick : {1, 0, 1}) {
        s.goods->setCurrentIndex(entries[pick]);
        Q_EMIT s.goods->activated(entries[pick]);
        QCOMPARE(code->codes(), QStringList{pick == 0 ? "A1010001" : "A1010002"});
        s.find();
        QCOMPARE(s.grid->rowCount(), each);
    }
}

void TestChosenCodes::deletedGoodsFoundByItsStoredName_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("each");
    QTest::addColumn<QString>("typed");
    const struct { const char* title; const char* form; int each; } screens[] = {
        {"本期发生明细表", "kcpdgl_bqfsmxb_w", 2}, {"库存盘点", "kcpdgl_w", 1}, {"库存调拨明细表", "kcdbgl_w", 1},
        {"采购收货查询", "cgshgl_w", 1},           {"销售开单查询", "xskdgl_w", 1}, {"销售订单查询", "xsddgl_w", 1}};
    for (const auto& s : screens)
        for (const char* typed : {"扳手", "扳"})
            QTest::addRow("%s, %s", s.title, typed) << s.form << s.each << QString::fromUtf8(typed);
}

// A goods whose card was deleted after it moved is found by the name its rows stored, beside
// the goods of the catalogue bearing the name: the whole name chooses both, a part of it both
// where the box finds by containing, else neither.
void TestChosenCodes::deletedGoodsFoundByItsStoredName()
{
    QFETCH(QString, form);
    QFETCH(int, each);
    QFETCH(QString, typed);
    Fixture fx;
    twoGoodsOfOneName();
    db::exec("delete from goodsku where goods_bianma='A1010002'");
    Screen s = screen(form);
    s.show();
    s.from->setDate(QDate(2024, 3, 1));
    s.to->setDate(QDate(2024, 3, 31));
    auto* code = s.goods->findChild<ui::NameCode*>();
    QVERIFY(code);
    s.goods->setEditText(typed);
    s.find();
    const bool found = typed == "扳手" || code->typed() == ui::Typed::Containing;
    QCOMPARE(s.grid->rowCount(), found ? 2 * each : 0);
}

void TestChosenCodes::pickedWarehouseFindsItsNameOnlyRows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("shared");   // another warehouse bears the name too
    QTest::addColumn<QString>("stored");  // the code the other goods' lines keep: none, or a deleted warehouse's
    const struct { const char* title; const char* form; } screens[] = {{"采购收货查询", "cgshgl_w"}, {"销售开单查询", "xskdgl_w"}};
    for (const auto& s : screens)
        for (bool shared : {false, true})
            for (const char* stored : {"null", "'09'"})
                QTest::addRow("%s, %s, %s", s.title, shared ? "name shared" : "name its own", stored == QByteArray("null") ? "no code" : "a deleted code")
                    << s.form << shared << QString::fromLatin1(stored);
}

// Lines stored without a warehouse code (kept by its name alone) answer a warehouse picked from
// the box as they answer its whole name typed, while no other warehouse bears that name; when
// another does, the pick takes its own code's lines only, the name typed both warehouses' and
// the name-only lines. A deleted warehouse's lines of the name answer the name typed, never a
// pick of another warehouse.
void TestChosenCodes::pickedWarehouseFindsItsNameOnlyRows()
{
    QFETCH(QString, form);
    QFETCH(bool, shared);
    QFETCH(QString, stored);
    Fixture fx;
    twoGoodsOfOneName();
    for (const char* table : {"shouhuoku_ycl", "fahuoku_ycl"})
        db::exec(QStringLiteral("update %1 set ck_bianma=%2 where goods_bianma='A1010002'").arg(QLatin1String(table), stored));
    if (shared)
        db::exec("insert into cangkunameku(ck_bianma,ck_name) values('03','一号库')");
    Screen s = screen(form);
    s.show();
    s.from->setDate(QDate(2024, 3, 1));
    s.to->setDate(QDate(2024, 3, 31));
    QComboBox* box = form == "cgshgl_w" ? cgshgl_w->ComboBox2 : xskdgl_w->ComboBox3;
    auto* code = box->findChild<ui::NameCode*>();
    QVERIFY(code);

    box->setEditText("一号库");
    s.find();
    QCOMPARE(s.grid->rowCount(), 2);  // a line of each goods

    const int entry = box->findData("01");
    QVERIFY(entry >= 0);
    box->setCurrentIndex(entry);
    Q_EMIT box->activated(entry);
    QCOMPARE(code->codes(), QStringList{"01"});
    s.find();
    QCOMPARE(s.grid->rowCount(), shared || stored != "null" ? 1 : 2);
}

JXC_TEST_CLASS(TestChosenCodes)
#include "tst_chosencodes.moc"
