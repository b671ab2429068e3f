/*
 * Tests account sets end to end. It checks how set codes are numbered, and how each set's tables
 * are copied from the base tables with their indexes and removed again. It also covers the create,
 * edit and delete forms, the set chooser, menu permission keywords and the database upgrade. Each
 * test gets a fresh Fixture in init, which also clears zhangtao_bianma so no set starts out
 * chosen. Dialogs are driven by queuing an action with fx->modal.expect before dispatch::run opens
 * the form by its menu caption. fx->messages records every message shown and gives the answers to
 * confirmations, which the tests compare with QStringList values built from rowsOf and codes.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <sqlite3.h>

#include "base/dispatch.h"
#include "base/globals.h"
#include "base/permissions.h"
#include "cashbank/bills.h"
#include "cashbank/cheques.h"
#include "cashbank/chengduigl.h"
#include "cashbank/jxccnRijigl.h"
#include "core/menu.h"
#include "db/database.h"
#include "db/schema.h"
#include "ledger/Editzhangtao.h"
#include "ledger/accountsets.h"
#include "ledger/gjws.h"
#include "ledger/gotozhangtao_hind.h"
#include "ledger/kemugl.h"
#include "ledger/zhaiyaogl.h"
#include "ledger/newzhangtao.h"
#include "ledgerdata.h"
#include "support/bills.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// The exact warning a refused level length must show; levelDigits compares it verbatim.
const QString kLevelMessage = QStringLiteral("每级长度范围应在1-6之间,\r请重新输入该级长度。");

// Each caption is both a menu item and a permission keyword; the order matches the tail of
// operator 999's permission string checked in olderDatabaseGainsTheGroupOnce.
QStringList ledgerCaptions()
{
    return {"选择账套", "新建账套", "修改账套", "删除账套", "会计科目", "摘要管理", "科目期初", "往来期初",
            "凭证录入", "凭证查询", "总账余额表", "科目明细账", "现金明细账", "银行存款明细账", "科目试算平衡表",
            "科目余额表", "资产负债表", "损益表", "月利润表", "帐户管理", "出纳日记账", "固定资产"};
}

// Tables and indexes share sqlite_master, so the case-insensitive count is 0 when the object is
// absent.
int objects(const QString& name)
{
    return db::scalar("select count(*) from sqlite_master where name=? collate nocase", {name}).toInt();
}

// Every row of a statement, its values joined by "|".
QStringList rowsOf(const QString& sql)
{
    QStringList out;
    const db::ResultSet rows = db::select(sql);
    for (const auto& row : rows.rows()) {
        QStringList values;
        // A NULL value becomes empty text here, so it still takes its place between the
        // separators.
        for (const QVariant& v : row)
            values << v.toString();
        out << values.join('|');
    }
    return out;
}

// Codes come back as text in ascending order, so tests compare them with plain string lists.
QStringList codes() { return rowsOf("select bianma from zhangtaoku order by bianma"); }

}  // namespace

class TestAccountSets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        fx = std::make_unique<Fixture>();
        // Clearing the chosen code means no test inherits a set chosen by the one before it.
        zhangtao_bianma.clear();
    }
    void cleanup() { fx.reset(); }

    void nextCode_data();
    void nextCode();
    void copiesHoldBaseRowsAndIndexes();
    void failureAfterSecondCopyLeavesNothing();
    void setGainsWhatItLacks();
    void copiesTakeThisBuildsIndexes();
    void newSetForm();
    void levelDigits_data();
    void levelDigits();
    void editAndDeleteThroughTheList();
    void billsAndChequesAreOneRegister_data();
    void billsAndChequesAreOneRegister();
    void deletedSetLeavesTheLoginNames_data();
    void deletedSetLeavesTheLoginNames();
    void chooserOrderAndConfirmation();
    void chooserWithoutSets();
    void chooserDeletesAsTheDeleteItemDoes();
    void captionsAreDistinctKeywords_data();
    void captionsAreDistinctKeywords();
    void olderDatabaseGainsTheGroupOnce();
    void itemsGatedAndChartNeedsASet();
    void endToEnd();

private:
    // Owns the test's fixture; init makes a new one and cleanup destroys it.
    std::unique_ptr<Fixture> fx;
};

void TestAccountSets::nextCode_data()
{
    // Each row gives the codes to make, one code to delete (0 for none) and the code expected
    // next.
    QTest::addColumn<QList<int>>("made");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("next");
    QTest::newRow("none") << QList<int>{} << 0 << 1;
    // The next code is one past the highest code left, not the first gap: deleting 3 from {1,2,3}
    // leaves 2 as highest and gives 3, while deleting 2 leaves 3 and gives 4.
    QTest::newRow("last deleted comes back") << QList<int>{1, 2, 3} << 3 << 3;
    QTest::newRow("middle deleted") << QList<int>{1, 2, 3} << 2 << 4;
}

void TestAccountSets::nextCode()
{
    QFETCH(QList<int>, made);
    QFETCH(int, deleted);
    QFETCH(int, next);
    for (int code : made)
        makeChosenSet(code);
    // A deleted value of 0 skips deletion, as in the "none" row.
    if (deleted)
        ledger::deleteSet(deleted);
    QCOMPARE(ledger::nextSetCode(), qint64(next));
}

void TestAccountSets::copiesHoldBaseRowsAndIndexes()
{
    // The row goes into the base chart before set 5 exists, so finding it in kemuku5 shows the
    // copy takes the base rows.
    db::exec("insert into kemuku(ID_T,name,ID_S,type,ys) values('1001','库存现金',1,'资产类','Y')");
    makeChosenSet(5);
    QCOMPARE(db::scalar("select name from kemuku5 where ID_T='1001'").toString(), QStringLiteral("库存现金"));
    QCOMPARE(objects("kemuku5_type"), 1);
    QCOMPARE(objects("kemuku5_parent"), 1);
    // gocomezhangTotalku has no base table in this fixture, so no copy is made for it.
    QVERIFY(!db::tableExists("gocomezhangTotalku5"));  // no base, no copy
    QCOMPARE(objects("zhanghuku5_bianma"), 1);
    QCOMPARE(objects("pingzhenku5_key"), 1);
    // The code stays unique in the copy.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec("insert into kemuku5(ID_T,name) values('1001','x')"));

    // Deleting the set removes its registry row, its copied tables and their indexes, and clears
    // the chosen set.
    ledger::deleteSet(5);
    QVERIFY(codes().isEmpty());
    QVERIFY(!db::tableExists("kemuku5"));
    QCOMPARE(objects("kemuku5_type"), 0);
    QVERIFY(!ledger::setChosen());  // the chosen set went with it
}

void TestAccountSets::failureAfterSecondCopyLeavesNothing()
{
    // The third copy's index cannot take its name.
    db::exec("create table gocomeqichuku7_kemudm (x)");
    // Making set 7 fails partway through, and the checks that follow expect neither the registry
    // row nor the two copies already made to remain.
    QVERIFY_THROWS_EXCEPTION(db::DbError, makeChosenSet(7));
    QVERIFY(codes().isEmpty());
    for (const char* t : {"pingzhenku7", "kemuku7", "gocomeqichuku7"})
        QVERIFY2(!db::tableExists(t), t);
}

void TestAccountSets::setGainsWhatItLacks()
{
    makeChosenSet(1);
    // Dropping an index and a whole table leaves the set short of both; zhanghuku then gains a row
    // after the drop.
    db::exec("drop index kemuku1_type");
    db::exec("drop table zhanghuku1");
    db::exec("insert into zhanghuku(bianma, jine) values (1002001, 5)");
    // true means something was added: the index comes back and the recreated zhanghuku1 holds the
    // base row with jine 5.
    QVERIFY(ledger::ensureSetTables(1));
    QCOMPARE(objects("kemuku1_type"), 1);
    QCOMPARE(db::scalar("select jine from zhanghuku1").toDouble(), 5.0);
    // A second call finds nothing missing and returns false.
    QVERIFY(!ledger::ensureSetTables(1));
}

// A set made by an earlier build holds its indexes as that build defined its base's: the set
// gains this build's definitions when it is chosen, and keeps them.
void TestAccountSets::copiesTakeThisBuildsIndexes()
{
    makeChosenSet(1);
    // With the code cleared, the later check on zhangtao_bianma shows that choosing through the
    // dialog set it.
    zhangtao_bianma.clear();
    // Both indexes are replaced with other definitions, one with different columns and one made
    // unique.
    db::exec("drop index pingzhenku1_account");
    db::exec("create index pingzhenku1_account on pingzhenku1(kemudm, pzdate)");
    db::exec("drop index kemuku1_type");
    db::exec("create unique index kemuku1_type on kemuku1(type)");
    // Gives an index's columns in key order joined by commas, with " unique" added when its SQL
    // says unique; for kemuku1_type after choosing, this is "type,ID_S".
    auto columns = [](const char* index) {
        return rowsOf(QStringLiteral("select group_concat(name, ',') from (select name from pragma_index_info('%1') order by seqno)")
                          .arg(QLatin1String(index)))
                   .join(' ') +
               (db::scalar(QStringLiteral("select sql from sqlite_master where name='%1'").arg(QLatin1String(index)))
                        .toString()
                        .contains("unique", Qt::CaseInsensitive)
                    ? " unique"
                    : "");
    };
    // Button9 confirms the highlighted row, the only set here.
    fx->modal.expect("gotozhangtao_hind_w", acting([](QDialog&) { gotozhangtao_hind_w->Button9->click(); }));
    QVERIFY(dispatch::run("选择账套"));
    QCOMPARE(zhangtao_bianma, QStringLiteral("1"));
    // Both indexes now have this build's definitions and kemuku1_type is no longer unique, so
    // ensureSetTables has nothing left to add.
    QCOMPARE(columns("pingzhenku1_account"), QStringLiteral("kemudm,pzdate,jiefang,daifang"));
    QCOMPARE(columns("kemuku1_type"), QStringLiteral("type,ID_S"));
    QVERIFY(!ledger::ensureSetTables(1));
}

void TestAccountSets::newSetForm()
{
    fx->modal.expect("newzhangtao_w", acting([](QDialog&) {
        QCOMPARE(newzhangtao_w->windowTitle(), QStringLiteral("新建账套"));
        QCOMPARE(newzhangtao_w->Button9->text(), QStringLiteral("新增保存(&S)"));
        // The proposed code is 1 because no set exists yet.
        QCOMPARE(newzhangtao_w->Edit2->text(), QStringLiteral("1"));
        QCOMPARE(newzhangtao_w->ComboBox1->count(), 20);
        // The apostrophe checks that the name reaches the stored row unchanged.
        newzhangtao_w->Edit4->setText("O'Brien 商行");
        newzhangtao_w->Edit1->setText("王会计");
        newzhangtao_w->ComboBox1->setCurrentIndex(1);
        newzhangtao_w->Edit5->setText("不存");
        // kmjs records the raised count of 6, but the expected row has the first level at 4, the
        // fourth at 3 and the fifth and sixth NULL.
        newzhangtao_w->SpinEdit2->setValue(6);  // raised without opening the level dialog
        newzhangtao_w->Button9->click();
    }));
    QVERIFY(dispatch::run("新建账套"));
    QCOMPARE(fx->messages.texts(), QStringList({"账套已新增。"}));
    const db::ResultSet r = db::select("select * from zhangtaoku");
    QCOMPARE(r.field("dw_name").asString(), QStringLiteral("O'Brien 商行"));
    QCOMPARE(r.field("sshy").asString(), QStringLiteral("商品(商业)流通企业"));
    QCOMPARE(r.field("kmjs").asInteger(), 6);
    QCOMPARE(r.field("j1").asInteger(), 4);
    QCOMPARE(r.field("j4").asInteger(), 3);
    QVERIFY(r.field("j5").isNull() && r.field("j6").isNull());
    QVERIFY(db::tableExists("kemuku1"));

    // Empty names are refused in every mode, before anything is written.
    fx->messages.clear();
    // The form is reopened in Create mode directly, not through the menu, to try saves that must
    // be refused.
    newzhangtao_w->setMode(Tnewzhangtao_w::Mode::Create);
    newzhangtao_w->FormShow();
    // A single space is refused as empty, so the name is checked after trimming.
    newzhangtao_w->Edit4->setText(" ");
    newzhangtao_w->Button9Click();
    // With the name filled, the second refusal names the other required field.
    newzhangtao_w->Edit4->setText("单位");
    newzhangtao_w->Button9Click();
    QCOMPARE(fx->messages.texts(), QStringList({"单位名称不能为空。", "会计主管不能为空。"}));
    // Only the set made earlier exists, so neither refused save wrote a row.
    QCOMPARE(codes(), QStringList({"1"}));
}

void TestAccountSets::levelDigits_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // Only 1 to 6 is accepted after blanks are trimmed; zero, seven, a negative number, a letter
    // and empty text are all refused.
    for (const char* bad : {"0", "7", "-1", "a", ""})
        QTest::newRow(bad) << bad << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("6 with blanks") << " 6 " << true;
}

void TestAccountSets::levelDigits()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // The lambda sets the text and hands back the same edit, so Edit1Exit validates exactly what
    // was typed. It returns whether the text was accepted and shows kLevelMessage when it was not.
    QCOMPARE(gjws_w->Edit1Exit([&] {
        gjws_w->Edit[0]->setText(typed);
        return gjws_w->Edit[0];
    }()), accepted);
    QCOMPARE(fx->messages.texts(), accepted ? QStringList() : QStringList({kLevelMessage}));
    // A shown level of wrong digits stops the save; nothing is written.
    newzhangtao_w->setMode(Tnewzhangtao_w::Mode::Create);
    newzhangtao_w->FormShow();
    gjws_w->Edit[0]->setText(typed);
    newzhangtao_w->Edit4->setText("单位");
    newzhangtao_w->Edit1->setText("主管");
    newzhangtao_w->Button9Click();
    QCOMPARE(codes().size(), accepted ? 1 : 0);
    // Setting the first level back to 4 restores the value newSetForm expects to be stored.
    gjws_w->Edit[0]->setText("4");
}

void TestAccountSets::editAndDeleteThroughTheList()
{
    // Set 1 is made with extra arguments, and the edit form is expected to show them in the level
    // dialog.
    makeChosenSet(1, 2, 6);
    makeChosenSet(2);
    // Edit: the list opens the form in its mode with the set's values and its own levels.
    fx->modal.expect("Editzhangtao_w", acting([](QDialog&) {
        // Row 0 is code 1; Button9 on the list opens the form for that set in edit mode.
        Editzhangtao_w->DBGrid1->setCurrentRow(0);
        Editzhangtao_w->Button9->click();
    }));
    fx->modal.expect("newzhangtao_w", acting([](QDialog&) {
        QCOMPARE(newzhangtao_w->windowTitle(), QStringLiteral("修改账套"));
        QCOMPARE(newzhangtao_w->Edit2->text(), QStringLiteral("1"));
        QCOMPARE(gjws_w->Edit[1]->text(), QStringLiteral("2"));
        QVERIFY(gjws_w->isShown(4) && !gjws_w->isShown(7));
        gjws_w->Edit[4]->setText("2");
        gjws_w->Edit[5]->setText("2");
        newzhangtao_w->Edit4->setText("改名单位");
        newzhangtao_w->Button9->click();
    }));
    QVERIFY(dispatch::run("修改账套"));
    QCOMPARE(fx->messages.texts(), QStringList({"账套已修改。"}));
    // The concatenation is name, then j2, then j6: j2 keeps the 2 the set was made with and j6
    // takes the 2 just typed.
    QCOMPARE(db::scalar("select dw_name || j2 || j6 from zhangtaoku where bianma=1").toString(), QStringLiteral("改名单位22"));

    // Delete: No keeps everything and the form open; Yes drops the row and the tables.
    for (bool yes : {false, true}) {
        fx->messages.clear();
        fx->messages.answer(yes);
        bool openAfter = false;
        fx->modal.expect("Editzhangtao_w", acting([](QDialog&) {
            Editzhangtao_w->DBGrid1->setCurrentRow(1);
            Editzhangtao_w->Button9Click();
        }));
        fx->modal.expect("newzhangtao_w", acting([&](QDialog& d) {
            QCOMPARE(newzhangtao_w->Button9->text(), QStringLiteral("删除(&D)"));
            newzhangtao_w->Button9->click();
            // Visibility is read straight after the click: after No the form stays open, after Yes
            // it has closed.
            openAfter = d.isVisible();
        }));
        QVERIFY(dispatch::run("删除账套"));
        QCOMPARE(openAfter, !yes);
        QCOMPARE(codes(), yes ? QStringList({"1"}) : QStringList({"1", "2"}));
        QCOMPARE(db::tableExists("kemuku2"), !yes);
    }
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除该账套吗？", "账套已删除。"}));
}

void TestAccountSets::billsAndChequesAreOneRegister_data()
{
    QTest::addColumn<bool>("setFirst");
    QTest::newRow("set made before the discount") << true;
    QTest::newRow("set made after the discount") << false;
}

// The bills and cheques of the cash and bank side post into its one journal, which no set
// switches: with a set chosen the bill screen and the journal read the register they read
// without one. The journal refuses to delete a discount's posting; the bill screen lists the
// discount and deletes it with its posting, so the bank never holds more than the bill brought.
void TestAccountSets::billsAndChequesAreOneRegister()
{
    QFETCH(bool, setFirst);
    // The bank account 1002001 that the bills and cheques below post against.
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','6222','借',0,0,0)");
    // Clears the chosen code and recomputes the tab_ table names from it, as if no set were
    // chosen.
    auto startWithoutSet = [] {
        zhangtao_bianma.clear();
        assignTableNames();
    };
    // The parameter decides whether set 1 exists before or after the discount is posted; either
    // order must leave the registers unswitched.
    if (setFirst)
        makeChosenSet(1);
    startWithoutSet();
    const QDate day = QDate::currentDate();
    const bills::Entry received = receivedBill(day);
    bills::add(received);
    const qint64 discount = bills::add(discountOf(received));
    // The discount's journal posting is found through its lsid in the bill register.
    const qint64 posted = db::scalar("select lsid from chengduimingxizhangku where ID=?", {discount}).toLongLong();
    if (!setFirst)
        makeChosenSet(1);
    ledger::chooseSet(1);
    // Choosing set 1 leaves these register names at their base tables.
    QCOMPARE(tab_chengduimingxizhangku, QStringLiteral("chengduimingxizhangku"));
    QCOMPARE(tab_zhipiaogoumaimxku, QStringLiteral("zhipiaogoumaimxku"));
    QCOMPARE(tab_zhipiaozkmxku, QStringLiteral("zhipiaozkmxku"));

    auto* j = jxccnRijigl_w;
    j->setMode(QStringLiteral("银行存取款"));
    j->FormShow();
    QVERIFY(j->DBGrid1->locate(QStringLiteral("ID"), posted));
    fx->messages.answer(true);
    // The answer is set to Yes, yet the journal still refuses, and its single posting remains.
    j->Button3Click();
    QCOMPARE(fx->messages.texts(), QStringList({"该记录由承兑汇票生成,不能删除。"}));
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 1);

    auto* g = chengduigl_w;
    g->DateTimePicker1->setDate(day);
    g->DateTimePicker2->setDate(day);
    g->find();
    // The two rows are the received bill and its discount.
    QCOMPARE(g->DBGrid1->rowCount(), 2);
    QVERIFY(g->DBGrid1->locate(QStringLiteral("ID"), discount));
    fx->messages.clear();
    fx->messages.answer(true);
    g->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除这条记录吗？", "记录已删除。"}));
    // Deleting the discount also removes its posting, and the bill is held again at 300.
    QCOMPARE(db::scalar("select count(*) from jxcchunaliushuizhangku").toInt(), 0);
    QCOMPARE(bills::held(QStringLiteral("HP1")), 300.0);

    // Cheques bought with the set chosen are the ones the cheque book shows without it.
    cheques::addPurchase({QVariant(1002001), QStringLiteral("工行"), QStringLiteral("6222"), day, QStringLiteral("A001"),
                          QStringLiteral("A002")},
                         QStringLiteral("张三"));
    startWithoutSet();
    // Numbers A001 to A002 give two cheque rows, which are found with no set chosen.
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(tab_zhipiaozkmxku)).toInt(), 2);
    QCOMPARE(bills::held(QStringLiteral("HP1")), 300.0);
}

void TestAccountSets::deletedSetLeavesTheLoginNames_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("bills");
    QTest::addColumn<QString>("cheques");
    QTest::addColumn<QString>("chart");
    // Deleting the chosen set 2 leaves tab_kemuku empty. Deleting set 1 leaves it at kemuku2. The
    // bill and cheque names stay at their base tables in both cases.
    QTest::newRow("the chosen set") << 2 << "chengduimingxizhangku" << "zhipiaozkmxku" << "";
    QTest::newRow("another set") << 1 << "chengduimingxizhangku" << "zhipiaozkmxku" << "kemuku2";
}

// Set 2 chosen, one set deleted: the registers work on the tables that remain named.
void TestAccountSets::deletedSetLeavesTheLoginNames()
{
    QFETCH(int, deleted);
    QFETCH(QString, bills);
    QFETCH(QString, cheques);
    QFETCH(QString, chart);
    makeChosenSet(1);
    makeChosenSet(2);
    ledger::deleteSet(deleted);
    QCOMPARE(tab_chengduimingxizhangku, bills);
    QCOMPARE(tab_zhipiaozkmxku, cheques);
    QCOMPARE(tab_kemuku, chart);
    // A set remains chosen unless the deleted set was the chosen one.
    QCOMPARE(ledger::setChosen(), deleted != 2);

    bills::Entry bill;
    bill.number = QStringLiteral("hp1");
    bill.amount = 1000;
    bill.fsdate = bill.dqdate = QDate(2005, 3, 1);
    bill.party = QStringLiteral("客户甲");
    bills::add(bill);
    // Cheques A001 to A005 make five rows, which the count below expects.
    cheques::addPurchase({QVariant(1002001), QStringLiteral("工行"), QStringLiteral("6222"), QDate(2005, 3, 1),
                          QStringLiteral("A001"), QStringLiteral("A005")},
                         QStringLiteral("张三"));
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(bills)).toInt(), 1);
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(cheques)).toInt(), 5);
    // Their screens open without a word.
    for (const char* item : {"承兑汇票", "购买支票"})
        QVERIFY(dispatch::run(QString::fromUtf8(item)));
    QCOMPARE(fx->messages.texts(), QStringList());
}

void TestAccountSets::chooserOrderAndConfirmation()
{
    makeChosenSet(10);
    makeChosenSet(2);
    zhangtao_bianma.clear();
    tab_kemuku.clear();
    // Browsing and leaving changes nothing.
    fx->modal.expect("gotozhangtao_hind_w", acting([](QDialog&) {
        // Code 2 is listed before 10, so the list is ordered by numeric code; text order would put
        // "10" first.
        QCOMPARE(gotozhangtao_hind_w->DBGrid1->cellText(0, 0), QStringLiteral("2"));
        gotozhangtao_hind_w->DBGrid1->setCurrentRow(1);
        // The label follows the highlighted row.
        QCOMPARE(gotozhangtao_hind_w->Label2->text(), QStringLiteral("会计主管:王会计"));
        // Button10 leaves without choosing, so nothing changes.
        gotozhangtao_hind_w->Button10->click();
    }));
    QVERIFY(dispatch::run("选择账套"));
    QVERIFY(!ledger::setChosen());
    QVERIFY(tab_kemuku.isEmpty());

    fx->modal.expect("gotozhangtao_hind_w", acting([](QDialog&) {
        gotozhangtao_hind_w->DBGrid1->setCurrentRow(1);
        gotozhangtao_hind_w->Button9->click();
    }));
    QVERIFY(dispatch::run("选择账套"));
    // Choosing set 10 points the per-set names at suffix 10, while the cheque and bill names stay
    // on the base tables.
    QCOMPARE(zhangtao_bianma, QStringLiteral("10"));
    QCOMPARE(tab_kemuku, QStringLiteral("kemuku10"));
    QCOMPARE(tab_pingzhenku, QStringLiteral("pingzhenku10"));
    QCOMPARE(tab_zhipiaogoumaimxku, QStringLiteral("zhipiaogoumaimxku"));
    QCOMPARE(tab_chengduimingxizhangku, QStringLiteral("chengduimingxizhangku"));
}

void TestAccountSets::chooserWithoutSets()
{
    fx->modal.expect("gotozhangtao_hind_w", acting([](QDialog& d) {
        // With no set listed, confirming warns and leaves the chooser open.
        gotozhangtao_hind_w->Button9->click();
        QVERIFY(d.isVisible());
    }));
    QVERIFY(dispatch::run("选择账套"));
    QCOMPARE(fx->messages.texts(), QStringList({"没有选择核算单位。"}));
    QVERIFY(!ledger::setChosen());
}

// The chooser's 删除(&D) deletes the highlighted set as 删除账套 does, and only for an operator
// holding that right.
void TestAccountSets::chooserDeletesAsTheDeleteItemDoes()
{
    makeChosenSet(1);
    makeChosenSet(2);
    fx->modal.expect("gotozhangtao_hind_w", acting([&](QDialog&) {
        QVERIFY(gotozhangtao_hind_w->Button2->isEnabled());
        gotozhangtao_hind_w->DBGrid1->setCurrentRow(1);
        // This action is queued inside the chooser's own action, because the delete form opens
        // from within the chooser.
        fx->modal.expect("newzhangtao_w", acting([](QDialog&) {
            QCOMPARE(newzhangtao_w->windowTitle(), QStringLiteral("删除账套"));
            QCOMPARE(newzhangtao_w->Edit2->text(), QStringLiteral("2"));
            newzhangtao_w->Button9->click();
        }));
        fx->messages.answer(true);
        gotozhangtao_hind_w->Button2->click();
        // The chooser's list drops the deleted set at once, while the chooser is still open.
        QCOMPARE(gotozhangtao_hind_w->DBGrid1->rowCount(), 1);
        gotozhangtao_hind_w->Button10->click();
    }));
    QVERIFY(dispatch::run("选择账套"));
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除该账套吗？", "账套已删除。"}));
    QCOMPARE(codes(), QStringList({"1"}));
    QVERIFY(!db::tableExists("kemuku2"));
    QVERIFY(!ledger::setChosen());  // the chosen set went with it

    // An operator who may choose a set but not delete one.
    db::exec("insert into login(gonghao,xingming,juese,quanxian) values(5,'会计','会计','选择账套')");
    // Operator 5 holds only the right to choose a set; after loginAs the chooser's delete button
    // is disabled and its choose button enabled.
    db::exec("insert into login_quanxian(gonghao,quanxiansm,ID) values(5,'选择账套',86)");
    fx->loginAs(5);
    QVERIFY(!gotozhangtao_hind_w->Button2->isEnabled());
    QVERIFY(gotozhangtao_hind_w->Button9->isEnabled());
}

void TestAccountSets::captionsAreDistinctKeywords_data()
{
    QTest::addColumn<QString>("caption");
    for (const QString& c : ledgerCaptions())
        QTest::newRow(qPrintable(c)) << c;
}

void TestAccountSets::captionsAreDistinctKeywords()
{
    QFETCH(QString, caption);
    QStringList others = permissionMasterList();
    // Each caption appears exactly once in the master list.
    QCOMPARE(others.count(caption), 1);
    others.removeOne(caption);
    // The rights are kept as one concatenated string, so no caption may appear inside the other
    // entries joined together, which would make a containment match find the wrong right.
    QVERIFY(!others.join(QString()).contains(caption));
    QCOMPARE(permissions::keywordOf(caption), std::optional<QString>(caption));
}

void TestAccountSets::olderDatabaseGainsTheGroupOnce()
{
    // A fresh database's operator 999 string ends with the ledger group in caption order.
    const QString fresh = db::scalar("select quanxian from login where gonghao=999").toString();
    QVERIFY(fresh.endsWith(QStringLiteral("    =====账务处理=====选择账套新建账套修改账套删除账套会计科目摘要管理科目期初"
                                          "往来期初凭证录入凭证查询总账余额表科目明细账现金明细账银行存款明细账"
                                          "科目试算平衡表科目余额表资产负债表损益表月利润表帐户管理出纳日记账固定资产")));
    const QString file = db::databasePath();
    // Closes the database and edits the file directly. It optionally strips the ledger group from
    // the permission string and drops the rights rows with ID 85 and above. It then sets the
    // schema version back to 1.
    auto older = [&](bool strip) {
        db::close();
        sqlite3* h = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        if (strip)
            QCOMPARE(sqlite3_exec(h,
                                  "update login set quanxian=substr(quanxian,1,instr(quanxian,'    =====账务处理')-1);"
                                  "delete from login_quanxian where ID>=85; delete from login_quanxianlistku where id>=85;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        // With user_version at 1, the checks below expect every upgrade step after the first to
        // have run again.
        QCOMPARE(sqlite3_exec(h, "pragma user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    };
    // The stripped file must regain the group, and the unstripped one must not gain it twice; both
    // end identical to fresh.
    for (bool strip : {true, false}) {
        older(strip);
        QCOMPARE(db::scalar("select quanxian from login where gonghao=999").toString(), fresh);
        QCOMPARE(db::scalar("pragma user_version").toInt(), db::upgradeSteps().size());
        QCOMPARE(rowsOf("select quanxiansm, ID from login_quanxian where gonghao=999 order by ID"),
                 rowsOf("select qx_name, id from login_quanxianlistku order by id"));
        // Operator 999 ends with 98 rights, matching the list table row for row in id order.
        QCOMPARE(db::scalar("select count(*) from login_quanxian where gonghao=999").toInt(), 98);
    }
}

void TestAccountSets::itemsGatedAndChartNeedsASet()
{
    // The operator holds just the chart caption as a right.
    current_juese = QStringLiteral("会计");
    current_quanxian = QStringLiteral("会计科目");
    menu_w->FormShow();
    for (const QString& c : ledgerCaptions()) {
        QCOMPARE(menu_w->items(c).size(), 1);
        // Every ledger caption has exactly one menu item, and only the chart item is enabled.
        QVERIFY2(menu_w->items(c).first()->isEnabled() == (c == QStringLiteral("会计科目")), qPrintable(c));
    }
    // Even the permitted chart item refuses while no set is chosen, and no dialog opens.
    menu_w->activate(QStringLiteral("会计科目"));
    QCOMPARE(fx->messages.texts(), QStringList({"没有打开帐套,无权执行操作。"}));
    QVERIFY(fx->modal.shown.isEmpty());
}

void TestAccountSets::endToEnd()
{
    fx->modal.expect("newzhangtao_w", acting([](QDialog&) {
        newzhangtao_w->Edit4->setText("总公司");
        newzhangtao_w->Edit1->setText("王会计");
        newzhangtao_w->Button9->click();
    }));
    QVERIFY(dispatch::run("新建账套"));
    fx->modal.expect("gotozhangtao_hind_w", acting([](QDialog&) { gotozhangtao_hind_w->Button9->click(); }));
    QVERIFY(dispatch::run("选择账套"));
    QCOMPARE(tab_kemuku, QStringLiteral("kemuku1"));

    // The chart starts from the root of the asset tab.
    fx->modal.expect("kemugl_w", acting([](QDialog&) {
        kemugl_w->PageControl1->setCurrentIndex(0);
        kemugl_w->selectNode(kemugl_w->TreeView[0]->topLevelItem(0));
        kemugl_w->Button7->click();
    }));
    fx->modal.expect("kemugl_xjzj_w", acting([](QDialog&) {
        kemugl_xjzj_w->Edit1->setText("1001");
        kemugl_xjzj_w->Edit2->setText("库存现金");
        kemugl_xjzj_w->Button5->click();
    }));
    QVERIFY(dispatch::run("会计科目"));
    // The name is followed by ID_S 1 and the asset type, both derived from adding at that root.
    QCOMPARE(db::scalar("select name || ID_S || type from kemuku1").toString(), QStringLiteral("库存现金1资产类"));

    fx->modal.expect("zhaiyaogl_w", acting([](QDialog&) { zhaiyaogl_w->Button5->click(); }));
    fx->modal.expect("zhaiyaogl_lr_w", acting([](QDialog&) {
        zhaiyaogl_lr_w->Edit1->setText("TX");
        zhaiyaogl_lr_w->Edit2->setText("提现");
        zhaiyaogl_lr_w->Button6->click();
    }));
    QVERIFY(dispatch::run("摘要管理"));
    QCOMPARE(db::scalar("select zhaiyaoN from zhaiyaoku").toString(), QStringLiteral("提现"));

    // Yes is set up in advance for the delete confirmation; the list's Button9 uses its first row,
    // the only set.
    fx->messages.answer(true);
    fx->modal.expect("Editzhangtao_w", acting([](QDialog&) { Editzhangtao_w->Button9->click(); }));
    fx->modal.expect("newzhangtao_w", acting([](QDialog&) { newzhangtao_w->Button9->click(); }));
    QVERIFY(dispatch::run("删除账套"));
    QVERIFY(codes().isEmpty());
    QVERIFY(!db::tableExists("kemuku1"));
    QCOMPARE(fx->messages.texts(),
             QStringList({"账套已新增。", "记录已新增。", "确定要删除该账套吗？", "账套已删除。"}));
    // The queued action for kemugl_xjzj_w was used, so the add dialog really opened.
    QVERIFY(fx->modal.actions.value("kemugl_xjzj_w").isEmpty());
}

JXC_TEST_CLASS(TestAccountSets)
#include "tst_accountsets.moc"
