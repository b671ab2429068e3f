/*
 * Checks the operator list caozuoyuangl_w and its card caozuoyuangl_lr_w against the login table:
 * proposed staff numbers, searching, departments read from the department dictionary, uniqueness
 * of the administrator role and of names, the carrying of a rename or renumbering into the tables
 * that name the operator, rights on other rows, passwords, photos, printing and focus order. init
 * gives each run a fresh Fixture, adding operators 7 and 8 and departments 01 and 02 beside
 * operator 999, whom the list results show. The card is modal: onCard registers what to do while
 * it is shown, the list's add or edit action then opens it, and the handler types and clicks the
 * save button. The fixture records the dialogs shown and the messages raised, and queued answers
 * settle each question. A failing check inside such a handler returns only from the handler, so
 * outcomes are often copied into captured variables and compared after the list call returns.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/Increase_photo.h"
#include "core/bb_caozuoyuanmxb.h"
#include "core/caozuoyuangl.h"
#include "core/caozuoyuangl_lr.h"
#include "base/globals.h"
#include "core/load_photo_open.h"
#include "core/menu.h"
#include "base/password.h"
#include "db/database.h"
#include "masterdata/dictionaries.h"
#include "purchasing/cgshgl_new.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/photo.h"

using namespace testing;

namespace {

// Values are bound positionally, so names holding quotes need no escaping; each operator gets
// department 销售部 and rights 采购收货, and the password passes through hashPassword before storing.
void addOperator(qint64 number, const QString& name, const QString& role, const QString& password = QString())
{
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(?,?,?,?,?,?)",
             {number, name, hashPassword(password), role, QStringLiteral("销售部"), QStringLiteral("采购收货")});
}

// Row count of login, used to see that a refused save added nothing.
qint64 operatorCount() { return db::scalar("select count(*) from login").toLongLong(); }

// An empty result means no operator has that number.
db::ResultSet operatorRow(qint64 number)
{
    return db::select("select * from login where gonghao=?", {number});
}

// Shows the list as the main window does and puts its cursor on an operator.
void showListAt(qint64 number)
{
    // Entry mode is set as the main-window menu sets it, and FormShow reloads the grid from the
    // table.
    caozuoyuangl_w->setEntryMode(true);
    caozuoyuangl_w->FormShow();
    ui::DataGrid* g = caozuoyuangl_w->DBGrid1;
    // The row is found by its gonghao value and made current, so the list's edit and delete act on
    // it.
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->value(r, "gonghao").toLongLong() == number)
            return g->setCurrentRow(r);
    // QFAIL records the failure and returns only from this helper; the caller carries on with
    // whatever row was current.
    QFAIL("operator not listed");
}

// What the card does when it is shown: a function of the card.
using CardAction = std::function<void(Tcaozuoyuangl_lr_w&)>;

void onCard(Fixture& fx, CardAction action)
{
    // The action is copied into the handler, which returns Rejected, so whether the card saved is
    // seen only through the table and the messages.
    fx.modal.expect("caozuoyuangl_lr_w", [action](QDialog&) {
        action(*caozuoyuangl_lr_w);
        return int(QDialog::Rejected);
    });
}

// Button1 is the card's save button, whose caption the add and edit modes set.
void save(Tcaozuoyuangl_lr_w& card) { QTest::mouseClick(card.Button1, Qt::LeftButton); }

// The operators the list finds searched by 部门: a department picked from the box's list (by its
// code), or a text typed, then Enter.
QList<qint64> searchByDepartment(const QString& how, const QString& value)
{
    // The list is shown so the department box exists and is visible, then reloaded.
    caozuoyuangl_w->show();
    caozuoyuangl_w->FormShow();
    // Choosing 部门 in the field box swaps in ComboBox_bm, a box of its own.
    caozuoyuangl_w->ComboBox5->setCurrentText(QStringLiteral("部门"));
    auto* box = caozuoyuangl_w->findChild<QComboBox*>(QStringLiteral("ComboBox_bm"));
    // pick chooses the entry by department code through pickFromList; type gives the box focus and
    // types the text key by key.
    if (how == QStringLiteral("pick")) {
        pickFromList(box, value);
    } else {
        box->setFocus();
        typeKeys(box->lineEdit(), value);
    }
    // Enter runs the search; the staff numbers come back in grid order and the list is hidden
    // again.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ui::DataGrid* g = caozuoyuangl_w->DBGrid1;
    QList<qint64> numbers;
    for (int r = 0; r < g->rowCount(); ++r)
        numbers << g->value(r, "gonghao").toLongLong();
    caozuoyuangl_w->hide();
    return numbers;
}

}  // namespace

class TestOperators : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Only the fixture is dropped; the screens are left as the test left them.
    void cleanup() { fx.reset(); }

    void proposedStaffNumber_data();
    void proposedStaffNumber();
    void deletedOperatorsNumberStaysHis_data();
    void deletedOperatorsNumberStaysHis();
    void listShowsNoPasswordAndSearches_data();
    void listShowsNoPasswordAndSearches();
    void departmentSearchChoosesDepartmentsOfNow_data();
    void departmentSearchChoosesDepartmentsOfNow();
    void departmentRenameReachesOperators();
    void departmentChangedWhileCardIsOpen_data();
    void departmentChangedWhileCardIsOpen();
    void departmentRenameReachesEventsAndSession();
    void addWritesTheCard();
    void administratorIsUnique_data();
    void administratorIsUnique();
    void invisibleNamesAreEmpty_data();
    void invisibleNamesAreEmpty();
    void namesAreUnique_data();
    void namesAreUnique();
    void renamedOperatorKeepsHisDocuments_data();
    void renamedOperatorKeepsHisDocuments();
    void namesakeGetsNoneOfHisDocuments();
    void renameTakesOnlyRowsNamingHim();
    void typedStaffNamesReserveNothing_data();
    void typedStaffNamesReserveNothing();
    void renameTakesEveryNameOfARow();
    void rightsOnOtherRows_data();
    void rightsOnOtherRows();
    void ownRowKeepsIdentity();
    void passwordOnlyWhenTyped();
    void failedWriteKeepsCard();
    void cancelledRenameKeepsTheCard();
    void photoRoundTrip();
    void printListsEveryOperatorWithoutPasswords();
    void popupRefillsPickLists();
    void enterWalksTheCard_data();
    void enterWalksTheCard();
    void menuOpensListInEntryMode();
    void menuOpensTheOtherScreens_data();
    void menuOpensTheOtherScreens();

private:
    std::unique_ptr<Fixture> fx;
};

void TestOperators::init()
{
    // Operator 7 has a password and role 业务员; operator 8's name holds a quote and has one
    // permission row. The dictionary holds codes 01 and 02, while both operators' stored
    // department, 销售部, is in neither.
    fx = std::make_unique<Fixture>();
    addOperator(7, QStringLiteral("张三"), QStringLiteral("业务员"), QStringLiteral("Secret1"));
    addOperator(8, QStringLiteral("O'Brien"), QStringLiteral("采购员"));
    db::exec("insert into login_quanxian(gonghao,quanxiansm,ID) values(8,'采购收货',28)");
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('01','仓储部'),('02','采购部')");
}

void TestOperators::proposedStaffNumber_data()
{
    QTest::addColumn<QList<qint64>>("numbers");  // besides 999
    QTest::addColumn<qint64>("proposed");
    // The proposal is one past the highest number under 999, or 1 when there is none.
    QTest::newRow("none below 999") << QList<qint64>{} << qint64(1);
    QTest::newRow("none below, some above") << QList<qint64>{1200} << qint64(1);
    QTest::newRow("1 2 7") << QList<qint64>{1, 2, 7} << qint64(8);
    // 999 is skipped, so with 998 taken the first free number above 999 follows: 1000, or 1002
    // when 1000 and 1001 are taken too.
    QTest::newRow("998 in use") << QList<qint64>{998} << qint64(1000);
    QTest::newRow("998 and 1000 in use") << QList<qint64>{998, 1000, 1001} << qint64(1002);
    // Moving the administrator to 5000 frees 999, yet 1000 is still proposed.
    QTest::newRow("998 in use, administrator renumbered") << QList<qint64>{998} << qint64(1000);
}

void TestOperators::proposedStaffNumber()
{
    QFETCH(QList<qint64>, numbers);
    QFETCH(qint64, proposed);
    // The operators go with their permission rows, as the list deletes them.
    db::exec("delete from login where gonghao<>999");
    db::exec("delete from login_quanxian where gonghao<>999");
    // The data tag selects the one row that renumbers the administrator before the others are
    // added.
    if (QByteArray(QTest::currentDataTag()).contains("renumbered"))
        db::exec("update login set gonghao=5000 where gonghao=999");
    for (qint64 n : numbers)
        addOperator(n, QStringLiteral("员工%1").arg(n), QStringLiteral("业务员"));
    QCOMPARE(operators::proposedStaffNumber(), proposed);
    // "新增(&A)" offers it in the card.
    caozuoyuangl_w->FormShow();
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) { QCOMPARE(card.x2->text(), QString::number(proposed)); });
    caozuoyuangl_w->Button2Click();
    QCOMPARE(fx->modal.shown, QStringList({"caozuoyuangl_lr_w"}));
}

void TestOperators::deletedOperatorsNumberStaysHis_data()
{
    QTest::addColumn<QString>("record");  // a row (%2) of operator %1's, kept after he is deleted
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("address book") << "insert into teleku(gonghao,name) values(%1,'私人%2')" << "teleku" << "gonghao";
    QTest::newRow("reminder") << "insert into shiwutixingku(gonghao,xingming,txdate,state,zhaiyao) "
                                 "values(%1,'王五','2026-01-01 09:00:00','','事%2')"
                              << "shiwutixingku" << "gonghao";
    QTest::newRow("staff event") << "insert into yuangongdtku(gonghao,xingming,gzdate,memo) values(%1,'王五','2026-01-01','动态%2')"
                                 << "yuangongdtku" << "gonghao";
    QTest::newRow("voucher made") << "insert into pingzhenku(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren,zhidan_gonghao) "
                                     "values('记','2026-01-01',%2,1,'王五',%1)"
                                  << "pingzhenku" << "zhidan_gonghao";
    QTest::newRow("voucher of an account set") << "insert into pingzhenku5(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren,"
                                                  "zhidan_gonghao) values('记','2026-01-01',%2,1,'王五',%1)"
                                               << "pingzhenku5" << "zhidan_gonghao";
}

// An operator deleted leaves records naming his staff number: the number is proposed to nobody
// and refused when typed, so no newcomer sees them as his. A renumbered operator takes his
// records along, and may not take a number they name.
void TestOperators::deletedOperatorsNumberStaysHis()
{
    QFETCH(QString, record);
    QFETCH(QString, table);
    QFETCH(QString, column);
    // An account set's voucher table pingzhenku5 is made as a copy of pingzhenku's definition for
    // every row, whether or not the row uses it.
    db::copyTableDefinition("pingzhenku", "pingzhenku5");
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    // %1 is the staff number and %2 a tag that tells the two records apart: 9 and 1 here.
    db::exec(record.arg(9).arg(1));
    showListAt(9);
    // Yes is queued for the delete question before Button12 deletes the current row, operator 9.
    fx->messages.answer(true);
    caozuoyuangl_w->Button12Click();
    QVERIFY(operatorRow(9).isEmpty());
    // The highest number under 999 is 9, but a record still names 9, so 10 is proposed.
    QCOMPARE(operators::proposedStaffNumber(), qint64(10));

    const qint64 before = operatorCount();
    fx->messages.clear();
    QString kept;
    // Typing 9 into a new card is refused; kept is read after the refused save and shows the typed
    // number stays for correction.
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        QCOMPARE(card.x2->text(), QStringLiteral("10"));
        card.x11->setText(QStringLiteral("赵六"));
        card.x2->setText(QStringLiteral("9"));
        card.ComboBox1->setEditText(QStringLiteral("业务员"));
        save(card);
        kept = card.x2->text();
    });
    caozuoyuangl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"工号已被使用。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(kept, QStringLiteral("9"));
    // Nothing was inserted.
    QCOMPARE(operatorCount(), before);

    // 张三 (7) renumbered: onto 9 refused, onto 11 with his records.
    db::exec(record.arg(7).arg(2));
    // Lists the staff-number column of the table in insertion order, so "9,7" reads as the deleted
    // operator's record then operator 7's.
    const QString records = QStringLiteral("select group_concat(n) from (select %2 as n from %1 order by rowid)").arg(table, column);
    // Opens operator 7's card, types a number, saves, and returns the messages raised.
    auto renumber = [&](const char* number) {
        fx->messages.clear();
        showListAt(7);
        onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
            card.x2->setText(QString::fromLatin1(number));
            save(card);
        });
        caozuoyuangl_w->Button3Click();
        return fx->messages.texts();
    };
    // 9 is refused while a record names it; operator 7 and his record stay.
    QCOMPARE(renumber("9"), QStringList({"工号已被使用。"}));
    QVERIFY(!operatorRow(7).isEmpty());
    QCOMPARE(db::scalar(records).toString(), QStringLiteral("9,7"));
    // 11 is accepted and operator 7's record moves to 11, while the deleted operator's record
    // stays at 9.
    QCOMPARE(renumber("11"), QStringList({"记录已修改。"}));
    QCOMPARE(db::scalar(records).toString(), QStringLiteral("9,11"));
    QCOMPARE(operatorRow(11).field("xingming").asString(), QStringLiteral("张三"));
    // With 11 the highest under 999, 12 is next.
    QCOMPARE(operators::proposedStaffNumber(), qint64(12));
}

void TestOperators::listShowsNoPasswordAndSearches_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QList<qint64>>("found");
    QTest::addColumn<QString>("extra");  // the name of an operator 20 added first
    QTest::newRow("all") << "姓名" << "" << QList<qint64>{999, 7, 8} << "";
    // 姓名 matches any part of the name, and a quote in the typed text is matched as itself.
    QTest::newRow("name part") << "姓名" << "张" << QList<qint64>{7} << "";
    QTest::newRow("name with quote") << "姓名" << "O'B" << QList<qint64>{8} << "";
    QTest::newRow("staff number") << "工号" << "8" << QList<qint64>{8} << "";
    // 工号 compares a number: text that is not one finds nobody, not everyone.
    QTest::newRow("staff number not a number") << "工号" << "8 or 1=1" << QList<qint64>{} << "";
    QTest::newRow("department") << "部门" << "销售部" << QList<qint64>{7, 8} << "";
    // 角色 系统管理 finds 999 only; 权限 采购收货 finds all three.
    QTest::newRow("role") << "角色" << "系统管理" << QList<qint64>{999} << "";
    QTest::newRow("right") << "权限" << "采购收货" << QList<qint64>{999, 7, 8} << "";
    // Wildcards typed are plain characters.
    QTest::newRow("underscore") << "姓名" << "_" << QList<qint64>{20} << "A_B";
    QTest::newRow("percent") << "姓名" << "%" << QList<qint64>{20} << "九5%折";
    QTest::newRow("backslash") << "姓名" << "\\" << QList<qint64>{20} << "C\\D";
    QTest::newRow("underscore, none has it") << "姓名" << "_" << QList<qint64>{} << "";
    QTest::newRow("right with underscore") << "权限" << "采购_货" << QList<qint64>{} << "";
    // A zero-width space typed is not part of the name.
    QTest::newRow("invisible character") << "姓名" << QString::fromUtf8("张\u200b") << QList<qint64>{7} << "";
}

void TestOperators::listShowsNoPasswordAndSearches()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QList<qint64>, found);
    QFETCH(QString, extra);
    // Operator 20 is added only for the rows that need a name holding the typed wildcard
    // character.
    if (!extra.isEmpty())
        addOperator(20, extra, QStringLiteral("业务员"));
    caozuoyuangl_w->FormShow();
    // The field box starts on 姓名, and Label2 follows the field chosen.
    QCOMPARE(caozuoyuangl_w->ComboBox5->currentText(), QStringLiteral("姓名"));
    caozuoyuangl_w->ComboBox5->setCurrentText(field);
    QCOMPARE(caozuoyuangl_w->Label2->text(), field);
    // 部门 has a box of its own: the departments of now.
    QComboBox* box = field == QStringLiteral("部门") ? caozuoyuangl_w->findChild<QComboBox*>(QStringLiteral("ComboBox_bm"))
                                                    : caozuoyuangl_w->ComboBox1;
    // The department box lists the dictionary's two departments, not the 销售部 stored on the
    // operators.
    if (field == QStringLiteral("部门") && extra.isEmpty())
        QCOMPARE(box->count(), 2);
    // The text is set on the box, then Enter in its line edit runs the search.
    box->setEditText(value);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    ui::DataGrid* g = caozuoyuangl_w->DBGrid1;
    QList<qint64> listed;
    for (int r = 0; r < g->rowCount(); ++r)
        listed << g->value(r, "gonghao").toLongLong();
    // Both lists are sorted, so only membership counts, not grid order.
    std::sort(listed.begin(), listed.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(listed, found);
    QVERIFY(fx->messages.messages.isEmpty());
    // The password is not among the columns; the visible titles are the list's own.
    QVERIFY(!g->fieldNames().contains("pass", Qt::CaseInsensitive));
    QStringList titles;
    for (int c = 0; c < g->fieldNames().size(); ++c)
        if (g->isColumnVisible(c))
            titles << g->title(c);
    // Exactly these visible column titles, in this order.
    QCOMPARE(titles, QStringList({"工号", "姓名", "角色", "部门", "职务", "权限"}));
}

void TestOperators::departmentSearchChoosesDepartmentsOfNow_data()
{
    QTest::addColumn<QString>("how");    // "pick": from the box's list; "type": typed
    QTest::addColumn<QString>("value");  // the department's code, or the text
    QTest::addColumn<QList<qint64>>("found");
    // A typed text must equal a department name: 采购, which only begins 采购部, finds nobody.
    QTest::newRow("a department picked") << "pick" << "02" << QList<qint64>{8};
    QTest::newRow("a department no operator names yet") << "pick" << "01" << QList<qint64>{};
    QTest::newRow("its whole name typed") << "type" << "采购部" << QList<qint64>{8};
    QTest::newRow("a name that begins another's typed") << "type" << "采购" << QList<qint64>{};
    QTest::newRow("a name no department bears now") << "type" << "销售部" << QList<qint64>{7};
}

// The operator list searched by 部门 lists the departments of now (not the names operators
// stored) and finds the operators of the department chosen; a name no department bears now
// still finds the operators who kept it.
void TestOperators::departmentSearchChoosesDepartmentsOfNow()
{
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QList<qint64>, found);
    // Operator 8 is moved to 采购部, department 02; operator 7 keeps 销售部, which no department bears.
    db::exec("update login set bumen='采购部' where gonghao=8");
    caozuoyuangl_w->show();
    caozuoyuangl_w->FormShow();
    caozuoyuangl_w->ComboBox5->setCurrentText(QStringLiteral("部门"));
    auto* box = caozuoyuangl_w->findChild<QComboBox*>(QStringLiteral("ComboBox_bm"));
    // The box is visible while the list is shown; the list is hidden again before its entries are
    // read.
    QVERIFY(box && box->isVisible());
    caozuoyuangl_w->hide();
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // The entries are the dictionary's names, in code order.
    QCOMPARE(listed, (QStringList{"仓储部", "采购部"}));
    QCOMPARE(searchByDepartment(how, value), found);
}

// A department renamed on its dictionary takes its operators with it: the list's 部门 search
// finds them under the new name, picked or typed, and their card shows it as that department's;
// a name no department bore stays as the operator kept it.
void TestOperators::departmentRenameReachesOperators()
{
    db::exec("update login set bumen='采购部' where gonghao=8");
    // The dictionary row of code 02 is renamed through masterdata::updateEntry; an empty refusal
    // message means it was accepted.
    const qint64 row = db::scalar("select rowid from bumennameku where bm_bianma='02'").toLongLong();
    const masterdata::Refusal refusal = masterdata::updateEntry(masterdata::kinds::bumen, row, {"02", "采购中心"});
    QCOMPARE(refusal.message, QString());
    // Under the new name operator 8 is found typed or picked; the old name finds nobody, so his
    // stored department was rewritten.
    QCOMPARE(searchByDepartment("type", "采购中心"), QList<qint64>{8});
    QCOMPARE(searchByDepartment("pick", "02"), QList<qint64>{8});
    QCOMPARE(searchByDepartment("type", "采购部"), QList<qint64>{});
    // fillCard loads operator 8 by rowid into the card, whose box shows the new name and whose
    // department code is 02.
    caozuoyuangl_w->fillCard(db::scalar("select rowid from login where gonghao=8").toLongLong());
    QCOMPARE(caozuoyuangl_lr_w->ComboBox2->currentText(), QStringLiteral("采购中心"));
    QCOMPARE(caozuoyuangl_lr_w->department->code(), QStringLiteral("02"));
    // Operator 7's 销售部, borne by no department, is left alone.
    QCOMPARE(operatorRow(7).field("bumen").asString(), QStringLiteral("销售部"));
}

void TestOperators::departmentChangedWhileCardIsOpen_data()
{
    QTest::addColumn<QString>("stored");    // the operator's department as stored
    QTest::addColumn<QString>("renameTo");  // department 02 renamed on its dictionary ("" none)
    QTest::addColumn<QString>("then");      // a statement after ("" none)
    QTest::addColumn<QString>("saved");
    // A rename while the card is open is saved as the new name, even when the old name has
    // meanwhile gone to another department.
    QTest::newRow("renamed") << "采购部" << "采购中心" << "" << "采购中心";
    QTest::newRow("renamed, its old name given to another")
        << "采购部" << "采购中心" << "insert into bumennameku(bm_bianma,bm_name) values('03','采购部')" << "采购中心";
    // A department deleted meanwhile leaves the stored name, and so does a name no department
    // bore, even if a department takes it meanwhile.
    QTest::newRow("deleted") << "采购部" << "" << "delete from bumennameku where bm_bianma='02'" << "采购部";
    QTest::newRow("a name no department bears") << "销售部" << "采购中心" << "" << "销售部";
    QTest::newRow("a name no department bore, given since")
        << "销售部" << "" << "insert into bumennameku(bm_bianma,bm_name) values('03','销售部')" << "销售部";
}

// The card's department is the department the stored name named when the card was opened: a
// change of its name meanwhile is saved as its name of now; a department deleted meanwhile, or
// a name no department bore, is saved as stored.
void TestOperators::departmentChangedWhileCardIsOpen()
{
    QFETCH(QString, stored);
    QFETCH(QString, renameTo);
    QFETCH(QString, then);
    QFETCH(QString, saved);
    // The stored name is set before the card opens; the changes below run inside the handler,
    // between opening and saving.
    db::exec("update login set bumen=? where gonghao=8", {stored});
    showListAt(8);
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        // On opening, the card shows the stored name.
        QCOMPARE(card.ComboBox2->currentText(), stored);
        if (!renameTo.isEmpty()) {
            const qint64 row = db::scalar("select rowid from bumennameku where bm_bianma='02'").toLongLong();
            QCOMPARE(masterdata::updateEntry(masterdata::kinds::bumen, row, {"02", renameTo}).message, QString());
        }
        if (!then.isEmpty())
            db::exec(then);
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    QCOMPARE(operatorRow(8).field("bumen").asString(), saved);
}

// A department renamed reaches the staff events of its old name and the logged-in operator's
// department (a new event starts with it); other names stay.
void TestOperators::departmentRenameReachesEventsAndSession()
{
    // Operator 8 is placed in 采购部 and logged in, so the session's department is that name.
    db::exec("update login set bumen='采购部' where gonghao=8");
    fx->loginAs(8);
    // Two staff events, one under the department renamed below and one under 销售部.
    db::exec("insert into yuangongdtku(gonghao,xingming,gzdate,memo,bumen) values"
             "(8,'O''Brien','2026-01-01','a','采购部'),(7,'张三','2026-01-02','b','销售部')");
    // The fixed-asset cards of every account set keep their department's name alone too.
    db::exec("insert into zhangtaoku(bianma) values(1),(3)");
    // Each account set listed in zhangtaoku gets an empty copy of gdzcku, made with where 0, then
    // one card per department name.
    for (const char* set : {"gdzcku1", "gdzcku3"}) {
        db::exec(QStringLiteral("create table %1 as select * from gdzcku where 0").arg(QLatin1String(set)));
        db::exec(QStringLiteral("insert into %1(zc_bianma,sybm) values('A','采购部'),('B','销售部')").arg(QLatin1String(set)));
    }
    const qint64 row = db::scalar("select rowid from bumennameku where bm_bianma='02'").toLongLong();
    QCOMPARE(masterdata::updateEntry(masterdata::kinds::bumen, row, {"02", "采购中心"}).message, QString());
    // Only the event of the renamed department changes; the 销售部 one keeps its name.
    QCOMPARE(db::scalar("select group_concat(memo||bumen, ',') from (select * from yuangongdtku order by ID)").toString(),
             QStringLiteral("a采购中心,b销售部"));
    // Both sets' cards of 采购部 become 采购中心; those of 销售部 stay.
    QCOMPARE(db::scalar("select group_concat(c, ',') from (select zc_bianma||sybm c from gdzcku1 union all "
                        "select zc_bianma||sybm from gdzcku3 order by 1)").toString(),
             QStringLiteral("A采购中心,A采购中心,B销售部,B销售部"));
    // The logged-in operator belonged to the renamed department, so the session follows it.
    QCOMPARE(current_bumen, QStringLiteral("采购中心"));
    // Logged in as operator 7, of 销售部, a further rename of 02 leaves the session's department as
    // it is.
    fx->loginAs(7);
    QCOMPARE(masterdata::updateEntry(masterdata::kinds::bumen, row, {"02", "采购二部"}).message, QString());
    QCOMPARE(current_bumen, QStringLiteral("销售部"));
    // A name another department bears too (a file of an earlier build) tells neither: its rows stay.
    db::exec("insert into bumennameku(bm_bianma,bm_name) values('99','采购二部')");
    // Code 99 now bears 采购二部 too, so renaming 02 to 采购三部 finds the old name on two departments.
    QCOMPARE(masterdata::updateEntry(masterdata::kinds::bumen, row, {"02", "采购三部"}).message, QString());
    // The rows bearing 采购二部 in gdzcku1 and in the events then stay unchanged.
    QCOMPARE(db::scalar("select group_concat(c, ',') from (select zc_bianma||sybm c from gdzcku1 union all "
                        "select memo||bumen from yuangongdtku order by 1)").toString(),
             QStringLiteral("A采购二部,B销售部,a采购二部,b销售部"));
}

void TestOperators::addWritesTheCard()
{
    caozuoyuangl_w->FormShow();
    fx->messages.answer(true);   // 还要继续新增记录吗？
    // The second question gets no, ending the loop after two operators.
    fx->messages.answer(false);
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        QCOMPARE(card.Button1->text(), QStringLiteral("新增保存(&S)"));
        QVERIFY(card.x11->text().isEmpty());
        QCOMPARE(card.ComboBox1->findText(QStringLiteral("库管员")) >= 0, true);  // roles from the dictionary
        // A name with blanks on both sides is stored trimmed.
        card.x11->setText(QStringLiteral("  O'Hara "));
        card.ComboBox1->setEditText(QStringLiteral("库管员"));
        card.ComboBox2->setEditText(QStringLiteral("仓储部"));
        // The memo's lines are trimmed and joined without a separator on saving.
        card.x9->setPlainText(QStringLiteral(" 2001年入职 \n  仓库主管"));
        save(card);
        // Yes: the next number, an empty card.
        QCOMPARE(card.x2->text(), QStringLiteral("10"));
        QVERIFY(card.x11->text().isEmpty());
        QVERIFY(card.ComboBox1->currentText().isEmpty());
        card.x11->setText(QStringLiteral("李四"));
        card.ComboBox1->setEditText(QStringLiteral("业务员"));
        save(card);
    });
    caozuoyuangl_w->Button2Click();
    // Each save reports the add notice and then asks whether to go on.
    QCOMPARE(fx->messages.texts(),
             QStringList({"记录已新增。", "还要继续新增记录吗？", "记录已新增。", "还要继续新增记录吗？"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    // The first save took 9, one past 8, the second 10.
    const db::ResultSet r = operatorRow(9);
    QCOMPARE(r.field("xingming").asString(), QStringLiteral("O'Hara"));
    QCOMPARE(r.field("juese").asString(), QStringLiteral("库管员"));
    QCOMPARE(r.field("bumen").asString(), QStringLiteral("仓储部"));
    QCOMPARE(r.field("memo").asString(), QStringLiteral("2001年入职仓库主管"));
    // No photo was loaded, so the column stays NULL.
    QVERIFY(r.field("photo").isNull());
    QCOMPARE(operatorRow(10).field("xingming").asString(), QStringLiteral("李四"));
    // The list is refreshed: 999, 7, 8 and the two new operators.
    QCOMPARE(caozuoyuangl_w->DBGrid1->rowCount(), 5);
}

void TestOperators::administratorIsUnique_data()
{
    // add opens a new card; row picks the operator edited; role and number are typed into the
    // card; message is the only message expected.
    QTest::addColumn<bool>("add");
    QTest::addColumn<qint64>("row");       // the row edited
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("number");  // typed into the card; empty: left as shown
    QTest::addColumn<QString>("message");
    // A second holder of 系统管理 is refused in each form: a new operator, another given the role,
    // another renumbered onto 999, or the administrator moving off 999.
    QTest::newRow("add administrator") << true << qint64(0) << "系统管理" << "" << "系统管理员只能唯一。";
    QTest::newRow("administrator keeps his role") << false << qint64(999) << "系统管理" << "" << "记录已修改。";
    QTest::newRow("administrator renumbers himself") << false << qint64(999) << "系统管理" << "5" << "系统管理员只能唯一。";
    QTest::newRow("another given the role") << false << qint64(7) << "系统管理" << "" << "系统管理员只能唯一。";
    QTest::newRow("another renumbered to 999 with the role") << false << qint64(8) << "系统管理" << "999" << "系统管理员只能唯一。";
    // A plain role for another operator, like the administrator keeping his role, saves normally.
    QTest::newRow("another keeps a plain role") << false << qint64(7) << "库管员" << "" << "记录已修改。";
    // The role with a zero-width space or direction mark is the same role.
    QTest::newRow("add administrator look-alike") << true << qint64(0) << QString::fromUtf8("系统管理\u200b") << ""
                                                  << "系统管理员只能唯一。";
    QTest::newRow("another given a look-alike") << false << qint64(7) << QString::fromUtf8("\u200e系统管理") << ""
                                                << "系统管理员只能唯一。";
}

void TestOperators::administratorIsUnique()
{
    QFETCH(bool, add);
    QFETCH(qint64, row);
    QFETCH(QString, role);
    QFETCH(QString, number);
    QFETCH(QString, message);
    const qint64 before = operatorCount();
    // The stored role before the edit, to check that a refusal left it.
    const QString roleBefore = add ? QString() : operatorRow(row).field("juese").asString();
    bool stillOpen = false;
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        if (add)
            card.x11->setText(QStringLiteral("王五"));
        if (!number.isEmpty())
            card.x2->setText(number);
        card.ComboBox1->setEditText(role);
        save(card);
        // Read inside the handler: a refused save leaves the card open.
        stillOpen = card.isVisible();
    });
    // A new card opens from the list's add action; an edit comes from a real mouse click on
    // Button3 with the row current.
    if (add) {
        caozuoyuangl_w->FormShow();
        caozuoyuangl_w->Button2Click();
    } else {
        showListAt(row);
        QTest::mouseClick(caozuoyuangl_w->Button3, Qt::LeftButton);
    }
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    // Every row is a refusal except the two whose message is the edit notice.
    const bool refused = message != QStringLiteral("记录已修改。");
    QCOMPARE(fx->messages.messages[0].icon, refused ? ui::Icon::Error : ui::Icon::Information);
    QCOMPARE(stillOpen, refused);
    // No row adds an operator: the add rows here are all refused.
    QCOMPARE(operatorCount(), before);
    // A single login row holds 系统管理 afterwards.
    QCOMPARE(db::scalar("select count(*) from login where juese='系统管理'").toInt(), 1);
    // An edit keeps the old role when refused and stores the typed one otherwise.
    if (!add)
        QCOMPARE(operatorRow(row).field("juese").asString(), refused ? roleBefore : role);
}

void TestOperators::invisibleNamesAreEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("message");
    // Zero-width characters and the ideographic space count as nothing, so a name or role made
    // only of them is empty.
    QTest::newRow("zero-width name") << QString::fromUtf8("\u200b\u3000\u200d") << "业务员" << "姓名不能为空。";
    QTest::newRow("direction marks as role") << "王五" << QString::fromUtf8("\u200e \u200f") << "操作角色不能为空。";
    // A byte-order mark, a zero-width space and outer blanks are removed, leaving 王五 stored under
    // 9.
    QTest::newRow("cleaned name stored") << QString::fromUtf8(" \ufeff王\u200b五 ") << "业务员" << "记录已新增。";
}

void TestOperators::invisibleNamesAreEmpty()
{
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, message);
    const qint64 before = operatorCount();
    caozuoyuangl_w->FormShow();
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(name);
        card.ComboBox1->setEditText(role);
        save(card);
    });
    caozuoyuangl_w->Button2Click();
    // value(0) yields an empty string when no message was raised, so the compare fails instead of
    // reading out of range.
    QCOMPARE(fx->messages.texts().value(0), message);
    const bool added = message == QStringLiteral("记录已新增。");
    QCOMPARE(operatorCount(), before + (added ? 1 : 0));
    if (added)
        QCOMPARE(db::scalar("select xingming from login where gonghao=9").toString(), QStringLiteral("王五"));
}

void TestOperators::namesAreUnique_data()
{
    QTest::addColumn<qint64>("row");  // the row edited; 0: a new operator
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Names are compared after removing blanks and invisible marks, and without regard to Latin
    // letter case.
    QTest::newRow("new, same name") << qint64(0) << "张三" << "操作员姓名不能重复。";
    QTest::newRow("new, look-alike") << qint64(0) << QString::fromUtf8(" 张\u200b三 ") << "操作员姓名不能重复。";
    QTest::newRow("new, other case") << qint64(0) << "o'brien" << "操作员姓名不能重复。";
    QTest::newRow("new, own name") << qint64(0) << "张四" << "记录已新增。";
    QTest::newRow("renamed to another's") << qint64(8) << "张三" << "操作员姓名不能重复。";
    // An operator saving his own unchanged name is not refused as a duplicate of himself.
    QTest::newRow("keeps his name") << qint64(7) << "张三" << "记录已修改。";
}

void TestOperators::namesAreUnique()
{
    QFETCH(qint64, row);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // All names joined by '|' in rowid order, so a new row appears at the end.
    const auto names = [] {
        return db::scalar("select group_concat(xingming, '|') from (select xingming from login order by rowid)").toString();
    };
    const QString before = names();
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(name);
        card.ComboBox1->setEditText(QStringLiteral("业务员"));
        save(card);
    });
    if (row == 0) {
        caozuoyuangl_w->FormShow();
        caozuoyuangl_w->Button2Click();
    } else {
        showListAt(row);
        QTest::mouseClick(caozuoyuangl_w->Button3, Qt::LeftButton);
    }
    QCOMPARE(fx->messages.texts().value(0), message);
    // A refusal leaves every name as it was, and an accepted add appends the typed name; accepted
    // edits are checked through their message only.
    if (message == QStringLiteral("操作员姓名不能重复。"))
        QCOMPARE(names(), before);
    else if (row == 0)
        QCOMPARE(names(), before + '|' + name);
}

void TestOperators::renamedOperatorKeepsHisDocuments_data()
{
    QTest::addColumn<QString>("record");  // a record operator 9 made, %1 his name
    QTest::addColumn<QString>("maker");   // the maker's name it holds
    QTest::addColumn<bool>("reserves");   // the name stays the record's after he is deleted
    // Maker columns reserve the name after deletion; of the rows below the salesman comment only
    // the cheque book's buyer and the owners of staff events and reminders do.
    QTest::newRow("receipt") << "insert into shouhuoku_ycl(danhao,goods_name,shdate,caozuoyuan) values('RR20260302001','扳手','2026-03-02','%1')"
                             << "select caozuoyuan from shouhuoku_ycl" << true;
    QTest::newRow("receipt in a year's archive")
        << "create table shouhuoku_ycl2023 as select * from shouhuoku_ycl where 0;"
           "insert into shouhuoku_ycl2023(danhao,goods_name,shdate,caozuoyuan) values('RR20231202001','扳手','2023-12-02','%1')"
        << "select caozuoyuan from shouhuoku_ycl2023" << true;
    QTest::newRow("invoice") << "insert into fahuoku_ycl(danhao,goods_name,fhdate,caozuoyuan) values('XS20260302001','扳手','2026-03-02','%1')"
                             << "select caozuoyuan from fahuoku_ycl" << true;
    // The maker is stored with an ideographic blank before and a blank after, and the rename still
    // reaches it.
    QTest::newRow("invoice, its maker stored with blanks")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,caozuoyuan) values('XS20260302001','扳手','2026-03-02','\u3000%1 ')"
        << "select caozuoyuan from fahuoku_ycl" << true;
    QTest::newRow("transfer") << "insert into kcdbku(danhao,goods_name,shdate,caozuoyuan) values('DB20260302001','扳手','2026-03-02','%1')"
                              << "select caozuoyuan from kcdbku" << true;
    QTest::newRow("purchase order") << "insert into cgdinghuoku(danhao,goods_name,caozuoyuan) values('CD20260302001','扳手','%1')"
                                    << "select caozuoyuan from cgdinghuoku" << true;
    QTest::newRow("voucher of an account set")
        << "create table pingzhenku5 as select * from pingzhenku where 0;"
           "insert into pingzhenku5(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren,zhidan_gonghao) "
           "values('记','2026-01-01',1,1,'%1',9)"
        << "select zhidanren from pingzhenku5" << true;
    QTest::newRow("voucher stored without the maker's number")
        << "insert into pingzhenku(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren) values('记','2026-01-01',1,1,'%1')"
        << "select zhidanren from pingzhenku" << true;
    // The salesman, buyer and order taker a document or money received names: the commission
    // and the gross profit give him his department, the purchase summary his staff number.
    QTest::newRow("invoice's salesman")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,yewuyuan,caozuoyuan) values('XS20260302001','扳手','2026-03-02','%1','张三')"
        << "select yewuyuan from fahuoku_ycl" << false;
    QTest::newRow("invoice's salesman in a year's archive")
        << "create table fahuoku_ycl2023 as select * from fahuoku_ycl where 0;"
           "insert into fahuoku_ycl2023(danhao,goods_name,fhdate,yewuyuan) values('XS20231202001','扳手','2023-12-02','%1')"
        << "select yewuyuan from fahuoku_ycl2023" << false;
    QTest::newRow("product sale's salesman")
        << "insert into fahuoku_ccp(danhao,goods_name,fhdate,yewuyuan) values('XS20260302001','扳手','2026-03-02','%1')"
        << "select yewuyuan from fahuoku_ccp" << false;
    QTest::newRow("purchase order's salesman") << "insert into cgdinghuoku(danhao,goods_name,yewuyuan) values('CD20260302001','扳手','%1')"
                                               << "select yewuyuan from cgdinghuoku" << false;
    QTest::newRow("receipt's buyer")
        << "insert into shouhuoku_ycl(danhao,goods_name,shdate,caigouyuan) values('RR20260302001','扳手','2026-03-02','%1')"
        << "select caigouyuan from shouhuoku_ycl" << false;
    QTest::newRow("product receipt's buyer")
        << "insert into shouhuoku_ccp(danhao,goods_name,shdate,caigouyuan) values('RR20260302001','扳手','2026-03-02','%1')"
        << "select caigouyuan from shouhuoku_ccp" << false;
    QTest::newRow("sales order's taker") << "insert into xsdinghuoku(danhao,goods_name,xiadanren) values('XD20260302001','扳手','%1')"
                                         << "select xiadanren from xsdinghuoku" << false;
    QTest::newRow("money received by the salesman")
        << "insert into shoukuanmingxiku(skdate,skjine,kh_bianma,yewuyuan) values('2026-03-02',400,1010001,'%1')"
        << "select yewuyuan from shoukuanmingxiku" << false;
    // The other staff a document names from the operators, the handler of the cash journals, the
    // buyer of a cheque book and the owner of a staff record.
    QTest::newRow("receipt's receiver")
        << "insert into shouhuoku_ycl(danhao,goods_name,shdate,rukuyuan) values('RR20260302001','扳手','2026-03-02','%1')"
        << "select rukuyuan from shouhuoku_ycl" << false;
    QTest::newRow("receipt's receiver in a year's archive")
        << "create table shouhuoku_ycl2023 as select * from shouhuoku_ycl where 0;"
           "insert into shouhuoku_ycl2023(danhao,goods_name,shdate,rukuyuan) values('RR20231202001','扳手','2023-12-02','%1')"
        << "select rukuyuan from shouhuoku_ycl2023" << false;
    QTest::newRow("invoice's handler")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,jingbanyuan) values('XS20260302001','扳手','2026-03-02','%1')"
        << "select jingbanyuan from fahuoku_ycl" << false;
    QTest::newRow("transfer's handler") << "insert into kcdbku(danhao,goods_name,shdate,jingbanren) values('DB20260302001','扳手','2026-03-02','%1')"
                                        << "select jingbanren from kcdbku" << false;
    QTest::newRow("transfer's receiver") << "insert into kcdbku(danhao,goods_name,shdate,rukuyuan) values('DB20260302001','扳手','2026-03-02','%1')"
                                         << "select rukuyuan from kcdbku" << false;
    QTest::newRow("sales order's receiver") << "insert into xsdinghuoku(danhao,goods_name,rukuyuan) values('XD20260302001','扳手','%1')"
                                            << "select rukuyuan from xsdinghuoku" << false;
    QTest::newRow("cash journal's handler")
        << "insert into jxcchunaliushuizhangku(fsdate,zhaiyao,jiefang,jbren,state) values('2026-03-02','收款',50,'%1','sk')"
        << "select jbren from jxcchunaliushuizhangku" << false;
    QTest::newRow("cash journal's handler in a year's archive")
        << "create table jxcchunaliushuizhangku2023 as select * from jxcchunaliushuizhangku where 0;"
           "insert into jxcchunaliushuizhangku2023(fsdate,zhaiyao,jiefang,jbren,state) values('2023-03-02','收款',50,'%1','sk')"
        << "select jbren from jxcchunaliushuizhangku2023" << false;
    QTest::newRow("finance journal's handler of an account set")
        << "create table chunaliushuizhangku5 as select * from chunaliushuizhangku where 0;"
           "insert into chunaliushuizhangku5(fsdate,zhaiyao,jiefang,jbren,state) values('2026-03-02','存款',50,'%1','ck')"
        << "select jbren from chunaliushuizhangku5" << false;
    QTest::newRow("cheque book's buyer")
        << "insert into zhipiaozkmxku(zpstate,zphao,gmdate,gmren) values('未使用','A0001','2026-03-02','%1')"
        << "select gmren from zhipiaozkmxku" << true;
    QTest::newRow("staff event's owner") << "insert into yuangongdtku(gonghao,xingming,gzdate,memo) values(9,'%1','2026-03-02','出差')"
                                         << "select xingming from yuangongdtku" << true;
    QTest::newRow("reminder's owner") << "insert into shiwutixingku(gonghao,xingming,txdate,state,zhaiyao) values(9,'%1','2026-03-02 09:00','','开会')"
                                      << "select xingming from shiwutixingku" << true;
}

// Documents own by their maker's name, and a salesman's sales are his by his name: an operator
// renamed takes the name into every record naming him by it (as maker, salesman, buyer, handler,
// receiver, owner), live, archived and in every account set, so his name stays theirs and his old
// one is free. After he is deleted, a name records bear as the program wrote it for him (maker,
// cheque book buyer, beside his staff number) is refused for another operator; one they bear only
// as typed staff (salesman, buyer, handler, receiver) is taken by the operator given it.
void TestOperators::renamedOperatorKeepsHisDocuments()
{
    QFETCH(QString, record);
    QFETCH(QString, maker);
    QFETCH(bool, reserves);
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    // runScript takes several statements, so the archive rows can create their yearly table first.
    db::runScript(record.arg(QStringLiteral("王五")));
    // Opens the given operator's card from the list, types a name, saves, and returns all messages
    // raised.
    auto edit = [&](qint64 number, const QString& name) {
        fx->messages.clear();
        showListAt(number);
        onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
            card.x11->setText(name);
            save(card);
        });
        caozuoyuangl_w->Button3Click();
        return fx->messages.texts();
    };
    // Adds a new operator with role 业务员 and returns the first message, or an empty string.
    auto add = [&](const QString& name) {
        fx->messages.clear();
        onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
            card.x11->setText(name);
            card.ComboBox1->setEditText(QStringLiteral("业务员"));
            save(card);
        });
        caozuoyuangl_w->FormShow();
        caozuoyuangl_w->Button2Click();
        return fx->messages.texts().value(0);
    };
    // Operator 9 becomes 王伍, and the record's name column follows.
    QCOMPARE(edit(9, QStringLiteral("王伍")), QStringList({"记录已修改。"}));
    // The old name 王五 is now borne by nothing, so a new operator takes it.
    QCOMPARE(db::scalar(maker).toString(), QStringLiteral("王伍"));
    // His old name is free: no record bears it.
    QCOMPARE(add(QStringLiteral("王五")), QStringLiteral("记录已新增。"));
    // His records keep his name after he is deleted: nobody takes it, new or renamed.
    showListAt(9);
    // Operator 9 is deleted with yes queued for the question.
    fx->messages.answer(true);
    caozuoyuangl_w->Button12Click();
    QVERIFY(operatorRow(9).isEmpty());
    // For reserving rows 王伍 is refused both for a new operator and for renaming operator 7, and
    // the record keeps it.
    if (reserves) {
        QCOMPARE(add(QStringLiteral("王伍")), QStringLiteral("该姓名已被使用。"));
        QCOMPARE(edit(7, QStringLiteral("王伍")), QStringList({"该姓名已被使用。"}));
        QCOMPARE(db::scalar("select count(*) from login where xingming='王伍'").toInt(), 0);
        QCOMPARE(db::scalar(maker).toString(), QStringLiteral("王伍"));
        return;
    }
    // Operator 7 takes the name, and the rows are his: his next rename takes them along.
    QCOMPARE(edit(7, QStringLiteral("王伍")), QStringList({"记录已修改。"}));
    QCOMPARE(edit(7, QStringLiteral("王陆")), QStringList({"记录已修改。"}));
    QCOMPARE(db::scalar(maker).toString(), QStringLiteral("王陆"));
}

// A rename takes only what names him: a staff record or voucher of another staff number bearing
// his name stays as it is, and so do the operators an account set copied and a table of the
// user's own whose names are no operator's records; nor are those a reason to refuse a name.
void TestOperators::typedStaffNamesReserveNothing_data()
{
    QTest::addColumn<QString>("record");  // %1: the name, never an operator's
    QTest::addColumn<QString>("named");   // the name the record bears
    QTest::addColumn<bool>("reserved");
    QTest::newRow("salesman typed on an invoice")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,yewuyuan,caozuoyuan) values('XS20260302001','扳手','2026-03-02','%1','张三')"
        << "select yewuyuan from fahuoku_ycl" << false;
    QTest::newRow("handler typed on a cash entry")
        << "insert into jxcchunaliushuizhangku(fsdate,zhaiyao,jiefang,jbren,state) values('2026-03-02','收款',50,'%1','sk')"
        << "select jbren from jxcchunaliushuizhangku" << false;
    QTest::newRow("handler typed on the finance journal")
        << "insert into chunaliushuizhangku(fsdate,zhaiyao,jiefang,jbren,state) values('2026-03-02','存款',50,'%1','ck')"
        << "select jbren from chunaliushuizhangku" << false;
    QTest::newRow("handler typed on a transfer")
        << "insert into kcdbku(danhao,goods_name,shdate,jingbanren,caozuoyuan) values('DB20260302001','扳手','2026-03-02','%1','张三')"
        << "select jingbanren from kcdbku" << false;
    QTest::newRow("cheque's holder and reimburser")
        << "insert into zhipiaozkmxku(zpstate,zphao,gmdate,gmren,lyren,bxren) values('已领用','A0001','2026-03-02','张三','%1','%1')"
        << "select lyren || bxren from zhipiaozkmxku" << false;
    QTest::newRow("document's maker")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,yewuyuan,caozuoyuan) values('XS20260302001','扳手','2026-03-02','张三','%1')"
        << "select caozuoyuan from fahuoku_ycl" << true;
    // The rights read a maker trimmed: a blank at either end, an ideographic one too, changes nothing.
    QTest::newRow("document's maker with a trailing blank")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,yewuyuan,caozuoyuan) values('XS20260302001','扳手','2026-03-02','张三','%1 ')"
        << "select caozuoyuan from fahuoku_ycl" << true;
    QTest::newRow("document's maker after an ideographic blank")
        << "insert into fahuoku_ycl(danhao,goods_name,fhdate,yewuyuan,caozuoyuan) values('XS20260302001','扳手','2026-03-02','张三','\u3000%1')"
        << "select caozuoyuan from fahuoku_ycl" << true;
    QTest::newRow("voucher's maker without staff number")
        << "insert into pingzhenku(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren) values('记','2026-01-01',1,1,'%1')"
        << "select zhidanren from pingzhenku" << true;
    QTest::newRow("voucher's maker of another staff number")
        << "insert into pingzhenku(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren,zhidan_gonghao) values('记','2026-01-01',1,1,'%1',5)"
        << "select zhidanren from pingzhenku" << true;
}

// A name is kept from an operator only where the program wrote it for another: as the maker a
// document's rights go by, or a voucher's maker. A salesman or handler is typed freely: a rename
// and a new operator take such a name, and the rows bearing it are then his.
void TestOperators::typedStaffNamesReserveNothing()
{
    QFETCH(QString, record);
    QFETCH(QString, named);
    QFETCH(bool, reserved);
    db::runScript(record.arg(QStringLiteral("赵六")));
    // A row that joins two columns with || reads the name twice, so the expected value doubles it.
    const QString twice = named.contains("||") ? QStringLiteral("%1%1") : QStringLiteral("%1");
    const QString refused = QStringLiteral("该姓名已被使用。");
    // Renames operator 8 through his card and returns the first message.
    auto rename8 = [&](const QString& name) {
        fx->messages.clear();
        showListAt(8);
        onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
            card.x11->setText(name);
            save(card);
        });
        caozuoyuangl_w->Button3Click();
        return fx->messages.texts().value(0);
    };
    // A reserved name is refused and operator 8 keeps his name; a free one is taken.
    QCOMPARE(rename8(QStringLiteral("赵六")), reserved ? refused : QStringLiteral("记录已修改。"));
    QCOMPARE(operatorRow(8).field("xingming").asString(), reserved ? QStringLiteral("O'Brien") : QStringLiteral("赵六"));
    if (!reserved) {
        // The rows are his: renamed again, he takes them along, and the name is free once more.
        QCOMPARE(rename8(QStringLiteral("赵陆")), QStringLiteral("记录已修改。"));
        // After the rename to 赵陆 the rows that bore 赵六 bear 赵陆.
        QCOMPARE(db::scalar(named).toString(), twice.arg(QStringLiteral("赵陆")));
        // The record is written again so the add below meets a row bearing 赵六 once more.
        db::runScript(record.arg(QStringLiteral("赵六")));
    }
    fx->messages.clear();
    // A new operator named 赵六 is refused exactly when the name is reserved.
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(QStringLiteral("赵六"));
        card.ComboBox1->setEditText(QStringLiteral("业务员"));
        save(card);
    });
    caozuoyuangl_w->FormShow();
    caozuoyuangl_w->Button2Click();
    QCOMPARE(fx->messages.texts().value(0), reserved ? refused : QStringLiteral("记录已新增。"));
    QCOMPARE(db::scalar("select count(*) from login where xingming='赵六'").toInt(), reserved ? 0 : 1);
}

// The names of one row follow a rename together: the cheque's buyer, holder and reimburser, and
// the contract's preparer and signer on our side (the other side's signer is not ours), so no
// row keeps the old name beside the new one, and a newcomer given the old name takes none of them.
void TestOperators::renameTakesEveryNameOfARow()
{
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    db::runScript("insert into zhipiaozkmxku(zpstate,zphao,gmdate,gmren,lyren,bxren) values('支付(手工)','A0001','2026-03-02','王五','王五','王五');"
                  "insert into hetongku(htbianma,htname,qddate,qcren,qzren,yf_qzren) values('HT001','供货合同','2026-03-02','王五','王五','王五')");
    // renameOperator renames operator 9 through the list; the contract's yf_qzren keeps the old
    // name.
    renameOperator(*fx, 9, QStringLiteral("王伍"));
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    QCOMPARE(statementRows("select gmren, lyren, bxren from zhipiaozkmxku"), QStringList({"王伍|王伍|王伍"}));
    QCOMPARE(statementRows("select qcren, qzren, yf_qzren from hetongku"), QStringList({"王伍|王伍|王五"}));
    // A newcomer given the old name gets none of these rows: renaming 9 again moves the same
    // columns to 王陆, and yf_qzren still reads 王五.
    addOperator(10, QStringLiteral("王五"), QStringLiteral("业务员"));
    renameOperator(*fx, 9, QStringLiteral("王陆"));
    QCOMPARE(statementRows("select gmren, lyren, bxren from zhipiaozkmxku"), QStringList({"王陆|王陆|王陆"}));
    QCOMPARE(statementRows("select qcren, qzren, yf_qzren from hetongku"), QStringList({"王陆|王陆|王五"}));
}

void TestOperators::renameTakesOnlyRowsNamingHim()
{
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    // Besides operator 9's own event, rows bear 王五 under staff number 8, in login5, a copy of the
    // operators, and in guests, a table of the user's own.
    db::runScript("insert into yuangongdtku(gonghao,xingming,gzdate,memo) values(9,'王五','2026-03-02','出差');"
                  "insert into yuangongdtku(gonghao,xingming,gzdate,memo) values(8,'王五','2026-03-03','培训');"
                  "insert into pingzhenku(pingzhenzihao,pzdate,pingzhenbianhao,orderId,zhidanren,zhidan_gonghao) "
                  "values('记','2026-01-01',1,1,'王五',8);"
                  "create table login5 as select * from login;"
                  "insert into login5(gonghao,xingming,juese) values(12,'赵六','业务员');"
                  "create table guests(xingming text);"
                  "insert into guests values('王五'),('孙七');");
    showListAt(9);
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(QStringLiteral("王伍"));
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    // Only the event of staff number 9 follows; the one under 8 keeps 王五.
    QCOMPARE(statementRows("select gonghao, xingming from yuangongdtku order by gonghao"), QStringList({"8|王五", "9|王伍"}));
    // The voucher naming staff number 8 keeps 王五, as do login5 and guests.
    QCOMPARE(db::scalar("select zhidanren from pingzhenku").toString(), QStringLiteral("王五"));
    QCOMPARE(db::scalar("select xingming from login5 where gonghao=9").toString(), QStringLiteral("王五"));
    QCOMPARE(statementRows("select xingming from guests order by xingming"), QStringList({"孙七", "王五"}));
    // Names only a set's copy of the operators or the user's own table bear are free.
    QVERIFY(operators::makerNameRefusal(QStringLiteral("赵六"), -1).isEmpty());
    QVERIFY(operators::makerNameRefusal(QStringLiteral("孙七"), -1).isEmpty());
    QCOMPARE(operators::makerNameRefusal(QStringLiteral("王五"), -1), QStringLiteral("该姓名已被使用。"));
}

// A receipt stays its maker's after he is renamed and a newcomer takes his old name: the newcomer
// may not delete it, the renamed maker may.
void TestOperators::namesakeGetsNoneOfHisDocuments()
{
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    // Operator 9 makes a receipt; danhaoku gets its number so the document can be opened by it.
    db::exec("insert into shouhuoku_ycl (danhao, goods_name, shquantity, shjinjia, shjine, caozuoyuan, gys_name, gys_bianma, "
             "ck_name, ck_bianma, caigouyuan, shdate) values ('RR20260302001', '扳手', 1, 2, 2, '王五', '华光五金', 2010002, "
             "'一号库', '01', '张三', '2026-03-02')");
    db::exec("insert into danhaoku(danhao) values('RR20260302001')");
    // Operator 9 is renamed to 王伍 before the newcomer 10 takes 王五.
    showListAt(9);
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(QStringLiteral("王伍"));
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    addOperator(10, QStringLiteral("王五"), QStringLiteral("业务员"));
    // Logs in as the given operator, opens the receipt by number, answers yes and deletes,
    // returning the receipt rows left.
    auto deleteAs = [&](qint64 number) {
        fx->loginAs(number);
        fx->messages.clear();
        cgshgl_new_w->show();
        cgshgl_new_w->Edit2->setText("RR20260302001");
        cgshgl_new_w->showdanhaoRecord();
        fx->messages.answer(true);
        cgshgl_new_w->deleteDocument();
        cgshgl_new_w->hide();
        return db::scalar("select count(*) from shouhuoku_ycl").toInt();
    };
    // The newcomer is refused with a message and the row stays; the renamed maker deletes it.
    QCOMPARE(deleteAs(10), 1);
    QCOMPARE(fx->messages.texts(), QStringList({"无权删除此单。"}));
    QCOMPARE(deleteAs(9), 0);
}

void TestOperators::rightsOnOtherRows_data()
{
    QTest::addColumn<qint64>("who");      // logged in
    QTest::addColumn<qint64>("row");      // selected
    QTest::addColumn<QString>("action");  // edit, delete
    QTest::addColumn<bool>("answer");     // to the delete question
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("gone");       // the row was deleted
    // A clerk acting on another operator or the administrator gets no message and no change.
    QTest::newRow("clerk edits another") << qint64(7) << qint64(8) << "edit" << true << QStringList() << false;
    QTest::newRow("clerk deletes another") << qint64(7) << qint64(8) << "delete" << true << QStringList() << false;
    QTest::newRow("clerk deletes the administrator") << qint64(7) << qint64(999) << "delete" << true << QStringList() << false;
    // A clerk may delete himself after confirming; saying no keeps the row.
    QTest::newRow("clerk deletes himself") << qint64(8) << qint64(8) << "delete" << true
                                            << QStringList({"确定要删除这条记录吗？", "记录已删除。"}) << true;
    QTest::newRow("clerk says no") << qint64(8) << qint64(8) << "delete" << false
                                    << QStringList({"确定要删除这条记录吗？"}) << false;
    // The administrator cannot be deleted, even by himself, but may delete others.
    QTest::newRow("administrator deletes himself") << qint64(999) << qint64(999) << "delete" << true
                                                    << QStringList({"系统管理员不能删除。"}) << false;
    QTest::newRow("administrator deletes another") << qint64(999) << qint64(8) << "delete" << true
                                                    << QStringList({"确定要删除这条记录吗？", "记录已删除。"}) << true;
    QTest::newRow("administrator edits another") << qint64(999) << qint64(8) << "edit" << true << QStringList() << false;
}

void TestOperators::rightsOnOtherRows()
{
    QFETCH(qint64, who);
    QFETCH(qint64, row);
    QFETCH(QString, action);
    QFETCH(bool, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, gone);
    fx->loginAs(who);
    showListAt(row);
    fx->messages.answer(answer);
    // Edit is a double click on the grid; delete a mouse click on Button12.
    if (action == "edit")
        caozuoyuangl_w->DBGrid1->doubleClick();
    else
        QTest::mouseClick(caozuoyuangl_w->Button12, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), messages);
    // Apart from questions, only the delete notice carries the information icon; any other message
    // is an error.
    for (const auto& m : fx->messages.messages)
        if (!m.question)
            QCOMPARE(m.icon, m.text == QStringLiteral("记录已删除。") ? ui::Icon::Information : ui::Icon::Error);
    QCOMPARE(operatorRow(row).isEmpty(), gone);
    // Only the administrator editing opens the card, loaded with operator 8's name.
    const bool shown = action == "edit" && who == 999;
    QCOMPARE(fx->modal.shown, shown ? QStringList({"caozuoyuangl_lr_w"}) : QStringList());
    if (shown)
        QCOMPARE(caozuoyuangl_lr_w->x11->text(), QStringLiteral("O'Brien"));
    if (row == 8) {
        // The permission rows leave with the operator: a newcomer given his number starts bare.
        QCOMPARE(db::scalar("select count(*) from login_quanxian where gonghao=8").toInt(), gone ? 0 : 1);
    }
}

void TestOperators::ownRowKeepsIdentity()
{
    // Operator 7 opens his own card.
    fx->loginAs(7);
    showListAt(7);
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        // On his own card the number, name and role are locked: read-only edits and a disabled
        // role box.
        QVERIFY(card.identityLocked());
        QVERIFY(card.x2->isReadOnly());
        QVERIFY(card.x11->isReadOnly());
        QVERIFY(!card.ComboBox1->isEnabled());
        // Whatever reaches the fields, the stored number, name and role stay.
        card.x2->setText(QStringLiteral("55"));
        card.x11->setText(QStringLiteral("别人"));
        card.ComboBox1->setEditText(QStringLiteral("库管员"));
        card.ComboBox2->setEditText(QStringLiteral("采购部"));
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    // The save succeeds, with only the department changed.
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    const db::ResultSet r = operatorRow(7);
    QCOMPARE(r.field("xingming").asString(), QStringLiteral("张三"));
    QCOMPARE(r.field("juese").asString(), QStringLiteral("业务员"));
    QCOMPARE(r.field("bumen").asString(), QStringLiteral("采购部"));
    // The typed 55 created no row.
    QVERIFY(operatorRow(55).isEmpty());
    // The session takes the department saved on the operator's own card at once.
    QCOMPARE(current_bumen, QStringLiteral("采购部"));
    // The session's staff number stays 7.
    QCOMPARE(current_gonghao, QStringLiteral("7"));
}

void TestOperators::passwordOnlyWhenTyped()
{
    // The stored value is an Argon2 hash string.
    const QString hash = operatorRow(7).field("pass").asString();
    QVERIFY(hash.startsWith("$argon2"));
    showListAt(7);
    // An edit without a typed password keeps the stored one; the card never shows it.
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        // The password field opens empty and masked.
        QVERIFY(card.Edit2->text().isEmpty());
        QCOMPARE(card.Edit2->echoMode(), QLineEdit::Password);
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    // Saving without typing leaves the hash as it was.
    QCOMPARE(operatorRow(7).field("pass").asString(), hash);
    // A typed one becomes a new hash; the administrator renumbers, and the rights go along.
    db::exec("insert into login_quanxian(gonghao,quanxiansm,ID) values(7,'采购收货',28)");
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.Edit2->setText(QStringLiteral("new pw"));
        // A typed password and the new number 17 are saved together.
        card.x2->setText(QStringLiteral("17"));
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    const QString stored = operatorRow(17).field("pass").asString();
    QVERIFY(stored != hash);
    // verifyPassword accepts the uppercase form, so letter case is not significant in the check.
    QVERIFY(verifyPassword(QStringLiteral("NEW PW"), stored));
    // Number 7 no longer exists, and its permission row moved to 17.
    QVERIFY(operatorRow(7).isEmpty());
    QCOMPARE(db::scalar("select count(*) from login_quanxian where gonghao=17").toInt(), 1);
}

void TestOperators::failedWriteKeepsCard()
{
    // A new card is opened from the list.
    caozuoyuangl_w->FormShow();
    bool open = false;
    QString name;
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x2->setText(QStringLiteral("7"));  // in use: refused before the write
        card.x11->setText(QStringLiteral("赵六"));
        card.ComboBox1->setEditText(QStringLiteral("业务员"));
        save(card);
        // Read after the refused save: the card is still open with the typed name.
        open = card.isVisible();
        name = card.x11->text();
        // Clearing the number makes the second save fail too.
        card.x2->clear();  // not a number
        save(card);
    });
    caozuoyuangl_w->Button2Click();
    QVERIFY(open);
    QCOMPARE(name, QStringLiteral("赵六"));
    // Two error messages, the first the number-in-use one.
    QCOMPARE(fx->messages.messages.size(), 2);
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(fx->messages.messages[0].text, QStringLiteral("工号已被使用。"));
    QCOMPARE(fx->messages.messages[1].icon, ui::Icon::Error);
    // Still only 999, 7 and 8.
    QCOMPARE(operatorCount(), 3);
}

// "取消" on the wait notice of a rename over many documents: nothing is stored, and the card stays
// open with what was typed, to be saved again.
void TestOperators::cancelledRenameKeepsTheCard()
{
    addOperator(9, QStringLiteral("王五"), QStringLiteral("业务员"));
    // Enough of his lines for the rename to pass a few statement polls.
    db::exec("with recursive n(i) as (select 1 union all select i+1 from n where i<40000) insert into shouhuoku_ycl(danhao,"
             "goods_name,shdate,caozuoyuan,caigouyuan,rukuyuan) select 'RR2026030'||(i%9+1)||printf('%03d',i%1000),'扳手',"
             "'2026-03-02','王五','王五','王五' from n");
    // Operator 9's card is opened from the list.
    showListAt(9);
    bool open = false;
    QString typed;
    QStringList said, stored;
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        card.x11->setText(QStringLiteral("王伍"));
        // Arranges a cancel as soon as the wait notice appears during the next save.
        cancelWaitNoticeOnceShown();
        save(card);
        open = card.isVisible();
        typed = card.x11->text();
        // Read right after the cancelled save: no message, the login row still under the old name,
        // and all 40000 receipts still naming it.
        said = fx->messages.texts();
        stored = statementRows("select (select xingming from login where gonghao=9), count(*) from shouhuoku_ycl where caozuoyuan='王五'");
        save(card);  // saved again, to its end
    });
    caozuoyuangl_w->Button3Click();
    QVERIFY(open);
    QCOMPARE(typed, QStringLiteral("王伍"));
    QCOMPARE(said, QStringList());
    QCOMPARE(stored, QStringList({"王五|40000"}));
    // The second save runs to its end: one edit notice, the new name, and all three name columns
    // of every receipt moved.
    QCOMPARE(fx->messages.texts(), QStringList({"记录已修改。"}));
    QCOMPARE(db::scalar("select xingming from login where gonghao=9").toString(), QStringLiteral("王伍"));
    QCOMPARE(db::scalar("select count(*) from shouhuoku_ycl where caozuoyuan='王伍' and caigouyuan='王伍' and rukuyuan='王伍'").toInt(),
             40000);
}

void TestOperators::photoRoundTrip()
{
    // A 40 by 30 JPEG is written to a file under the fixture's directory.
    const QByteArray photo = jpegBytes(40, 30, Qt::darkCyan);
    const QString file = fx->path("照片.jpg");
    {
        // The block closes the file before the card reads it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(photo);
    }
    showListAt(8);
    // The picture-open dialog gets the file path and is accepted.
    fx->modal.expect("load_photo_open_w", [&](QDialog&) {
        load_photo_open_w->Edit1->setText(file);
        return int(QDialog::Accepted);
    });
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        // The card starts without a photo; Button3 loads one through that dialog and shows Image1.
        QVERIFY(!card.Image1->hasPhoto());
        QTest::mouseClick(card.Button3, Qt::LeftButton);
        QVERIFY(!card.Image1->isHidden());
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    // The stored bytes are exactly the file's.
    QCOMPARE(operatorRow(8).field("photo").variant().toByteArray(), photo);

    // Read back into the card, shown enlarged, then cleared.
    QByteArray enlarged;
    // The enlarge dialog copies the photo it shows.
    fx->modal.expect("Increase_photo_w", [&](QDialog&) {
        enlarged = Increase_photo_w->Image1->photo();
        return int(QDialog::Rejected);
    });
    onCard(*fx, [&](Tcaozuoyuangl_lr_w& card) {
        // Reopened, the card holds the stored bytes; Button4 enlarges, Button5 clears and hides
        // the image, and Button4 again shows no dialog.
        QCOMPARE(card.Image1->photo(), photo);
        QTest::mouseClick(card.Button4, Qt::LeftButton);
        QTest::mouseClick(card.Button5, Qt::LeftButton);
        QVERIFY(card.Image1->isHidden());
        QTest::mouseClick(card.Button4, Qt::LeftButton);  // nothing to show now
        save(card);
    });
    caozuoyuangl_w->Button3Click();
    QCOMPARE(enlarged, photo);
    // The enlarge dialog was shown once, and after the save the column is NULL.
    QCOMPARE(fx->modal.shown.count("Increase_photo_w"), 1);
    QVERIFY(operatorRow(8).field("photo").isNull());
    // Each of the two saves reported the edit notice.
    QVERIFY(fx->messages.texts().count("记录已修改。") == 2);
}

void TestOperators::printListsEveryOperatorWithoutPasswords()
{
    caozuoyuangl_w->FormShow();
    // The search narrows the list before printing.
    caozuoyuangl_w->ComboBox1->setEditText(QStringLiteral("张"));
    caozuoyuangl_w->find();
    caozuoyuangl_w->Button4Click();
    QCOMPARE(fx->modal.shown, QStringList({"bb_caozuoyuanmxb_w"}));
    const db::ResultSet& q = bb_caozuoyuanmxb_w->ADOQuery1;
    // The report's query still holds all three operators, 7 first, and no pass column.
    QCOMPARE(q.recordCount(), 3);  // all operators, whatever the search
    QCOMPARE(q.value(0, "gonghao").toLongLong(), 7);
    QVERIFY(!q.fieldNames().contains("pass", Qt::CaseInsensitive));
    QCOMPARE(bb_caozuoyuanmxb_w->bt->text, QStringLiteral("操作员明细表"));
    QString printed;
    // Every printed text item is joined so names and hash prefixes can be searched.
    for (const auto& page : bb_caozuoyuanmxb_w->lastDocument().pages)
        for (const auto& item : page.items)
            printed += item.text + "|";
    QVERIFY(printed.contains("O'Brien"));
    // The name with a quote is printed, and no hash text appears.
    QVERIFY(!printed.contains("$argon2"));
}

void TestOperators::popupRefillsPickLists()
{
    // One position is in the dictionary before the card is shown.
    db::exec("insert into zhiwunameku values('00','经理')");
    // The position dialog adds a second one while it is open.
    fx->modal.expect("zhiwunamegl_w", [](QDialog&) {
        db::exec("insert into zhiwunameku values('01','主管')");
        return int(QDialog::Rejected);
    });
    auto* card = caozuoyuangl_lr_w;
    card->FormShow();
    // FormShow fills the box from the dictionary.
    QCOMPARE(card->ComboBox3->count(), 1);
    card->ComboBox3->setEditText(QStringLiteral("经理"));
    // N_zw opens the position dialog; on its return the box is refilled and the typed text kept.
    card->N_zw->trigger();
    QCOMPARE(fx->modal.shown, QStringList({"zhiwunamegl_w"}));
    QCOMPARE(card->ComboBox3->count(), 2);
    QCOMPARE(card->ComboBox3->currentText(), QStringLiteral("经理"));
}

void TestOperators::enterWalksTheCard_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QStringList>("path");
    // The order shared by both modes after the first steps.
    const QStringList rest = {"DateTimePicker1", "DateTimePicker2", "Edit2", "ComboBox1", "ComboBox2", "ComboBox3",
                              "ComboBox5", "ComboBox6", "ComboBox4", "Edit1", "Button1"};
    // Adding starts at RadioButton3 then x2; editing goes straight to x2.
    QTest::newRow("adding") << false << QStringList({"RadioButton3", "x2"}) + rest;
    QTest::newRow("editing") << true << QStringList({"x2"}) + rest;
}

void TestOperators::enterWalksTheCard()
{
    QFETCH(bool, editing);
    QFETCH(QStringList, path);
    auto* card = caozuoyuangl_lr_w;
    card->setMode(editing ? Tcaozuoyuangl_lr_w::Mode::Edit : Tcaozuoyuangl_lr_w::Mode::Append);
    QCOMPARE(card->Button1->text(), editing ? QStringLiteral("修改后保存(&S)") : QStringLiteral("新增保存(&S)"));
    // The identity fields are unlocked so they take focus.
    card->lockIdentity(false);
    card->show();
    // The walk starts from x11.
    card->x11->setFocus();
    QStringList walked;
    for (int i = 0; i < path.size(); ++i) {
        // Each Enter on the focused widget moves focus; the named ancestor is recorded, since a
        // combo box's inner edit has no name.
        QWidget* f = card->focusWidget();
        QVERIFY(f);
        QTest::keyClick(f, Qt::Key_Return);
        f = card->focusWidget();
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        walked << (f ? f->objectName() : QString());
    }
    card->hide();
    QCOMPARE(walked, path);
    // The walk raises no message box.
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestOperators::menuOpensListInEntryMode()
{
    // Entry mode is turned off first, and the grid has no double-click handler, so the menu must
    // turn it on.
    caozuoyuangl_w->setEntryMode(false);
    QVERIFY(!caozuoyuangl_w->DBGrid1->hasDoubleClickHandler());
    bool entry = false;
    fx->modal.expect("caozuoyuangl_w", [&](QDialog&) {
        // Inside the modal list: the add, edit and delete buttons are visible and the grid answers
        // double clicks.
        entry = !caozuoyuangl_w->Button2->isHidden() && !caozuoyuangl_w->Button3->isHidden() &&
                !caozuoyuangl_w->Button12->isHidden() && caozuoyuangl_w->DBGrid1->hasDoubleClickHandler();
        return int(QDialog::Rejected);
    });
    menu_w->activate(QStringLiteral("操作员管理"));
    QVERIFY(entry);
    // The list holds the three operators.
    QCOMPARE(caozuoyuangl_w->DBGrid1->rowCount(), 3);
}

void TestOperators::menuOpensTheOtherScreens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("password") << "密码修改" << "passEditgl_w";
    QTest::newRow("permissions") << "权限设置" << "quanxianset_w";
    QTest::newRow("units") << "计量单位" << "jldanweigl_w";
    QTest::newRow("warehouses") << "仓库设置" << "cangkunamegl_w";
    QTest::newRow("departments") << "部门信息" << "bumennamegl_w";
}

void TestOperators::menuOpensTheOtherScreens()
{
    QFETCH(QString, item);
    QFETCH(QString, dialog);
    // The first action of each caption is triggered; it must show only its dialog and raise no
    // message.
    menu_w->items(item).value(0)->trigger();
    QCOMPARE(fx->modal.shown, QStringList({dialog}));
    QVERIFY(fx->messages.messages.isEmpty());
}

JXC_TEST_CLASS(TestOperators)
#include "tst_operators.moc"
