#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>

#include "base/forms.h"
#include "base/globals.h"
#include "base/password.h"
#include "closing/tablelist.h"
#include "core/bfyhfsjk.h"
#include "core/maintenance.h"
#include "core/menu.h"
#include "db/database.h"
#include "documents/documententry.h"
#include "documents/documents.h"
#include "inventory/kcdbgl_new.h"
#include "report/reportform.h"
#include "support/choosing.h"
#include "support/entrysamples.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

const QString kEntries[] = {"cgddgl_new_w", "cgshgl_new_w", "cgthgl_new_w", "kcdbgl_new_w",
                            "xskdgl_new_w", "xsthgl_new_w", "xsddgl_new_w"};

void masters()
{
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen) values(7,'张三',?,'业务员','')", {hashPassword("pw")});
    db::exec("insert into cangkunameku(ck_bianma,ck_name) values('01','一号库'),('03','二号库')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客')");
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('01','一车间')");
    db::exec("insert into goodsku(goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,type_typeN,goods_type,goods_type_bm) "
             "values('A1010001','螺母','M8','','个','商品','商品','101'),('A1010002','扳手','','','把','商品','商品','101')");
}

documents::DocumentEntryScreen* screenOf(const QString& entry)
{
    return qobject_cast<documents::DocumentEntryScreen*>(app::form(entry));
}

// One document of the screen's kind, dated today, made by the operator logged in: one line of
// the goods, batch and quantity at 5 a piece.
QString store(const documents::DocumentEntryScreen& screen, const QString& goods, const QString& name, const QString& batch,
              double quantity)
{
    const documents::DocKind& kind = *screen.kind().doc;
    return storeSample(kind, {{{"goods_bianma", goods}, {"goods_name", name}, {"jldanwei", "个"}, {"goods_type", "商品"},
                               {"goods_type_bm", "101"}, {"picihao", batch}, {kind.quantityColumn, quantity},
                               {kind.priceColumn, 5}}});
}

// The lines of the document of the number as stored: goods, name, batch, quantity as typed.
QStringList storedLines(const documents::DocKind& kind, const QString& number)
{
    return statementRows(QStringLiteral("select goods_bianma,goods_name,picihao,abs(%1) from %2 where danhao=? order by rowid")
                             .arg(kind.quantityColumn, kind.tableName()),
                         {number});
}

// The named lines the screen's grid shows: name and quantity.
QStringList shownLines(const documents::DocumentEntryScreen& screen)
{
    QStringList lines;
    const ui::DataGrid* grid = screen.DBGrid1;
    if (!grid->isOpen())
        return lines;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->value(r, "goods_name").toString().isEmpty())
            lines << grid->value(r, "goods_name").toString() + '|' + grid->value(r, screen.kind().doc->quantityColumn).toString();
    return lines;
}

// The screen as a fresh login finds it, once shown: a new document of its own number (another
// than the stored document's `loaded`), no line typed, its grid on the work table of the
// operator of now.
void verifyFresh(documents::DocumentEntryScreen* screen, const QString& loaded)
{
    if (!screen->isVisible())
        screen->show();
    QCOMPARE(screen->mode(), documents::DocumentEntryScreen::Mode::New);
    QVERIFY(screen->Label_ydh->text().isEmpty());
    if (!loaded.isEmpty())
        QVERIFY(screen->Edit2->text() != loaded);
    QVERIFY(screen->Edit2->text().startsWith(screen->prefix()));
    QCOMPARE(shownLines(*screen), QStringList());
    QCOMPARE(screen->DBGrid1->tableName(), documents::operatorTable(screen->kind().doc->workTemplate));
}

}  // namespace

class TestFreshStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void reloginStartsTheScreenAfresh_data();
    void reloginStartsTheScreenAfresh();
    void gridSaveAndPrintReadOneTable_data();
    void gridSaveAndPrintReadOneTable();
    void reloginAsksAboutTypedWork_data();
    void reloginAsksAboutTypedWork();
    void restoreAndInitialisationStartTheScreenAfresh_data();
    void restoreAndInitialisationStartTheScreenAfresh();

private:
    std::unique_ptr<Fixture> fx;
};

void TestFreshStart::init()
{
    fx = std::make_unique<Fixture>();
    masters();
    // Each test begins on screens never shown in its database.
    for (const QString& entry : kEntries) {
        screenOf(entry)->hide();
        screenOf(entry)->setMode(documents::DocumentEntryScreen::Mode::New);
    }
}

void TestFreshStart::cleanup()
{
    for (const QString& entry : kEntries)
        screenOf(entry)->hide();
    fx.reset();
}

void TestFreshStart::reloginStartsTheScreenAfresh_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("table");  // what the work table of the operator logging in holds
    QTest::addColumn<bool>("shown");     // the screen stays on the screen at 重新登录
    for (const QString& entry : kEntries)
        for (const char* table : {"another document", "nothing", "no table"})
            for (const bool shown : {false, true})
                QTest::addRow("%s %s %s", qPrintable(entry), table, shown ? "shown" : "hidden") << entry << table << shown;
}

// Operator 张三 loads X on the screen and leaves it; 999 logs in again, his own work table
// holding another document's lines, nothing, or no table at all. The screen shows a new
// document; 999 loads X, its quantity changed to 12: the print shows X's line as the screen does,
// and the save stores X's own line with the change, every other row as it was.
void TestFreshStart::reloginStartsTheScreenAfresh()
{
    QFETCH(QString, entry);
    QFETCH(QString, table);
    QFETCH(bool, shown);
    documents::DocumentEntryScreen* screen = screenOf(entry);
    QVERIFY(screen);
    const documents::DocKind& kind = *screen->kind().doc;
    const QString x = store(*screen, "A1010001", "螺母", "P1", 2);
    const QString y = store(*screen, "A1010002", "扳手", "Q7", 99);
    QVERIFY(!x.isEmpty() && !y.isEmpty() && x != y);
    const QString own = documents::operatorTable(kind.workTemplate);
    db::dropTable(own);
    if (table != "no table")
        db::copyTableDefinition(kind.workTemplate, own);
    if (table == "another document")
        documents::copyLines(kind, y, own, QDate::currentDate());

    reloginAs(*fx, "7", "pw");
    QCOMPARE(current_gonghao, QStringLiteral("7"));
    screen->show();
    QVERIFY(screen->loadNumber(x));
    QCOMPARE(shownLines(*screen), QStringList{"螺母|2"});
    if (!shown)
        QVERIFY(screen->close());
    fx->messages.clear();
    reloginAs(*fx, "999", "");
    QCOMPARE(current_gonghao, QStringLiteral("999"));
    QCOMPARE(fx->messages.texts(), QStringList());
    verifyFresh(screen, x);

    const QString others = QStringLiteral("select * from %1 where danhao<>? order by rowid").arg(kind.tableName());
    const QStringList before = statementRows(others, {x});
    const QStringList numbers = statementRows("select danhao from danhaoku order by danhao");
    QVERIFY(screen->loadNumber(x));
    QCOMPARE(shownLines(*screen), QStringList{"螺母|2"});
    screen->DBGrid1->setCurrentRow(0);
    screen->DBGrid1->setFieldValue(kind.quantityColumn, 12);
    QVERIFY(screen->DBGrid1->post());
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    QVERIFY(form);
    screen->print(true);
    const QStringList texts = printedTexts(form->lastDocument());
    QVERIFY2(texts.contains("12") && texts.contains("螺母"), qPrintable(texts.join(", ")));
    QVERIFY2(!texts.contains("99") && !texts.contains("扳手"), qPrintable(texts.join(", ")));
    QVERIFY2(screen->save(), qPrintable(fx->messages.texts().join(", ")));
    QCOMPARE(storedLines(kind, x), QStringList{"A1010001|螺母|P1|12"});
    QCOMPARE(statementRows(others, {x}), before);
    QCOMPARE(statementRows("select danhao from danhaoku order by danhao"), numbers);
}

void TestFreshStart::gridSaveAndPrintReadOneTable_data()
{
    QTest::addColumn<QString>("entry");
    for (const QString& entry : kEntries)
        QTest::newRow(qPrintable(entry)) << entry;
}

// X loaded on the screen while 张三 was logged in stays in the table the screen loaded it into,
// whoever is logged in when it is printed and saved: not the lines of another document that the
// logged-in operator's own work table holds.
void TestFreshStart::gridSaveAndPrintReadOneTable()
{
    QFETCH(QString, entry);
    documents::DocumentEntryScreen* screen = screenOf(entry);
    QVERIFY(screen);
    const documents::DocKind& kind = *screen->kind().doc;
    const QString x = store(*screen, "A1010001", "螺母", "P1", 2);
    const QString y = store(*screen, "A1010002", "扳手", "Q7", 99);
    db::copyTableDefinition(kind.workTemplate, documents::operatorTable(kind.workTemplate));
    documents::copyLines(kind, y, documents::operatorTable(kind.workTemplate), QDate::currentDate());
    fx->loginAs(7);
    screen->show();
    QVERIFY(screen->loadNumber(x));
    fx->loginAs(999);
    screen->DBGrid1->setCurrentRow(0);
    screen->DBGrid1->setFieldValue(kind.quantityColumn, 12);
    QVERIFY(screen->DBGrid1->post());
    auto* form = qobject_cast<report::ReportForm*>(app::form(screen->kind().printForm));
    QVERIFY(form);
    screen->print(true);
    const QStringList texts = printedTexts(form->lastDocument());
    QVERIFY2(texts.contains("12") && !texts.contains("扳手"), qPrintable(texts.join(", ")));
    QVERIFY2(screen->save(), qPrintable(fx->messages.texts().join(", ")));
    QCOMPARE(storedLines(kind, x), QStringList{"A1010001|螺母|P1|12"});
    QCOMPARE(storedLines(kind, y), QStringList{"A1010002|扳手|Q7|99"});
}

void TestFreshStart::reloginAsksAboutTypedWork_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("picks");  // box=code picked in the header; none: the save refuses
    QTest::addColumn<bool>("yes");           // the answer to "当前单数据没有保存,确定要保存吗？"
    const QStringList order = {"ComboBox1=2010001", "ComboBox2=01"};
    const QStringList sale = {"ComboBox1=1010001", "ComboBox2=01"};
    QTest::newRow("采购订单 否") << "cgddgl_new_w" << order << false;
    QTest::newRow("采购订单 是") << "cgddgl_new_w" << order << true;
    QTest::newRow("采购订单 是, refused") << "cgddgl_new_w" << QStringList() << true;
    QTest::newRow("销售开单 否") << "xskdgl_new_w" << sale << false;
    QTest::newRow("销售开单 是") << "xskdgl_new_w" << sale << true;
    QTest::newRow("销售开单 是, refused") << "xskdgl_new_w" << QStringList() << true;
}

// A new document typed on the screen when 重新登录 is confirmed: asked about once. 否 drops it and
// the new operator finds the screen afresh; 是 stores it, made by the operator who typed it; a
// save refused keeps the operator logged in and the screen as typed.
void TestFreshStart::reloginAsksAboutTypedWork()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, picks);
    QFETCH(bool, yes);
    documents::DocumentEntryScreen* screen = screenOf(entry);
    QVERIFY(screen);
    const documents::DocKind& kind = *screen->kind().doc;
    const QString maker = current_xingming;
    // Batch P1 received into 一号库, for a sale to issue from.
    QVERIFY(!storeSample(documents::receipt(), {{{"goods_bianma", "A1010001"}, {"goods_name", "螺母"}, {"picihao", "P1"},
                                                 {"shquantity", 10}, {"shjinjia", 4}}})
                 .isEmpty());
    screen->show();
    for (const QString& pick : picks)
        pickFromList(screen->control<QComboBox>(pick.section('=', 0, 0)), pick.section('=', 1));
    screen->control<QComboBox>("ComboBox4")->setEditText("张三");
    ui::DataGrid* grid = screen->DBGrid1;
    grid->setCurrentRow(0);
    grid->setFieldValue("goods_name", "螺母");
    grid->setFieldValue("goods_bianma", "A1010001");
    grid->setFieldValue("picihao", "P1");
    grid->setFieldValue(kind.priceColumn, 5);
    grid->setFieldValue(kind.quantityColumn, 3);
    QVERIFY(grid->post());
    const QString typed = screen->Edit2->text();
    fx->messages.clear();
    fx->messages.answer(yes);
    reloginAs(*fx, "7", "pw");
    QCOMPARE(fx->messages.texts().count("当前单数据没有保存,确定要保存吗？"), 1);
    QCOMPARE(fx->messages.unanswered, 0);
    const QStringList stored = statementRows("select distinct danhao,caozuoyuan from " + kind.tableName());
    if (yes && picks.isEmpty()) {
        QCOMPARE(fx->messages.texts().size(), 2);  // the question, the save's refusal
        QCOMPARE(current_gonghao, QStringLiteral("999"));
        QCOMPARE(stored, QStringList());
        QCOMPARE(screen->Edit2->text(), typed);
        QCOMPARE(shownLines(*screen), QStringList{"螺母|3"});
        return;
    }
    QVERIFY2(fx->messages.texts() == QStringList{"当前单数据没有保存,确定要保存吗？"}, qPrintable(fx->messages.texts().join(", ")));
    QCOMPARE(current_gonghao, QStringLiteral("7"));
    QCOMPARE(stored, yes ? QStringList{typed + '|' + maker} : QStringList());
    verifyFresh(screen, yes ? typed : QString());
    QCOMPARE(screen->control<QComboBox>("ComboBox1")->currentText(), QString());
}

void TestFreshStart::restoreAndInitialisationStartTheScreenAfresh_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("how");
    for (const QString& entry : {QStringLiteral("cgshgl_new_w"), QStringLiteral("xsddgl_new_w")})
        for (const char* how : {"数据库备份与恢复", "数据初始化"})
            QTest::addRow("%s %s", qPrintable(entry), how) << entry << how;
}

// A document loaded on the screen when the database is restored, or tables are emptied: the
// screen starts afresh, nothing of the document left on it.
void TestFreshStart::restoreAndInitialisationStartTheScreenAfresh()
{
    QFETCH(QString, entry);
    QFETCH(QString, how);
    documents::DocumentEntryScreen* screen = screenOf(entry);
    QVERIFY(screen);
    const QString x = store(*screen, "A1010001", "螺母", "P1", 2);
    const QString folder = fx->path("bak");
    QVERIFY(QDir().mkpath(folder));
    maintenance::backup(folder, QDate::currentDate());
    screen->show();
    QVERIFY(screen->loadNumber(x));
    QCOMPARE(shownLines(*screen), QStringList{"螺母|2"});
    fx->messages.clear();
    fx->messages.answer(true);
    if (how == "数据库备份与恢复") {
        fx->modal.expect("bfyhfsjk_w", [&](QDialog&) {
            bfyhfsjk_w->setFolder(folder);
            bfyhfsjk_w->FileListBox1->setCurrentRow(0);
            QTest::mouseClick(bfyhfsjk_w->Button2, Qt::LeftButton);
            return 0;
        });
    } else {
        fx->modal.expect("tablelist_w", [&](QDialog&) {
            tablelist_w->CheckListBox1->item(4)->setCheckState(Qt::Checked);  // 银行帐户表
            tablelist_w->Button1->click();
            return 0;
        });
    }
    menu_w->activate(how);
    QCOMPARE(fx->modal.shown.last(), how == "数据初始化" ? QStringLiteral("tablelist_w") : QStringLiteral("bfyhfsjk_w"));
    QVERIFY2(fx->messages.contains(how == "数据初始化" ? "记录已清空。" : "数据库恢复完毕。"), qPrintable(fx->messages.texts().join(", ")));
    fx->loginAs(999);
    verifyFresh(screen, x);
}

JXC_TEST_CLASS(TestFreshStart)
#include "tst_freshstart.moc"
