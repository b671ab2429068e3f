#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLineEdit>

#include "base/settings.h"
#include "db/database.h"
#include "inventory/bb_scjhcpmxbiao.h"
#include "inventory/chanpinjiegou.h"
#include "masterdata/pinmingliebiao.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

qint64 count(const QString& sql) { return db::scalar(sql).toLongLong(); }

// The product list of the keyword "机床" (the list holds the goods of the card's kind too).
void showProduct()
{
    chanpinjiegou_w->show();
    chanpinjiegou_w->ComboBox1->setEditText("机床");
    chanpinjiegou_w->query();
}

// A material's name typed into the material box, then Enter.
void chooseMaterial(const QString& name)
{
    QComboBox* box = chanpinjiegou_w->ComboBox_pm;
    box->setFocus();
    box->setEditText(name);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

}  // namespace

class TestStructure : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN) values "
                 "('B0010001', '机床', 'M1', 'S1', '台', '产成品'), ('A0010001', '钢板', '3mm', '1m', '张', '原材料'), "
                 "('A0010002', '螺丝', 'M6', '', '个', '商品')");
    }
    void cleanup()
    {
        chanpinjiegou_w->hide();
        fx.reset();
    }

    void unitQuantityFirst();
    void unitQuantityRewritesLines();
    void linesAndDeletes();
    void modelAndSizeBoxes();
    void byGoodsReportBlanksNull();
    void quantitiesHaveTheLineLimit_data();
    void quantitiesHaveTheLineLimit();
    void twoMaterialsOfOneName();
    void refusedQuantityKeepsTheLine_data();
    void refusedQuantityKeepsTheLine();
    void materialPickedThroughThePicker();
    void twoProductsOfOneName();
    void typedQuantitiesHeldToTheSetting_data();
    void typedQuantitiesHeldToTheSetting();
};

void TestStructure::unitQuantityFirst()
{
    showProduct();
    QCOMPARE(chanpinjiegou_w->dbgrid1->rowCount(), 1);
    chanpinjiegou_w->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList{"产品单元数量没有设置。"});
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 0);

    // Once set, the structure opens with one empty line, which a close right after removes.
    chanpinjiegou_w->dbgrid1->setFieldValue("jldanwei_jg", 2);
    chanpinjiegou_w->saveUnitQuantity();
    chanpinjiegou_w->Button3Click();
    QCOMPARE(chanpinjiegou_w->DBGrid2->rowCount(), 1);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cp_pm='机床' and cp_dw_jg=2"), 1);
    chanpinjiegou_w->close();
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 0);
}

// The unit quantity reaches the product's lines: those of its code and those stored without a
// code under its name, model and size; another product's lines keep theirs.
void TestStructure::unitQuantityRewritesLines()
{
    db::exec("insert into chanpin_cailiaodyku (cp_bm, cp_pm, cp_xh, cp_gg, cp_dw, cp_dw_jg, cl_pm, sl) values "
             "('B0010001', '机床', 'M1', 'S1', '', 1, '钢板', 3), (null, '机床', 'M1', 'S1', '', 1, '螺丝', 8), "
             "('B8', '机床', 'M2', 'S1', '', 1, '螺丝', 8), ('B9', '机床', 'M1', 'S1', '', 1, '螺丝', 8)");
    showProduct();
    QCOMPARE(chanpinjiegou_w->DBGrid2->rowCount(), 2);
    chanpinjiegou_w->dbgrid1->setFieldValue("jldanwei_jg", "2.5");
    chanpinjiegou_w->saveUnitQuantity();
    QCOMPARE(db::scalar("select jldanwei_jg from goodsku where goods_bianma='B0010001'").toDouble(), 2.5);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cp_dw_jg=2.5 and cp_dw='台'"), 2);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cp_dw_jg=1"), 2);
}

void TestStructure::quantitiesHaveTheLineLimit_data()
{
    QTest::addColumn<QString>("field");  // of the material lines; "jldanwei_jg": the product's unit quantity
    QTest::addColumn<double>("largest");  // at the quantity setting of 2 decimals
    QTest::newRow("quantity") << "sl" << 9999999999999.99;
    QTest::newRow("loss") << "shl" << 9999999999999.99;
    QTest::newRow("unit quantity") << "jldanwei_jg" << 9999999999999.99;
}

// A quantity of the structure has the limit of a document line's quantity: one past it is
// refused where it was typed ("数量超出范围。"), stays on the line and is stored nowhere; the
// largest is stored as typed.
void TestStructure::quantitiesHaveTheLineLimit()
{
    QFETCH(QString, field);
    QFETCH(double, largest);
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    showProduct();
    const bool unit = field == QStringLiteral("jldanwei_jg");
    ui::DataGrid* grid = unit ? chanpinjiegou_w->dbgrid1 : chanpinjiegou_w->DBGrid2;
    if (!unit) {
        chanpinjiegou_w->Button3Click();
        pickFromList(chanpinjiegou_w->ComboBox_pm, "A0010001");
        chanpinjiegou_w->DBGrid2->setFieldValue("sl", 1);
    }
    const QString stored = unit ? QStringLiteral("select count(*) from goodsku where jldanwei_jg=1e13")
                                : QStringLiteral("select count(*) from chanpin_cailiaodyku where %1=1e13").arg(field);
    grid->setCurrentField(field);
    grid->setFieldValue(field, 1e13);
    if (unit)
        chanpinjiegou_w->saveUnitQuantity();
    else
        grid->pressEnter();
    QCOMPARE(fx->messages.texts(), QStringList{"数量超出范围。"});
    QVERIFY(grid->isEditing());
    QCOMPARE(grid->field(field).asFloat(), 1e13);
    if (!unit)
        chanpinjiegou_w->writeBack();
    QCOMPARE(count(stored), 0);

    fx->messages.clear();
    grid->setFieldValue(field, largest);
    if (unit)
        chanpinjiegou_w->saveUnitQuantity();
    else
        grid->pressEnter();
    QCOMPARE(fx->messages.texts(), QStringList());
    if (!unit)
        chanpinjiegou_w->writeBack();
    const QString table = unit ? QStringLiteral("goodsku where goods_bianma='B0010001'")
                               : QStringLiteral("chanpin_cailiaodyku where cl_pm='钢板'");
    QCOMPARE(db::scalar(QStringLiteral("select %1 from %2").arg(field, table)).toDouble(), largest);
}

void TestStructure::refusedQuantityKeepsTheLine_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("close") << "close";
    QTest::newRow("delete line") << "delete line";
    QTest::newRow("delete structure") << "delete structure";
    QTest::newRow("query") << "query";
    QTest::newRow("other product") << "other product";
    QTest::newRow("unit quantity") << "unit quantity";
}

// A quantity the cell refuses stops the close, the deletion of a line or of the structure, the
// query, the move to another product (the product list goes back to its product) and
// the product's unit quantity, before any question:
// the text stays in the cell, the stored line keeps its quantity and stays the only one.
void TestStructure::refusedQuantityKeepsTheLine()
{
    QFETCH(QString, step);
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN, jldanwei_jg) "
             "values ('B0010002', '机床二型', 'M2', 'S2', '台', '产成品', 1)");
    showProduct();
    QCOMPARE(chanpinjiegou_w->dbgrid1->rowCount(), 2);
    QCOMPARE(chanpinjiegou_w->dbgrid1->currentRow(), 0);
    chanpinjiegou_w->Button3Click();
    chooseMaterial("钢板");
    ui::DataGrid* grid = chanpinjiegou_w->DBGrid2;
    grid->setFieldValue("sl", 3);
    chanpinjiegou_w->writeBack();
    grid->setCurrentField("sl");
    QVERIFY(grid->cellEditor());
    grid->cellEditor()->setText("1.2.3");
    fx->messages.clear();
    if (step == "close")
        chanpinjiegou_w->close();
    else if (step == "delete line")
        chanpinjiegou_w->deleteLine();
    else if (step == "delete structure")
        chanpinjiegou_w->deleteStructure();
    else if (step == "query")
        chanpinjiegou_w->query();
    else if (step == "unit quantity") {
        chanpinjiegou_w->dbgrid1->setFieldValue("jldanwei_jg", 2);
        chanpinjiegou_w->saveUnitQuantity();
    } else
        chanpinjiegou_w->dbgrid1->setCurrentRow(1);
    QCOMPARE(fx->messages.texts(), QStringList{"'1.2.3'不是有效的浮点数值。"});
    QVERIFY(chanpinjiegou_w->isVisible());
    QCOMPARE(chanpinjiegou_w->dbgrid1->currentRow(), 0);
    QCOMPARE(chanpinjiegou_w->dbgrid1->field("goods_bianma").trimmed(), QStringLiteral("B0010001"));
    QVERIFY(grid->cellEditor());
    QCOMPARE(grid->cellEditor()->text(), QStringLiteral("1.2.3"));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cl_pm='钢板' and sl=3"), 1);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 1);
    grid->cellEditor()->setText("4");
    chanpinjiegou_w->close();
    QVERIFY(!chanpinjiegou_w->isVisible());
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cl_pm='钢板' and sl=4"), 1);
}

void TestStructure::linesAndDeletes()
{
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    showProduct();
    QCOMPARE(chanpinjiegou_w->ComboBox_pm->count(), 2);  // materials, and goods of the card's kind
    chanpinjiegou_w->Button3Click();
    chooseMaterial("钢板");
    chanpinjiegou_w->DBGrid2->setFieldValue("sl", 3);
    chanpinjiegou_w->DBGrid2->setCurrentField("sl");
    chanpinjiegou_w->DBGrid2->pressEnter();  // writes the line
    chanpinjiegou_w->DBGrid2->pressEnter();  // a new line
    chooseMaterial("螺丝");
    chanpinjiegou_w->writeBack();
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cl_bm='A0010001' and cl_xh='3mm' and cl_dw='张' and sl=3 "
                   "and cp_bm='B0010001'"), 1);
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 2);

    chanpinjiegou_w->deleteLine();  // no question
    QVERIFY(fx->messages.messages.isEmpty());
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 1);
    chanpinjiegou_w->deleteStructure();  // asks; No keeps it
    QCOMPARE(fx->messages.texts(), QStringList{"你确定要删除该单所有记录吗？"});
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 1);
    fx->messages.answer(true);
    chanpinjiegou_w->deleteStructure();
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku"), 0);
}

// The model and size boxes follow the current line; with names linked they list the models and
// sizes of the chosen material's name, and nothing chosen there reaches the line.
void TestStructure::modelAndSizeBoxes()
{
    const Settings saved = appSettings();
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, type_typeN) values "
             "('A0010003', '钢板', '5mm', '2m', '原材料'), ('A0010004', '钢板', '', '2m', '原材料')");
    showProduct();
    chanpinjiegou_w->Button3Click();
    pickFromList(chanpinjiegou_w->ComboBox_pm, "A0010001");  // three of the name: the one meant
    QCOMPARE(chanpinjiegou_w->ComboBox_xh->currentText(), QString("3mm"));
    QCOMPARE(chanpinjiegou_w->ComboBox_gg->currentText(), QString("1m"));
    QStringList models, sizes;
    for (int i = 0; i < chanpinjiegou_w->ComboBox_xh->count(); ++i)
        models << chanpinjiegou_w->ComboBox_xh->itemText(i);
    for (int i = 0; i < chanpinjiegou_w->ComboBox_gg->count(); ++i)
        sizes << chanpinjiegou_w->ComboBox_gg->itemText(i);
    QCOMPARE(models, (QStringList{"3mm", "5mm"}));
    QCOMPARE(sizes, (QStringList{"1m", "2m"}));
    chanpinjiegou_w->ComboBox_xh->setCurrentIndex(1);
    chanpinjiegou_w->writeBack();
    QCOMPARE(count("select count(*) from chanpin_cailiaodyku where cl_xh='3mm'"), 1);

    // a second line shows its own values; going back shows the first line's again
    chanpinjiegou_w->DBGrid2->setCurrentField("sl");
    chanpinjiegou_w->DBGrid2->pressEnter();
    chanpinjiegou_w->DBGrid2->pressEnter();
    QCOMPARE(chanpinjiegou_w->DBGrid2->currentRow(), 1);
    QCOMPARE(chanpinjiegou_w->ComboBox_xh->currentText(), QString());
    chanpinjiegou_w->DBGrid2->setCurrentRow(0);
    QCOMPARE(chanpinjiegou_w->ComboBox_pm->currentText(), QString("钢板"));
    QCOMPARE(chanpinjiegou_w->ComboBox_xh->currentText(), QString("3mm"));

    // unlinked, the lists are left as they are
    settings::mutableCurrent().linkNameModelSpec = false;
    chanpinjiegou_w->ComboBox_xh->clear();
    pickFromList(chanpinjiegou_w->ComboBox_pm, "A0010001");  // three of the name: the one meant
    QCOMPARE(chanpinjiegou_w->ComboBox_xh->count(), 0);
    settings::mutableCurrent() = saved;
}

void TestStructure::byGoodsReportBlanksNull()
{
    db::exec("create table xsddtotalbiao (goods_bianma text, goods_name text, xinghao text, goods_guige text, jldanwei text, "
             "fhquantity real, fhjine real)");
    db::exec("insert into xsddtotalbiao values ('B1', '机床', 'M1', 'S1', '台', null, 10.5), ('B2', '车床', 'M2', 'S2', '台', 2, null)");
    bb_scjhcpmxbiao_w->open("select * from xsddtotalbiao order by goods_bianma");
    const report::Document doc = bb_scjhcpmxbiao_w->layout();
    QCOMPARE(doc.texts("QRDBText6"), QStringList({"", "2.00"}));
    QCOMPARE(doc.texts("QRDBText3"), QStringList({"M1", "M2"}));
    QCOMPARE(doc.texts("QRDBText4"), QStringList({"S1", "S2"}));
    QCOMPARE(doc.texts("QRExpr1"), QStringList{"10.50"});
}

// Two materials of one name: the list offers both, the one picked is the line's by its code
// (and stays so when the line is shown again); the name typed is refused and writes nothing.
void TestStructure::twoMaterialsOfOneName()
{
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN) values "
             "('A0010003', '钢板', '5mm', '2m', '块', '原材料')");
    showProduct();
    chanpinjiegou_w->Button3Click();
    QComboBox* box = chanpinjiegou_w->ComboBox_pm;
    QVERIFY(box->findData("A0010001") >= 0);
    pickFromList(box, "A0010003");
    chanpinjiegou_w->DBGrid2->setFieldValue("sl", 3);
    chanpinjiegou_w->writeBack();
    QCOMPARE(db::scalar("select cl_bm||'|'||cl_xh||'|'||cl_dw from chanpin_cailiaodyku").toString(), QString("A0010003|5mm|块"));

    chanpinjiegou_w->DBGrid2->appendLine();
    fx->messages.clear();
    chooseMaterial("钢板");
    QCOMPARE(fx->messages.texts(), QStringList{"该名称对应多个条目,请从列表中选择。"});
    QCOMPARE(chanpinjiegou_w->DBGrid2->field("cl_bm").trimmed(), QString());
    chanpinjiegou_w->DBGrid2->setCurrentRow(0);
    QCOMPARE(box->currentText(), QString("钢板"));
    QCOMPARE(chanpinjiegou_w->ComboBox_xh->currentText(), QString("5mm"));
}

// "..." writes the goods picked into the current line as the box does: its code, model, unit and
// its name of now (renamed since the box's list was made); of two goods of one name, the one picked.
void TestStructure::materialPickedThroughThePicker()
{
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN) values "
             "('A0010003', '螺丝', '5mm', '2m', '块', '商品'), ('A0010004', '螺丝', 'M8', '', '个', '商品')");
    showProduct();
    chanpinjiegou_w->Button3Click();
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        pinmingliebiao_w->Edit1->clear();
        pinmingliebiao_w->Find();
        if (pinmingliebiao_w->DBGrid1->locate("goods_bianma", "A0010003"))
            QTest::keyClick(pinmingliebiao_w->DBGrid1->view(), Qt::Key_Return);
        return 0;
    });
    db::exec("update goodsku set goods_name='细螺丝' where goods_bianma='A0010003'");
    chanpinjiegou_w->Button8->click();
    QVERIFY(fx->modal.shown.contains("pinmingliebiao_w"));
    QCOMPARE(chanpinjiegou_w->ComboBox_pm->currentText(), QString("细螺丝"));
    QCOMPARE(chanpinjiegou_w->DBGrid2->field("cl_bm").trimmed(), QString("A0010003"));
    chanpinjiegou_w->DBGrid2->setFieldValue("sl", 3);
    chanpinjiegou_w->writeBack();
    QCOMPARE(db::scalar("select cl_bm||'|'||cl_pm||'|'||cl_xh||'|'||cl_dw from chanpin_cailiaodyku").toString(),
             QString("A0010003|细螺丝|5mm|块"));
}

// Two products of one name, model and size each have their own structure, by code: the second
// shows none of the first's lines, what is set on it reaches no line of the first, and the
// first keeps its structure after a rename.
void TestStructure::twoProductsOfOneName()
{
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, jldanwei, type_typeN, jldanwei_jg) "
             "values ('B0010002', '机床', 'M1', 'S1', '台', '产成品', 1)");
    db::exec("insert into chanpin_cailiaodyku (cp_bm, cp_pm, cp_xh, cp_gg, cp_dw, cp_dw_jg, cl_bm, cl_pm, sl) values "
             "('B0010001', '机床', 'M1', 'S1', '台', 1, 'A0010001', '钢板', 4)");
    const QString stored = "select group_concat(cp_bm||'|'||cl_pm||'|'||sl||'|'||cp_dw_jg, ';') from "
                           "(select * from chanpin_cailiaodyku order by cp_bm, cl_pm)";
    showProduct();
    ui::DataGrid* products = chanpinjiegou_w->dbgrid1;
    QVERIFY(products->locate("goods_bianma", "B0010002"));
    QCOMPARE(chanpinjiegou_w->DBGrid2->rowCount(), 0);
    chanpinjiegou_w->Button3Click();
    pickFromList(chanpinjiegou_w->ComboBox_pm, "A0010002");
    chanpinjiegou_w->DBGrid2->setFieldValue("sl", 9);
    chanpinjiegou_w->writeBack();
    products->setFieldValue("jldanwei_jg", 2);
    chanpinjiegou_w->saveUnitQuantity();
    QCOMPARE(db::scalar(stored).toString(), QString("B0010001|钢板|4.0|1.0;B0010002|螺丝|9.0|2.0"));

    db::exec("update goodsku set goods_name='主机床' where goods_bianma='B0010001'");
    chanpinjiegou_w->query();
    for (const auto& [code, material] : {std::pair{"B0010001", "钢板"}, std::pair{"B0010002", "螺丝"}}) {
        QVERIFY(products->locate("goods_bianma", code));
        QCOMPARE(chanpinjiegou_w->DBGrid2->rowCount(), 1);
        QCOMPARE(chanpinjiegou_w->DBGrid2->field("cl_pm").trimmed(), QString(material));
    }
    chanpinjiegou_w->close();
    QCOMPARE(db::scalar(stored).toString(), QString("B0010001|钢板|4.0|1.0;B0010002|螺丝|9.0|2.0"));
}

void TestStructure::typedQuantitiesHeldToTheSetting_data()
{
    QTest::addColumn<QString>("field");  // of the material line; "jldanwei_jg": the product's unit quantity
    QTest::addColumn<int>("decimals");   // of the quantity setting
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    for (const char* field : {"sl", "shl", "jldanwei_jg"}) {
        QTest::addRow("%s, 2 decimals", field) << field << 2 << "2.345" << "2.35";
        QTest::addRow("%s, no decimals", field) << field << 0 << "2.5" << "3";
    }
}

// A quantity typed into the structure is held to the quantity setting as it is typed, and shown
// so.
void TestStructure::typedQuantitiesHeldToTheSetting()
{
    QFETCH(QString, field);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    settings::mutableCurrent().quantityFormat = Settings::formatForDecimals(decimals);  // the next fixture sets it back
    db::exec("update goodsku set jldanwei_jg=1 where goods_bianma='B0010001'");
    showProduct();
    chanpinjiegou_w->Button3Click();
    chooseMaterial("钢板");
    chanpinjiegou_w->DBGrid2->setFieldValue("sl", 1);
    QVERIFY(chanpinjiegou_w->writeBack());
    const bool unit = field == QStringLiteral("jldanwei_jg");
    ui::DataGrid* grid = unit ? chanpinjiegou_w->dbgrid1 : chanpinjiegou_w->DBGrid2;
    grid->setCurrentField(field);
    QVERIFY(grid->cellEditor());
    grid->cellEditor()->setText(typed);
    QVERIFY(grid->post());
    QCOMPARE(grid->cellText(grid->currentRow(), grid->fieldIndex(field)), stored);
    if (unit)
        chanpinjiegou_w->saveUnitQuantity();
    else
        QVERIFY(chanpinjiegou_w->writeBack());
    QCOMPARE(fx->messages.texts(), QStringList());
    const QString read = unit ? "select printf('%g|%g', jldanwei_jg, (select cp_dw_jg from chanpin_cailiaodyku)) "
                                "from goodsku where goods_bianma='B0010001'"
                              : "select printf('%g', " + field + ") from chanpin_cailiaodyku";
    QCOMPARE(db::scalar(read).toString(), unit ? stored + "|" + stored : stored);
}

JXC_TEST_CLASS(TestStructure)
#include "tst_structure.moc"
