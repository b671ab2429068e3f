/*
 * Tests for the chart-of-accounts window, its account pickers and the way a chosen account reaches
 * voucher lines. Each test starts from a new Fixture and chosen set 1 with the first tab shown. A
 * test inserts chart rows straight into the database, rebuilds the trees with refreshAll and then
 * selects nodes and clicks buttons. Dialogs opened by a click are scripted in advance with
 * fx->modal.expect, and message boxes are recorded and answered through fx->messages. The
 * data-driven cases pair each `_data` table with a test that reads its columns through QFETCH.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/picker.h"
#include "db/database.h"
#include "fakelines.h"
#include "ledger/chart.h"
#include "ledger/kemufind.h"
#include "ledger/kemufind1.h"
#include "ledger/kemugl.h"
#include "ledger/yhjshgl.h"
#include "ledgerdata.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Inserts one chart row directly, without going through any dialog. The parent is a QVariant so
// that a default QVariant stores a row with no parent, as leafPickerByKey needs. Tests pass 1 as
// the parent of first-level accounts, and findAccount later reports that parent as "1". format is
// stored in zhgs and builtIn in ys.
void account(const QString& code, const QString& name, const QVariant& parent, const QString& type = "资产类",
             const QString& format = "三栏式", const QString& builtIn = QString())
{
    // The six values bind to the placeholders in order; arg only puts the table name into the
    // statement.
    db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type,zhgs,ys) values(?,?,?,?,?,?)").arg(tab_kemuku),
             {code, name, parent, type, format, builtIn});
}

// Cash, the bank and one bank under it.
void cashAndBank()
{
    // Two first-level accounts and one child of 1002, so that a search for "10" reaches all three
    // and a parent can be told from a leaf.
    account("1001", "库存现金", 1);
    account("1002", "银行存款", 1);
    account("1002001", "工商银行", 1002);
}

// A click on the node of a code in the asset tree.
void select(const QString& code, int tab = 0)
{
    // The node is found by tab index and code; a missing node fails the check with the code as its
    // message.
    QTreeWidgetItem* item = kemugl_w->node(tab, code);
    QVERIFY2(item, qPrintable(code));
    kemugl_w->selectNode(item);
}

// The children of a node as the tree shows them.
QStringList childrenOf(int tab, const QString& code)
{
    QStringList out;
    QTreeWidgetItem* item = kemugl_w->node(tab, code);
    // The null check turns an unknown code into an empty list. The code "" gives the root, so
    // childrenOf(tab, "") lists the first-level accounts as "code  name", with two spaces.
    for (int i = 0; item && i < item->childCount(); ++i)
        out << item->child(i)->text(0);
    return out;
}

// Returns column 0 of each grid row, which is the account code, in the order the grid shows.
QStringList listed(ui::DataGrid* grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->value(r, 0).toString();
    return out;
}

}  // namespace

// The caller entry of the leaf picker used by these tests.
static QString g_picked;
// Registers the caller entry under the key "test_leaf". It writes "code name" of the picked row
// into g_picked, so a key with no entry leaves g_picked empty.
PICKER_ENTRY(kemufind1_w, "test_leaf") { g_picked = kemufind1_w->current("ID_T") + " " + kemufind1_w->current("name"); }

// Each slot is one Qt test; a slot named with `_data` supplies the rows of the slot of the same
// name.
class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and before every data row, so no row sees another row's
    // accounts.
    void init()
    {
        fx = std::make_unique<Fixture>();
        makeChosenSet(1);
        kemugl_w->PageControl1->setCurrentIndex(0);
        // chartConfirmHandsOverTheSelection sets this caller name; clearing it here keeps later
        // tests from sending a confirmed account to voucher lines.
        caller_form_name2.clear();
    }
    void cleanup() { fx.reset(); }

    void childProposal_data();
    void childProposal();
    void levelLimitAndEmptyChart();
    void codeOutsideItsParentOrLevelRefused_data();
    void codeOutsideItsParentOrLevelRefused();
    void askedBeforeAccountGoesUnderBookedOne_data();
    void askedBeforeAccountGoesUnderBookedOne();
    void siblingProposalIsNumeric();
    void deleteRefusals();
    void editKeepsTheClass();
    void treesFollowTheChosenSet();
    void cycleEndsTheWalks();
    void searchRule_data();
    void searchRule();
    void accountTexts_data();
    void accountTexts();
    void acceptLeafIntoVoucher();
    void acceptedLeafWritesItsFiguresOut();
    void parentIsRefusedAndNarrows();
    void leafPickerByKey();
    void chartConfirmHandsOverTheSelection();

private:
    // Owns the database, the dialog script and the message log for one test; cleanup destroys it.
    std::unique_ptr<Fixture> fx;
};

// j2 is passed on to makeChosenSet(2, j2). The proposal counts numerically: with j2 = 2 and
// children 10029 and 100210, the largest is 100210 and not the string-larger 10029, so the
// proposal is 100211.
void TestChart::childProposal_data()
{
    QTest::addColumn<int>("j2");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QString>("proposal");
    QTest::newRow("first child") << 3 << QStringList() << "1002001";
    QTest::newRow("next child") << 3 << QStringList({"1002001"}) << "1002002";
    QTest::newRow("numeric maximum") << 2 << QStringList({"10029", "100210"}) << "100211";
    QTest::newRow("level without digits") << 0 << QStringList() << "10021";
}

void TestChart::childProposal()
{
    QFETCH(int, j2);
    QFETCH(QStringList, children);
    QFETCH(QString, proposal);
    // The set must be chosen before any insert, because the rows go into that set's chart.
    makeChosenSet(2, j2);
    account("1002", "银行存款", 1);
    for (const QString& c : children)
        account(c, "子目" + c, 1002);
    kemugl_w->refreshAll();
    select("1002");
    QCOMPARE(kemugl_w->selectedLevel(), 1);
    // The proposal is read before the name is typed. The apostrophe in the name checks that a
    // quote survives the insert.
    fx->modal.expect("kemugl_xjzj_w", acting([&](QDialog&) {
        QCOMPARE(kemugl_xjzj_w->Edit1->text(), proposal);
        kemugl_xjzj_w->Edit2->setText("O'Brien 银行");
        kemugl_xjzj_w->Button5->click();
    }));
    // Button7 opens the child dialog, and the dialog script above runs while it is shown.
    kemugl_w->Button7->click();
    // Parent and class are inherited together: the stored row's ID_S and type joined read
    // "1002资产类".
    QCOMPARE(db::scalar(QStringLiteral("select ID_S || type from %1 where ID_T=?").arg(tab_kemuku), {proposal}).toString(),
             QStringLiteral("1002资产类"));
    QVERIFY(childrenOf(0, "1002").contains(proposal + "  O'Brien 银行"));
}

// Tab 1's root has no proposal, and the class comes from the tab: a code typed there is stored
// with parent "1" and type 负债类.
void TestChart::levelLimitAndEmptyChart()
{
    // An empty chart starts from the root: a first-level account of the tab's class, no proposal.
    kemugl_w->refreshAll();
    kemugl_w->PageControl1->setCurrentIndex(1);
    kemugl_w->selectNode(kemugl_w->TreeView[1]->topLevelItem(0));
    fx->modal.expect("kemugl_xjzj_w", acting([](QDialog&) {
        QCOMPARE(kemugl_xjzj_w->Edit1->text(), QString());
        kemugl_xjzj_w->Edit1->setText("2101");
        kemugl_xjzj_w->Edit2->setText("短期借款");
        kemugl_xjzj_w->Button5->click();
    }));
    kemugl_w->Button7->click();
    QCOMPARE(childrenOf(1, ""), QStringList({"2101  短期借款"}));
    QCOMPARE(ledger::findAccount("2101")->parent, QStringLiteral("1"));
    QCOMPARE(ledger::findAccount("2101")->type, QStringLiteral("负债类"));

    // Four levels: a fourth-level account has no child.
    account("1001", "现金", 1);
    account("1001001", "a", 1001);
    account("1001001001", "b", 1001001);
    account("1001001001001", "c", 1001001001);
    kemugl_w->PageControl1->setCurrentIndex(0);
    kemugl_w->refreshAll();
    // A thirteen-digit code lies four levels deep; Button7 then shows only the message, and no
    // dialog is expected.
    select("1001001001001");
    QCOMPARE(kemugl_w->selectedLevel(), 4);
    kemugl_w->Button7->click();
    QCOMPARE(fx->messages.texts(), QStringList({"不能增加下级科目。"}));
    select("1001001001");
    // Third-level 1001001001 already has child 1001001001001, so the next proposal ends in 002.
    QCOMPARE(ledger::childProposal("1001001001", 3, "资产类").code, QStringLiteral("1001001001002"));
}

// Each row gives the node chosen, the code typed, and the expected refusal. A wrong prefix and the
// parent's own code fail the prefix rule. Wrong lengths fail the three-digit rule, and a
// first-level code must have four digits.
void TestChart::codeOutsideItsParentOrLevelRefused_data()
{
    QTest::addColumn<QString>("under");  // the account chosen ("": the root of the asset tab)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // "": taken
    QTest::newRow("another parent's code") << "1002" << "1020001" << "科目代码须以上级科目代码1002开头。";
    QTest::newRow("the parent's code itself") << "1002" << "1002" << "科目代码须以上级科目代码1002开头。";
    QTest::newRow("too few digits") << "1002" << "10021" << "科目代码须为上级科目代码1002后加3位数字。";
    QTest::newRow("a level too deep") << "1002" << "1002001001" << "科目代码须为上级科目代码1002后加3位数字。";
    QTest::newRow("third level short") << "1002001" << "100200101" << "科目代码须为上级科目代码1002001后加3位数字。";
    QTest::newRow("first level of five digits") << "" << "10021" << "一级科目代码须为4位数字。";
    QTest::newRow("the proposal") << "1002" << "1002002" << "";
    QTest::newRow("typed in its level") << "1002001" << "1002001009" << "";
    QTest::newRow("a first-level account") << "" << "1009" << "";
}

// A sub-account's code is its parent's followed by the digits of its level, or every reader
// that groups accounts by their leading digits counts it elsewhere: another code is refused
// with the dialog as typed, and nothing is stored.
void TestChart::codeOutsideItsParentOrLevelRefused()
{
    QFETCH(QString, under);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    cashAndBank();
    // Counting every chart row before and after proves that a refused code stores nothing.
    const QString count = QStringLiteral("select count(*) from %1").arg(tab_kemuku);
    const int before = db::scalar(count).toInt();
    kemugl_w->refreshAll();
    // An empty "under" selects the root of the asset tab, so the typed code is taken as first
    // level.
    if (under.isEmpty())
        kemugl_w->selectNode(kemugl_w->TreeView[0]->topLevelItem(0));
    else
        select(under);
    QString kept;
    fx->modal.expect("kemugl_xjzj_w", acting([&](QDialog&) {
        kemugl_xjzj_w->Edit1->setText(typed);
        kemugl_xjzj_w->Edit2->setText("工行");
        kemugl_xjzj_w->Button5->click();
        // Read after Button5, this shows that a refusal leaves the dialog holding what was typed.
        kept = kemugl_xjzj_w->Edit1->text() + "|" + kemugl_xjzj_w->Edit2->text();
    }));
    kemugl_w->Button7->click();
    // A refusal is exactly one message; an accepted code shows none.
    QCOMPARE(fx->messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    if (!refusal.isEmpty()) {
        QCOMPARE(kept, typed + "|工行");
        QCOMPARE(db::scalar(count).toInt(), before);
    } else {
        QCOMPARE(ledger::findAccount(typed)->parent, under.isEmpty() ? QStringLiteral("1") : under);
    }
}

void TestChart::askedBeforeAccountGoesUnderBookedOne_data()
{
    // booked is one of "line", "opening", "empty opening" or "" (nothing). Only a voucher line or
    // an opening row with an amount leads to the question.
    QTest::addColumn<QString>("booked");   // what 1002 holds of its own
    QTest::addColumn<bool>("sibling");     // 增加同级科目 on its sub-account 1002001, else 增加下级科目 on 1002
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("asked");
    QTest::newRow("voucher line, child, yes") << "line" << false << true << true;
    QTest::newRow("voucher line, child, no") << "line" << false << false << true;
    QTest::newRow("opening, child, no") << "opening" << false << false << true;
    QTest::newRow("opening, sibling of a sub-account, yes") << "opening" << true << true << true;
    QTest::newRow("voucher line, sibling of a sub-account, no") << "line" << true << false << true;
    QTest::newRow("opening row of no amount") << "empty opening" << false << true << false;
    QTest::newRow("nothing booked, sibling") << "" << true << true << false;
}

// An account whose vouchers or opening stay on it when accounts go under it: the user is asked
// first and may go on; 否 adds nothing.
void TestChart::askedBeforeAccountGoesUnderBookedOne()
{
    QFETCH(QString, booked);
    QFETCH(bool, sibling);
    QFETCH(bool, yes);
    QFETCH(bool, asked);
    account("1002", "银行存款", 1);
    if (sibling)
        account("1002001", "工商银行", 1002);
    if (booked == "line")
        db::exec(QStringLiteral("insert into %1(pzdate,pingzhenzihao,pingzhenbianhao,kemudm,jiefang,daifang) "
                                "values('2025-03-01','记',1,'1002',1000,0)")
                     .arg(tab_pingzhenku));
    else if (booked.endsWith("opening"))
        db::exec(QStringLiteral("insert into %1(kemudm,jiefang,daifang) values('1002',?,0)").arg(tab_gocomeqichuku),
                 {booked == "opening" ? 5000 : 0});
    kemugl_w->refreshAll();
    select(sibling ? "1002001" : "1002");
    // Both dialogs are handled through Tkemugl_tjzj_w, so one script with Edit1, Edit2 and Button5
    // drives either of them.
    Tkemugl_tjzj_w* dialog = sibling ? static_cast<Tkemugl_tjzj_w*>(kemugl_tjzj_w) : kemugl_xjzj_w;
    // The sibling of 1002001 is proposed as 1002002; the first child of 1002 is 1002001.
    const QString added = sibling ? "1002002" : "1002001";
    fx->modal.expect(dialog->objectName(), acting([&](QDialog&) {
        QCOMPARE(dialog->Edit1->text(), added);
        dialog->Edit2->setText("农业银行");
        dialog->Button5->click();
    }));
    // The reply is set before the click because the question comes before the dialog opens.
    fx->messages.answer(yes);
    (sibling ? kemugl_w->Button1 : kemugl_w->Button7)->click();
    const QString question = QStringLiteral("科目1002 银行存款已有凭证或期初余额,增加下级科目后这些金额仍在本科目上。要继续吗？");
    QCOMPARE(fx->messages.texts(), asked ? QStringList{question} : QStringList());
    // No question, or a yes, lets the dialog open and the account be stored. A no leaves
    // modal.shown empty: the dialog is never opened.
    const bool goesOn = !asked || yes;
    QCOMPARE(fx->modal.shown, goesOn ? QStringList{dialog->objectName()} : QStringList());
    QCOMPARE(ledger::findAccount(added).has_value(), goesOn);
}

// Sibling and child proposals add one to the numeric maximum. A sibling of first-level 1131 is
// proposed as 1132, and 1002 plays no part. Under 1131 the children 9 and 10 give 11, because 10
// is larger than 9 as a number.
void TestChart::siblingProposalIsNumeric()
{
    account("1131", "应收账款", 1);
    account("1002", "银行存款", 1);
    account("9", "甲", 1131);
    account("10", "乙", 1131);
    kemugl_w->refreshAll();
    select("1131");
    QString shown;
    fx->modal.expect("kemugl_tjzj_w", acting([&](QDialog&) {
        shown = kemugl_tjzj_w->Edit1->text();
    }));
    kemugl_w->Button1->click();
    QCOMPARE(shown, QStringLiteral("1132"));
    QCOMPARE(ledger::nextCodeUnder(1131, "资产类"), QStringLiteral("11"));
    // Nothing chosen (the root): refused.
    kemugl_w->selectNode(kemugl_w->TreeView[0]->topLevelItem(0));
    kemugl_w->Button1->click();
    QCOMPARE(fx->messages.lastText(), QStringLiteral("没有选择科目。"));
}

// Each case deletes one account with a yes ready for the confirmation. A refused account must
// survive, and any other must be gone after the question. 1001 is refused through its ys value
// "Y", and 1002 because it has children.
void TestChart::deleteRefusals()
{
    account("1001", "库存现金", 1, "资产类", "三栏式", "Y");
    account("1002", "银行存款", 1);
    account("1002001", "工商银行", 1002);
    account("1009", "其他", 1);
    account("1002002", "农业银行", 1002);
    account("1012", "在用", 1);
    account("1013", "出纳", 1);
    account("1511", "设备", 1);
    account("1512", "设备折旧", 1);
    account("15111", "其它", 1);
    account("1513", "房屋折旧", 1);
    account("1514", "累计折旧", 1);
    account("1515", "房屋", 1);
    // A voucher line of the chosen set names 1012; the finance bank ledger's accounts name
    // 1002002 and its journal 1013, with no voucher; fixed-asset cards 1511 to 1515, each by its
    // leading code, with or without a blank.
    db::exec(QStringLiteral("insert into %1(pingzhenbianhao,pzdate,pingzhenzihao,orderId,kemudm,kemu,jiefang,daifang) "
                            "values (1,'2025-03-01','记账',1,'1012','1012[在用]',0,0)")
                 .arg(tab_pingzhenku));
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                            "values (1002002,'农行','6228','借',0,0,0,'2025-01-01')")
                 .arg(tab_zhanghuku));
    db::exec(QStringLiteral("insert into %1(fsdate,zhaiyao,kemudm,name,zhanghao,jiefang,state) "
                            "values ('2025-03-02','收款','1013','出纳','1013',500,'sk')")
                 .arg(tab_chunaliushuizhangku));
    db::exec(QStringLiteral("insert into %1(kp_bianma,zc_bianma,name,type,gdzckm,ljzjkm) "
                            "values ('KP1','ZC1','车床','机器设备','1511 设备','1512')")
                 .arg(tab_gdzcku));
    db::exec(QStringLiteral("insert into %1(kp_bianma,zc_bianma,name,type,gdzckm,ljzjkm,dyzjkm) "
                            "values ('KP2','ZC2','仓库','房屋及建筑物',' １５１５','1514[累计折旧]','1513房屋')")
                 .arg(tab_gdzcku));
    kemugl_w->refreshAll();
    const QString inUse = QStringLiteral("该科目已有凭证或期初余额,不能删除。");
    // 15111 starts with the characters of 1511 but is still deleted, so a card's leading code must
    // match a whole code.
    const QList<QPair<QString, QString>> cases = {{"1001", "原始科目不能删除。"},
                                                  {"1002", "该科目有子科目,先删除其子科目。"},
                                                  {"1012", inUse},
                                                  {"1002002", inUse},
                                                  {"1013", inUse},
                                                  {"1511", inUse},
                                                  {"1512", inUse},
                                                  {"1513", inUse},
                                                  {"1514", inUse},
                                                  {"1515", inUse},
                                                  {"15111", QString()},
                                                  {"1009", QString()}};
    for (const auto& [code, refusal] : cases) {
        // Clearing first ensures lastText belongs to this case and not to an earlier click.
        fx->messages.clear();
        fx->messages.answer(true);
        select(code);
        kemugl_w->Button4->click();
        QCOMPARE(fx->messages.lastText(), refusal.isEmpty() ? QStringLiteral("确定要删除该科目吗？") : refusal);
        QCOMPARE(ledger::findAccount(code).has_value(), !refusal.isEmpty());
    }
    // The deleted 1009 is gone from the tree too, not only from the table.
    QVERIFY(!kemugl_w->node(0, "1009"));
}

// Editing 1002 disables the code field. The class radio checked in the dialog does not change the
// stored class: the type stays 资产类, while name and format do change.
void TestChart::editKeepsTheClass()
{
    account("1002", "银行存款", 1);
    kemugl_w->refreshAll();
    select("1002");
    fx->modal.expect("kemugl_tjzj_w", acting([](QDialog&) {
        QCOMPARE(kemugl_tjzj_w->windowTitle(), QStringLiteral("修改同级科目"));
        QVERIFY(!kemugl_tjzj_w->Edit1->isEnabled());
        kemugl_tjzj_w->Edit2->setText("银行");
        kemugl_tjzj_w->classes[4]->setChecked(true);
        kemugl_tjzj_w->RadioButton_slje->setChecked(true);
        kemugl_tjzj_w->Button5->click();
    }));
    // A double click on a leaf edits it.
    kemugl_w->nodeDoubleClicked(kemugl_w->node(0, "1002"));
    const auto a = ledger::findAccount("1002");
    QCOMPARE(a->name + a->type + a->format, QStringLiteral("银行资产类数量金额"));
}

// showModal rebuilds both trees from the chosen set. After the switch to set 2, only the account
// inserted after it appears, nothing is selected, and the root 会计科目 is expanded.
void TestChart::treesFollowTheChosenSet()
{
    account("1001", "甲套现金", 1);
    ui::showModal(*kemugl_w);
    QCOMPARE(childrenOf(0, ""), QStringList({"1001  甲套现金"}));
    makeChosenSet(2);
    account("1002", "乙套银行", 1);
    ui::showModal(*kemugl_w);
    QCOMPARE(childrenOf(0, ""), QStringList({"1002  乙套银行"}));
    QVERIFY(kemugl_w->selection().code.isEmpty());
    QCOMPARE(kemugl_w->TreeView[0]->topLevelItem(0)->text(0), QStringLiteral("会计科目"));
    QVERIFY(kemugl_w->TreeView[0]->topLevelItem(0)->isExpanded());
}

// 5 and 6 are each other's parent. levelOf and accountText stop when a code comes back, giving
// level 2 and "5[乙-甲]". Neither account reaches the root, so the tree build ends and shows
// neither.
void TestChart::cycleEndsTheWalks()
{
    account("5", "甲", 6);
    account("6", "乙", 5);
    QCOMPARE(ledger::levelOf("5"), 2);
    QCOMPARE(ledger::accountText("5"), QStringLiteral("5[乙-甲]"));
    kemugl_w->refreshAll();  // unreachable from the root: not shown, and no endless build
    QVERIFY(childrenOf(0, "").isEmpty());
}

// Digits match codes by prefix, even 11 of them; other text matches names. "%" is literal, so only
// the name "100%借款" matches; an empty search lists every account in code order.
void TestChart::searchRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("code prefix") << "10" << QStringList({"1001", "1002", "1002001"});
    QTest::newRow("name") << "银行" << QStringList({"1002", "1002001"});
    // "10" leaves out 12345678901, which starts with 12.
    QTest::newRow("all") << "" << QStringList({"1001", "1002", "1002001", "12345678901", "2101"});
    QTest::newRow("11 digits is a code") << "12345678901" << QStringList({"12345678901"});
    QTest::newRow("percent is literal") << "%" << QStringList({"2101"});
}

void TestChart::searchRule()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    cashAndBank();
    account("12345678901", "长代码", 1);
    account("2101", "100%借款", 1, "负债类");
    kemufind_w->Edit1->setText(typed);
    kemufind_w->find();
    QCOMPARE(listed(kemufind_w->DBGrid1), codes);
}

// named is what accountsNamedBy reads from the text; picked is what the account picker lists for
// it. Full-width digits and brackets of several kinds are read as plain ones. A bare name must
// match whole, and a part of a name reaches only the picker.
void TestChart::accountTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("named");   // the accounts the text names
    QTest::addColumn<QStringList>("picked");  // what the account picker lists for it
    // Full-width １００２ is read as 1002, and the picker lists 1002 with its child by prefix.
    QTest::newRow("full-width digits") << "１００２" << QStringList({"1002"}) << QStringList({"1002", "1002001"});
    QTest::newRow("full-width leaf") << "１００２００１" << QStringList({"1002001"}) << QStringList({"1002001"});
    QTest::newRow("code glued to a name") << "1001现金" << QStringList({"1001"}) << QStringList({"1001"});
    QTest::newRow("code and name") << " 1001 库存现金" << QStringList({"1001"}) << QStringList({"1001"});
    QTest::newRow("voucher text") << "1514[累计折旧甲]" << QStringList({"1514"}) << QStringList({"1514"});
    QTest::newRow("bare name") << "累计折旧甲" << QStringList({"1514"}) << QStringList({"1514"});
    QTest::newRow("name and code") << "设备丙[1523]" << QStringList({"1523"}) << QStringList({"1523"});
    QTest::newRow("name and full-width code") << "设备丙［１５２３］" << QStringList({"1523"}) << QStringList({"1523"});
    // "库存" is only part of 1001's name: accountsNamedBy names nothing, yet the picker lists 1001.
    QTest::newRow("part of a name") << "库存" << QStringList() << QStringList({"1001"});
    QTest::newRow("code of no account") << "9999现金" << QStringList() << QStringList();
    QTest::newRow("name and Chinese brackets") << "设备丙【1523】" << QStringList({"1523"}) << QStringList({"1523"});
    // "2号厂房" is read as the name of 1525 and not as the code 2.
    QTest::newRow("name beginning with digits") << "2号厂房" << QStringList({"1525"}) << QStringList({"1525"});
    QTest::newRow("such a name and its code") << "2号厂房[1525]" << QStringList({"1525"}) << QStringList({"1525"});
}

void TestChart::accountTexts()
{
    // One reading of an account text for the detail ledger's box, the pickers and the cards that
    // keep an account from the chart's delete.
    QFETCH(QString, text);
    QFETCH(QStringList, named);
    QFETCH(QStringList, picked);
    cashAndBank();
    account("1514", "累计折旧甲", 1);
    account("1523", "设备丙", 1);
    account("1525", "2号厂房", 1);
    QCOMPARE(ledger::accountsNamedBy(text), named);
    kemufind_w->Edit1->setText(text);
    kemufind_w->find();
    QCOMPARE(listed(kemufind_w->DBGrid1), picked);

    // A fixed-asset card naming the account by this text keeps it.
    const QStringList all = {"1001", "1002001", "1514", "1523", "1525"};
    for (const QString& code : all)
        QVERIFY2(!ledger::accountInUse(code), qPrintable(code));
    db::exec(QStringLiteral("insert into %1(kp_bianma,zc_bianma,name,type,ljzjkm) values ('KP1','ZC1','车床','机器设备',?)")
                 .arg(tab_gdzcku),
             {text});
    for (const QString& code : all)
        QCOMPARE(ledger::accountInUse(code), named.contains(code));
}

// lines.cell is the cell being edited and lines.work holds that line's values. lines.calls records
// call order and lines.texts what was written. Accepting leaf 100201 saves the record first, then
// shows the settlement dialog with the number " 8810 " trimmed, then runs the quantity step.
void TestChart::acceptLeafIntoVoucher()
{
    account("1002", "银行存款", 1);
    account("100201", "工商银行", 1002, "资产类", "数量金额");
    FakeLines lines;
    lines.cell = "km2";
    lines.work = {{"shuliang2", 2.5}, {"danjia2", 0.1}, {"yhdjhao2", " 8810 "}};
    fx->modal.expect("yhjshgl_w", acting([&](QDialog&) {
        QCOMPARE(yhjshgl_w->Edit2->text(), QStringLiteral("8810"));
        lines.calls << "settlement";
    }));
    kemufind_w->Edit1->setText("100201");
    kemufind_w->find();
    kemufind_w->DBGrid1DblClick();
    QCOMPARE(lines.calls, QStringList({"RecordSave", "settlement", "quantity"}));
    // The written text is code[parent name-own name].
    QCOMPARE(lines.texts.value("km2"), QStringLiteral("100201[银行存款-工商银行]"));
    QCOMPARE(lines.texts.value("Label_kmdm2"), QStringLiteral("100201"));
    // Quantity 2.5 and price 0.1 come from the line's work values.
    QCOMPARE(lines.texts.value("Label_sl2") + "/" + lines.texts.value("Label_dj2"), QStringLiteral("2.5/0.1"));
    QVERIFY(fx->messages.messages.isEmpty());

    // Another cell writes nothing; an empty list takes nothing.
    lines.texts.clear();
    lines.calls.clear();
    // jf2 is not the account cell, so a double click there writes nothing.
    lines.cell = "jf2";
    kemufind_w->DBGrid1DblClick();
    QVERIFY(lines.texts.isEmpty());
    // A search for "9" lists no account, so the double click has no row to take.
    kemufind_w->Edit1->setText("9");
    kemufind_w->DBGrid1DblClick();
    // After the clear, only RecordSave and quantity are recorded, and no settlement dialog is
    // shown.
    QCOMPARE(lines.calls, QStringList({"RecordSave", "quantity"}));
}

// The line's quantity and price go to its labels written out, as the quantity dialog takes them
// back: never in an exponent.
void TestChart::acceptedLeafWritesItsFiguresOut()
{
    account("1002", "银行存款", 1);
    account("100201", "工商银行", 1002, "资产类", "数量金额");
    FakeLines lines;
    lines.cell = "km2";
    lines.work = {{"shuliang2", 100000}, {"danjia2", 0.00001}};
    // The settlement dialog opens here as well; its script does nothing.
    fx->modal.expect("yhjshgl_w", acting([](QDialog&) {}));
    kemufind_w->Edit1->setText("100201");
    kemufind_w->find();
    kemufind_w->DBGrid1DblClick();
    QCOMPARE(lines.texts.value("Label_sl2") + "/" + lines.texts.value("Label_dj2"), QStringLiteral("100000/0.00001"));
}

// An empty search lists all three accounts, and row 1 is the parent 1002. A double click on it is
// refused with a message, puts 1002 into the search box and lists 1002 with its child. The line
// records "z1" as refused, and nothing is written.
void TestChart::parentIsRefusedAndNarrows()
{
    cashAndBank();
    FakeLines lines;
    lines.cell = "km1";
    kemufind_w->Edit1->setText("");
    kemufind_w->find();
    kemufind_w->DBGrid1->setCurrentRow(1);
    kemufind_w->DBGrid1DblClick();
    QCOMPARE(fx->messages.texts(), QStringList({"不能选择父级科目,\r请重新选择明细科目..."}));
    QCOMPARE(kemufind_w->Edit1->text(), QStringLiteral("1002"));
    QCOMPARE(listed(kemufind_w->DBGrid1), QStringList({"1002", "1002001"}));
    QCOMPARE(lines.refused, QStringLiteral("z1"));
    QVERIFY(lines.texts.isEmpty());
    // Enter narrows without a word, and takes a leaf.
    fx->messages.clear();
    kemufind_w->Edit1->setText("");
    kemufind_w->DBGrid1->setCurrentRow(1);
    // Enter on a parent narrows the list just as a double click does, but shows no message.
    kemufind_w->DBGrid1KeyPress();
    QCOMPARE(kemufind_w->Edit1->text(), QStringLiteral("1002"));
    // After narrowing, row 1 is leaf 1002001. Enter writes it to km1 and clears the refusal.
    kemufind_w->DBGrid1->setCurrentRow(1);
    kemufind_w->DBGrid1KeyPress();
    QVERIFY(fx->messages.messages.isEmpty());
    QCOMPARE(lines.texts.value("km1"), QStringLiteral("1002001[银行存款-工商银行]"));
    QCOMPARE(lines.refused, QString());
}

// The leaf picker lists only accounts with no children: 1002001 and 1009, which has no parent, and
// not 1002. Either key closes the dialog on a double click. Only "test_leaf" has an entry, so for
// "no_such_caller" g_picked stays empty.
void TestChart::leafPickerByKey()
{
    account("1002", "银行存款", 1);
    account("1002001", "工商银行", 1002);
    account("1009", "无上级", QVariant());
    for (const char* key : {"test_leaf", "no_such_caller"}) {
        g_picked.clear();
        bool openAfter = true;
        fx->modal.expect("kemufind1_w", acting([&](QDialog& d) {
            QCOMPARE(listed(kemufind1_w->DBGrid1), QStringList({"1002001", "1009"}));
            kemufind1_w->DBGrid1DblClick();
            openAfter = d.isVisible();
        }));
        // Clearing the box keeps one round's filter from narrowing the next round's list.
        kemufind1_w->Edit1->clear();
        picker::show(*kemufind1_w, key);
        QVERIFY(!openAfter);
        QCOMPARE(g_picked, key == QLatin1String("test_leaf") ? QStringLiteral("1002001 工商银行") : QString());
    }
    // nofuleikemuku has two rows, as many as the leaves listed.
    QCOMPARE(db::scalar("select count(*) from nofuleikemuku").toInt(), 2);
}

// With this caller name set, Button5 on the chart writes the selected account to the current cell,
// km4, as code[name]. A first-level account shows only its own name in the brackets.
void TestChart::chartConfirmHandsOverTheSelection()
{
    account("1001", "库存现金", 1);
    account("1002", "银行存款", 1);
    FakeLines lines;
    lines.cell = "km4";
    kemugl_w->refreshAll();
    select("1002");
    caller_form_name2 = QStringLiteral("pingzhenIngl");
    kemugl_w->Button5->click();
    QCOMPARE(lines.texts.value("km4"), QStringLiteral("1002[银行存款]"));
}

JXC_TEST_CLASS(TestChart)
#include "tst_chart.moc"

