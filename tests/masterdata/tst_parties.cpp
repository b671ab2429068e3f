/*
 * Drives the party master-data code through QtTest: the rule that builds a party's code from a
 * kind prefix, a two-digit region and a serial; the list and card forms that add, change, delete,
 * search and print suppliers and customers; and the party picker. Each slot starts from a fresh
 * Fixture, built in init and dropped in cleanup, which records the message boxes and modal dialogs
 * the forms raise so tests can compare their texts and set answers in advance. Helpers in the
 * anonymous namespace store parties directly through masterdata::addParty and read tables or grids
 * back as string lists. newParty opens a list, presses its add button and picks a region, leaving
 * a card with a drawn code ready to fill. Most cases are table-driven through _data slots, and one
 * reads the data tag itself to choose its set-up.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/goodsGl.h"
#include "masterdata/goodszl.h"
#include "masterdata/partyforms.h"
#include "support/fixture.h"
#include "ui/loadedrecord.h"
#include "ui/datagrid.h"

using namespace testing;
using masterdata::Party;
using masterdata::PartyCode;
using masterdata::PartyKind;

namespace {

// Maps a list form's key to its party kind: only "khgl_w" gives the customers, and every other
// key, including a mistyped one, gives the suppliers.
const PartyKind& kindOf(const QString& list)
{
    return list == QStringLiteral("khgl_w") ? masterdata::kinds::customers : masterdata::kinds::suppliers;
}
// Looks a form up by its key and casts it, so the result is null when that form is not a
// PartyListForm; callers pass a list key such as "khgl_w" or "gysgl_w".
masterdata::PartyListForm* listOf(const QString& name) { return qobject_cast<masterdata::PartyListForm*>(app::form(name)); }

// Stores a party directly through masterdata::addParty without the card and its checks, so tests
// can plant codes the card would refuse, such as short codes. The name goes into the kind's own
// name column. The returned value is the id that deleteParty takes, as codeNeverGivenTwice and
// codeAStoredRowNamesIsNotTakenAgain use it.
qint64 add(const PartyKind& kind, qint64 code, const QString& name, const QString& birthday = QString())
{
    Party p;
    p.code = code;
    p.texts[kind.nameColumn] = name;
    p.birthday = birthday;
    // Every planted party gets this same sex value, so changeKeepsCode can see a radio button on
    // the card change it.
    p.sex = QStringLiteral("男");
    return masterdata::addParty(kind, p);
}

// Runs a query and returns its first column as strings in the query's order; no rows gives an
// empty list, which QCOMPARE then matches against QStringList().
QStringList column(const QString& sql, const db::Params& params = {})
{
    QStringList out;
    for (const auto& row : db::select(sql, params).rows())
        out << row.value(0).toString();
    return out;
}

// Reads one field of every grid row from top to bottom, so comparisons check both which rows a
// search shows and their order.
QStringList listed(ui::DataGrid* grid, const QString& field)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->value(r, field).toString();
    return out;
}

// Written by the test's own picker entry.
QString pickedName, pickedCode;
// Picker entry under the key "tst_parties": pickerAcceptance shows that it writes only while
// caller_form_name holds this key, copying the accepted row's name and code into the two globals
// above.
PICKER_ENTRY(danweiliebiao_w, "tst_parties")
{
    pickedName = danweiliebiao_w->chosenName();
    pickedCode = danweiliebiao_w->chosenCode();
}

}  // namespace

// QtTest runs every private slot as a test, with init before it and cleanup after it, and each
// _data slot feeds its rows to the slot of the same name.
class TestParties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    // Dropping the fixture after each slot ends whatever it set up before the next slot's init
    // builds a new one.
    void cleanup() { fx.reset(); }

    void codeRule_data();
    void codeRule();
    void codeNeverGivenTwice();
    void codeAStoredRowNamesIsNotTakenAgain_data();
    void codeAStoredRowNamesIsNotTakenAgain();
    void codeTypedOnOneKindIsGivenToNoOther();
    void typedCodeFollowsTheKindsRule_data();
    void typedCodeFollowsTheKindsRule();
    void topOfRegionLeavesTheNextFreeCode();
    void cardRefusals_data();
    void cardRefusals();
    void unknownOrFullRegion_data();
    void unknownOrFullRegion();
    void addAndContinue();
    void newCustomerStartsEmpty();
    void enterWalksTheCard_data();
    void enterWalksTheCard();
    void changeKeepsCode();
    void storedShortCodeIsSavedAsStored_data();
    void storedShortCodeIsSavedAsStored();
    void deletion();
    void search_data();
    void search();
    void birthdaySearch();
    void printListsEveryParty();
    void menuShowsEntryMode();
    void picker_data();
    void picker();
    void pickerRadioAloneDoesNotSearch();
    void pickerAcceptance();
    void pickerWritesGoodsScreens_data();
    void pickerWritesGoodsScreens();

private:
    // Opens the given list, presses its add button and selects the region by name, returning the
    // card with its drawn code and no recorded messages.
    masterdata::PartyCardForm* newParty(const QString& list, const QString& region);
    // Owned per slot, created in init and reset in cleanup; tests read the recorded messages and
    // modal showings through it.
    std::unique_ptr<Fixture> fx;
};

void TestParties::init()
{
    // A new Fixture for every slot; the slots assume no parties at the start, for example
    // codeNeverGivenTwice expects 2010001 as the first supplier code.
    fx = std::make_unique<Fixture>();
    // The lists keep their search value between showings.
    gysgl_w->E_mc->clear();
    khgl_w->E_mc->clear();
}

void TestParties::codeRule_data()
{
    // Each row gives partyCode's inputs (kind prefix, region digits, serial width, highest code
    // already issued in the region, 0 for none) and the expected status and code; the code is 0
    // whenever the status is not Ok.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("code");
    // With nothing issued the serial is 1, padded to the width: prefix 2, region 01 and width 3
    // give 2|01|001 = 201001.
    QTest::newRow("first, width 3") << "2" << "01" << 3 << 0LL << int(PartyCode::Ok) << 201001LL;
    QTest::newRow("first, width 4") << "2" << "01" << 4 << 0LL << int(PartyCode::Ok) << 2010001LL;
    QTest::newRow("first, width 5") << "2" << "01" << 5 << 0LL << int(PartyCode::Ok) << 20100001LL;
    QTest::newRow("customer") << "1" << "31" << 4 << 0LL << int(PartyCode::Ok) << 1310001LL;
    // Once a code exists the next is simply highest + 1, so the width argument no longer sets the
    // length: 2010041 with width 3 still gives 2010042.
    QTest::newRow("then +1") << "2" << "01" << 4 << 2010001LL << int(PartyCode::Ok) << 2010002LL;
    QTest::newRow("width change keeps max+1") << "2" << "01" << 3 << 2010041LL << int(PartyCode::Ok) << 2010042LL;
    // 2010999 is serial 0999 of width 4, so adding 1 carries to 2011000 (serial 1000) instead of
    // counting as full.
    QTest::newRow("serial passes 999 within width 4") << "2" << "01" << 3 << 2010999LL << int(PartyCode::Ok) << 2011000LL;
    // 201999 is the last width-3 serial of region 01, so RegionFull comes back with code 0;
    // 1099999 is the same case at width 4.
    QTest::newRow("width 3 full") << "2" << "01" << 3 << 201999LL << int(PartyCode::RegionFull) << 0LL;
    QTest::newRow("width 4 full") << "1" << "09" << 4 << 1099999LL << int(PartyCode::RegionFull) << 0LL;
    // The region must be exactly two digits: empty or one digit gives NoRegion.
    QTest::newRow("no region") << "2" << "" << 4 << 0LL << int(PartyCode::NoRegion) << 0LL;
    QTest::newRow("region not two digits") << "2" << "1" << 4 << 0LL << int(PartyCode::NoRegion) << 0LL;
}

void TestParties::codeRule()
{
    QFETCH(QString, prefix);
    QFETCH(QString, region);
    QFETCH(int, width);
    QFETCH(qint64, highest);
    QFETCH(int, status);
    QFETCH(qint64, code);
    // Both the status and the code are compared, so a right status with a wrong code still fails.
    const PartyCode c = masterdata::partyCode(prefix, region, width, highest);
    QCOMPARE(int(c.status), status);
    QCOMPARE(c.code, code);
}

void TestParties::codeNeverGivenTwice()
{
    const PartyKind& s = masterdata::kinds::suppliers;
    // With an empty supplier table, region 01 starts at serial 1.
    QCOMPARE(masterdata::nextPartyCode(s, "01").code, 2010001);
    add(s, 2010001, "甲");
    const qint64 second = add(s, 2010002, "乙");
    add(masterdata::kinds::customers, 1010007, "丙");  // another kind does not count
    // 2010002 was the highest supplier code, so the next is 2010003; the customer 1010007 plays no
    // part in the suppliers' count.
    QCOMPARE(masterdata::nextPartyCode(s, "01").code, 2010003);
    masterdata::deleteParty(s, second);
    // Deleting 2010002 does not free it: the next code stays 2010003, so a deleted party's code is
    // not issued again.
    QCOMPARE(masterdata::nextPartyCode(s, "01").code, 2010003);
    // Each region keeps its own count: region 02 still starts at 2020001.
    QCOMPARE(masterdata::nextPartyCode(s, "02").code, 2020001);
    // The customers' count sees only 1010007 and goes on at 1010008.
    QCOMPARE(masterdata::nextPartyCode(masterdata::kinds::customers, "01").code, 1010008);
    // The code is an integer column: it reads back without a decimal point.
    QCOMPARE(column("select cast(gys_bianma as text) from gongyingshangku order by 1"), QStringList{"2010001"});
}

void TestParties::codeAStoredRowNamesIsNotTakenAgain_data()
{
    // Each row sets up stored rows that name a code, then gives the code the card should draw next
    // for region 01.
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("hadCard");  // the party existed and was deleted while the row named it
    QTest::addColumn<QString>("rows");  // the stored rows naming the code
    QTest::addColumn<qint64>("named");
    QTest::addColumn<qint64>("given");  // the code the card then gives
    // The party 1010005 is added and deleted, but an invoice still names it, so the card skips to
    // 1010006.
    QTest::newRow("deleted customer's invoice")
        << "khgl_w" << true << "insert into fahuoku_ycl(danhao,kh_bianma,kh_name) values('XS20240310001',1010005,'旧客户')"
        << 1010005LL << 1010006LL;
    // No card ever held 1010001, yet one invoice naming it moves the count past it to 1010002.
    QTest::newRow("customer's invoice, no card ever")
        << "khgl_w" << false << "insert into fahuoku_ycl(danhao,kh_bianma,kh_name) values('XS20240310001',1010001,'旧客户')"
        << 1010001LL << 1010002LL;
    // A year's archive is a table made as an empty copy of a live table (select ... where 0) under
    // a suffixed name; its rows block codes just as live rows do.
    QTest::newRow("customer's receipt in a year's archive")
        << "khgl_w" << false
        << "create table shoukuanmingxiku2023 as select * from shoukuanmingxiku where 0;"
           "insert into shoukuanmingxiku2023(kh_bianma,kh_name) values(1010003,'旧客户')"
        << 1010003LL << 1010004LL;
    // A journal row names a party through a generic code column and still blocks 1010002 for
    // customers.
    QTest::newRow("journal row naming a customer")
        << "khgl_w" << false << "insert into jxcchunaliushuizhangku(dw_bianma,dw_name) values(1010002,'旧客户')" << 1010002LL << 1010003LL;
    QTest::newRow("deleted supplier's receipt")
        << "gysgl_w" << true << "insert into shouhuoku_ycl(danhao,gys_bianma,gys_name) values('RR20240310001',2010004,'旧供应商')"
        << 2010004LL << 2010005LL;
    QTest::newRow("supplier's receipt in a year's archive")
        << "gysgl_w" << false
        << "create table shouhuoku_ycl2023 as select * from shouhuoku_ycl where 0;"
           "insert into shouhuoku_ycl2023(gys_bianma,gys_name) values(2010002,'旧供应商')"
        << 2010002LL << 2010003LL;
    // An opening of dealings names its party by the code alone; the receivables read it so.
    QTest::newRow("deleted customer's opening of dealings")
        << "khgl_w" << true
        << "insert into jxcgocomeqichuku(kemudm,name,jiefang,jine,fangxiang,type) values('1010005','旧客户',500,500,'借','客户')"
        << 1010005LL << 1010006LL;
    QTest::newRow("supplier's opening of dealings in a year's archive")
        << "gysgl_w" << false
        << "create table jxcgocomeqichuku2023 as select * from jxcgocomeqichuku where 0;"
           "insert into jxcgocomeqichuku2023(kemudm,name,daifang,jine,fangxiang,type) values('2010007','旧供应商',80,-80,'贷','供应商')"
        << 2010007LL << 2010008LL;
    // Parties of every kind share one code space.
    QTest::newRow("supplier's receipt, its code typed on the customer card")
        << "khgl_w" << false << "insert into shouhuoku_ycl(danhao,gys_bianma,gys_name) values('RR20240310001',2010001,'甲供')"
        << 2010001LL << 1010001LL;
    // A supplier row holding 1010002 blocks that code for customers, even though the code follows
    // the customers' rule.
    QTest::newRow("a supplier holding a code of the customers' rule")
        << "khgl_w" << false << "insert into gongyingshangku(gys_bianma,gys_name) values(1010002,'甲供')" << 1010002LL << 1010003LL;
    // Rows of the other-parties table block supplier codes as well.
    QTest::newRow("another party holding a code of the suppliers' rule")
        << "gysgl_w" << false << "insert into otherdanweiku(kh_bianma,kh_name) values(2010003,'丙单位')" << 2010003LL << 2010004LL;
    // This table normally names customers, yet a code of the suppliers' rule in it still moves the
    // suppliers' count on.
    QTest::newRow("customer's invoice naming a code of the suppliers' rule")
        << "gysgl_w" << false << "insert into fahuoku_ycl(danhao,kh_bianma,kh_name) values('XS20240310001',2010005,'乙客')"
        << 2010005LL << 2010006LL;
    // What the screens fill and empty again names no code: an operator's lines being entered, his
    // printed note, his list's result, the last stock computation, gross profit or receivables.
    QTest::newRow("supplier on an operator's receipt being entered")
        << "gysgl_w" << false
        << "create table shouhuoluruku_999 as select * from shouhuoluruku where 0;"
           "insert into shouhuoluruku_999(gys_bianma,gys_name) values(2010001,'甲供')"
        << 2010001LL << 2010001LL;
    // In these rows given equals named: the tables the screens refill, here the stock
    // computation's results, leave 2010001 free, and the test returns before typing anything.
    QTest::newRow("supplier in the last stock computation")
        << "gysgl_w" << false
        << "insert into kucunmingxiku_ycl(gys_bianma,gys_name) values(2010001,'甲供');"
           "insert into kucunhuizongku_ycl(gys_bianma,gys_name) values(2010001,'甲供')"
        << 2010001LL << 2010001LL;
    // A copy named with an underscore suffix and the gross-profit table both leave 1010001 free.
    QTest::newRow("customer in an operator's invoice list and the gross profit")
        << "khgl_w" << false
        << "create table xiaoshoukaidanku_999 as select * from xiaoshoukaidanku where 0;"
           "insert into xiaoshoukaidanku_999(kh_bianma,kh_name) values(1010001,'乙客');"
           "insert into shangpinlirunmingxibiao(kh_bianma,kh_name) values(1010001,'乙客')"
        << 1010001LL << 1010001LL;
    // The receivables' detail and total tables name only a generic code column and also leave
    // 1010001 free.
    QTest::newRow("customer in the receivables' result")
        << "khgl_w" << false
        << "insert into jxcysyfmingxibiao(dw_bianma) values(1010001);insert into jxcysyftotalbiao(dw_bianma) values(1010001)"
        << 1010001LL << 1010001LL;
    // A year's archive of a kept table is no such copy, whatever its name ends with.
    QTest::newRow("customer's issue of products in a year's archive")
        << "khgl_w" << false
        << "create table fahuoku_ccp2023 as select * from fahuoku_ccp where 0;"
           "insert into fahuoku_ccp2023(danhao,kh_bianma,kh_name) values('XS20231210001',1010001,'乙客')"
        << 1010001LL << 1010002LL;
}

// A code that a stored row names, live or in a year's archive, stays its party's: the card
// never gives it, and a customer code typed on "新增" is refused with nothing stored. A code named
// only by a table the screens fill and empty again is given.
void TestParties::codeAStoredRowNamesIsNotTakenAgain()
{
    QFETCH(QString, list);
    QFETCH(bool, hadCard);
    QFETCH(QString, rows);
    QFETCH(qint64, named);
    QFETCH(qint64, given);
    // Only customer cards reach the typing checks further down.
    const PartyKind& kind = kindOf(list);
    // With hadCard set, the code is first held by a real party that is then deleted, so only the
    // stored rows still name it.
    if (hadCard)
        masterdata::deleteParty(kind, add(kind, named, "旧单位"));
    // runScript takes several statements separated by semicolons, which lets one row create an
    // archive table and fill it in a single string.
    db::runScript(rows);
    // 北京市 is the region whose digits are 01 throughout this file, so given is always a code of
    // region 01.
    masterdata::PartyCardForm* card = newParty(list, "北京市");
    QCOMPARE(card->Edit1->text(), QString::number(given));
    // Supplier cards draw a code that cannot be typed over (see addAndContinue), and rows whose
    // code stays free have nothing to refuse, so both end here.
    if (!kind.personal || given == named)
        return;
    // Typing the blocked code back on the customer card must be refused as already used, with an
    // error icon and no row in the customer table.
    card->Edit1->setText(QString::number(named));
    card->edit("Edit2")->setText("新客户");
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{"客户编码已被使用,不能新增。"});
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(db::scalar("select count(*) from kehuku").toInt(), 0);
    QCOMPARE(card->Edit1->text(), QString::number(named));  // what was typed stays
}

// A code of the suppliers' rule typed on the customer card is refused: no customer takes it, and
// the suppliers' counter goes on as before. (A customer an earlier build stored under such a code
// keeps it from the suppliers: codeAStoredRowNamesIsNotTakenAgain.)
void TestParties::codeTypedOnOneKindIsGivenToNoOther()
{
    masterdata::PartyCardForm* card = newParty("khgl_w", "北京市");
    // No row names 2010050, so the refusal comes from the customers' rule, not from the in-use
    // check that cardRefusals shows for 2010001.
    card->Edit1->setText("2010050");
    card->edit("Edit2")->setText("新客户");
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{"客户编码须由编码前缀1、地区编码和4位序号组成。"});
    QCOMPARE(db::scalar("select count(*) from kehuku").toInt(), 0);
    QCOMPARE(card->Edit1->text(), QString("2010050"));
    // Nothing was stored, so the suppliers' count for region 01 still starts at 2010001.
    QCOMPARE(newParty("gysgl_w", "北京市")->Edit1->text(), "2010001");
}

void TestParties::typedCodeFollowsTheKindsRule_data()
{
    // list picks the card, width is the serial-width setting for the slot, code is typed over the
    // drawn one, and stored says whether the save accepts it.
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("stored");
    const QString customers = "khgl_w", suppliers = "gysgl_w";
    // Three digits have no prefix-region-serial shape, so both kinds refuse them.
    QTest::newRow("customer, three digits") << customers << 4 << "888" << false;
    // 2019999 carries the suppliers' prefix, so the customer card refuses it even though its
    // region exists.
    QTest::newRow("customer, the top of a supplier region") << customers << 4 << "2019999" << false;
    QTest::newRow("customer, a region of none") << customers << 4 << "1999999" << false;
    // With width 4 the serial must have exactly four digits: eight-digit and six-digit codes are
    // both refused.
    QTest::newRow("customer, a serial too long") << customers << 4 << "10100001" << false;
    QTest::newRow("customer, a serial too short") << customers << 4 << "101001" << false;
    // Serial 0 is refused because serials start at 1.
    QTest::newRow("customer, serial 0") << customers << 4 << "1010000" << false;
    // The top serial 9999 is accepted; topOfRegionLeavesTheNextFreeCode shows what the count does
    // after it.
    QTest::newRow("customer, the top of its region") << customers << 4 << "1019999" << true;
    // With width 3 set, a six-digit code in a region without codes is accepted.
    QTest::newRow("customer, width 3") << customers << 3 << "101007" << true;
    QTest::newRow("supplier, three digits") << suppliers << 4 << "888" << false;
    QTest::newRow("supplier, a customer's rule") << suppliers << 4 << "1010005" << false;
    QTest::newRow("supplier, another region") << suppliers << 4 << "2030005" << true;
    // The counter runs a region on at the width it began with: its codes keep that width, the
    // width the card proposes there, whatever the setting says now; another region takes the
    // setting's.
    QTest::newRow("customer, the counter's code of a width set before") << customers << 3 << "1010042" << true;
    QTest::newRow("customer, a code of a width set before") << customers << 3 << "1010050" << true;
    // 101050 has the set width 3, but region 01 already runs at width 4, so it is refused and the
    // message names 4.
    QTest::newRow("customer, the set width in a region of a width set before") << customers << 3 << "101050" << false;
    // Region 03 has no codes, so it follows the setting: width 3 is accepted and width 4 is
    // refused.
    QTest::newRow("customer, the set width in a region without codes, width set before") << customers << 3 << "103005" << true;
    QTest::newRow("customer, a wider code in a region without codes, width set before") << customers << 3 << "1030005" << false;
}

// A code typed for a new party follows its kind's rule (the kind's prefix, a region's code, a
// serial of the width of the region's codes, the set width in a region without any), or every
// reader that counts parties by their rule would miss it: otherwise it is refused, saying so
// (the width of the region), nothing stored and the code left as typed.
void TestParties::typedCodeFollowsTheKindsRule()
{
    QFETCH(QString, list);
    QFETCH(int, width);
    QFETCH(QString, code);
    QFETCH(bool, stored);
    // partySerialLength is the width a region without codes takes; it is set before the card opens
    // so both the drawn code and the check use it.
    settings::mutableCurrent().partySerialLength = width;
    const PartyKind& kind = kindOf(list);
    // The set-up is chosen from the data tag's text, so a renamed row that loses "width set
    // before" loses its planted width-4 customer.
    const bool widerBefore = QByteArray(QTest::currentDataTag()).contains("width set before");
    if (widerBefore)
        add(masterdata::kinds::customers, 1010041, "老客户");
    masterdata::PartyCardForm* card = newParty(list, "北京市");
    card->Edit1->setText(code);
    card->edit("Edit2")->setText("新单位");
    card->Button1->click();
    // The expected refusal names the card's caption, the kind's prefix and the width of the typed
    // code's region. For example, customers with setting 3 and typed 101050: region 01 holds the
    // planted width-4 code, so the message says 4.
    const QString rule = QStringLiteral("%1编码须由编码前缀%2、地区编码和%3位序号组成。")
                             .arg(kind.cardCaption, list == "khgl_w" ? "1" : "2")
                             .arg(widerBefore && code.mid(1, 2) == "01" ? 4 : width);
    // An accepted code brings the added notice followed by the continue question; a refused one
    // brings only the rule message.
    QCOMPARE(fx->messages.texts(), stored ? QStringList({"记录已新增。", "还要继续新增记录吗？"}) : QStringList{rule});
    // Looks the typed code up in the kind's own table: a refused code must leave no row, an
    // accepted one exactly one.
    QCOMPARE(column(QStringLiteral("select %1 from %2 where %1=?").arg(kind.codeColumn, *kind.table), {code.toLongLong()}),
             stored ? QStringList{code} : QStringList());
    // A refused code stays in the field for the user to correct.
    if (!stored)
        QCOMPARE(card->Edit1->text(), code);
}

// A code typed at the top of a region leaves the region open: past its last serial the counter
// gives the lowest code of the region that no card holds and no stored row names, the card and
// the import alike, and goes on doing so after that party is deleted.
void TestParties::topOfRegionLeavesTheNextFreeCode()
{
    const PartyKind& c = masterdata::kinds::customers;
    // 1010001 is planted as a card and 1010002 in an archive row, so the lowest free code of
    // region 01 is 1010003.
    add(c, 1010001, "老客户");
    db::runScript("create table fahuoku_ycl2023 as select * from fahuoku_ycl where 0;"
                  "insert into fahuoku_ycl2023(danhao,kh_bianma,kh_name) values('XS20231210001',1010002,'旧客户')");
    masterdata::PartyCardForm* card = newParty("khgl_w", "北京市");
    // The customer card's code field is editable, so the top serial can be typed in.
    card->Edit1->setText("1019999");
    card->edit("Edit2")->setText("顶号客户");
    // Answering yes keeps the card open with the next code drawn, which the check two lines down
    // reads.
    fx->messages.answer(true);  // another
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "还要继续新增记录吗？"}));
    // After serial 9999 the count does not report the region full; it takes the lowest code that
    // no card holds and no row names: 1010001 and 1010002 are taken, so 1010003.
    QCOMPARE(card->Edit1->text(), QString("1010003"));
    // deleteParty takes the row's rowid, looked up here by code.
    masterdata::deleteParty(c, db::scalar("select rowid from kehuku where kh_bianma=1019999").toLongLong());
    // Deleting the top-code party changes nothing: the lowest free code is still 1010003.
    QCOMPARE(newParty("khgl_w", "北京市")->Edit1->text(), QString("1010003"));
    // nextPartyCodes asks for three codes at once and gets the next three free ones in ascending
    // order.
    const masterdata::PartyCodes next = masterdata::nextPartyCodes(c, "01", 3);
    QCOMPARE(int(next.status), int(PartyCode::Ok));
    QCOMPARE(next.codes, QVector<qint64>({1010003, 1010004, 1010005}));
    // The suppliers' region of the same digits is another's counter.
    QCOMPARE(newParty("gysgl_w", "北京市")->Edit1->text(), QString("2010001"));
}

masterdata::PartyCardForm* TestParties::newParty(const QString& list, const QString& region)
{
    // The list is shown first and its add button pressed, which prepares the card that card()
    // returns.
    masterdata::PartyListForm* l = listOf(list);
    l->FormShow();
    l->Button2Click();
    masterdata::PartyCardForm* card = l->card();
    // Setting the combo's text only names the region; selectdiqu then reads it and draws the code
    // for that region.
    card->ComboBox1->setEditText(region);
    card->selectdiqu();
    // Messages raised while drawing, such as a full region, are cleared so each caller compares
    // only what its own steps raise; unknownOrFullRegion therefore selects its region a second
    // time.
    fx->messages.clear();
    return card;
}

void TestParties::cardRefusals_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("code");  // typed over the drawn code when not "-"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // With no region no code is drawn, and the empty code fails the number check before the name
    // is looked at, even when the name is empty too.
    QTest::newRow("no region, no code") << "gysgl_w" << "" << "-" << "华联" << "供应商编码类型不匹配请输入数字。";
    QTest::newRow("code first") << "gysgl_w" << "" << "-" << "" << "供应商编码类型不匹配请输入数字。";
    // A name of blanks, or of a single zero-width space, counts as empty.
    QTest::newRow("empty name") << "gysgl_w" << "北京市" << "-" << "  " << "供应商不能为空。";
    QTest::newRow("invisible name") << "gysgl_w" << "北京市" << "-" << QString(QChar(0x200B)) << "供应商不能为空。";
    // The region name must be in the region directory even when a code is typed by hand.
    QTest::newRow("region unknown") << "khgl_w" << "火星" << "1019999" << "某客户" << "地区名称不在地区目录中,\n请进入地区管理模块添加记录。";
    QTest::newRow("same name") << "gysgl_w" << "北京市" << "-" << "O'Brien 商行" << "供应商库已存在该名称。";
    // The name comparison ignores letter case and a trailing blank, so this matches the planted
    // supplier.
    QTest::newRow("trailing blank, other case") << "gysgl_w" << "北京市" << "-" << "o'brien 商行 " << "供应商库已存在该名称。";
    QTest::newRow("customer name") << "khgl_w" << "北京市" << "-" << "老客户" << "客户库已存在该名称。";
    // 1010001 is already a customer's own code, which gives the duplicate-code message.
    QTest::newRow("customer code in use") << "khgl_w" << "北京市" << "1010001" << "新客户" << "客户库有重复的单位编码。";
    // 2010001 belongs to a supplier, so the code is refused as used before any rule check.
    QTest::newRow("a supplier's code") << "khgl_w" << "北京市" << "2010001" << "新客户" << "客户编码已被使用,不能新增。";
    QTest::newRow("customer code not a number") << "khgl_w" << "北京市" << "10A1" << "新客户" << "客户编码类型不匹配请输入数字。";
    // A leading minus does not pass as a number.
    QTest::newRow("negative code") << "khgl_w" << "北京市" << "-1010002" << "新客户" << "客户编码类型不匹配请输入数字。";
}

void TestParties::cardRefusals()
{
    QFETCH(QString, list);
    QFETCH(QString, region);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Every row starts with one supplier and one customer, so the duplicate-name and
    // duplicate-code rows have something to collide with.
    add(masterdata::kinds::suppliers, 2010001, "O'Brien 商行");
    add(masterdata::kinds::customers, 1010001, "老客户");
    const QString table = *kindOf(list).table;
    // Counting rows before and after shows that a refusal stores nothing.
    const qint64 before = db::scalar("select count(*) from " + table).toLongLong();

    masterdata::PartyCardForm* card = newParty(list, region);
    if (code != "-")
        card->Edit1->setText(code);
    card->edit("Edit2")->setText(name);
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{message});
    // There is exactly one message, and its icon must be an error.
    QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(db::scalar("select count(*) from " + table).toLongLong(), before);
}

void TestParties::unknownOrFullRegion_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown region") << "火星" << 4 << "地区不能为空。";
    QTest::newRow("region full") << "北京市" << 3 << "该地区的单位编码已用完。";
}

void TestParties::unknownOrFullRegion()
{
    QFETCH(QString, region);
    QFETCH(int, width);
    QFETCH(QString, message);
    // Width 3 matters for the full-region row: the planted codes fill every width-3 serial of
    // region 01, 201001 to 201999.
    settings::mutableCurrent().partySerialLength = width;
    // Every code of the region is a card's.
    db::exec("with recursive n(c) as (select 201001 union all select c+1 from n where c<201999) "
             "insert into gongyingshangku(gys_bianma, gys_name) select c, '旧'||c from n");
    // newParty's own selection already meets the full region and clears that message, so the
    // region is selected again and the second message is compared.
    masterdata::PartyCardForm* card = newParty("gysgl_w", "北京市");
    card->ComboBox1->setEditText(region);
    card->selectdiqu();
    QCOMPARE(fx->messages.texts(), QStringList{message});
    // No code is drawn, and a save then fails on the empty code before anything else.
    QCOMPARE(card->Edit1->text(), QString());
    card->edit("Edit2")->setText("新供应商");
    fx->messages.clear();
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{"供应商编码类型不匹配请输入数字。"});
}

void TestParties::addAndContinue()
{
    masterdata::PartyCardForm* card = newParty("gysgl_w", "北京市");
    QCOMPARE(card->Edit1->text(), "2010001");
    // Supplier codes can only be drawn, so the field is disabled, unlike the customer card's field
    // checked at the end.
    QVERIFY(!card->Edit1->isEnabled());
    // The blanks around the name and in the tax field show that these values are trimmed on save;
    // the % sign is kept as typed.
    card->edit("Edit2")->setText("  100% 商行 ");
    card->edit("Edit12")->setText(" 纳税 ");
    card->Memo1->setPlainText(" a \nb");
    // Answering yes to the continue question keeps the card open, empties it and draws the next
    // code.
    fx->messages.answer(true);
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。", "还要继续新增记录吗？"}));
    QCOMPARE(card->Edit1->text(), "2010002");
    QCOMPARE(card->edit("Edit2")->text(), QString());
    QCOMPARE(card->Memo1->toPlainText(), QString());
    // Only one supplier exists, so select * reads exactly the saved row.
    const db::ResultSet row = db::select("select * from gongyingshangku");
    QCOMPARE(row.field("gys_bianma").asString(), "2010001");
    QCOMPARE(row.field("gys_name").asString(), "100% 商行");
    QCOMPARE(row.field("nashuihao").asString(), "纳税");
    QCOMPARE(row.field("memo").asString(), " ab");
    // The list's grid shows the new row once the card has saved.
    QCOMPARE(gysgl_w->DBGrid1->field("gys_name").asString(), "100% 商行");

    // The customer card with the region list: the first customer code of region 01.
    masterdata::PartyCardForm* c = newParty("khgl_w", "北京市");
    QCOMPARE(c->Edit1->text(), "1010001");
    QVERIFY(c->Edit1->isEnabled());
}

void TestParties::newCustomerStartsEmpty()
{
    // Fields are filled on the customer card before the list's add button is pressed; the add must
    // empty them along with the name.
    masterdata::PartyCardForm* card = khzl_w;
    card->edit("Edit_sfzh")->setText("110101199001011234");
    card->edit("Edit_hykh")->setText("VIP-1");
    card->edit("Edit10")->setText("工商银行");
    newParty("khgl_w", "北京市");
    for (const char* name : {"Edit_sfzh", "Edit_hykh", "Edit10", "Edit2"})
        QVERIFY2(card->edit(name)->text().isEmpty(), name);
}

void TestParties::enterWalksTheCard_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("path");  // control@page
    // Starting at the region combo, Return steps through the fields, moves to page 1 for Edit10 to
    // Edit12, returns to page 0 and ends on the save button.
    QTest::newRow("supplier") << "gyszl_w" << "ComboBox1"
                              << QStringList({"Edit2@0", "Edit15@0", "Edit3@0", "Edit6@0", "Edit4@0", "Edit5@0",
                                              "Edit9@0", "Edit7@0", "Edit8@0", "Edit10@1", "Edit11@1", "Edit12@1",
                                              "Edit13@0", "Edit14@0", "Button1@0"});
    // Return in Edit16 jumps straight to Edit11 on page 1.
    QTest::newRow("supplier account holder") << "gyszl_w" << "Edit16" << QStringList({"Edit11@1"});
    QTest::newRow("customer") << "khzl_w" << "Edit_hykh"
                              << QStringList({"Edit15@0", "Edit3@0", "Edit6@0", "Edit4@0", "Edit9@0", "Edit7@0",
                                              "Edit8@0", "Edit10@1", "Edit11@1", "Edit12@1", "Edit13@0", "Edit14@0",
                                              "Button1@0"});
    QTest::newRow("customer contact") << "khzl_w" << "Edit5" << QStringList({"Edit9@0"});
    // Return in the customer code field moves to the name field.
    QTest::newRow("customer code") << "khzl_w" << "Edit1" << QStringList({"Edit2@0"});
}

void TestParties::enterWalksTheCard()
{
    QFETCH(QString, card);
    QFETCH(QString, start);
    QFETCH(QStringList, path);
    auto* c = qobject_cast<masterdata::PartyCardForm*>(app::form(card));
    // The card is shown so that focus can be set and read.
    c->show();
    // The walk starts at the named control.
    c->focusField(c->findChild<QWidget*>(start));
    QStringList walked;
    for (int i = 0; i < path.size(); ++i) {
        QWidget* f = c->focusWidget();
        QVERIFY(f);
        // One Return per expected step; a missing focus widget fails the slot at once.
        QTest::keyClick(f, Qt::Key_Return);
        f = c->focusWidget();
        // Focus can land on an unnamed inner widget, such as the line edit inside an editable
        // combo box, so the walk climbs to the nearest named ancestor.
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        // Each step records control@page, where page is the PageControl1 tab current after the
        // key.
        walked << (f ? f->objectName() : QString()) + "@" + QString::number(c->PageControl1->currentIndex());
    }
    // The card is hidden before comparing, so a failing compare does not leave it shown for later
    // slots.
    c->hide();
    QCOMPARE(walked, path);
}

void TestParties::changeKeepsCode()
{
    const PartyKind& k = masterdata::kinds::customers;
    add(k, 1010001, "甲客户");
    add(k, 1010002, "乙客户", "1980-02-29");
    khgl_w->FormShow();
    // locate moves the grid's current row to the party with that code; Button3Click then opens the
    // card in change mode on it.
    QVERIFY(khgl_w->DBGrid1->locate("kh_bianma", 1010002));
    khgl_w->Button3Click();
    masterdata::PartyCardForm* card = khzl_w;
    // The save button's caption shows the card is in change mode.
    QCOMPARE(card->Button1->text(), "修改后保存(&S)");
    // The stored party has no region of its own, so the combo shows the region of its code's
    // digits 01.
    QCOMPARE(card->ComboBox1->currentText(), "北京市");
    QCOMPARE(card->DateTimePicker1->date(), QDate(1980, 2, 29));
    // Choosing another region in change mode keeps the stored code; only a new party draws one.
    card->ComboBox1->setEditText("上海市");
    card->selectdiqu();
    QCOMPARE(card->Edit1->text(), "1010002");
    card->edit("Edit2")->setText("甲客户");  // a change compares no name
    card->Memo1->setPlainText("a\nb");
    // Checking RadioButton4 must change the sex value that add planted.
    card->RadioButton4->setChecked(true);
    fx->messages.clear();
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{"记录已修改。"});
    // card->loaded->id() is the rowid of the party being changed.
    const db::ResultSet row = db::select("select * from kehuku where rowid=?", {card->loaded->id()});
    QCOMPARE(row.field("kh_bianma").asInteger(), 1010002);
    QCOMPARE(row.field("kh_name").asString(), "甲客户");
    QCOMPARE(row.field("memo").asString(), " ab");
    QCOMPARE(row.field("xingbie").asString(), "女");
    // The birthday stored by add comes through the save unchanged.
    QCOMPARE(row.field("birthday").asString(), "1980-02-29");
}

void TestParties::storedShortCodeIsSavedAsStored_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<qint64>("code");
    QTest::newRow("customer") << "khgl_w" << qint64(888);
    QTest::newRow("supplier") << "gysgl_w" << qint64(777);
}

// A party an earlier build stored under a short code, which names no region: its card is changed
// and saved with its code as stored, and closes.
void TestParties::storedShortCodeIsSavedAsStored()
{
    QFETCH(QString, list);
    QFETCH(qint64, code);
    const PartyKind& k = kindOf(list);
    // Short codes can only be planted through add, since the card refuses them (see
    // typedCodeFollowsTheKindsRule).
    add(k, code, "老单位");
    masterdata::PartyListForm* l = listOf(list);
    l->FormShow();
    QVERIFY(l->DBGrid1->locate(k.codeColumn, code));
    l->Button3Click();
    // The card is picked by list key, matching kindOf.
    masterdata::PartyCardForm* card = list == QStringLiteral("khgl_w") ? static_cast<masterdata::PartyCardForm*>(khzl_w)
                                                                      : static_cast<masterdata::PartyCardForm*>(gyszl_w);
    // A short code names no region, so the region combo stays empty, and the save below does not
    // ask for one.
    QCOMPARE(card->ComboBox1->currentText(), QString());
    QCOMPARE(card->Edit1->text(), QString::number(code));
    card->edit("Edit2")->setText("老单位甲");
    fx->messages.clear();
    card->Button1->click();
    QCOMPARE(fx->messages.texts(), QStringList{"记录已修改。"});
    // Saving a change closes the card.
    QVERIFY(!card->isVisible());
    // Code and name are read as one string joined by a space, which shows the code kept its short
    // form.
    QCOMPARE(column(QStringLiteral("select %1 || ' ' || %2 from %3").arg(k.codeColumn, k.nameColumn, *k.table)),
             QStringList{QString::number(code) + " 老单位甲"});
}

void TestParties::deletion()
{
    add(masterdata::kinds::suppliers, 2010001, "甲");
    add(masterdata::kinds::suppliers, 2010002, "乙");
    gysgl_w->FormShow();
    // Locating 2010002 makes it the current row, the one Button4Click acts on.
    QVERIFY(gysgl_w->DBGrid1->locate("gys_bianma", 2010002));
    fx->messages.clear();
    gysgl_w->Button4Click();  // answered No
    QCOMPARE(db::scalar("select count(*) from gongyingshangku").toInt(), 2);
    // From here the confirmation is answered yes, so the second press deletes.
    fx->messages.answer(true);
    gysgl_w->Button4Click();
    // The confirmation appears for both presses; only the second one reports the deletion.
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除这条记录吗？", "确定要删除这条记录吗？", "记录已删除。"}));
    QCOMPARE(column("select gys_name from gongyingshangku"), QStringList{"甲"});
}

void TestParties::search_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("names");
    // Expected when a search lists every party: all five names, in the order search adds them.
    const QStringList all = {"O'Brien 商行", "100% 商行", "1000 商行", "a_b", "axb"};
    // Quote, percent and underscore are matched literally, not as SQL syntax or LIKE wildcards, so
    // a_b finds a_b but not axb.
    QTest::newRow("quote") << "gysgl_w" << "供应商名" << "O'Brien" << QStringList{"O'Brien 商行"};
    QTest::newRow("percent") << "gysgl_w" << "供应商名" << "100%" << QStringList{"100% 商行"};
    QTest::newRow("underscore") << "khgl_w" << "客户名称" << "a_b" << QStringList{"a_b"};
    // Searching by home or other phone lists every party, whatever the value typed.
    QTest::newRow("home phone lists all") << "gysgl_w" << "住宅电话" << "zzz" << all;
    QTest::newRow("other phone lists all") << "khgl_w" << "其它电话" << "zzz" << all;
    // The office phone search matches part of the stored number.
    QTest::newRow("office phone") << "khgl_w" << "办公电话" << "5555" << QStringList{"1000 商行"};
}

void TestParties::search()
{
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QStringList, names);
    const PartyKind& k = kindOf(list);
    // Customer codes start at 1010001 and supplier codes at 2010001, both in region 01 at width 4.
    qint64 code = k.personal ? 1010001 : 2010001;
    for (const char* n : {"O'Brien 商行", "100% 商行", "1000 商行", "a_b", "axb"})
        add(k, code++, n);
    // Only one party gets an office phone, so the office phone row has exactly one match.
    db::exec(QStringLiteral("update %1 set officephone='010-5555' where %2='1000 商行'").arg(*k.table, k.nameColumn));
    masterdata::PartyListForm* l = listOf(list);
    l->FormShow();
    // On showing, the label holds the kind's default search field, and caller_form_name is set to
    // the kind's caller key.
    QCOMPARE(l->Label2->text(), k.defaultSearch);
    QCOMPARE(caller_form_name, k.callerKey);
    // Choosing a field in the combo relabels the search box.
    l->ComboBox5->setCurrentText(field);
    QCOMPARE(l->Label2->text(), field);
    l->E_mc->setText(value);
    // Button7 runs the search with the chosen field and value.
    l->Button7->click();
    QCOMPARE(listed(l->DBGrid1, k.nameColumn), names);
    // The first party found is on the card.
    QCOMPARE(l->card()->edit("Edit2")->text(), names.first().trimmed());
}

void TestParties::birthdaySearch()
{
    const PartyKind& k = masterdata::kinds::customers;
    add(k, 1010001, "甲", "1990-05-06");
    add(k, 1010002, "乙", "1990-05-07");
    // The third customer has no birthday and must never match.
    add(k, 1010003, "丙");
    khgl_w->FormShow();
    // Choosing the birthday field swaps the text box for a date picker.
    khgl_w->ComboBox5->setCurrentText("出生日期");
    QVERIFY(!khgl_w->E_mc->isVisibleTo(khgl_w));
    QVERIFY(khgl_w->DateTimePicker1->isVisibleTo(khgl_w));
    khgl_w->DateTimePicker1->setDate(QDate(1990, 5, 7));
    // find matches the exact date, so the customer born one day earlier is not listed.
    khgl_w->find();
    QCOMPARE(listed(khgl_w->DBGrid1, "kh_name"), QStringList{"乙"});
    // Switching back to the name field restores the text box.
    khgl_w->ComboBox5->setCurrentText("客户名称");
    QVERIFY(khgl_w->E_mc->isVisibleTo(khgl_w));
    QVERIFY(!khgl_w->DateTimePicker1->isVisibleTo(khgl_w));
}

void TestParties::printListsEveryParty()
{
    add(masterdata::kinds::suppliers, 2010001, "甲");
    add(masterdata::kinds::suppliers, 2010002, "乙");
    db::exec("update gongyingshangku set lianxiren='张三', gys_address='北京' where gys_name='乙'");
    gysgl_w->FormShow();
    // The list is narrowed to one row, yet the printout must list both suppliers.
    gysgl_w->E_mc->setText("甲");
    gysgl_w->find();
    QCOMPARE(gysgl_w->DBGrid1->rowCount(), 1);
    // Earlier showings are cleared so that only the report form is expected.
    fx->modal.shown.clear();
    gysgl_w->Button6Click();
    QCOMPARE(fx->modal.shown, QStringList{"bb_gongyingshangmxb_w"});
    // The report's query holds both rows, not only the one the grid shows.
    QCOMPARE(bb_gongyingshangmxb_w->ADOQuery1.recordCount(), 2);
    QCOMPARE(bb_gongyingshangmxb_w->bt->text, "供应商明细表");
    // Collects every text item on every page of the last printed document.
    QStringList texts;
    for (const auto& page : bb_gongyingshangmxb_w->lastDocument().pages)
        for (const auto& item : page.items)
            texts << item.text;
    // The headings plus the second supplier's name, contact and address, none of which the
    // filtered grid showed.
    for (const char* t : {"单位名称", "联系人", "办公电话", "移动电话", "传真", "邮编", "地址", "乙", "张三", "北京"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
}

void TestParties::menuShowsEntryMode()
{
    add(masterdata::kinds::customers, 1010001, "甲");
    // Entry mode is switched off first, so the menu has to switch it on.
    khgl_w->setEntryMode(false);
    bool changeOffered = false;
    // Runs while the list is shown modally: it checks that the change button and the grid's
    // double-click are offered, then double-clicks to open the card.
    fx->modal.expect("khgl_w", [&](QDialog&) {
        changeOffered = khgl_w->Button3->isVisibleTo(khgl_w) && khgl_w->DBGrid1->hasDoubleClickHandler();
        khgl_w->DBGrid1->doubleClick();
        return 0;
    });
    // Runs the menu entry by its caption, and QVERIFY requires it to report true.
    QVERIFY(dispatch::run("客户管理"));
    QVERIFY(changeOffered);
    // The list and then the card were shown, in that order, and the card is in change mode.
    QCOMPARE(fx->modal.shown, QStringList({"khgl_w", "khzl_w"}));
    QCOMPARE(khzl_w->Button1->text(), "修改后保存(&S)");
}

namespace {

// Plants two suppliers and two customers with width-3 codes, plus one other party with code 7 and
// a blank-padded name inserted by SQL; one name holds a dash and digits, another twenty digits,
// for the keyword rows of picker_data.
void addPickerParties()
{
    add(masterdata::kinds::suppliers, 201001, "甲供应");
    add(masterdata::kinds::suppliers, 202002, "A-01公司");
    add(masterdata::kinds::customers, 101001, "甲客户");
    add(masterdata::kinds::customers, 103002, "12345678901234567890号");
    db::exec("insert into otherdanweiku(kh_bianma, kh_name) values(7, ' 其它单位 ')");
}

// Maps picker_data's kind index to a radio button: 0 suppliers, 1 customers, 2 others and 3 all,
// as the expected captions show.
QRadioButton* radio(int kind)
{
    return QList<QRadioButton*>{danweiliebiao_w->RadioButton1, danweiliebiao_w->RadioButton2,
                                danweiliebiao_w->RadioButton3, danweiliebiao_w->RadioButton4}[kind];
}

}  // namespace

void TestParties::picker_data()
{
    // kind indexes radio(), codes lists the bianma column in grid order, and caption is the
    // expected window title.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("caption");
    // A keyword of digits matches codes only: A-01公司 has 01 in its name but is not listed.
    QTest::newRow("digits match codes across kinds") << 3 << "01" << QStringList({"101001", "201001"}) << "全部";
    // With no keyword every party is listed: the other party's 7 first, then customers, then
    // suppliers.
    QTest::newRow("all, customers before suppliers") << 3 << "" << QStringList({"7", "101001", "103002", "201001", "202002"}) << "全部";
    QTest::newRow("names") << 3 << "甲" << QStringList({"101001", "201001"}) << "全部";
    QTest::newRow("suppliers") << 0 << "" << QStringList({"201001", "202002"}) << "供应商";
    // The keyword is trimmed, so " 10 " matches both customer codes.
    QTest::newRow("customers") << 1 << " 10 " << QStringList({"101001", "103002"}) << "客户";
    QTest::newRow("others") << 2 << "" << QStringList({"7"}) << "其它";
    // A sign turns the keyword into a name search, which finds A-01公司.
    QTest::newRow("a sign makes a name") << 3 << "-01" << QStringList({"202002"}) << "全部";
    // Twenty digits are too long for a number, so they are searched as a name.
    QTest::newRow("too long for a number") << 3 << "12345678901234567890" << QStringList({"103002"}) << "全部";
    // % is taken literally, so no name or code matches.
    QTest::newRow("wildcards are literal") << 3 << "%" << QStringList() << "全部";
}

void TestParties::picker()
{
    QFETCH(int, kind);
    QFETCH(QString, keyword);
    QFETCH(QStringList, codes);
    QFETCH(QString, caption);
    addPickerParties();
    // The radio is set before showing, and the showing lists by it.
    radio(kind)->setChecked(true);
    danweiliebiao_w->FormShow();
    danweiliebiao_w->Edit1->setText(keyword);  // every change searches
    QCOMPARE(listed(danweiliebiao_w->DBGrid1, "bianma"), codes);
    QCOMPARE(danweiliebiao_w->windowTitle(), caption);
    // Column 0 is titled as the code column, and column 2 is hidden.
    QCOMPARE(danweiliebiao_w->DBGrid1->title(0), "单位编码");
    QVERIFY(!danweiliebiao_w->DBGrid1->isColumnVisible(2));
}

void TestParties::pickerRadioAloneDoesNotSearch()
{
    addPickerParties();
    danweiliebiao_w->RadioButton4->setChecked(true);
    danweiliebiao_w->FormShow();
    QCOMPARE(danweiliebiao_w->DBGrid1->rowCount(), 5);
    // Checking another radio alone neither searches again nor changes the title.
    danweiliebiao_w->RadioButton1->setChecked(true);
    QCOMPARE(danweiliebiao_w->DBGrid1->rowCount(), 5);
    // alldanweiku still holds all five planted parties.
    QCOMPARE(db::scalar("select count(*) from alldanweiku").toInt(), 5);
    QCOMPARE(danweiliebiao_w->windowTitle(), "全部");
    // Return on the radio runs the search: only suppliers are listed, and the title follows.
    QTest::keyClick(danweiliebiao_w->RadioButton1, Qt::Key_Return);
    QCOMPARE(listed(danweiliebiao_w->DBGrid1, "bianma"), QStringList({"201001", "202002"}));
    QCOMPARE(danweiliebiao_w->windowTitle(), "供应商");
}

void TestParties::pickerAcceptance()
{
    addPickerParties();
    // With the other-parties radio only code 7 is listed.
    danweiliebiao_w->RadioButton3->setChecked(true);
    pickedName.clear();
    pickedCode.clear();

    // A stored key without an entry writes nothing and closes.
    caller_form_name = "gysgl";
    bool closed = false;
    // Runs while the picker is shown modally and records whether the double-click closed it.
    fx->modal.expect("danweiliebiao_w", [&](QDialog& d) {
        danweiliebiao_w->DBGrid1DblClick();
        closed = !d.isVisible();
        return 0;
    });
    ui::showModal(*danweiliebiao_w);
    QVERIFY(closed);
    QCOMPARE(pickedName, QString());

    // An empty list ignores acceptance and stays open.
    caller_form_name = "tst_parties";
    // The caller key now matches this file's picker entry, so an accepted row would be written.
    bool empty = false, open = false;
    fx->modal.expect("danweiliebiao_w", [&](QDialog& d) {
        // A keyword that no party has empties the list; Return then leaves the picker open and
        // writes nothing.
        danweiliebiao_w->Edit1->setText("没有这个单位");
        empty = danweiliebiao_w->DBGrid1->isEmpty();
        QTest::keyClick(danweiliebiao_w->DBGrid1->view(), Qt::Key_Return);
        open = d.isVisible();
        return 0;
    });
    ui::showModal(*danweiliebiao_w);
    QVERIFY(empty);
    QVERIFY(open);
    QCOMPARE(pickedName, QString());

    // Enter in the grid writes the trimmed name and the code in plain decimal.
    QString keywordAtShow = "?";
    // Only the other party is listed, so Return accepts code 7, with the blanks trimmed from its
    // name.
    fx->modal.expect("danweiliebiao_w", [&](QDialog&) {
        keywordAtShow = danweiliebiao_w->Edit1->text();  // each showing starts without a keyword
        QTest::keyClick(danweiliebiao_w->DBGrid1->view(), Qt::Key_Return);
        return 0;
    });
    ui::showModal(*danweiliebiao_w);
    QCOMPARE(keywordAtShow, QString());
    QCOMPARE(pickedName, "其它单位");
    QCOMPARE(pickedCode, "7");
}

void TestParties::pickerWritesGoodsScreens_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("goods catalogue") << "goodsGl_w";
    QTest::newRow("goods card") << "goodszl_w";
}

void TestParties::pickerWritesGoodsScreens()
{
    QFETCH(QString, key);
    addPickerParties();
    // The all radio is checked, but opening from a goods screen shows suppliers only, as the title
    // check confirms.
    danweiliebiao_w->RadioButton4->setChecked(true);
    fx->modal.expect("danweiliebiao_w", [](QDialog&) {
        // Row 1 is the second supplier, 202002 A-01公司.
        danweiliebiao_w->DBGrid1->setCurrentRow(1);
        danweiliebiao_w->DBGrid1->doubleClick();
        return 0;
    });
    // Opens the picker for the given goods screen; on acceptance the name and code land in that
    // screen's own fields.
    openSupplierPicker(key);
    QCOMPARE(danweiliebiao_w->windowTitle(), "供应商");
    const bool card = key == "goodszl_w";
    // The card and the catalogue hold the same two values in different widgets.
    QCOMPARE(card ? goodszl_w->s5->currentText() : goodsGl_w->Edit_gys->currentText(), "A-01公司");
    QCOMPARE(card ? goodszl_w->Edit5->text() : goodsGl_w->Label_gysbm->text(), "202002");
}

JXC_TEST_CLASS(TestParties)
#include "tst_parties.moc"
