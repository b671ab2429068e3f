/*
 * Data-driven tests that each list screen and the record dialog it opens act on the record the
 * dialog loaded. Each Pair row describes one module: seed writes record A (and B on request), edit
 * opens the list on A, and first and second are the saves done in the dialog. workOn runs that
 * work through the fixture's modal expectation or on the list's own screen, and the tests compare
 * the other rows, A's changed fields and the messages shown. NewRecord rows drive a second check,
 * that unsaved typed work is asked about on each way out. A fresh Fixture surrounds every test
 * row.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "base/forms.h"
#include "base/globals.h"
#include "cashbank/bills.h"
#include "cashbank/chengduigl.h"
#include "cashbank/chengduigl_lr.h"
#include "cashbank/cheques.h"
#include "cashbank/journal.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/jxccnRijigl_lr.h"
#include "cashbank/jxcgocomeqcdatagl.h"
#include "cashbank/jxcgocomeqcdatagl_lr.h"
#include "cashbank/zhipiaogoumaigl.h"
#include "cashbank/zhipiaolingyong.h"
#include "cashbank/zhipiaozhangbu.h"
#include "core/caozuoyuangl.h"
#include "core/caozuoyuangl_lr.h"
#include "db/database.h"
#include "masterdata/goodsGl.h"
#include "masterdata/goodszl.h"
#include "masterdata/partyforms.h"
#include "office/hetonggl.h"
#include "office/hetonggl_lr.h"
#include "office/hetonggl_sfkuan.h"
#include "office/hetonggl_sfkuan_lr.h"
#include "office/shiwutixinggl.h"
#include "office/shiwutixinggl_lr.h"
#include "office/telegl.h"
#include "office/telegl_lr.h"
#include "office/yuangongdtylgl.h"
#include "office/yuangongdtylgl_lr.h"
#include "purchasing/cgfkgl.h"
#include "purchasing/cgfkgl_fklr.h"
#include "sales/xsskgl.h"
#include "sales/xsskgl_sklr.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/form.h"
#include "ui/unsavedwork.h"

using namespace testing;

// A list and the dialog it opens on one of its records are one piece: the dialog writes the
// record it loaded, whatever the list shows meanwhile, and says so only when it wrote a row.

namespace {

// Both dates are fixed when the test program loads; the seeds write today so that A starts inside
// each list's filter.
const QDate kToday = QDate::currentDate();
const QDate kOut(2024, 3, 1);  // a day out of every list's filter (each lists today)

// Account, customer and supplier rows that the seeds name by code: account 1002001 is the bank 工行
// with number 6222, customers are 1010001 and 1010002, suppliers 2010001 and 2010002.
void masters()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) values"
             "(1001001,'现金','现金','借',0,0,0,'2024-01-01'),(1002001,'工行','6222','借',0,0,0,'2024-01-01')");
    db::exec("insert into kehuku(kh_bianma,kh_name) values(1010001,'乙客'),(1010002,'丙客')");
    db::exec("insert into gongyingshangku(gys_bianma,gys_name) values(2010001,'甲供'),(2010002,'丁供')");
}

template <class T>
T* child(QDialog& d, const char* name)
{
    // Looks the widget up by object name anywhere under the dialog; when none is found a warning
    // names it and null is returned.
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qWarning("no %s", name);
    return w;
}

// QPushButton::click emits clicked synchronously, so the button's handler has finished when this
// returns.
void click(QDialog& d, const char* button) { child<QPushButton>(d, button)->click(); }

// One list and its dialog: the records made (A, and B when another row is asked for), the list
// opened on A with its 修改, and the dialog's two saves: the first moves A out of the list's
// filter, the second (where the dialog stays open) changes another field. A card on the list's
// own screen (onScreen) is worked on while the screen shows it; it has no second save.
struct Pair {
    const char* name;
    // Object name of the dialog, used for the modal expectation and, when onScreen, for app::form.
    const char* dialog;
    // Table the dialog writes; others and fields are run against it.
    const char* table;
    // The tests take the text before '<' as A's key column, so it must keep the form column<>?.
    const char* others;  // the rows that are not A's, A's key bound
    const char* fields;  // A's two fields changed, as one text, A's key bound
    // Expected value of fields after the first save alone, and after both saves when the dialog
    // stayed open.
    QString afterFirst, afterSecond;
    // Writes A, and B too when other is true, and returns A's key for the list to locate and for
    // others to bind.
    std::function<QVariant(bool other)> seed;
    // Opens the list, locates A and clicks its modify action, which opens the dialog.
    std::function<void(const QVariant& a)> edit;
    // The saves done inside the dialog; an empty second means the pair has no second save.
    std::function<void(QDialog&)> first, second;
    // An empty said means no save is expected to show any message.
    QString said = QStringLiteral("记录已修改。");  // what each save that wrote says
    bool onScreen = false;
};

// Opens the dialog of the pair on A and works on it; a dialog is then left as the work left it
// (a modal one rejected, the list's own screen hidden).
void workOn(Fixture& fx, const Pair& p, const QVariant& a, const std::function<void(QDialog&)>& work)
{
    // A modal dialog runs inside edit, so the work is registered under the dialog's name before
    // edit opens it; returning Rejected ends the dialog whatever the work did.
    if (!p.onScreen) {
        fx.modal.expect(p.dialog, [&](QDialog& d) {
            work(d);
            return int(QDialog::Rejected);
        });
        p.edit(a);
        return;
    }
    // On the list's own screen edit leaves the screen showing the card, which app::form finds by
    // name and the work runs on directly; hiding it afterwards leaves the screen hidden for the
    // next row.
    p.edit(a);
    auto* screen = qobject_cast<QDialog*>(app::form(QString::fromLatin1(p.dialog)));
    work(*screen);
    screen->hide();
}

const QString kDay = kToday.toString(Qt::ISODate);

// The rows are built fresh on each call, so no lambda carries state from one test row to the next;
// out is the text kOut gives in the expected fields.
QVector<Pair> pairs()
{
    const QString out = kOut.toString(Qt::ISODate);
    QVector<Pair> p;
    // Sales receipt: B differs from A in customer, code and amount so its row is distinct; ifnull
    // makes a null receipt kind read as an empty field. The first save moves the date to kOut, the
    // second changes the summary in Edit6.
    p << Pair{"销售收款", "xsskgl_sklr_w", "shoukuanmingxiku", "ID<>?", "skdate||'|'||skzhaiyao||'|'||ifnull(sklx,'')",
              out + "|货款A|预收", out + "|货款A已改|预收",
              [](bool other) {
                  receipts::Receipt r{"货款A", "乙客", kToday, 100, "工行", "6222", "预收", "电汇", 1010001, "", 1002001};
                  const qint64 a = receipts::add(r);
                  if (other) {
                      r.skzhaiyao = "货款B";
                      r.kh_name = "丙客";
                      r.kh_bianma = 1010002;
                      r.skjine = 200;
                      receipts::add(r);
                  }
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  xsskgl_w->setEntryMode(true);
                  xsskgl_w->show();
                  xsskgl_w->DBGrid1->locate("ID", a);
                  xsskgl_w->editClick();
                  xsskgl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker3")->setDate(kOut);
                  click(d, "Button2");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit6")->setText("货款A已改");
                  click(d, "Button2");
              }};
    // Purchase payment follows the receipt pair, with suppliers in place of customers and Button1
    // as the save.
    p << Pair{"采购付款", "cgfkgl_fklr_w", "fukuanmingxiku", "ID<>?", "fkdate||'|'||fkzhaiyao", out + "|付A", out + "|付A已改",
              [](bool other) {
                  payments::Payment pay{"付A", "甲供", kToday, 100, "工行", "6222", "应付帐款", "电汇", 2010001, 1002001};
                  const qint64 a = payments::add(pay);
                  if (other) {
                      pay.fkzhaiyao = "付B";
                      pay.gys_name = "丁供";
                      pay.gys_bianma = 2010002;
                      payments::add(pay);
                  }
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  cgfkgl_w->setEntryMode(true);
                  cgfkgl_w->show();
                  cgfkgl_w->DBGrid1->locate("ID", a);
                  cgfkgl_w->editClick();
                  cgfkgl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker3")->setDate(kOut);
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit6")->setText("付A已改");
                  click(d, "Button1");
              }};
    // Journal deposit: each deposit is a bank row and a cash row written under one pair key in
    // onlybs, so deleting, counting and comparing by that key cover both rows.
    // group_concat(distinct) folds the two rows into one text when they agree, e.g. both reading
    // 2024-03-01|存A give just that, while two rows that disagree give two texts.
    p << Pair{"存款 (journal pair)", "jxccnRijigl_lr_w", "jxcchunaliushuizhangku", "onlybs<>?",
              "group_concat(distinct fsdate||'|'||zhaiyao)", out + "|存A", out + "|存A已改",
              [](bool other) {
                  const auto deposit = [](const QString& summary, double amount) {
                      journal::Row bank, cash;
                      bank.fsdate = cash.fsdate = kToday;
                      bank.zhaiyao = cash.zhaiyao = summary;
                      bank.amount = cash.amount = amount;
                      bank.state = cash.state = journal::kDeposit;
                      bank.name = "工行";
                      bank.zhanghao = "6222";
                      bank.kemudm = "1002001";
                      cash.name = "现金";
                      cash.zhanghao = "现金";
                      cash.kemudm = "1001001";
                      const QString key = journal::newPairKey("CK");
                      journal::writePair(key, {bank, cash});
                      return key;
                  };
                  const QString a = deposit("存A", 500);
                  if (other)
                      deposit("存B", 300);
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  jxccnRijigl_w->setMode("银行存取款");
                  jxccnRijigl_w->show();
                  jxccnRijigl_w->DBGrid1->locate("onlybs", a);
                  jxccnRijigl_w->Button2Click();
                  jxccnRijigl_w->hide();
              },
              [](QDialog&) {
                  // This dialog's fields are reached through its global and its tab 2, not through
                  // d.
                  jxccnRijigl_lr_w->tab(2).date->setDate(kOut);
                  jxccnRijigl_lr_w->Button1->click();
              },
              [](QDialog&) {
                  jxccnRijigl_lr_w->tab(2).zy->setText("存A已改");
                  jxccnRijigl_lr_w->Button1->click();
              }};
    // Bill: bills::add returns no key, so A's ID is read as the highest ID right after it and
    // before B is added. substr keeps the first ten characters of fsdate, so a stored time part
    // does not reach the compared text.
    p << Pair{"承兑汇票", "chengduigl_lr_w", "chengduimingxizhangku", "ID<>?", "substr(fsdate,1,10)||'|'||zhaiyao",
              out + "|票A", out + "|票A已改",
              [](bool other) {
                  bills::Entry e;
                  e.fsdate = e.dqdate = kToday;
                  e.number = "CD1";
                  e.amount = 100;
                  e.bank = "工行";
                  e.party = "乙客";
                  e.partyCode = 1010001;
                  e.summary = "票A";
                  bills::add(e);
                  const qint64 a = db::scalar("select max(ID) from chengduimingxizhangku").toLongLong();
                  if (other) {
                      e.number = "CD2";
                      e.summary = "票B";
                      bills::add(e);
                  }
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  chengduigl_w->show();
                  chengduigl_w->DBGrid1->locate("ID", a);
                  chengduigl_w->Button3Click();
                  chengduigl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker1")->setDate(kOut);
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit4")->setText("票A已改");
                  click(d, "Button1");
              }};
    // Cheque hand-out: the purchase covers ZP001 alone, or ZP001 to ZP002 when B is asked for; A
    // is cheque ZP001 and B is taken as the row with the next id. The second save clicks save
    // again with nothing changed, so both expected values are the same.
    p << Pair{"支票领用", "zhipiaolingyong_w", "zhipiaozkmxku", "id<>?", "lydate||'|'||lyren", out + "|张三", out + "|张三",
              [](bool other) {
                  cheques::addPurchase({1002001, "工行", "6222", kToday, "ZP001", other ? "ZP002" : "ZP001"}, current_xingming);
                  const qint64 a = db::scalar("select id from zhipiaozkmxku where zphao='ZP001'").toLongLong();
                  cheques::handOut(a, {kToday, "张三", "100", kToday, "", "差旅"}, true);
                  if (other)
                      cheques::handOut(a + 1, {kToday, "李四", "100", kToday, "", "差旅"}, true);
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  zhipiaozhangbu_w->show();
                  zhipiaozhangbu_w->DBGrid1->locate("id", a);
                  zhipiaozhangbu_w->N2Click();
                  zhipiaozhangbu_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker1")->setDate(kOut);
                  click(d, "Button3");
              },
              [](QDialog& d) { click(d, "Button3"); },
              QString()};  // the register says nothing of a hand-out changed
    // Cheque book purchase: A is the book ZP001 to ZP003 and B the book ZP004 to ZP006; fields
    // reads the date and the last number, ZP003.
    p << Pair{"购买支票", "zhipiaogoumaigl_w", "zhipiaogoumaimxku", "id<>?", "gmdate||'|'||zzhao", out + "|ZP003", out + "|ZP003",
              [](bool other) {
                  const qint64 a = cheques::addPurchase({1002001, "工行", "6222", kToday, "ZP001", "ZP003"}, current_xingming);
                  if (other)
                      cheques::addPurchase({1002001, "工行", "6222", kToday, "ZP004", "ZP006"}, current_xingming);
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  // The list and its card are one screen: 修改 opens the card on the book shown.
                  auto* f = zhipiaogoumaigl_w;
                  f->show();
                  QVERIFY(f->DBGrid1->locate("id", a));
                  // The screen is left shown with the card open; workOn runs the work on it and
                  // hides it afterwards.
                  f->Button1Click();
              },
              [](QDialog&) {
                  zhipiaogoumaigl_w->DateTimePicker1->setDate(kOut);
                  // Button5Click saves the card on the screen; with no second save this pair makes
                  // one save only.
                  zhipiaogoumaigl_w->Button5Click();
              },
              {}};
    // Set after the append because the aggregate above ends before onScreen.
    p.last().onScreen = true;
    // Contract: the type row named by c.httype is written before the contracts; contracts::add
    // reports the new rowid through its last argument, and the list locates A by its rid column.
    p << Pair{"合同", "hetonggl_lr_w", "hetongku", "rowid<>?", "qddate||'|'||htname", out + "|合同A", out + "|合同A已改",
              [](bool other) {
                  const auto add = [](const QString& number, const QString& name) {
                      contracts::Contract c;
                      c.htbianma = number;
                      c.htname = name;
                      c.yifang = "乙方";
                      c.httype = "工程";
                      c.htjine = 1000;
                      c.qddate = c.qsdate = c.zzdate = kToday;
                      c.jhgq = 30;
                      c.dotype = "合同实施中";
                      qint64 rowid = -1;
                      contracts::add(c, contracts::noDocument(), &rowid);
                      return rowid;
                  };
                  db::exec("insert into hetongtypeku(httype_bianma,httype_name) values('01','工程')");
                  const qint64 a = add("HT1", "合同A");
                  if (other)
                      add("HT2", "合同B");
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  hetonggl_w->show();
                  hetonggl_w->DBGrid1->locate("rid", a);
                  hetonggl_w->Button3Click();
                  hetonggl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker_qdrq")->setDate(kOut);
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit_htmc")->setText("合同A已改");
                  click(d, "Button1");
              }};
    // Contract money: printf('%g') prints the amount without trailing zeros, so 100.0 reads 100
    // and the second save's 77 reads 77. This pair's message has no full stop, so said is given
    // explicitly.
    p << Pair{"合同收款", "hetonggl_sfkuan_lr_w", "hetongsfkuanmxku", "ID<>?", "sfdate||'|'||printf('%g',jine)", out + "|100", out + "|77",
              [](bool other) {
                  contractmoney::Entry e{"HT1", {"合同A", "乙方", 1000}, kToday, 100, contractmoney::kReceipt};
                  const qint64 a = contractmoney::add(e);
                  if (other) {
                      e.jine = 200;
                      contractmoney::add(e);
                  }
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  hetonggl_sfkuan_w->setWindowTitle("合同管理_收款");
                  hetonggl_sfkuan_w->show();
                  hetonggl_sfkuan_w->find();
                  hetonggl_sfkuan_w->DBGrid1->locate("ID", a);
                  hetonggl_sfkuan_w->Button3Click();
                  hetonggl_sfkuan_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker1")->setDate(kOut);
                  click(d, "Button3");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit2")->setText("77");
                  click(d, "Button3");
              },
              QStringLiteral("记录已修改")};
    // Address book: the list is filtered on names containing 甲, which both 甲某 and 甲某某 match; the
    // first save renames A to 乙某, taking it out of that filter, and the second fills the address,
    // giving 乙某| and then 乙某|北京.
    p << Pair{"通讯录", "telegl_lr_w", "teleku", "ID<>?", "name||'|'||address", "乙某|", "乙某|北京",
              [](bool other) {
                  const qint64 a = addressbook::add({"甲某"});
                  if (other)
                      addressbook::add({"甲某某"});
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  telegl_w->ComboBox5->setEditText("姓名");
                  telegl_w->Edit1->setText("甲");
                  telegl_w->show();
                  telegl_w->find();
                  telegl_w->DBGrid1->locate("ID", a);
                  telegl_w->Button3Click();
                  telegl_w->hide();
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "x_xm")->setText("乙某");
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "x_dz")->setText("北京");
                  click(d, "Button1");
              }};
    p << Pair{"员工动态", "yuangongdtylgl_lr_w", "yuangongdtku", "ID<>?", "gzdate||'|'||memo", out + "|出差", out + "|出差已改",
              [](bool other) {
                  const qint64 a = staffevents::add({"系统管理员", "", kToday, "出差"});
                  if (other)
                      staffevents::add({"系统管理员", "", kToday, "开会"});
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  yuangongdtylgl_w->show();
                  yuangongdtylgl_w->DBGrid1->locate("ID", a);
                  yuangongdtylgl_w->Button3Click();
                  yuangongdtylgl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker1")->setDate(kOut);
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QPlainTextEdit>(d, "Memo1")->setPlainText("出差已改");
                  click(d, "Button1");
              }};
    // Reminder: A is at 9:00 and B at 10:00 on the same day; substr drops the time from txdate so
    // only the date is compared. There is no second save.
    p << Pair{"事务提醒", "shiwutixinggl_lr_w", "shiwutixingku", "ID<>?", "substr(txdate,1,10)||'|'||zhaiyao", out + "|提醒A",
              out + "|提醒A",
              [](bool other) {
                  const qint64 a = reminders::add({"系统管理员", QDateTime(kToday, QTime(9, 0)), false, "提醒A"});
                  if (other)
                      reminders::add({"系统管理员", QDateTime(kToday, QTime(10, 0)), false, "提醒B"});
                  return QVariant(a);
              },
              [](const QVariant& a) {
                  shiwutixinggl_w->show();
                  shiwutixinggl_w->DBGrid1->locate("ID", a);
                  shiwutixinggl_w->Button3Click();
                  shiwutixinggl_w->hide();
              },
              [](QDialog& d) {
                  child<QDateEdit>(d, "DateTimePicker1")->setDate(kOut);
                  click(d, "Button1");
              },
              {}};
    // Customer: A is customer 1010001 from masters, so seed adds nothing and instead deletes every
    // other customer when B is not wanted. The first save renames A, the second fills its memo,
    // which ifnull and trim turn into plain text.
    p << Pair{"客户", "khzl_w", "kehuku", "rowid<>?", "kh_name||'|'||trim(ifnull(memo,''))", "乙客新|", "乙客新|备注",
              [](bool other) {
                  if (!other)
                      db::exec("delete from kehuku where kh_bianma<>1010001");
                  return QVariant(db::scalar("select rowid from kehuku where kh_bianma=1010001"));
              },
              [](const QVariant& a) {
                  khgl_w->setEntryMode(true);
                  khgl_w->show();
                  khgl_w->DBGrid1->locate("rid", a);
                  khgl_w->Button3Click();
                  khgl_w->hide();
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit2")->setText("乙客新");
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QPlainTextEdit>(d, "Memo1")->setPlainText("备注");
                  click(d, "Button1");
              }};
    // Goods: the goods type 101001 is written first, since the goods rows name it by code; A is
    // A1010001 and B A1010002, both found by rowid.
    p << Pair{"商品", "goodszl_w", "goodsku", "rowid<>?", "goods_name||'|'||ifnull(goods_xinghao,'')", "可乐新|", "可乐新|M1",
              [](bool other) {
                  db::exec("insert into goodstypeku (ID_T, ID_S, name, type) values ('101001', 101, '饮料', '商品')");
                  db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, jldanwei) "
                           "values ('A1010001','可乐','饮料','101001','商品','瓶')");
                  if (other)
                      db::exec("insert into goodsku (goods_bianma, goods_name, goods_type, goods_type_bm, type_typeN, jldanwei) "
                               "values ('A1010002','雪碧','饮料','101001','商品','瓶')");
                  return QVariant(db::scalar("select rowid from goodsku where goods_bianma='A1010001'"));
              },
              [](const QVariant& a) {
                  goodsGl_w->setEntryMode(true);
                  goodsGl_w->show();
                  goodsGl_w->DBGrid1->locate("rid", a);
                  goodsGl_w->Button3Click();
                  goodsGl_w->hide();
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "s2")->setText("可乐新");
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "Edit11")->setText("M1");
                  click(d, "Button1");
              }};
    // Operator: A is operator 7 and B operator 8; the test expects the login table to hold other
    // rows even without B.
    p << Pair{"操作员", "caozuoyuangl_lr_w", "login", "rowid<>?", "xingming||'|'||ifnull(memo,'')", "七号新|", "七号新|备注",
              [](bool other) {
                  db::exec("insert into login(gonghao,xingming,juese) values(7,'七号','业务员')");
                  if (other)
                      db::exec("insert into login(gonghao,xingming,juese) values(8,'八号','业务员')");
                  return QVariant(db::scalar("select rowid from login where gonghao=7"));
              },
              [](const QVariant& a) {
                  caozuoyuangl_w->setEntryMode(true);
                  caozuoyuangl_w->show();
                  caozuoyuangl_w->DBGrid1->locate("rid", a);
                  caozuoyuangl_w->Button3Click();
                  caozuoyuangl_w->hide();
              },
              [](QDialog& d) {
                  child<QLineEdit>(d, "x11")->setText("七号新");
                  click(d, "Button1");
              },
              [](QDialog& d) {
                  child<QPlainTextEdit>(d, "x9")->setPlainText("备注");
                  click(d, "Button1");
              }};
    return p;
}

// A record dialog opened for a new record by its list, the fields it needs typed, and the table
// its save writes.
struct NewRecord {
    const char* name;
    const char* dialog;
    // Object name of the button taken as the 关闭 way out of the dialog.
    const char* closeButton;
    const char* table;
    QStringList saidOnSave;  // said by the save the closing question's Yes runs, after the question
    // Opens the dialog for a new record from its list; the modal expectation must already be
    // registered.
    std::function<void()> open;
    // Fills only the fields a save needs.
    std::function<void(QDialog&)> type;
};

QVector<NewRecord> newRecords()
{
    // The other-income record types the income kind 利息, which the test writes before opening; the
    // receivables opening balance shows no message when it saves.
    return {
        {"销售收款", "xsskgl_sklr_w", "Button3", "shoukuanmingxiku", {"记录已新增。"},
         [] {
             xsskgl_w->setEntryMode(true);
             xsskgl_w->show();
             xsskgl_w->addClick();
             xsskgl_w->hide();
         },
         [](QDialog& d) {
             child<QComboBox>(d, "Edit1")->setEditText("乙客");
             child<QComboBox>(d, "ComboBox4")->setEditText("工行");
             child<QLineEdit>(d, "Edit5")->setText("50");
         }},
        {"采购付款", "cgfkgl_fklr_w", "Button2", "fukuanmingxiku", {"记录已新增。"},
         [] {
             cgfkgl_w->setEntryMode(true);
             cgfkgl_w->show();
             cgfkgl_w->addClick();
             cgfkgl_w->hide();
         },
         [](QDialog& d) {
             child<QComboBox>(d, "Edit1")->setEditText("甲供");
             child<QComboBox>(d, "ComboBox4")->setEditText("工行");
             child<QLineEdit>(d, "Edit5")->setText("50");
         }},
        {"应收应付期初", "jxcgocomeqcdatagl_lr_w", "Button2", "jxcgocomeqichuku", {},
         [] { jxcgocomeqcdatagl_w->w1Click(); },
         [](QDialog& d) {
             auto* kind = child<QComboBox>(d, "ComboBox1");
             kind->setCurrentIndex(kind->findText(receivables::kSupplier));
             child<QComboBox>(d, "ComboBox5")->setEditText("甲供");
             child<QLineEdit>(d, "Edit1")->setText("50");
         }},
        {"其它收入", "jxccnRijigl_lr_w", "Button2", "jxcchunaliushuizhangku", {"记录已新增。"},
         [] {
             jxccnRijigl_w->setMode("其它收入");
             jxccnRijigl_w->Button1Click();
         },
         [](QDialog&) {
             // The other-income fields sit on tab 0 of the dialog's global.
             auto& t = jxccnRijigl_lr_w->tab(0);
             t.zh->setEditText("工行");
             t.jsfs->setEditText("现金");
             t.jsje->setText("3");
             t.type->setEditText("利息");
         }},
        {"通讯录", "telegl_lr_w", "Button2", "teleku", {"记录已新增。"}, [] { telegl_w->Button2Click(); },
         [](QDialog& d) { child<QLineEdit>(d, "x_xm")->setText("甲某"); }},
    };
}

// The rows of a statement, each as its values joined by "|".
QStringList rowsOf(const QString& sql, const db::Params& params)
{
    // Every value goes through QVariant::toString, so a null reads as an empty field; a row of 5,
    // null and x becomes 5||x. Row order is the statement's, which is why callers order by rowid
    // or ID.
    QStringList out;
    const db::ResultSet r = db::select(sql, params);
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

class TestListDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs init and cleanup around every data row too, so each row starts on a new Fixture
    // with the masters written.
    void init()
    {
        fx = std::make_unique<Fixture>();
        masters();
    }
    void cleanup() { fx.reset(); }

    void dialogWritesTheRecordItLoaded_data();
    void dialogWritesTheRecordItLoaded();
    void savedSaidOnlyWhenWritten();
    void deletedRecordNeverWritten_data();
    void deletedRecordNeverWritten();
    void typedWorkAskedOnEveryWayOut_data();
    void typedWorkAskedOnEveryWayOut();

private:
    // Held by pointer so that init can build a new fixture for each row and cleanup can destroy it
    // before the next.
    std::unique_ptr<Fixture> fx;
};

void TestListDialogs::dialogWritesTheRecordItLoaded_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("other");  // another row stays in the list when A leaves it
    const QVector<Pair> all = pairs();
    for (int i = 0; i < all.size(); ++i) {
        // Two rows for each pair, 28 in all for the 14 pairs.
        QTest::addRow("%s, another row left", all[i].name) << i << true;
        QTest::addRow("%s, the only row moved out", all[i].name) << i << false;
    }
}

// The record is moved out of the list's filter by the dialog's first save (the list, queried
// again, shows another row or none); a second save in the same dialog (where it stays open)
// changes that record again. Every other row stays as it was, byte for byte, and each save that
// wrote the record says so once.
void TestListDialogs::dialogWritesTheRecordItLoaded()
{
    QFETCH(int, pair);
    QFETCH(bool, other);
    // pairs() is called again here, so this row's lambdas are fresh.
    const Pair p = pairs().at(pair);
    const QVariant a = p.seed(other);
    // Rows other than A, in rowid order so that two reads compare line by line.
    const QString others = QStringLiteral("select * from %1 where %2 order by rowid").arg(p.table, p.others);
    const QStringList before = rowsOf(others, {a});
    // Without B no other row is expected, except for operators, where the login table holds more
    // rows than operator 7.
    QCOMPARE(before.isEmpty(), !other && QByteArray(p.name) != "操作员");
    int saves = 0;
    bool stayedOpen = false;
    fx->messages.clear();
    // A second save runs only when the first left the dialog visible and the pair has one; saves
    // counts the saves so the messages can be checked.
    workOn(*fx, p, a, [&](QDialog& d) {
        p.first(d);
        ++saves;
        if (d.isVisible() && p.second) {
            stayedOpen = true;
            p.second(d);
            ++saves;
        }
    });
    // A modal dialog must have been shown exactly once, so the list opened no second dialog.
    if (!p.onScreen)
        QCOMPARE(fx->modal.shown.count(p.dialog), 1);
    // Each save that wrote says said once: a dialog closed by its first save gives one copy, one
    // left open for the second save gives two. An empty said expects no message at all.
    QCOMPARE(fx->messages.texts(), p.said.isEmpty() ? QStringList() : QStringList(saves, p.said));
    QCOMPARE(rowsOf(others, {a}), before);
    // e.g. ID from ID<>?, or onlybs from onlybs<>? for the journal pair.
    const QString keyColumn = QString(p.others).section('<', 0, 0);
    QCOMPARE(db::scalar(QStringLiteral("select %1 from %2 where %3=?").arg(p.fields, p.table, keyColumn), {a}).toString(),
             stayedOpen ? p.afterSecond : p.afterFirst);
}

// A receipt gone while its dialog was open (another screen deleted it) is written nowhere: the
// save changes no other row and says nothing of a change, only that the record is gone.
void TestListDialogs::savedSaidOnlyWhenWritten()
{
    const Pair p = pairs().at(0);
    const QVariant a = p.seed(true);
    // The receipt is removed inside the running dialog, after it loaded A, and the summary change
    // is then saved.
    fx->modal.expect(p.dialog, [&](QDialog& d) {
        receipts::remove(a.toLongLong());
        p.second(d);
        return int(QDialog::Rejected);
    });
    const QString others = QStringLiteral("select * from shoukuanmingxiku where ID<>? order by ID");
    const QStringList before = rowsOf(others, {a});
    // Only B is left beside A before anything is done.
    QCOMPARE(before.size(), 1);
    fx->messages.clear();
    p.edit(a);
    QCOMPARE(fx->messages.texts(), QStringList{"该记录已被删除。"});
    QCOMPARE(rowsOf(others, {a}), before);
}

void TestListDialogs::deletedRecordNeverWritten_data()
{
    QTest::addColumn<int>("pair");
    const QVector<Pair> all = pairs();
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].name) << i;
}

// The record a dialog loaded is deleted meanwhile (another window's list deleted it): the save
// writes it nowhere (never inserted again) and changes no other row, says "该记录已被删除。"
// alone, and the dialog stays open on what was typed.
void TestListDialogs::deletedRecordNeverWritten()
{
    QFETCH(int, pair);
    const Pair p = pairs().at(pair);
    const QVariant a = p.seed(true);
    const QString keyColumn = QString(p.others).section('<', 0, 0);
    const QString others = QStringLiteral("select * from %1 where %2 order by rowid").arg(p.table, p.others);
    const QString own = QStringLiteral("select count(*) from %1 where %2=?").arg(p.table, keyColumn);
    const QStringList before = rowsOf(others, {a});
    bool open = false, typed = false;
    workOn(*fx, p, a, [&](QDialog& d) {
        // A is deleted from inside the open dialog, after it loaded A; for the journal pair this
        // removes both rows sharing the key. Messages are cleared after the delete so only the
        // save's messages are counted.
        db::exec(QStringLiteral("delete from %1 where %2=?").arg(p.table, keyColumn), {a});
        fx->messages.clear();
        p.first(d);
        open = d.isVisible();
        // Every dialog here is treated as a ui::Form; holds() tells whether it still keeps the
        // typed, unsaved work.
        typed = static_cast<ui::Form&>(d).typedWork()->holds();
    });
    QCOMPARE(fx->messages.texts(), QStringList{"该记录已被删除。"});
    // A count of 0 shows the save did not insert A again.
    QCOMPARE(db::scalar(own, {a}).toInt(), 0);
    QCOMPARE(rowsOf(others, {a}), before);
    QVERIFY(open);
    QVERIFY(typed);
}

void TestListDialogs::typedWorkAskedOnEveryWayOut_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("way");
    const QVector<NewRecord> all = newRecords();
    // Three ways out for each of the 5 records, 15 rows.
    for (int i = 0; i < all.size(); ++i)
        for (const char* way : {"Escape", "关闭", "the window's close"})
            QTest::addRow("%s, %s", all[i].name, way) << i << QString::fromUtf8(way);
}

// A record typed into a dialog and not saved is asked about on every way out of the dialog:
// "当前单数据没有保存,确定要保存吗？". No closes it and stores nothing; Yes stores the record
// (nothing more asked) and closes it. A dialog left as it opened closes without a question.
void TestListDialogs::typedWorkAskedOnEveryWayOut()
{
    QFETCH(int, dialog);
    QFETCH(QString, way);
    const NewRecord r = newRecords().at(dialog);
    // The income kind 利息 that the other-income record types; no other record uses it.
    db::exec("insert into shourutypeku(sr_bianma,sr_name,sj_name) values('00','利息','投资收益')");
    const QString question = QStringLiteral("当前单数据没有保存,确定要保存吗？");
    // Counts the whole table, so any row a save adds shows.
    const auto count = [&] { return db::scalar(QStringLiteral("select count(*) from %1").arg(r.table)).toInt(); };
    const int before = count();
    // Opens the dialog, types into it when asked, and leaves it the way of the row.
    const auto leave = [&](bool typing, bool yes) {
        bool closed = false;
        // The way out is taken inside the modal run; closed records whether it left the dialog
        // hidden, and Rejected is returned as the dialog's result.
        fx->modal.expect(r.dialog, [&](QDialog& d) {
            if (typing)
                r.type(d);
            if (way == "Escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else if (way == "关闭")
                click(d, r.closeButton);
            else
                d.close();
            closed = !d.isVisible();
            return int(QDialog::Rejected);
        });
        fx->messages.clear();
        // Sets the answer the dialog's question is to get, before open runs the dialog.
        fx->messages.answer(yes);
        r.open();
        return closed;
    };

    // Typed and answered No: the question is asked once and nothing is stored.
    QVERIFY(leave(true, false));
    QCOMPARE(fx->messages.texts(), QStringList{question});
    QCOMPARE(count(), before);

    // Typed and answered Yes: the question, then the save's own messages (none for the opening
    // balance), and one more row.
    QVERIFY(leave(true, true));
    QCOMPARE(fx->messages.texts(), QStringList{question} + r.saidOnSave);
    QCOMPARE(count(), before + 1);

    // Untouched but ready to answer Yes: no question comes and the count stays at before + 1, so
    // nothing more is stored.
    QVERIFY(leave(false, true));
    QCOMPARE(fx->messages.texts(), QStringList());
    QCOMPARE(count(), before + 1);
}

JXC_TEST_CLASS(TestListDialogs)
#include "tst_listdialogs.moc"
