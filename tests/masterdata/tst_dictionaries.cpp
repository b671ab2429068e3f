/*
 * Tests the six NameDictionaryForm dialogs, each looked up by object name, whose kind() gives the
 * table, code and name columns, messages and per-dictionary rules. Each test writes the table
 * directly, calls FormShow and then clicks Button2 to add, Button5 to confirm, Button4 to delete
 * or Button1 to edit. It then compares stored rows, the recorded messages with their icons and
 * captions, focus and mode. Codes are two digits from 00 to 99. A new code follows the highest one
 * ever given; once 99 is taken, the lowest code that no entry holds and no stored line in other
 * tables names is used instead, and if none is left the add is refused. The role entry with code
 * 00 can be neither renamed nor deleted, and its name may not be reused.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "base/forms.h"
#include "db/database.h"
#include "masterdata/dictionaries.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;
using masterdata::NameDictionaryForm;

namespace {

// Throws when the name is not a NameDictionaryForm, so a mistyped data row fails loudly instead of
// the test dereferencing null.
NameDictionaryForm* dialog(const QString& name)
{
    auto* d = qobject_cast<NameDictionaryForm*>(app::form(name));
    if (!d)
        throw std::runtime_error("no such dictionary");
    return d;
}

QString tableOf(NameDictionaryForm* d) { return *d->kind().table; }

// Empties the dictionary's table, then inserts each code with the name 名称 plus the code, for
// example "01" becomes 名称01. Other tests locate rows by those names. The two-value insert relies
// on the code and name column order.
void fill(NameDictionaryForm* d, const QStringList& codes)
{
    db::exec("delete from " + tableOf(d));
    for (const QString& c : codes)
        db::exec(QStringLiteral("insert into %1 values(?,?)").arg(tableOf(d)), {c, QStringLiteral("名称") + c});
}

qint64 countOf(NameDictionaryForm* d) { return db::scalar("select count(*) from " + tableOf(d)).toLongLong(); }

// Rows as "code=name" in code order, for example "00=系统管理", so whole tables compare as one list.
QStringList namesOf(NameDictionaryForm* d)
{
    QStringList names;
    const db::ResultSet r = db::select(QStringLiteral("select %1, %2 from %3 order by %1")
                                           .arg(d->kind().codeColumn, d->kind().nameColumn, tableOf(d)));
    for (const auto& row : r.rows())
        names << row.value(0).toString() + "=" + row.value(1).toString();
    return names;
}

// "新增", the name, "确定": the code the entry took ("" when "新增" was refused).
QString addEntry(NameDictionaryForm* d, const QString& entry)
{
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    // Button2 refuses when no code is left and stays in edit mode; the empty return then lets
    // callers compare with "".
    if (d->mode() != NameDictionaryForm::Mode::Append)
        return {};
    // The code is read before confirming because a successful save already puts the next offered
    // code into Edit1.
    const QString code = d->Edit1->text();
    d->Edit2->setText(entry);
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    return code;
}

// "删除" of the entry of the name, confirmed.
void removeEntry(NameDictionaryForm* d, const QString& entry, MessageRecorder& messages)
{
    // QVERIFY returns only from this helper on failure. The answer is preset so the confirmation
    // asked inside the delete handler gets yes.
    QVERIFY(d->DBGrid1->locate(d->kind().nameColumn, entry));
    messages.answer(true);
    QTest::mouseClick(d->Button4, Qt::LeftButton);
}

// A stored line naming a code, given as "table:code" (a warehouse code) or "table.column:code";
// a year's archive ("fahuoku_ycl2025") is made like its live table.
void nameCode(const QString& stored)
{
    // For example "kcdbku.dc_ck_bianma:05" gives table kcdbku, column dc_ck_bianma and code 05,
    // while "shouhuoku_ycl:05" falls back to column ck_bianma.
    const QString place = stored.section(u':', 0, 0);
    const QString table = place.section(u'.', 0, 0);
    const QString column = place.contains(u'.') ? place.section(u'.', 1) : QStringLiteral("ck_bianma");
    // An archive table is created from the table named without its last four characters, so
    // "fahuoku_ycl2025" copies the definition of "fahuoku_ycl".
    if (!db::tableExists(table))
        db::copyTableDefinition(table.chopped(4), table);
    db::exec(QStringLiteral("insert into %1(danhao, %2) values('RR20250102001', ?)").arg(table, column), {stored.section(u':', 1)});
}

void addDictionaryColumn()
{
    QTest::addColumn<QString>("name");
}

// The same six dialogs are used as data rows by every test that applies to all dictionaries.
void addEveryDictionary()
{
    for (const char* n : {"bumennamegl_w", "juesenamegl_w", "zhiwunamegl_w", "zhichengnamegl_w", "jldanweigl_w",
                          "cangkunamegl_w"})
        QTest::newRow(n) << QString::fromLatin1(n);
}

}  // namespace

class TestDictionaries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { fx.reset(); }

    void initialRows();
    void nextCode_data();
    void nextCode();
    void fullTableRefusesTheNextEntry_data() { addDictionaryColumn(); addEveryDictionary(); }
    void fullTableRefusesTheNextEntry();
    void refusals_data();
    void refusals();
    void typedCodeALineNamesIsRefused_data();
    void typedCodeALineNamesIsRefused();
    void addThenEdit();
    void rolesCheckCodesNotNames();
    void codeTakenMeanwhileIsRefused();
    void administratorRoleStaysAsItIs_data();
    void administratorRoleStaysAsItIs();
    void lookAlikeNamesAreDuplicates_data() { addDictionaryColumn(); addEveryDictionary(); }
    void lookAlikeNamesAreDuplicates();
    void deletion_data();
    void deletion();
    void deletedCodeIsNotGivenAgain_data() { addDictionaryColumn(); addEveryDictionary(); }
    void deletedCodeIsNotGivenAgain();
    void codesPastTheLastAreGivenAgain_data();
    void codesPastTheLastAreGivenAgain();
    void showCopiesFirstEntry_data() { addDictionaryColumn(); addEveryDictionary(); }
    void showCopiesFirstEntry();
    void unitTemplate();
    void unitTemplateFailureKeepsUnits();
    void deleteAllUnits();

private:
    std::unique_ptr<Fixture> fx;
};

void TestDictionaries::init() { fx = std::make_unique<Fixture>(); }

// Roles start with five seeded rows and units with none. The unit template holds at least 20 rows,
// and its distinct count equals its row count, so no code repeats in it.
void TestDictionaries::initialRows()
{
    QCOMPARE(namesOf(juesenamegl_w),
             QStringList({"00=系统管理", "01=业务员", "02=采购员", "03=库管员", "04=领料员"}));
    QCOMPARE(countOf(jldanweigl_w), 0);
    QVERIFY(db::scalar("select count(*) from jldanweiSku").toInt() >= 20);
    QCOMPARE(db::scalar("select count(distinct jl_bianma) from jldanweiSku"), db::scalar("select count(*) from jldanweiSku"));
}

// Each row gives a dialog, its preset codes and the expected offer. {03, 09} gives 10, after the
// highest code rather than a gap below it. {00, 41} gives 42. With 99 present the lowest free
// code, 01, is offered.
void TestDictionaries::nextCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty") << "bumennamegl_w" << QStringList() << "00";
    QStringList upTo08;
    for (int i = 0; i <= 8; ++i)
        upTo08 << QStringLiteral("0%1").arg(i);
    QTest::newRow("00 to 08") << "jldanweigl_w" << upTo08 << "09";
    QTest::newRow("09") << "cangkunamegl_w" << QStringList({"03", "09"}) << "10";
    QTest::newRow("gap kept") << "zhiwunamegl_w" << QStringList({"00", "41"}) << "42";
    QTest::newRow("99: the lowest free") << "juesenamegl_w" << QStringList({"00", "99"}) << "01";
}

void TestDictionaries::nextCode()
{
    QFETCH(QString, name);
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    NameDictionaryForm* d = dialog(name);
    fill(d, codes);
    // FormShow reloads the grid after fill; only then does Button2 see the preset codes.
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    QCOMPARE(d->Edit1->text(), next);
    QCOMPARE(d->mode(), NameDictionaryForm::Mode::Append);
    QCOMPARE(d->Button5->text(), QStringLiteral("新增保存(&S)"));
    QVERIFY(d->Button5->isEnabled());
    QVERIFY(d->Edit2->text().isEmpty());
}

void TestDictionaries::fullTableRefusesTheNextEntry()
{
    QFETCH(QString, name);
    NameDictionaryForm* d = dialog(name);
    QStringList all;
    // All 100 two-digit codes, from 00 to 99, leave nothing to offer.
    for (int i = 0; i < 100; ++i)
        all << QString::asprintf("%02d", i);
    fill(d, all);
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"编号已用完。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(d->mode(), NameDictionaryForm::Mode::Edit);
    QCOMPARE(countOf(d), 100);
    // Code '10' occurring exactly once shows that the refused add neither wrote a row nor touched
    // the existing ones.
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where %2='10'").arg(tableOf(d), d->kind().codeColumn)).toInt(), 1);
}

// The focus column names the field that must hold focus after the refusal. Code errors, for an
// empty code, letters or one digit, send focus to Edit1. A blank name sends focus to Edit2, with
// each dictionary's own message; empties and names are paired by index.
void TestDictionaries::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty code") << "bumennamegl_w" << "" << "x" << "编号类型不匹配请输入数字。" << "Edit1";
    QTest::newRow("letters") << "cangkunamegl_w" << "1a" << "x" << "编号类型不匹配请输入数字。" << "Edit1";
    QTest::newRow("one digit") << "jldanweigl_w" << "5" << "x" << "编号长度必须为2位数字。" << "Edit1";
    const QStringList empties = {"部门名称不能为空值。", "角色名称不能为空值。", "职务名称不能为空值。",
                                 "职称名称不能为空值。", "计量单位不能为空值。", "仓库名称不能为空值。"};
    const QStringList names = {"bumennamegl_w", "juesenamegl_w", "zhiwunamegl_w", "zhichengnamegl_w", "jldanweigl_w",
                               "cangkunamegl_w"};
    for (int i = 0; i < names.size(); ++i)
        QTest::newRow(qPrintable("blank name " + names[i])) << names[i] << "05" << "   " << empties[i] << "Edit2";
}

void TestDictionaries::refusals()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    NameDictionaryForm* d = dialog(name);
    fill(d, {});
    // The dialog is shown so focus changes can be checked after the refusal, and it is hidden
    // again at the end of the row.
    d->show();
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    d->Edit1->setText(code);
    d->Edit2->setText(entry);
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("提示"));
    QCOMPARE(d->focusWidget()->objectName(), focus);
    // A refusal stores nothing: the table filled empty stays empty.
    QCOMPARE(countOf(d), 0);
    d->hide();
}

void TestDictionaries::typedCodeALineNamesIsRefused_data()
{
    addDictionaryColumn();
    QTest::addColumn<QString>("stored");  // as codesPastTheLastAreGivenAgain has it
    QTest::newRow("a warehouse a receipt names") << "cangkunamegl_w" << "shouhuoku_ycl:05";
    QTest::newRow("a warehouse an archived invoice names") << "cangkunamegl_w" << "fahuoku_ycl2025:05";
    QTest::newRow("a warehouse a transfer's source names") << "cangkunamegl_w" << "kcdbku.dc_ck_bianma:05";
    // Department codes are checked against the zz_bianma column of orders, not against warehouse
    // columns.
    QTest::newRow("a department an order names") << "bumennamegl_w" << "xsdinghuoku.zz_bianma:05";
}

// A code typed on "新增" that a stored line names (its entry deleted) is refused, nothing stored.
void TestDictionaries::typedCodeALineNamesIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    NameDictionaryForm* d = dialog(name);
    // The table holds only 01, so 05 is free within the dictionary; the refusal can come only from
    // the stored line in the other table.
    fill(d, {"01"});
    nameCode(stored);
    d->show();
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    d->Edit1->setText(QStringLiteral("05"));
    d->Edit2->setText(QStringLiteral("新名称"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"编号已被使用,不能新增。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(d->focusWidget()->objectName(), QStringLiteral("Edit1"));
    // The refused code stays in Edit1, with focus there, so it can be corrected in place.
    QCOMPARE(d->Edit1->text(), QStringLiteral("05"));
    QCOMPARE(countOf(d), 1);
    d->hide();
}

void TestDictionaries::addThenEdit()
{
    NameDictionaryForm* d = bumennamegl_w;
    fill(d, {});
    d->FormShow();
    QCOMPARE(d->Label1->text(), QStringLiteral("部门名称列表:"));
    QCOMPARE(d->DBGrid1->title(0), QStringLiteral("部门编码"));
    // Column 2 of the grid is hidden, and the code column is 73 pixels wide.
    QCOMPARE(d->DBGrid1->columnWidth(0), 73);
    QCOMPARE(d->DBGrid1->title(1), QStringLiteral("部门名称"));
    QVERIFY(!d->DBGrid1->isColumnVisible(2));
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    // The name is stored trimmed, as "O'Brien 部", as the final namesOf check shows.
    d->Edit2->setText(QStringLiteral("  O'Brien 部 "));
    QTest::keyClick(d->Edit2, Qt::Key_Return);  // Enter goes to the confirm button
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    // The next entry is offered at once.
    QCOMPARE(d->Edit1->text(), QStringLiteral("01"));
    QVERIFY(d->Edit2->text().isEmpty());
    d->Edit2->setText(QStringLiteral("o'brien 部"));  // the same name, other letter case
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    d->Edit2->setText(QStringLiteral("销售部"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    // Duplicate names are found regardless of letter case, so "o'brien 部" is refused between the
    // two successful adds.
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "部门名称不能重复。", "记录已新增。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);
    QCOMPARE(namesOf(d), QStringList({"00=O'Brien 部", "01=销售部"}));

    // Changing an entry to another's name is refused like an add; its own name may stay.
    fx->messages.clear();
    d->DBGrid1->locate("bm_bianma", "01");
    // A cell click loads the current row and switches to edit mode with the edit label on Button5.
    d->cellClick();
    QCOMPARE(d->mode(), NameDictionaryForm::Mode::Edit);
    QCOMPARE(d->Button5->text(), QStringLiteral("修改后保存(&S)"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("销售部"));
    d->Edit2->setText(QStringLiteral("o'brien 部"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(d->focusWidget(), d->Edit2);
    // A trailing space trims back to the row's own name, which is not a duplicate, so this save
    // succeeds.
    d->Edit2->setText(QStringLiteral("销售部 "));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    d->Edit2->setText(QStringLiteral("销售二部"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"部门名称不能重复。", "记录已修改。", "记录已修改。"}));
    QCOMPARE(namesOf(d), QStringList({"00=O'Brien 部", "01=销售二部"}));
    // "修改(&E)" takes the current row again.
    d->DBGrid1->setCurrentRow(0);
    d->Edit2->setText(QStringLiteral("typed"));
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    QCOMPARE(d->Edit1->text(), QStringLiteral("00"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("O'Brien 部"));
}

void TestDictionaries::rolesCheckCodesNotNames()
{
    NameDictionaryForm* d = juesenamegl_w;
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    // Five seeded roles, 00 to 04, make 05 the next code.
    QCOMPARE(d->Edit1->text(), QStringLiteral("05"));
    // Roles allow a repeated name, except the administrator's, so this save succeeds; the code is
    // what is checked.
    d->Edit2->setText(QStringLiteral("业务员"));  // a name in use under another code
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    d->Edit1->setText(QStringLiteral("02"));    // a code in use
    d->Edit2->setText(QStringLiteral("出纳"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "编号不能重复。"}));
    // Six rows: the five seeded roles plus 05.
    QCOMPARE(namesOf(d).size(), 6);
    QCOMPARE(namesOf(d).last(), QStringLiteral("05=业务员"));
}

void TestDictionaries::codeTakenMeanwhileIsRefused()
{
    NameDictionaryForm* d = bumennamegl_w;
    fill(d, {"00"});
    d->FormShow();
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    QCOMPARE(d->Edit1->text(), QStringLiteral("01"));
    {
        // Another program takes the code between "新增" and "确定".
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
        other.setDatabaseName(db::databasePath());
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec("insert into bumennameku values('01','财务部')"));
        // The code is unique in the file itself.
        QVERIFY(!q.exec("insert into bumennameku values('01','另一个')"));
        q.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase("other");
    d->Edit2->setText(QStringLiteral("销售部"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    // The form checks the code again at save time, so the code taken in between is refused with
    // focus on Edit1.
    QCOMPARE(fx->messages.texts(), QStringList({"编号不能重复。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    QCOMPARE(d->focusWidget(), d->Edit1);
    QCOMPARE(namesOf(d), QStringList({"00=名称00", "01=财务部"}));
    // A new "新增" offers the next free code.
    QTest::mouseClick(d->Button2, Qt::LeftButton);
    d->Edit2->setText(QStringLiteral("销售部"));
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(namesOf(d).last(), QStringLiteral("02=销售部"));
    // The functions refuse alike, with nothing written.
    const masterdata::Refusal r = masterdata::addEntry(d->kind(), {"02", "采购部"});
    QCOMPARE(r.message, QStringLiteral("编号不能重复。"));
    QCOMPARE(r.field, masterdata::Refusal::Code);
    QCOMPARE(countOf(d), 3);
}

void TestDictionaries::administratorRoleStaysAsItIs_data()
{
    // The data rows show which forms count as the administrator's name. A zero-width space inside
    // the name is still a rename, and a leading space trims to the same name. Added copies, with
    // or without invisible marks, are duplicates. Another role may not take the name, and
    // zero-width and ideographic spaces alone count as empty.
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("code");    // the entry changed, or the code added
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("rename") << false << "00" << "管理员" << "角色为系统管理的记录不能修改。";
    QTest::newRow("look-alike rename") << false << "00" << QString::fromUtf8("系统管理\u200b员") << "角色为系统管理的记录不能修改。";
    QTest::newRow("saved unchanged") << false << "00" << " 系统管理" << "记录已修改。";
    QTest::newRow("added again") << true << "05" << "系统管理" << "角色名称不能重复。";
    QTest::newRow("added as a look-alike") << true << "05" << QString::fromUtf8("\u200e系统管理\u200b") << "角色名称不能重复。";
    QTest::newRow("another renamed to it") << false << "01" << "系统管理" << "角色名称不能重复。";
    QTest::newRow("invisible name") << true << "05" << QString::fromUtf8("\u200b\u3000") << "角色名称不能为空值。";
}

void TestDictionaries::administratorRoleStaysAsItIs()
{
    QFETCH(bool, add);
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    NameDictionaryForm* d = juesenamegl_w;
    const QStringList before = namesOf(d);
    d->FormShow();
    if (add) {
        QTest::mouseClick(d->Button2, Qt::LeftButton);
        // In add mode the offered code must be 05, the code the data row names.
        QCOMPARE(d->Edit1->text(), code);
    } else {
        QVERIFY(d->DBGrid1->locate("js_bianma", code));
        QTest::mouseClick(d->Button1, Qt::LeftButton);
    }
    d->Edit2->setText(entry);
    QTest::mouseClick(d->Button5, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    // The stored roles are the same after every row. That includes "saved unchanged", where the
    // save reports success but changes nothing.
    QCOMPARE(namesOf(d), before);
    QCOMPARE(db::scalar("select js_name from juesenameku where js_bianma='00'").toString(), QStringLiteral("系统管理"));
}

void TestDictionaries::lookAlikeNamesAreDuplicates()
{
    QFETCH(QString, name);
    NameDictionaryForm* d = dialog(name);
    fill(d, {});
    // The stored name is "Cafe" with a combining accent. The added one has a precomposed é,
    // lowercase c, a leading space and a trailing zero-width space, and the two must still compare
    // equal.
    db::exec(QStringLiteral("insert into %1 values('03',?)").arg(tableOf(d)), {QString::fromUtf8("Cafe\u0301")});
    const masterdata::Refusal r = masterdata::addEntry(d->kind(), {"01", QString::fromUtf8(" caf\u00e9\u200b")});
    // Roles keep only the administrator's name to itself.
    QCOMPARE(r.message, d->kind().uniqueNames ? d->kind().duplicateMessage : QString());
    // Where uniqueNames is set, the add is refused and the one row stays; otherwise the look-alike
    // is added and the count becomes 2.
    QCOMPARE(countOf(d), d->kind().uniqueNames ? 1 : 2);
    if (!d->kind().uniqueNames)
        QCOMPARE(namesOf(d).first(), QString::fromUtf8("01=caf\u00e9"));  // stored cleaned
}

void TestDictionaries::deletion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry");  // the name of the entry to delete
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    // confirmAfter is whether Button5 stays enabled after the delete attempt; true only for the
    // post, title and role dialogs.
    QTest::addColumn<bool>("confirmAfter");
    QTest::newRow("department") << "bumennamegl_w" << "名称01" << "确定要删除这条记录吗？" << true << false;
    QTest::newRow("unit") << "jldanweigl_w" << "名称01" << "确定要删除这条记录吗？" << true << false;
    QTest::newRow("warehouse") << "cangkunamegl_w" << "名称01" << "确定要删除这条记录吗？" << true << false;
    QTest::newRow("post") << "zhiwunamegl_w" << "名称01" << "确定要删除该记录吗？" << true << true;
    QTest::newRow("title") << "zhichengnamegl_w" << "名称01" << "确定要删除该记录吗？" << true << true;
    QTest::newRow("role") << "juesenamegl_w" << "业务员" << "确定要删除该记录吗？" << true << true;
    QTest::newRow("administrator role") << "juesenamegl_w" << "系统管理" << "角色为系统管理的记录不能删除。" << false << true;
    // The administrator's entry is known by its code, whatever name the file gives it.
    QTest::newRow("administrator role renamed in the file") << "juesenamegl_w" << "管理员"
                                                            << "角色为系统管理的记录不能删除。" << false << true;
    // With the seeded administrator row moved to code 07, the name 系统管理 is no longer protected and
    // can be deleted.
    QTest::newRow("administrator's name under another code") << "juesenamegl_w" << "系统管理"
                                                              << "确定要删除该记录吗？" << true << true;
}

void TestDictionaries::deletion()
{
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    QFETCH(bool, confirmAfter);
    NameDictionaryForm* d = dialog(name);
    const QByteArray tag = QTest::currentDataTag();
    // Roles keep their seeded rows; the data tag picks the variant: code 00 renamed to 管理员, or the
    // seeded code 00 moved to 07.
    if (name != "juesenamegl_w")
        fill(d, {"00", "01", "02"});
    else if (tag.contains("renamed"))
        db::exec("update juesenameku set js_name='管理员' where js_bianma='00'");
    else if (tag.contains("another code"))
        db::exec("update juesenameku set js_bianma='07' where js_bianma='00'");
    d->FormShow();
    const qint64 before = countOf(d);
    QVERIFY(d->DBGrid1->locate(d->kind().nameColumn, entry));
    fx->messages.answer(true);
    QTest::mouseClick(d->Button4, Qt::LeftButton);
    QCOMPARE(fx->messages.texts(), QStringList({message}));
    const auto& m = fx->messages.messages[0];
    // A confirmed delete asks under caption 删除 with no icon; a refusal shows an error under
    // caption 提示 and asks nothing.
    QCOMPARE(m.caption, deleted ? QStringLiteral("删除") : QStringLiteral("提示"));
    QCOMPARE(m.icon, deleted ? ui::Icon::None : ui::Icon::Error);
    QCOMPARE(countOf(d), deleted ? before - 1 : before);
    QCOMPARE(d->Button5->isEnabled(), confirmAfter);
    // "No" keeps the entry; an empty list asks nothing.
    fx->messages.clear();
    fx->messages.answer(false);
    d->DBGrid1->setCurrentRow(0);
    QTest::mouseClick(d->Button4, Qt::LeftButton);
    // Answering no at row 0 leaves the count as it was after the first step.
    QCOMPARE(countOf(d), deleted ? before - 1 : before);
    fill(d, {});
    d->FormShow();
    fx->messages.clear();
    // With the table empty, Button4 shows no message at all.
    QTest::mouseClick(d->Button4, Qt::LeftButton);
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestDictionaries::deletedCodeIsNotGivenAgain()
{
    QFETCH(QString, name);
    NameDictionaryForm* d = dialog(name);
    fill(d, {"00"});
    d->FormShow();
    auto add = [&](const QString& entry) { return addEntry(d, entry); };
    auto remove = [&](const QString& entry) { removeEntry(d, entry, fx->messages); };
    // Codes are not reused below the highest one given. After 02 is deleted the next add gets 03,
    // not 02. Once 03 and 01 are gone only 00 remains, yet 04 is offered.
    QCOMPARE(add(QStringLiteral("一号")), QStringLiteral("01"));
    QCOMPARE(add(QStringLiteral("二号")), QStringLiteral("02"));
    remove(QStringLiteral("二号"));
    QCOMPARE(add(QStringLiteral("三号")), QStringLiteral("03"));
    remove(QStringLiteral("三号"));
    remove(QStringLiteral("一号"));
    QCOMPARE(add(QStringLiteral("四号")), QStringLiteral("04"));
    QCOMPARE(namesOf(d), QStringList({"00=名称00", "04=四号"}));
}

void TestDictionaries::codesPastTheLastAreGivenAgain_data()
{
    addDictionaryColumn();
    // codes named by stored lines, as "table:code" (a warehouse code) or "table.column:code"
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");        // "" = refused
    for (const char* n : {"bumennamegl_w", "juesenamegl_w", "zhiwunamegl_w", "zhichengnamegl_w", "jldanweigl_w",
                          "cangkunamegl_w"})
        QTest::addRow("%s", n) << QString::fromLatin1(n) << QStringList() << "05";
    // Rows with no stored lines expect 05, the lowest free code after 98, 99 and 05 are deleted. A
    // receipt naming 05 skips it to 98. A transfer naming 05 and an order naming 98 leave 99. A
    // warehouse-column line does not count for departments. Lines naming all three free codes
    // leave nothing, so the add is refused.
    QTest::newRow("a warehouse a receipt names") << "cangkunamegl_w" << QStringList{"shouhuoku_ycl:05"} << "98";
    QTest::newRow("a warehouse an archived invoice names") << "cangkunamegl_w" << QStringList{"fahuoku_ycl2025:05"} << "98";
    QTest::newRow("warehouses a transfer and an order name")
        << "cangkunamegl_w" << QStringList{"kcdbku:05", "xsdinghuoku:98"} << "99";
    QTest::newRow("a department beside a warehouse code") << "bumennamegl_w" << QStringList{"shouhuoku_ycl:05"} << "05";
    QTest::newRow("a department an order names") << "bumennamegl_w" << QStringList{"xsdinghuoku.zz_bianma:05"} << "98";
    QTest::newRow("every free code named") << "cangkunamegl_w"
                                           << QStringList{"shouhuoku_ycl:05", "fahuoku_ccp:98", "cgdinghuoku:99"} << "";
}

// Once every code has been given (98 and 99 added, then deleted with 05), the next add takes
// the lowest code no entry holds and no stored line names; none left: the add is refused.
void TestDictionaries::codesPastTheLastAreGivenAgain()
{
    QFETCH(QString, name);
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    NameDictionaryForm* d = dialog(name);
    QStringList codes;
    // Codes 00 to 97 make the two adds take 98 and 99, the last codes in the sequence.
    for (int i = 0; i < 98; ++i)
        codes << QString::asprintf("%02d", i);
    fill(d, codes);
    d->FormShow();
    auto add = [&](const QString& entry) { return addEntry(d, entry); };
    auto remove = [&](const QString& entry) { removeEntry(d, entry, fx->messages); };
    QCOMPARE(add(QStringLiteral("甲")), QStringLiteral("98"));
    QCOMPARE(add(QStringLiteral("乙")), QStringLiteral("99"));
    // The lines are stored while the entries still exist, then 98, 99 and 05 are deleted, so the
    // codes are free in the dictionary but named elsewhere.
    for (const QString& s : stored)
        nameCode(s);
    remove(QStringLiteral("甲"));
    remove(QStringLiteral("乙"));
    remove(QStringLiteral("名称05"));
    fx->messages.clear();
    QCOMPARE(add(QStringLiteral("丙")), next);
    if (next.isEmpty()) {
        QCOMPARE(fx->messages.texts(), QStringList({"编号已用完。"}));
        // 97 rows: 98 filled, plus 2 added, minus 3 deleted, with the refused add writing nothing.
        QCOMPARE(countOf(d), 97);
        return;
    }
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。"}));
    QVERIFY(namesOf(d).contains(next + QStringLiteral("=丙")));
    // 98 rows: the 97 left after the deletions plus the new entry.
    QCOMPARE(countOf(d), 98);
}

void TestDictionaries::showCopiesFirstEntry()
{
    QFETCH(QString, name);
    NameDictionaryForm* d = dialog(name);
    fill(d, {"03", "01", "02"});
    // Button2 before FormShow checks that showing the form resets append mode back to edit.
    QTest::mouseClick(d->Button2, Qt::LeftButton);  // leaves the dialog in "append"
    d->FormShow();
    QCOMPARE(d->mode(), NameDictionaryForm::Mode::Edit);
    // The first entry follows code order, so fill's 03, 01, 02 puts 01 first.
    QCOMPARE(d->Edit1->text(), QStringLiteral("01"));
    QCOMPARE(d->Edit2->text(), QStringLiteral("名称01"));
    QVERIFY(d->Button5->isEnabled());
    // kind().confirmFollowsRow decides whether a shown dialog labels Button5 for editing or as a
    // plain confirm.
    QCOMPARE(d->Button5->text(), d->kind().confirmFollowsRow ? QStringLiteral("修改后保存(&S)") : QStringLiteral("确定(&S)"));
    // Moving in the list copies the entry.
    d->DBGrid1->setCurrentRow(2);
    QCOMPARE(d->Edit1->text(), QStringLiteral("03"));
    // The next showing starts again from the first entry, wherever the list stood.
    d->FormShow();
    QCOMPARE(d->DBGrid1->currentRow(), 0);
    QCOMPARE(d->Edit1->text(), QStringLiteral("01"));
}

void TestDictionaries::unitTemplate()
{
    NameDictionaryForm* d = jldanweigl_w;
    // Only the unit dialog has the N1 and N2 menu actions.
    QVERIFY(d->N1 && d->N2 && !bumennamegl_w->N1);
    db::exec("insert into jldanweiku values('00','自定义单位')");
    d->FormShow();
    fx->messages.answer(false);
    d->N1->trigger();
    QCOMPARE(namesOf(d), QStringList({"00=自定义单位"}));
    fx->messages.answer(true);
    d->N1->trigger();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要载入常见计量单位吗？", "确定要载入常见计量单位吗？"}));
    QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("删除"));
    // Loading the template replaces every unit row: the custom 00 entry is gone and the row count
    // equals the template's. The grid and Edit2 follow the first loaded row.
    QCOMPARE(countOf(d), db::scalar("select count(*) from jldanweiSku").toLongLong());
    QVERIFY(!namesOf(d).contains("00=自定义单位"));
    QCOMPARE(d->DBGrid1->rowCount(), countOf(d));
    QCOMPARE(d->Edit2->text(), db::scalar("select jl_name from jldanweiSku where jl_bianma='00'").toString());
}

void TestDictionaries::unitTemplateFailureKeepsUnits()
{
    NameDictionaryForm* d = jldanweigl_w;
    fill(d, {"00", "01"});
    db::exec("drop table jldanweiSku");
    d->FormShow();
    fx->messages.answer(true);
    d->N1->trigger();
    // Two messages appear: the question, then an error when the load fails on the dropped template
    // table; the existing units stay as they were.
    QCOMPARE(fx->messages.messages.size(), 2);
    QCOMPARE(fx->messages.messages[1].icon, ui::Icon::Error);
    QCOMPARE(namesOf(d), QStringList({"00=名称00", "01=名称01"}));
}

void TestDictionaries::deleteAllUnits()
{
    NameDictionaryForm* d = jldanweigl_w;
    fill(d, {"00", "01"});
    d->FormShow();
    fx->messages.answer(true);
    d->N2->trigger();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除全部记录吗？"}));
    QCOMPARE(fx->messages.messages[0].caption, QStringLiteral("删除"));
    QCOMPARE(countOf(d), 0);
    // After deleting all rows, Button5 is disabled and the grid is empty.
    QVERIFY(!d->Button5->isEnabled());
    QVERIFY(d->DBGrid1->isEmpty());
    d->N2->trigger();  // nothing to delete: no question
    QCOMPARE(fx->messages.messages.size(), 1);
}

JXC_TEST_CLASS(TestDictionaries)
#include "tst_dictionaries.moc"
