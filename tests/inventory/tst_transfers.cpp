#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <sqlite3.h>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "closing/yearend.h"
#include "db/database.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "inventory/bb_kcdbdan1.h"
#include "inventory/bb_kcdbmxbiao.h"
#include "inventory/bb_kcdbtotal.h"
#include "inventory/kcdbgl.h"
#include "inventory/kcdbgl_new.h"
#include "inventory/kcdbgl_total.h"
#include "inventory/stock.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
using documents::DocumentEntryScreen;

namespace {

struct Line {
    QString name;
    double price;
    double quantity;
    QString batch = QStringLiteral("P1");
    QString code = QStringLiteral("A1010001");
};

void seed()
{
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('01', '一号库'), ('02', '二号库'), ('03', '三号库')");
    db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, chuchang_price, type_typeN, goods_type, "
             "goods_type_bm, goods_tiaoxingma, jldanwei) values "
             "('A1010001', '扳手', 'M8', '长', 3, '商品', '五金', '101001', '690001', '把'), "
             "('A1010002', '扳手', 'M8', '长', 4.5, '商品', '五金', '101001', '690002', '把')");
}

void setBox(const QString& name, const QString& text) { kcdbgl_new_w->control<QComboBox>(name)->setCurrentText(text); }

void fillHeader(const QString& source = "一号库", const QString& target = "二号库", const QString& handler = "张三")
{
    setBox("ComboBox1", source);
    setBox("ComboBox2", target);
    setBox("ComboBox4", handler);
}

void fillLines(const QVector<Line>& lines)
{
    ui::DataGrid* g = kcdbgl_new_w->DBGrid1;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 || g->rowCount() == 0)
            g->appendLine();
        g->setFieldValue("goods_name", lines[i].name);
        g->setFieldValue("goods_bianma", lines[i].code);
        g->setFieldValue("shjinjia", lines[i].price);
        g->setFieldValue("shquantity", lines[i].quantity);
        g->setFieldValue("picihao", lines[i].batch);
    }
    g->post();
}

void load(const QString& number)
{
    kcdbgl_new_w->Edit2->setText(number);
    kcdbgl_new_w->showdanhaoRecord();
}

qint64 count(const QString& sql, const db::Params& p = {}) { return db::scalar(sql, p).toLongLong(); }

// A stored transfer of one goods line.
QString store(const QDate& date, const QString& source, const QString& target, double quantity, double price,
              const QString& maker = QStringLiteral("系统管理员"))
{
    documents::Document d;
    d.date = date;
    d.header = {{"yck_name", source}, {"mck_name", target}, {"jingbanren", "张三"}, {"caozuoyuan", maker}};
    d.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"goods_xinghao", "M8"}, {"goods_guige", "长"},
                {"jldanwei", "把"}, {"shjinjia", price}, {"shquantity", quantity}}};
    return documents::save(inventory::transfer(), d);
}

// The sorts done by the statements of f that write (the fills of a screen's tables, not the
// reads of its grid).
int fillSorts(const std::function<void()>& f)
{
    static int sorts;
    sorts = 0;
    sqlite3_trace_v2(db::sqliteHandle(), SQLITE_TRACE_PROFILE,
                     [](unsigned, void*, void* p, void*) {
                         auto* statement = static_cast<sqlite3_stmt*>(p);
                         if (!sqlite3_stmt_readonly(statement))
                             sorts += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_SORT, 1);
                         return 0;
                     },
                     nullptr);
    f();
    sqlite3_trace_v2(db::sqliteHandle(), 0, nullptr, nullptr);
    return sorts;
}

}  // namespace

class TestTransfers : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    Settings saved;
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        saved = appSettings();
        settings::mutableCurrent().firstInFirstOut = false;
        seed();
        kcdbgl_new_w->show();
    }
    void cleanup()
    {
        kcdbgl_new_w->hide();
        kcdbgl_new_w->setMode(DocumentEntryScreen::Mode::New);
        settings::mutableCurrent() = saved;
        fx.reset();
    }

    void checksInOrder_data();
    void checksInOrder();
    void numbersAndEmptyDay();
    void roundTrip();
    void rightsAndSafeEditSave();
    void zeroTotalAndEmptyLoad();
    void sixLinesPrintTwoSheets();
    void pickerAndListButtons();
    void barcodeTakesTheCategory();
    void summaryGroupings();
    void listFiltersAndPrint();
    void listAsReportLoadsNothing();
    void renamedWarehousesAndGoods();
    void warehouseCardsAreSought();
    void summaryGroupsAreSortedOnce();
    void summaryReadsTheLinesOnce_data();
    void summaryReadsTheLinesOnce();
    void summaryKeepsTheRuleOfTheKeys_data();
    void summaryKeepsTheRuleOfTheKeys();
    void sourceGoesByTheCodeItStores_data();
    void sourceGoesByTheCodeItStores();
};

void TestTransfers::checksInOrder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no source") << "" << "" << "" << "P1" << "调出仓库名不能为空值。" << "ComboBox1";
    QTest::newRow("source no warehouse") << "四号库" << "二号库" << "张三" << "P1" << "仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。" << "ComboBox1";
    QTest::newRow("no target") << "一号库" << "" << "" << "P1" << "调入仓库名不能为空值。" << "ComboBox2";
    QTest::newRow("target no warehouse") << "一号库" << "四号库" << "张三" << "P1" << "仓库名称不在仓库目录中,\n请进入仓库管理模块添加记录。" << "ComboBox2";
    QTest::newRow("same warehouse") << " 一号库 " << "一号库" << "" << "P1" << "调出仓库名不能等于调入仓库名。" << "ComboBox2";
    QTest::newRow("no handler") << "一号库" << "二号库" << "" << "P1" << "经办人不能为空值。" << "ComboBox4";
    QTest::newRow("no batch") << "一号库" << "二号库" << "张三" << " " << "批次号不能为空。" << "";
}

void TestTransfers::checksInOrder()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QString, handler);
    QFETCH(QString, batch);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    settings::mutableCurrent().firstInFirstOut = true;
    settings::mutableCurrent().batchByNumber = true;
    fillHeader(source, target, handler);
    fillLines({{"扳手", 8, 5, batch}});
    QVERIFY(!kcdbgl_new_w->save());
    QCOMPARE(fx->messages.texts(), QStringList{message});
    if (!focus.isEmpty()) {
        QWidget* f = kcdbgl_new_w->focusWidget();
        QVERIFY(f && (f->objectName() == focus || f->parentWidget()->objectName() == focus));
    }
    QCOMPARE(count("select count(*) from kcdbku"), 0);
    QCOMPARE(count("select count(*) from danhaoku"), 0);
}

void TestTransfers::numbersAndEmptyDay()
{
    store(QDate(2024, 3, 17), "一号库", "二号库", 1, 1);
    kcdbgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 18));
    kcdbgl_new_w->appendBlankRecord();
    QCOMPARE(kcdbgl_new_w->Edit2->text(), QString("DB20240318001"));
    // The sequence box takes a number of the day.
    kcdbgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 17));
    kcdbgl_new_w->Edit1->setText("1");
    QTest::keyClick(kcdbgl_new_w->Edit1, Qt::Key_Return);
    QCOMPARE(kcdbgl_new_w->Edit2->text(), QString("DB20240317001"));
    QCOMPARE(kcdbgl_new_w->DBGrid1->rowCount(), 1);
    // A day without transfers: the number of its first, nothing shown.
    kcdbgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 19));
    kcdbgl_new_w->danhaodingwei(0);
    QCOMPARE(kcdbgl_new_w->Edit2->text(), QString("DB20240319001"));
    QCOMPARE(kcdbgl_new_w->DBGrid1->rowCount(), 0);
}

void TestTransfers::roundTrip()
{
    const QDate day(2024, 3, 18);
    kcdbgl_new_w->DateTimePicker1->setDate(day);
    kcdbgl_new_w->appendBlankRecord();
    fillHeader();
    const QString remark = QString(250, QChar(0x8C03));
    kcdbgl_new_w->Edit3->setText(remark);
    fillLines({{"扳手", 8, 5, "P1"}, {"扳手", 9.5, 3, "P2"}});
    QVERIFY(kcdbgl_new_w->save());
    const QString number = "DB20240318001";
    QCOMPARE(count("select count(*) from kcdbku where danhao=? and yck_name='一号库' and mck_name='二号库' and ck_bianma='02' "
                   "and jingbanren='张三' and shdate='2024-03-18' and length(zhaiyao)=200", {number}), 2);
    QCOMPARE(db::scalar("select group_concat(shjine, '/') from (select shjine from kcdbku order by ID)").toString(), QString("40.0/28.5"));
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
    QCOMPARE(db::scalar("select chuchang_price from goodsku where goods_bianma='A1010001'").toDouble(), 9.5);
    QCOMPARE(db::scalar("select chuchang_price from goodsku where goods_bianma='A1010002'").toDouble(), 4.5);
    // The next transfer keeps target and handler, not source and summary.
    QCOMPARE(kcdbgl_new_w->control<QComboBox>("ComboBox1")->currentText(), QString());
    QCOMPARE(kcdbgl_new_w->Edit3->text(), QString());
    QCOMPARE(kcdbgl_new_w->control<QComboBox>("ComboBox2")->currentText(), QString("二号库"));

    kcdbgl_new_w->DateTimePicker1->setDate(QDate::currentDate());
    load(number);
    QCOMPARE(kcdbgl_new_w->mode(), DocumentEntryScreen::Mode::Edit);
    QCOMPARE(kcdbgl_new_w->control<QComboBox>("ComboBox1")->currentText(), QString("一号库"));
    QCOMPARE(kcdbgl_new_w->control<QLabel>("Label_ckbm")->text(), QString("02"));
    QCOMPARE(kcdbgl_new_w->control<QLabel>("Label_ydh")->text(), number);
    QCOMPARE(kcdbgl_new_w->DateTimePicker1->date(), day);
    QCOMPARE(kcdbgl_new_w->DBGrid1->rowCount(), 2);
    // An edit-save cuts the summary as a new save does.
    kcdbgl_new_w->Edit3->setText(remark);
    QVERIFY(kcdbgl_new_w->save());
    QCOMPARE(count("select count(*) from kcdbku where danhao=? and length(zhaiyao)=200", {number}), 2);
    QCOMPARE(count("select count(*) from danhaoku"), 1);
}

void TestTransfers::rightsAndSafeEditSave()
{
    const QString number = store(QDate(2024, 3, 18), "一号库", "二号库", 5, 8, "别人");
    load(number);
    QVERIFY(!kcdbgl_new_w->save());
    QCOMPARE(fx->messages.lastText(), QString("你无权修改此单。"));
    fx->messages.answer(true);
    kcdbgl_new_w->deleteDocument();
    QCOMPARE(fx->messages.lastText(), QString("你无权删除此单。"));
    QCOMPARE(count("select count(*) from kcdbku where danhao=?", {number}), 1);

    // A save that fails after it removed the old rows leaves the transfer as it was.
    db::exec("update kcdbku set caozuoyuan=?", {current_xingming});
    load(number);
    db::exec("create temp trigger refuse before insert on kcdbku begin select raise(abort, 'refused'); end");
    QVERIFY_THROWS_EXCEPTION(db::DbError, kcdbgl_new_w->save());
    db::exec("drop trigger refuse");
    QCOMPARE(count("select count(*) from kcdbku where danhao=? and shquantity=5", {number}), 1);
    QCOMPARE(count("select count(*) from danhaoku where danhao=?", {number}), 1);
}

void TestTransfers::zeroTotalAndEmptyLoad()
{
    // A transfer whose quantities sum to 0, as older files hold it (a save refuses the negative line now).
    const QString zero = QStringLiteral("DB20240318001");
    for (const double quantity : {2.0, -2.0})
        db::exec("insert into kcdbku (danhao, shdate, yck_name, mck_name, ck_bianma, jingbanren, caozuoyuan, goods_name, "
                 "shjinjia, shquantity, shjine) values (?, '2024-03-18', '一号库', '三号库', '03', '张三', ?, '扳手', 8, ?, ?)",
                 {zero, current_xingming, quantity, quantity * 8});
    danhao::add(zero);
    const QString other = store(QDate(2024, 3, 18), "一号库", "二号库", 1, 1);
    load(zero);
    QCOMPARE(kcdbgl_new_w->control<QComboBox>("ComboBox2")->currentText(), QString("三号库"));
    QCOMPARE(kcdbgl_new_w->control<QLabel>("Label_ydh")->text(), zero);

    // A number without rows: an edit-save after it stores a new transfer and keeps the others.
    load("DB20240318050");
    QCOMPARE(kcdbgl_new_w->DBGrid1->rowCount(), 0);
    fillHeader();
    fillLines({{"扳手", 1, 1}});
    QVERIFY(kcdbgl_new_w->save());
    QCOMPARE(count("select count(distinct danhao) from kcdbku"), 3);
    QCOMPARE(count("select count(*) from kcdbku where danhao in (?, ?)", {zero, other}), 3);
}

void TestTransfers::sixLinesPrintTwoSheets()
{
    const QString number = store(QDate(2024, 3, 18), "一号库", "二号库", 1, 1);
    Q_UNUSED(number);
    kcdbgl_new_w->appendBlankRecord();
    fillHeader();
    QVector<Line> lines;
    for (int i = 1; i <= 6; ++i)
        lines << Line{QStringLiteral("货%1").arg(i), 2, i == 2 ? 0.0 : double(i)};
    fillLines(lines);
    kcdbgl_new_w->print(true);
    const report::Document& doc = bb_kcdbdan1_w->lastDocument();
    QCOMPARE(doc.texts("shjine"), QStringList({"26.00", "12.00"}));
    QCOMPARE(doc.texts("shquantity2"), QStringList({"", ""}));
    // Each block opens with its first line (quantities 1 and 6), its goods named as the card has it.
    QCOMPARE(doc.texts("shquantity1"), QStringList({"1", "6"}));
    QCOMPARE(doc.texts("goods_name1"), QStringList({"扳手", "扳手"}));
    QCOMPARE(doc.texts("ckjc"), QStringList({"调出库:一号库  调入库:二号库", "调出库:一号库  调入库:二号库"}));
    QCOMPARE(doc.texts("QRLabel16").value(0), QString("经办人:张三"));
    // Loaded, the sheet carries the stored number, date and maker.
    const QString saved = kcdbgl_new_w->Edit2->text();
    QVERIFY(kcdbgl_new_w->save());
    load(saved);
    kcdbgl_new_w->print(false);
    QCOMPARE(bb_kcdbdan1_w->lastDocument().texts("danhao1").value(0), saved);
    QCOMPARE(bb_kcdbdan1_w->lastDocument().texts("caozuoyuan").value(0), current_xingming);
}

void TestTransfers::pickerAndListButtons()
{
    QString key;
    fx->modal.expect("pinmingliebiao_w", [&](QDialog&) {
        key = caller_form_name;
        return int(QDialog::Rejected);
    });
    kcdbgl_new_w->findChild<QPushButton*>("Button5")->click();
    QCOMPARE(key, QString("kcdbgl_new_w"));
    QVERIFY(!kcdbgl_new_w->findChild<QPushButton*>("Button4"));  // no party picker on a transfer

    bool ticked = false;
    fx->modal.expect("kcdbgl_w", [&](QDialog&) {
        ticked = kcdbgl_w->CheckBox1->isChecked();
        return int(QDialog::Rejected);
    });
    kcdbgl_new_w->findChild<QPushButton*>("SpeedButton5")->click();
    QVERIFY(ticked);
}

void TestTransfers::barcodeTakesTheCategory()
{
    kcdbgl_new_w->barcodeItem->setChecked(true);
    kcdbgl_new_w->showDbgridTitleCaption();
    ui::DataGrid* g = kcdbgl_new_w->DBGrid1;
    g->setCurrentField("goods_tiaoxingma");
    g->setFieldValue("goods_tiaoxingma", "690002");
    g->pressEnter();
    QCOMPARE(g->field("goods_bianma").trimmed(), QString("A1010002"));
    QCOMPARE(g->field("goods_type_bm").trimmed(), QString("101001"));
    QCOMPARE(g->field("shjinjia").asFloat(), 4.5);
    QCOMPARE(g->currentField(), QString("picihao"));
}

void TestTransfers::summaryGroupings()
{
    const QDate day(2024, 3, 18);
    store(day, "一号库", "二号库", 2, 8);
    store(day, "一号库", "二号库", 4, 9);
    store(day, "一号库", "三号库", 1, 8);
    store(day.addDays(1), "二号库", "三号库", 5, 8);
    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    kcdbgl_total_w->DateTimePicker1->setDate(day);
    kcdbgl_total_w->DateTimePicker2->setDate(day);
    kcdbgl_total_w->ComboBox1->setCurrentText("按调出仓+商品");
    kcdbgl_total_w->query();
    ui::DataGrid* g = kcdbgl_total_w->DBGrid1;
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->value(0, "shquantity").toDouble(), 7.0);
    QCOMPARE(g->value(0, "shjine").toDouble(), 60.0);

    kcdbgl_total_w->Button2Click();  // "清": no grouping, today
    QCOMPARE(kcdbgl_total_w->ComboBox1->currentText(), QString());
    kcdbgl_total_w->DateTimePicker1->setDate(day);
    kcdbgl_total_w->DateTimePicker2->setDate(day);
    kcdbgl_total_w->ComboBox4->setEditText("二号库");
    kcdbgl_total_w->query();
    QCOMPARE(g->fieldNames().mid(0, 2), QStringList({"yck_name", "mck_name"}));
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->value(0, "shquantity").toDouble(), 6.0);
    QCOMPARE(g->value(0, "shjine").toDouble(), 52.0);
    QCOMPARE(g->footerText("mck_name"), QString("记录数:1"));
    // The print lists every group of the period, whatever the screen shows.
    kcdbgl_total_w->print();
    QCOMPARE(bb_kcdbtotal_dccandr_w->lastDocument().texts("QRDBText8"), QStringList({"三号库", "二号库"}));  // as the text sorts
    QCOMPARE(bb_kcdbtotal_dccandr_w->lastDocument().texts("QRExpr1"), QStringList({"60.00"}));

    kcdbgl_total_w->ComboBox1->setCurrentText("按调入仓+商品");
    kcdbgl_total_w->ComboBox4->setEditText(QString());
    kcdbgl_total_w->print();
    const report::Document& two = bb_kcdbtotal_dcc_w->lastDocument();
    QCOMPARE(two.texts("QRLabel5").value(0), QString("调入仓"));
    QCOMPARE(two.texts("QRDBText1"), QStringList({"三号库", "二号库"}));
    QCOMPARE(two.texts("bt").value(0), QString("库存调拨汇总表(按调入仓+商品)"));

    // An empty period prints nothing.
    const int pages = bb_kcdbtotal_dcc_w->lastDocument().pages.size();
    kcdbgl_total_w->DateTimePicker1->setDate(day.addYears(-1));
    kcdbgl_total_w->DateTimePicker2->setDate(day.addYears(-1));
    kcdbgl_total_w->ComboBox4->setEditText("不存在");
    kcdbgl_total_w->print();
    QCOMPARE(bb_kcdbtotal_dcc_w->lastDocument().pages.size(), pages);
    kcdbgl_total_w->hide();
}

void TestTransfers::listFiltersAndPrint()
{
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    const QString a = store(QDate::currentDate(), "一号库", "二号库", 2, 8);
    const QString b = store(QDate::currentDate(), "一号库", "三号库", 1, 8);
    db::exec("update kcdbku set goods_xinghao=null where danhao=?", {b});
    kcdbgl_w->show();
    kcdbgl_w->FormShow();
    ui::DataGrid* g = kcdbgl_w->DBGrid1;
    QCOMPARE(g->rowCount(), 2);  // an empty model box keeps the line without a model
    QCOMPARE(g->footerText("goods_name"), QString("记录数:2"));
    QVERIFY(!g->isColumnVisible(g->fieldIndex("shjine")));
    kcdbgl_w->ComboBox2->setEditText("三号库");
    kcdbgl_w->find();
    QCOMPARE(g->rowCount(), 1);
    // A chosen number replaces every other condition, and the print repeats it.
    kcdbgl_w->ComboBox5->setEditText(a);
    kcdbgl_w->find();
    QCOMPARE(g->value(0, "danhao").toString(), a);
    kcdbgl_w->printList();
    QCOMPARE(bb_kcdbmxbiao_w->lastDocument().texts("QRDBText6"), QStringList{a});
    QCOMPARE(bb_kcdbmxbiao_w->lastDocument().texts("rq").value(0), "起始:" + today + " 终止:" + today);

    // A day without transfers: an empty list that prints nothing.
    kcdbgl_w->reset();
    kcdbgl_w->DateTimePicker1->setDate(QDate(2020, 1, 1));
    kcdbgl_w->DateTimePicker2->setDate(QDate(2020, 1, 1));
    kcdbgl_w->find();
    QCOMPARE(g->footerText("goods_name"), QString("记录数:0"));
    kcdbgl_w->Button7->click();  // "过滤(&S)" shows the panel, a double-click on it hides it
    QVERIFY(kcdbgl_w->Panel_set->isVisible());
    QTest::mouseDClick(kcdbgl_w->Panel_set, Qt::LeftButton);
    QVERIFY(!kcdbgl_w->Panel_set->isVisible());
    kcdbgl_w->printList();
    QCOMPARE(bb_kcdbmxbiao_w->lastDocument().texts("QRDBText6"), QStringList{a});
    kcdbgl_w->hide();
}

void TestTransfers::listAsReportLoadsNothing()
{
    const QString number = store(QDate::currentDate(), "一号库", "二号库", 2, 8);
    kcdbgl_w->CheckBox1->setChecked(true);  // as the entry screen left it
    bool stillOpen = false;
    fx->modal.expect("kcdbgl_w", [&](QDialog& d) {
        kcdbgl_w->DBGrid1->setCurrentRow(0);
        kcdbgl_w->DBGrid1->doubleClick();
        stillOpen = d.isVisible();
        return int(QDialog::Rejected);
    });
    QVERIFY(dispatch::run("库存调拨明细表"));
    QVERIFY(stillOpen);
    QCOMPARE(kcdbgl_new_w->mode(), DocumentEntryScreen::Mode::New);

    // From the entry screen the double-click loads the transfer there.
    fx->modal.expect("kcdbgl_w", [&](QDialog&) {
        kcdbgl_w->DBGrid1->setCurrentRow(0);
        kcdbgl_w->DBGrid1->doubleClick();
        return int(QDialog::Rejected);
    });
    kcdbgl_new_w->openList();
    QCOMPARE(kcdbgl_new_w->Edit2->text(), number);
    QCOMPARE(kcdbgl_new_w->Button1->text(), QString("修改后保存(&S)"));
}

// After renames (and an old name given to a new warehouse) the list and the summary group and
// filter by the warehouse keys and the goods code, and show the names borne now.
void TestTransfers::renamedWarehousesAndGoods()
{
    const QDate day = QDate::currentDate();
    auto storeInto = [&](const QString& source, const QString& target, const QString& targetCode, double quantity) {
        const QString number = store(day, source, target, quantity, 8);
        db::exec("update kcdbku set ck_bianma=? where danhao=?", {targetCode, number});
    };
    storeInto("三号库", "一号库", "01", 1);
    storeInto("一号库", "二号库", "02", 2);
    db::exec("update cangkunameku set ck_name='北库' where ck_bianma='01'");
    db::exec("update cangkunameku set ck_name='南库' where ck_bianma='02'");
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('04', '二号库')");
    db::exec("update goodsku set goods_name='套筒扳手', goods_xinghao='M10' where goods_bianma='A1010001'");
    storeInto("北库", "南库", "02", 3);

    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    ui::DataGrid* t = kcdbgl_total_w->DBGrid1;
    struct Case { QString grouping, source, target; QStringList names; QList<double> quantities; };
    const QList<Case> cases = {
        {"按调出仓+商品", {}, {}, {"三号库", "北库"}, {1, 5}},
        {"按调出仓+商品", "北库", {}, {"北库"}, {5}},
        {"按调出仓+商品", "一号库", {}, {}, {}},  // a name no warehouse bears now
        {"按调入仓+商品", {}, {}, {"北库", "南库"}, {1, 5}},
        {"按调入仓+商品", {}, "南库", {"南库"}, {5}},
        {"按调入仓+商品", {}, "二号库", {}, {}},  // the new warehouse received nothing
        {"按调出仓+调入仓+商品", "北库", "南库", {"南库"}, {5}},
    };
    for (const Case& c : cases) {
        kcdbgl_total_w->Button2Click();
        kcdbgl_total_w->ComboBox1->setCurrentText(c.grouping);
        kcdbgl_total_w->ComboBox2->setEditText(c.source);
        kcdbgl_total_w->ComboBox4->setEditText(c.target);
        kcdbgl_total_w->query();
        const QString side = c.grouping == "按调出仓+商品" ? "yck_name" : "mck_name";
        QStringList names;
        QList<double> quantities;
        for (int r = 0; r < t->rowCount(); ++r) {
            names << t->value(r, side).toString();
            quantities << t->value(r, "shquantity").toDouble();
            QCOMPARE(t->value(r, "goods_name").toString(), QString("套筒扳手"));
            QCOMPARE(t->value(r, "xinghao").toString(), QString("M10"));
        }
        std::sort(names.begin(), names.end());
        QStringList expected = c.names;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(names, expected);
        std::sort(quantities.begin(), quantities.end());
        QCOMPARE(quantities, c.quantities);
    }
    // The goods box filters by the codes of the goods whose names of now hold the text typed.
    kcdbgl_total_w->Button2Click();
    kcdbgl_total_w->query();
    const int all = t->rowCount();
    QVERIFY(all > 0);
    kcdbgl_total_w->ComboBox3->setEditText("扳手");
    kcdbgl_total_w->query();
    QCOMPARE(t->rowCount(), all);
    kcdbgl_total_w->ComboBox3->setEditText("钳子");
    kcdbgl_total_w->query();
    QCOMPARE(t->rowCount(), 0);
    kcdbgl_total_w->hide();

    kcdbgl_w->show();
    kcdbgl_w->FormShow();
    ui::DataGrid* g = kcdbgl_w->DBGrid1;
    QCOMPARE(g->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(g->value(r, "goods_name").toString(), QString("套筒扳手"));
        QVERIFY(g->value(r, "yck_name").toString() != "一号库");
        QVERIFY(g->value(r, "mck_name").toString() != "二号库");
    }
    struct Filter { QString source, target, goods; int rows; };
    for (const Filter& f : QList<Filter>{{"北库", {}, {}, 2}, {{}, "南库", {}, 2}, {{}, "二号库", {}, 0}, {"一号库", {}, {}, 0},
                                         {{}, "北库", "套筒扳手", 1}, {{}, {}, "扳手", 3}, {{}, {}, "钳子", 0}}) {
        kcdbgl_w->reset();
        kcdbgl_w->ComboBox1->setEditText(f.source);
        kcdbgl_w->ComboBox2->setEditText(f.target);
        kcdbgl_w->Edit1->setEditText(f.goods);
        kcdbgl_w->find();
        QCOMPARE(g->rowCount(), f.rows);
    }
    kcdbgl_w->hide();
}

// A line's warehouse is sought in the cards by the name it stores, and a key's card by the code:
// one seek each, whatever the number of warehouses, for every reader of the keys; a key's name
// is read from the index.
void TestTransfers::warehouseCardsAreSought()
{
    const QString yck = documents::warehouseKey("k", "yck_name", QString());
    const QString mck = documents::warehouseKey("k", "mck_name", "ck_bianma");
    const QString plan = queryPlan("select " + documents::warehouseName(yck, "k.yck_name") + "," + documents::warehouseName(mck, "k.mck_name") +
                                   "," + documents::warehouseKey("s") + " from kcdbku k, shouhuoku_ycl s");
    int cards = 0;
    for (const QString& step : plan.split(u';', Qt::SkipEmptyParts))
        if (step.contains("cangkunameku")) {
            ++cards;
            QVERIFY2(step.contains("(ck_name=?)") || step.contains("(ck_bianma=?)"), qPrintable(plan));
            // The name by the code comes out of the index, with no look-up of the card's row.
            QVERIFY2(!step.contains("(ck_bianma=?)") || step.contains("COVERING INDEX"), qPrintable(step));
        }
    QCOMPARE(cards, 5);
}

// Where every warehouse the lines name has a key of its own, the summary's groups come from the
// lines' index in order and are named anew, not sorted again; two names of one warehouse are
// still gathered into one group.
void TestTransfers::summaryGroupsAreSortedOnce()
{
    const QDate day(2024, 3, 18);
    store(day, "一号库", "二号库", 2, 8);
    store(day.addDays(1), "二号库", "三号库", 5, 8);
    store(day.addDays(2), "三号库", "一号库", 1, 8);
    db::exec("update kcdbku set ck_bianma=(select ck_bianma from cangkunameku where ck_name=mck_name)");
    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    kcdbgl_total_w->DateTimePicker1->setDate(day);
    kcdbgl_total_w->DateTimePicker2->setDate(day.addDays(2));
    ui::DataGrid* g = kcdbgl_total_w->DBGrid1;
    for (int i = 0; i < kcdbgl_total_w->kind().groupings.size(); ++i) {
        kcdbgl_total_w->ComboBox1->setCurrentIndex(i);
        QCOMPARE(fillSorts([] { kcdbgl_total_w->query(); }), 0);
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(g->footerText("shquantity").toDouble(), 8.0);
    }
    // 一号库 is now 北库: its lines under either name make one group.
    db::exec("update cangkunameku set ck_name='北库' where ck_bianma='01'");
    store(day, "北库", "二号库", 4, 8);
    kcdbgl_total_w->ComboBox1->setCurrentText("按调出仓+商品");
    kcdbgl_total_w->query();
    QCOMPARE(g->rowCount(), 3);
    QCOMPARE(g->value(0, "yck_name").toString(), QString("三号库"));  // as the names sort
    QCOMPARE(g->value(1, "yck_name").toString(), QString("二号库"));
    QCOMPARE(g->value(2, "yck_name").toString(), QString("北库"));
    QCOMPARE(g->value(2, "shquantity").toDouble(), 6.0);
    kcdbgl_total_w->hide();
}

void TestTransfers::summaryReadsTheLinesOnce_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<bool>("blank");  // a line in fifty stores no warehouse codes
    QTest::addColumn<int>("goods");   // the goods items the lines name, each with its card
    QTest::addColumn<double>("most"); // the summary's steps at most, against the plain statement's
    for (const char* g : {"按调出仓+商品", "按调入仓+商品", "按调出仓+调入仓+商品"}) {
        QTest::newRow(qPrintable(QString(g) + " codes")) << QString(g) << false << 2 << 1.5;
        QTest::newRow(qPrintable(QString(g) + " some blank")) << QString(g) << true << 2 << 1.5;
        // A line or two to a group: each goods card is read once, not once a group, and the
        // groups are named in the statement that gathers them.
        QTest::newRow(qPrintable(QString(g) + " many goods")) << QString(g) << false << 2500 << 3.0;
    }
}

// A year of transfers between a few warehouses: the summary costs about what one read of the
// year's lines in its index costs, whether the warehouses' keys are shared or not, and where the
// groups are nearly as many as the lines, not much more (the machine's steps, against those of
// the plain grouping statement over the same index).
void TestTransfers::summaryReadsTheLinesOnce()
{
    QFETCH(QString, grouping);
    QFETCH(bool, blank);
    QFETCH(int, goods);
    QFETCH(double, most);
    {
        db::Transaction t;
        for (int i = 3; i <= goods; ++i)
            db::exec("insert into goodsku (goods_bianma, goods_name, goods_xinghao, goods_guige, type_typeN, jldanwei) "
                     "values (?, ?, 'M8', ' 长', '商品', '把')",
                     {QString("A10%1").arg(i, 5, 10, QLatin1Char('0')), QString("扳手%1 ").arg(i)});
        const char* line = "insert into kcdbku (danhao, shdate, goods_bianma, goods_name, jldanwei, yck_name, dc_ck_bianma, mck_name, "
                           "ck_bianma, shquantity, shjine) values (?, ?, ?, '扳手', '把', ?, ?, ?, ?, 1, 2.5)";
        const QStringList names = {"一号库", "二号库", "三号库"};
        for (int i = 0; i < 6000; ++i) {
            const int from = i % 3, to = (i / 3) % 3;
            const bool none = blank && i % 50 == 0;
            db::exec(line, {QString("DB%1").arg(i, 6, 10, QLatin1Char('0')), QDate(2024, 1, 1).addDays(i % 366).toString(Qt::ISODate),
                            goods > 2 ? QString("A10%1").arg(3 + i % (goods - 2), 5, 10, QLatin1Char('0')) : QString("A101000%1").arg(1 + (i / 9) % 2),
                            names[from], none ? QVariant() : QVariant(QString("0%1").arg(from + 1)),
                            names[to], none ? QVariant("") : QVariant(QString("0%1").arg(to + 1))});
        }
        t.commit();
    }
    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    kcdbgl_total_w->ComboBox1->setCurrentText(grouping);
    kcdbgl_total_w->DateTimePicker1->setDate(QDate(2024, 1, 1));
    kcdbgl_total_w->DateTimePicker2->setDate(QDate(2024, 12, 31));
    auto steps = [](const std::function<void()>& f) {
        qint64 n = 0;
        sqlite3_progress_handler(db::sqliteHandle(), 1, [](void* p) { ++*static_cast<qint64*>(p); return 0; }, &n);
        f();
        sqlite3_progress_handler(db::sqliteHandle(), 0, nullptr, nullptr);
        return n;
    };
    const summary::Grouping& g = kcdbgl_total_w->grouping();
    const QString keys = g.keys.join(',');
    const QString plain = "select " + keys + ",sum(shquantity),sum(shjine) from kcdbku indexed by " +
                          summary::coveringIndex(kcdbgl_total_w->kind(), g) + " where shdate>=? and shdate<=? group by " + keys;
    const qint64 summary = steps([] { kcdbgl_total_w->query(); });
    const qint64 bare = steps([&] { db::select(plain, {"2024-01-01", "2024-12-31"}); });
    QCOMPARE(kcdbgl_total_w->DBGrid1->footerText("shquantity").toDouble(), 6000.0);
    QVERIFY2(summary < most * bare, qPrintable(QString("%1 steps against %2 plain").arg(summary).arg(bare)));
    kcdbgl_total_w->hide();
}

void TestTransfers::summaryKeepsTheRuleOfTheKeys_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("gathered");  // the groups of the pairs are sorted again by the keys
    QTest::addColumn<bool>("asWritten");  // the list reads the rows as written, unsorted
    QTest::addColumn<QStringList>("before");  // days stored besides the period (the 20th always)
    const QStringList groupings = {"按调出仓+商品", "按调入仓+商品", "按调出仓+调入仓+商品"};
    const QString source = groupings[0], target = groupings[1];
    for (const QString& g : groupings) {
        // The 18th: some key is named by two pairs, or known only with the goods, or not at all.
        QTest::newRow(qPrintable(g + " gathered")) << g << "2024-03-18" << "2024-03-18" << true << false << QStringList();
        // The 19th: every name and code pair has a key of its own. The sources' names of now
        // follow their pairs (' 三号库 ' renamed first), the targets' name 二号库 is two warehouses'.
        QTest::newRow(qPrintable(g + " named")) << g << "2024-03-19" << "2024-03-19" << false << (g == source) << QStringList();
        QTest::newRow(qPrintable(g + " both days")) << g << "2024-03-18" << "2024-03-19" << true << false << QStringList();
        // The 21st: the one key two source pairs share is that of a pair without a name.
        QTest::newRow(qPrintable(g + " unnamed")) << g << "2024-03-21" << "2024-03-21" << (g != target) << (g == target)
                                                  << QStringList();
        // The 22nd: every pair named as its warehouse is now, the names in the pairs' order.
        QTest::newRow(qPrintable(g + " as named now")) << g << "2024-03-22" << "2024-03-22" << false << true << QStringList();
        // The 23rd: pairs named otherwise than now (a blank, another name), in the same order.
        QTest::newRow(qPrintable(g + " renamed in order")) << g << "2024-03-23" << "2024-03-23" << false << true << QStringList();
        // The same where the 21st, whose pairs share a key, is stored too: the period's pairs tell.
        QTest::newRow(qPrintable(g + " renamed after a shared key"))
            << g << "2024-03-23" << "2024-03-23" << false << true << QStringList{"21"};
        // The 24th: a name of now out of its pair's order, and a name of two warehouses.
        QTest::newRow(qPrintable(g + " out of order")) << g << "2024-03-24" << "2024-03-24" << false << false << QStringList();
    }
}

// Every row of the summary, each of its columns, is what the rule of the keys gives over the
// period's lines: each side by its warehouse key (the stored code, else the card by name, else a
// transfer into that name, else a receipt of the goods there; by the name where none is known)
// and shown by the name its card bears now (as the card has it, blanks and all), else the
// greatest stored; the goods by its code under the card's trimmed names, else the greatest
// stored; the unit the greatest; the sums exact.
void TestTransfers::summaryKeepsTheRuleOfTheKeys()
{
    QFETCH(QString, grouping);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, gathered);
    QFETCH(bool, asWritten);
    QFETCH(QStringList, before);
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('04', '二号库'), ('05', '新库')");  // two warehouses of one name
    db::exec("insert into cangkunameku (ck_bianma, ck_name) values ('w6', '小写库'), ('W6', '大写库')");  // codes alike but for case
    db::exec("insert into shouhuoku_ycl (danhao, goods_bianma, ck_name, ck_bianma) values ('RR1', 'A1010002', '老库', '08')");
    db::exec("update goodsku set goods_name='扳手 ', goods_guige=' 短\t ' where goods_bianma='A1010002'");  // trimmed of spaces only
    struct L { const char* day; const char* goods; const char* name; const char* source; const char* sourceCode;
               const char* target; const char* targetCode; double quantity, amount; const char* unit; };
    const QList<L> lines = {
        {"18", "A1010001", "扳手", "一号库", "01", "二号库", "02", 1, 1.005, "把"},
        {"18", "A1010001", "扳手", "一号库", nullptr, "二号库", "", 2, 2.675, "个"},  // no codes: the cards by name
        {"18", "A1010002", "扳手", "北库", "01", "三号库", "03", 3, 3.335, "把"},    // 一号库's name of now
        {"18", "A1010001", "扳手", "旧库", "09", "一号库", "01", 4, 4.0, "把"},      // a code no card has
        {"18", "Z9", " 旧扳手 ", "旧库", "09", "二号库", "02", 5, 5.5, "只"},         // goods no card has
        {"18", "Z9", "旧扳手2", "旧库", "09", "二号库", "02", 1, 0.1, nullptr},
        {"18", "A1010001", "扳手", "无名库", nullptr, "二号库", "04", 6, 6.6, "把"},  // no key at all
        {"18", "A1010002", "扳手", "老库", nullptr, "三号库", nullptr, 7, 7.7, "把"}, // by the receipt of the goods
        {"18", nullptr, "手工件", "一号库", "01", "二号库 ", nullptr, 8, 8.8, "件"},   // no goods code
        {"18", "A1010002", "扳手", nullptr, nullptr, "", "", 2, 1.0, "把"},            // no names nor codes
        {"19", "A1010001", "扳手", "北库", "01", "二号库", "02", 1, 0.335, "把"},
        {"19", "A1010001", "扳手", "三号库", "03", "二号库", "04", 2, 0.665, "把"},  // the other 二号库
        {"19", "A1010002", "扳手", "二号库", nullptr, "北库", "01", 3, 1.115, "把"},
        {"19", "Z9", "旧扳手", "旧库", "09", "新库", nullptr, 4, 2.225, "只"},
        {"19", "A1010002", "扳手", "大写库", "W6", "小写库", "w6", 4, 1.5, "把"},
        {"19", "A1010002", "扳手", "小写库", "w6", "大写库", "W6", 1, 0.5, "把"},
        {"20", "A1010001", "扳手", "新库", "05", "北库", "01", 9, 9.0, "把"},        // out of the period
        {"21", "A1010001", "扳手", "二号库", "02", "北库", "01", 1, 1.0, "把"},
        {"21", "A1010001", "扳手", nullptr, "02", "北库", "01", 2, 2.0, "把"},
        {"22", "A1010001", "扳手", "二号库", "02", "新库", "05", 1, 1.0, "把"},
        {"22", "A1010002", "扳手", "新库", "05", "大写库", "W6", 2, 2.0, "把"},
        {"22", "A1010001", "扳手", "大写库", "W6", "二号库", "02", 3, 3.0, "把"},
        {"22", "A1010002", "扳手", "大写库", "W6", "二号库", "02", 1, 1.0, "把"},
        {"23", "A1010002", "扳手", "大写仓", "W6", "二号库 ", "02", 1, 1.5, "把"},  // 大写库 now; a blank too many
        {"23", "A1010001", "扳手", "二号库", "02", "小写库", "w6", 2, 2.5, "把"},
        {"23", "A1010001", "扳手", "大写仓", "W6", "小写库", "w6", 3, 3.5, "把"},
        {"24", "A1010002", "扳手", "一号库", "01", "二号库", "02", 1, 1.0, "把"},   // 北库 now, after 二号库
        {"24", "A1010001", "扳手", "二号库", "02", "二号库", "04", 2, 2.0, "把"},
    };
    // Only the period's lines and one line after it are stored (and the days `before`): the pairs
    // of every date are those of the case.
    auto value = [](const char* text) { return text ? QVariant(QString::fromUtf8(text)) : QVariant(); };
    for (const L& l : lines) {
        const QString day = QString("2024-03-") + l.day;
        if ((day >= from && day <= to) || QString(l.day) == "20" || before.contains(l.day))
            db::exec("insert into kcdbku (danhao, shdate, goods_bianma, goods_name, jldanwei, yck_name, dc_ck_bianma, mck_name, "
                     "ck_bianma, shquantity, shjine) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {QString("DB%1").arg(db::scalar("select count(*) from kcdbku").toInt()), day, value(l.goods), l.name,
                      value(l.unit), value(l.source), value(l.sourceCode), l.target, value(l.targetCode), l.quantity, l.amount});
    }
    db::exec("update cangkunameku set ck_name='北库' where ck_bianma='01'");
    db::exec("update cangkunameku set ck_name=' 三号库 ' where ck_bianma='03'");

    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    kcdbgl_total_w->ComboBox1->setCurrentText(grouping);
    kcdbgl_total_w->DateTimePicker1->setDate(QDate::fromString(from, Qt::ISODate));
    kcdbgl_total_w->DateTimePicker2->setDate(QDate::fromString(to, Qt::ISODate));
    QCOMPARE(fillSorts([] { kcdbgl_total_w->query(); }) > 0, gathered);

    // The rule, over the lines themselves.
    QStringList sides;
    if (grouping != "按调入仓+商品")
        sides << "yck_name" << "dc_ck_bianma" << "yck_key";
    if (grouping != "按调出仓+商品")
        sides << "mck_name" << "ck_bianma" << "mck_key";
    QStringList shown, keyed, keys, groups;
    for (int i = 0; i < sides.size(); i += 3) {
        const QString key = documents::warehouseKey("l", sides[i], sides[i + 1]);
        shown << documents::warehouseName("l." + sides[i + 2], "max(l." + sides[i] + ")") + " as " + sides[i];
        keyed << key + " as " + sides[i + 2];
        keys << "l." + sides[i + 2];
        groups << "l." + sides[i + 2] << "case when l." + sides[i + 2] + " is null then l." + sides[i] + " end";
    }
    auto named = [](const QString& column, const QString& card) {
        return QString("case when c.goods_bianma is null then max(l.%1) else trim(c.%2) end").arg(column, card);
    };
    const QString rule =
        "select " + shown.join(',') + ",l.goods_bianma as goods_bianma," + named("goods_name", "goods_name") + " as goods_name," +
        named("goods_xinghao", "goods_xinghao") + " as xinghao," + named("goods_guige", "goods_guige") + " as goods_guige," +
        "max(l.jldanwei) as jldanwei," + money::sqlSum("l.shquantity", appSettings().quantityDecimals()) + " as shquantity," +
        money::sqlSum("l.shjine", appSettings().amountDecimals()) + " as shjine," + keys.join(',') +
        " from (select *," + keyed.join(',') + " from kcdbku l where shdate>=? and shdate<=?) l left join goodsku c on "
        "c.goods_bianma=l.goods_bianma group by " + groups.join(',') + ",l.goods_bianma";
    const db::Params period{from, to};
    const QString table = summary::scratchTable(kcdbgl_total_w->kind());
    QCOMPARE(db::select("select * from " + table + " limit 0").fieldNames(), db::select(rule + " limit 0", period).fieldNames());
    const qint64 rows = db::scalar("select count(*) from (" + rule + ")", period).toLongLong();
    QVERIFY(rows > 0);
    QCOMPARE(db::scalar("select count(*) from " + table).toLongLong(), rows);
    const QString differ = "select count(*) from (select * from (%1) except select * from (%2))";
    QCOMPARE(db::scalar(differ.arg(rule, "select * from " + table), period).toLongLong(), 0);
    QCOMPARE(db::scalar(differ.arg("select * from " + table, rule), period).toLongLong(), 0);
    // The grid lists them by the names shown, then the goods code.
    ui::DataGrid* g = kcdbgl_total_w->DBGrid1;
    QCOMPARE(g->rowCount(), int(rows));
    auto orderOf = [&](int r) {
        QByteArrayList parts;
        for (int i = 0; i < sides.size(); i += 3)
            parts << g->value(r, sides[i]).toString().toUtf8();
        return parts << g->value(r, "goods_bianma").toString().toUtf8();
    };
    for (int r = 1; r < g->rowCount(); ++r)
        QVERIFY2(orderOf(r - 1) <= orderOf(r), qPrintable(QString::number(r)));
    // Where the names of now follow the pairs, no two alike, the list reads the rows as written.
    QCOMPARE(!queryPlan(g->sql(), g->params()).contains("TEMP B-TREE"), asWritten);
    kcdbgl_total_w->hide();
}

void TestTransfers::sourceGoesByTheCodeItStores_data()
{
    QTest::addColumn<QStringList>("renames");   // "code name", applied in turn after the transfer
    QTest::addColumn<QString>("newWarehouse");  // "code name" of a warehouse added then ("" = none)
    QTest::addColumn<QStringList>("stock");     // "code name batch closing" by warehouse, batch and goods
    // 一号库 (01) is renamed 总库 and a new warehouse 03 takes the name 一号库.
    QTest::newRow("renamed, its old name given to a new one")
        << QStringList{"01 总库"} << "03 一号库" << QStringList{"01 总库 P1 7", "02 二号库 P1 3"};
    // The two warehouses swap their names.
    QTest::newRow("names swapped") << QStringList{"01 临时", "02 一号库", "01 二号库"} << QString()
                                   << QStringList{"01 二号库 P1 7", "02 一号库 P1 3"};
}

// A transfer entered on the screen stores its source's code as well as its target's: a rename,
// an old name given to a new warehouse, or two warehouses swapping names move no stock, in the
// stock, the batch picker, the transfer list and summary, and the year-end's openings.
void TestTransfers::sourceGoesByTheCodeItStores()
{
    QFETCH(QStringList, renames);
    QFETCH(QString, newWarehouse);
    QFETCH(QStringList, stock);
    db::exec("delete from cangkunameku where ck_bianma='03'");
    documents::Document r;
    r.date = QDate(2024, 3, 1);
    r.header = {{"ck_bianma", "01"}, {"ck_name", "一号库"}, {"gys_bianma", 2010001}, {"gys_name", "甲供"}};
    r.lines = {{{"goods_bianma", "A1010001"}, {"goods_name", "扳手"}, {"shjinjia", 3}, {"shquantity", 10}, {"picihao", "P1"}}};
    QVERIFY(!documents::save(documents::receipt(), r).isEmpty());
    kcdbgl_new_w->DateTimePicker1->setDate(QDate(2024, 3, 10));
    kcdbgl_new_w->appendBlankRecord();
    fillHeader();
    fillLines({{"扳手", 3, 3, "P1"}});
    QVERIFY(kcdbgl_new_w->save());
    const QString number = "DB20240310001";
    QCOMPARE(db::scalar("select dc_ck_bianma||'>'||ck_bianma from kcdbku where danhao=?", {number}).toString(), QString("01>02"));
    for (const QString& rename : renames)
        db::exec("update cangkunameku set ck_name=? where ck_bianma=?", {rename.section(' ', 1), rename.section(' ', 0, 0)});
    if (!newWarehouse.isEmpty())
        db::exec("insert into cangkunameku (ck_bianma, ck_name) values (?, ?)",
                 {newWarehouse.section(' ', 0, 0), newWarehouse.section(' ', 1)});
    auto nameOf = [](const QString& code) { return db::scalar("select ck_name from cangkunameku where ck_bianma=?", {code}).toString(); };
    auto rows = [](const QString& sql, const db::Params& p = {}) {
        QStringList out;
        const db::ResultSet q = db::select(sql, p);
        for (int i = 0; i < q.recordCount(); ++i) {
            QStringList row;
            for (const QVariant& v : q.rows()[i])
                row << v.toString();
            out << row.join(' ');
        }
        return out;
    };

    // The stock by warehouse, batch and goods.
    const QDate end(2024, 12, 31);
    stock::run(QDate(2024, 1, 1), end, "按仓库+批次+品名");
    QCOMPARE(rows("select ck_bianma,ck_name,picihao,shquantity_qm from kucunhuizongku_ycl order by ck_bianma"), stock);

    // The batch picker on each warehouse, by batch and by day of receipt.
    for (const QString& row : stock)
        for (const bool byBatch : {true, false}) {
            stock::BatchQuery q;
            q.byBatch = byBatch;
            q.code = "A1010001";
            q.warehouseCode = row.section(' ', 0, 0);
            q.warehouse = row.section(' ', 1, 1);
            QCOMPARE(rows("select shquantity from " + stock::batchStock(q) + " where shquantity<>0"), QStringList{row.section(' ', 3)});
        }

    // The summary by source lists the transfer under its source's name of now and chooses it by
    // that name; the source's old name, borne now by another warehouse or by none, chooses nothing.
    kcdbgl_total_w->show();
    kcdbgl_total_w->FormShow();
    ui::DataGrid* t = kcdbgl_total_w->DBGrid1;
    for (const QString& source : {QString(), nameOf("01"), QString("一号库")}) {
        kcdbgl_total_w->Button2Click();
        kcdbgl_total_w->DateTimePicker1->setDate(QDate(2024, 3, 1));
        kcdbgl_total_w->DateTimePicker2->setDate(end);
        kcdbgl_total_w->ComboBox1->setCurrentText("按调出仓+商品");
        kcdbgl_total_w->ComboBox2->setEditText(source);
        kcdbgl_total_w->query();
        if (source == "一号库") {
            QCOMPARE(t->rowCount(), 0);
            continue;
        }
        QCOMPARE(t->rowCount(), 1);
        QCOMPARE(t->value(0, "yck_name").toString(), nameOf("01"));
        QCOMPARE(t->value(0, "shquantity").toDouble(), 3.0);
    }
    kcdbgl_total_w->hide();

    // The list shows both sides by their names of now and chooses the source by its code.
    kcdbgl_w->show();
    kcdbgl_w->FormShow();
    kcdbgl_w->DateTimePicker1->setDate(QDate(2024, 3, 1));
    kcdbgl_w->DateTimePicker2->setDate(end);
    for (const QString& source : {nameOf("01"), QString("一号库")}) {
        kcdbgl_w->ComboBox1->setEditText(source);
        kcdbgl_w->find();
        if (source == "一号库") {
            QCOMPARE(kcdbgl_w->DBGrid1->rowCount(), 0);
            continue;
        }
        QCOMPARE(kcdbgl_w->DBGrid1->rowCount(), 1);
        QCOMPARE(kcdbgl_w->DBGrid1->value(0, "yck_name").toString() + '>' + kcdbgl_w->DBGrid1->value(0, "mck_name").toString(),
                 nameOf("01") + '>' + nameOf("02"));
    }
    kcdbgl_w->hide();

    // Loaded again, the transfer holds the codes it stored.
    load(number);
    QCOMPARE(kcdbgl_new_w->control<QLabel>("Label_dcckbm")->text(), QString("01"));
    QCOMPARE(kcdbgl_new_w->control<QLabel>("Label_ckbm")->text(), QString("02"));

    // The year-end opens the new year with the stock counted by hand, and archives the codes.
    yearend::run(2024, QDate(2025, 1, 10));
    QCOMPARE(rows("select ck_bianma,ck_name,picihao,shquantity from shouhuoku_ycl where danhao=? order by ck_bianma",
                  {documents::openingReceiptNumber(2024)}),
             stock);
    QCOMPARE(db::scalar("select dc_ck_bianma from kcdbku2024 where danhao=?", {number}).toString(), QString("01"));
}

JXC_TEST_CLASS(TestTransfers)
#include "tst_transfers.moc"
