/*
 * GUI-level tests of the account list form jxczhanghugl_w, its card dialog jxczhanghugl_lr_w, the
 * accounts:: helpers, and the income and expense type forms. Tests set widget values and call
 * click handlers directly. The Fixture records message texts and icons, can preset the answer to a
 * question, and intercepts modal dialogs through fx.modal. stored() reads jxczhanghuku back as one
 * space-joined line per row, so expected database state is a short string list. Account codes seen
 * here are seven digits: 1001xxx for cash and 1002xxx for bank. The picked flag is set only by the
 * PICKER_ENTRY registered under "test_account_picker".
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/picker.h"
#include "cashbank/jxczhanghugl.h"
#include "cashbank/jxczhanghugl_lr.h"
#include "cashbank/moneytypes.h"
#include "db/database.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// The dialog in adding mode with a kind chosen from its list, a name, number and opening.
void typeIn(const QString& kind, const QString& name, const QString& number, const QString& amount, bool debit = true)
{
    // prepareAdd must run before the kind is chosen, because ComboBox2Click is the step that
    // proposes the code and fills the cash defaults checked in firstCodesAndContinuing.
    auto* d = jxczhanghugl_lr_w;
    d->prepareAdd();
    d->ComboBox2->setCurrentText(kind);
    d->ComboBox2Click();
    // An empty name or number leaves whatever the kind handler filled in. For cash, that is "现金"
    // in both fields.
    if (!name.isEmpty())
        d->ComboBox1->setEditText(name);
    if (!number.isEmpty())
        d->Edit1->setText(number);
    d->Edit2->setText(amount);
    (debit ? d->RadioButton3 : d->RadioButton4)->setChecked(true);
}

QStringList stored()
{
    QStringList out;
    // The seven columns here must match the loop bound below. A row reads, for example, "1001001
    // 现金 现金 借 1000 1000 0".
    const db::ResultSet r = db::select("select bianma, kaihuhang, zhanghao, fangxiang, jine, jiefang, daifang from jxczhanghuku order by bianma");
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 7; ++i)
            cells << row.value(i).toString();
        out << cells.join(' ');
    }
    return out;
}

// A test resets this to false before each check, since the picker entry only ever sets it.
bool picked = false;

}  // namespace

// The handler runs when the list form is opened with pickFor using this key and a row is
// double-clicked.
PICKER_ENTRY(jxczhanghugl_w, "test_account_picker") { picked = true; }

class TestAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstCodesAndContinuing();
    void refusals_data();
    void refusals();
    void switchingTheKindWhileEditing();
    void codesNeverReturn();
    void deletingAnAccountInUse_data();
    void deletingAnAccountInUse();
    void footerIsTheNetOpening();
    void carriedBalancePastFifteenDigits();
    void doubleClickPicksOnlyForItsCaller();
    void typesWithTheirParent();
};

void TestAccounts::firstCodesAndContinuing()
{
    Fixture fx;
    typeIn(QStringLiteral("现金"), {}, {}, QStringLiteral("1000"));
    auto* d = jxczhanghugl_lr_w;
    // With no accounts stored, the first cash code is 1001001, and the cash kind locks the account
    // number field.
    QCOMPARE(d->Edit4->text(), QStringLiteral("1001001"));
    QCOMPARE(d->ComboBox1->currentText(), QStringLiteral("现金"));
    QCOMPARE(d->Edit1->text(), QStringLiteral("现金"));
    QVERIFY(!d->Edit1->isEnabled());
    // Preset "yes" answers the continue-adding question, so the dialog stays in adding mode with
    // the same kind.
    fx.messages.answer(true);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"帐户已新增。", "还要继续新增记录吗？"}));
    // Continuing keeps the kind: the next cash code follows.
    QCOMPARE(d->Edit4->text(), QStringLiteral("1001002"));
    typeIn(QStringLiteral("银行存款"), QStringLiteral("工行"), QStringLiteral("6222"), QStringLiteral("300"), false);
    QCOMPARE(d->Edit4->text(), QStringLiteral("1002001"));
    QVERIFY(d->Edit1->isEnabled());
    d->Button1Click();
    // The side decides where the opening goes: 借 copies the amount to jiefang, and 贷 copies it to
    // daifang.
    QCOMPARE(stored(), (QStringList{"1001001 现金 现金 借 1000 1000 0", "1002001 工行 6222 贷 300 0 300"}));
}

void TestAccounts::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    // Each row breaks one field. The expected message shows the check order: kind, code, name,
    // number, then amount.
    QTest::newRow("no kind") << "" << "工行" << "1" << "5" << "类型不能为空值。";
    // A typed kind that is not in the list never runs the kind handler, so no code is proposed and
    // the code check fails.
    QTest::newRow("kind typed") << "银行" << "工行" << "1" << "5" << "帐户编码不能为空。";
    QTest::newRow("no name") << "银行存款" << "" << "1" << "5" << "开户行不能为空值。";
    QTest::newRow("no number") << "银行存款" << "建行" << "" << "5" << "帐号不能为空值。";
    QTest::newRow("no amount") << "银行存款" << "建行" << "1" << "" << "期初余额不能为空值。";
    QTest::newRow("a lone point") << "银行存款" << "建行" << "1" << "." << "'.'不是有效的浮点数值。";
    // A 14-digit amount, 10000000000000, is already refused as out of range.
    QTest::newRow("amount at the limit") << "银行存款" << "建行" << "1" << "10000000000000" << "金额超出范围。";
    // The padded name equals the stored "工行" once blanks are ignored, so it counts as a duplicate.
    QTest::newRow("name taken") << "银行存款" << " 工行 " << "2" << "5" << "开户行名称不能重复。";
}

void TestAccounts::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values(1002001,'工行','1','借',0,0,0)");
    auto* d = jxczhanghugl_lr_w;
    d->prepareAdd();
    d->ComboBox2->setEditText(kind);
    // Only the exact bank kind runs the handler and gets a code; the other rows leave the code as
    // prepareAdd left it.
    if (kind == QStringLiteral("银行存款"))
        d->ComboBox2Click();
    d->ComboBox1->setEditText(name);
    d->Edit1->setText(number);
    d->Edit2->setText(amount);
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    // Every refusal must leave only the seeded row in the table.
    QCOMPARE(stored().size(), 1);
}

void TestAccounts::switchingTheKindWhileEditing()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values(1002001,'工行','1','借',5,5,0)");
    auto* d = jxczhanghugl_lr_w;
    d->fill(accounts::load(1002001));
    // fill loads the stored account before switching to edit mode, so the kind combo shows the
    // bank kind.
    d->setMode(Tjxczhanghugl_lr_w::Mode::Edit);
    QCOMPARE(d->ComboBox2->currentText(), QStringLiteral("银行存款"));
    d->ComboBox2->setCurrentText(QStringLiteral("现金"));
    d->ComboBox2Click();
    QCOMPARE(d->Edit4->text(), QStringLiteral("1002001"));  // editing never changes the code
    d->Button1Click();
    // The cash kind does not agree with a 1002 code, so the save is refused and the code is kept.
    QCOMPARE(fx.messages.texts(), QStringList{"帐户名称与帐户编码违反统一性原则。"});
    // Back to the bank kind, a new name and side are saved under the same code.
    d->ComboBox2->setCurrentText(QStringLiteral("银行存款"));
    d->ComboBox1->setEditText(QStringLiteral("建行"));
    d->Edit1->setText(QStringLiteral("9"));
    d->RadioButton4->setChecked(true);
    fx.messages.clear();
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    // Switching the side to 贷 moves the amount 5 from jiefang to daifang, while jine stays 5.
    QCOMPARE(stored(), QStringList{"1002001 建行 9 贷 5 0 5"});
}

void TestAccounts::codesNeverReturn()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang) values(1002001,'工行'),(1002002,'建行'),(1001001,'现金')");
    // The next bank code is the highest used code plus one: 1002002 + 1 = 1002003.
    QCOMPARE(accounts::nextCode(accounts::Kind::Bank), 1002003);
    db::exec("insert into jxcchunaliushuizhangku(kemudm,jiefang) values('1002002',1),('10020088',1)");
    db::exec("delete from jxczhanghuku where bianma=1002002");
    // The journal still names the deleted 1002002, so it is still counted. '10020088' has eight
    // digits and lies outside the range.
    QCOMPARE(accounts::nextCode(accounts::Kind::Bank), 1002003);  // the journal still names it
    db::exec("insert into jxcchunaliushuizhangku(kemudm,jiefang) values('1002007',1)");
    db::exec("insert into shoukuanmingxiku(zh_bianma,skjine) values(1002009,1)");
    // A receipt line naming 1002009 outranks the journal's 1002007, so the next code is 1002010.
    QCOMPARE(accounts::nextCode(accounts::Kind::Bank), 1002010);
    QCOMPARE(accounts::nextCode(accounts::Kind::Cash), 1001002);
    db::exec("insert into fukuanmingxiku(zh_bianma,fkjine) values(1001999,1)");
    // Once 1001999 is used, no cash code is left, and nextCode returns 0.
    QCOMPARE(accounts::nextCode(accounts::Kind::Cash), 0);  // the range is used up
}

void TestAccounts::deletingAnAccountInUse_data()
{
    QTest::addColumn<QString>("use");  // a row naming account 1002001, or none
    QTest::newRow("journal receipt") << "insert into jxcchunaliushuizhangku(kemudm,name,jiefang) values('1002001','工行',50)";
    QTest::newRow("sales receipt") << "insert into shoukuanmingxiku(zh_bianma,skjine) values(1002001,50)";
    QTest::newRow("purchase payment") << "insert into fukuanmingxiku(zh_bianma,fkjine) values(1002001,50)";
    QTest::newRow("cheque book") << "insert into zhipiaogoumaimxku(bianma,kaihuhang,zhanghao) values(1002001,'工行','6222')";
    QTest::newRow("another account used") << "insert into jxcchunaliushuizhangku(kemudm,jiefang) values('1002002',50)";
}

// "删除(&D)" of an account that money names: refused before the question, and by the delete
// itself when the account came into use meanwhile; an unused one goes after the question.
void TestAccounts::deletingAnAccountInUse()
{
    QFETCH(QString, use);
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工行','6222'),(1002002,'建行','6227')");
    db::exec(use);
    // Only the last data row names the other account, so 1002001 is in use in every other row.
    const bool used = !use.contains(QStringLiteral("1002002"));
    auto* f = jxczhanghugl_w;
    f->find();
    f->DBGrid1->setCurrentRow(0);
    fx.messages.answer(true);
    f->Button2Click();
    QCOMPARE(fx.messages.texts(), used ? QStringList{"帐户已使用,不能删除。"}
                                       : QStringList({"确定要删除这条记录吗？", "记录已删除。"}));
    QCOMPARE(db::scalar("select count(*) from jxczhanghuku where bianma=1002001").toInt(), used ? 1 : 0);
    if (!used)
        return;
    QString thrown;
    try {
        // Calling the delete directly skips the form's check, so the refusal must come from the
        // delete itself as a DbError with the same text.
        accounts::remove(1002001);
    } catch (const db::DbError& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, QStringLiteral("帐户已使用,不能删除。"));
    QCOMPARE(db::scalar("select count(*) from jxczhanghuku").toInt(), 2);
}

void TestAccounts::footerIsTheNetOpening()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1001001,'现金','现金','借',1000,1000,0),(1002001,'工行','1','贷',300,0,300)");
    jxczhanghugl_w->find();
    auto* grid = jxczhanghugl_w->DBGrid1;
    QCOMPARE(cutCells(*grid), QStringList());
    QCOMPARE(grid->footerText("kaihuhang"), QStringLiteral("余额合计:"));
    QCOMPARE(grid->footerText("fangxiang"), QStringLiteral("借"));
    // The footer nets the openings: 1000 debit minus 300 credit gives 700 on the 借 side.
    QCOMPARE(grid->footerText("jine"), QStringLiteral("700"));
    db::exec("update jxczhanghuku set daifang=1000, jiefang=0 where bianma=1002001");
    // Getyue recomputes the footer after the direct update. Debit 1000 against credit 1000 nets to
    // 0, shown as 平.
    jxczhanghugl_w->Getyue();
    QCOMPARE(grid->footerText("fangxiang"), QStringLiteral("平"));
    QCOMPARE(grid->footerText("jine"), QStringLiteral("0"));
}

// A balance the year-end carried past 15 digits, held as its decimal text, is listed and shown on
// the card whole; the card saved with it unchanged keeps it so, and holds a typed amount to the
// limit.
void TestAccounts::carriedBalancePastFifteenDigits()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','1','借','19999999999999.97','19999999999999.98','0.01')");
    jxczhanghugl_w->find();
    auto* grid = jxczhanghugl_w->DBGrid1;
    QCOMPARE(grid->cellText(0, grid->fieldIndex("jine")), QStringLiteral("19999999999999.97"));
    const char* figures = "select typeof(jine)||' '||jine||' '||jiefang||' '||daifang from jxczhanghuku";
    auto* d = jxczhanghugl_lr_w;
    d->fill(accounts::load(1002001));
    d->setMode(Tjxczhanghugl_lr_w::Mode::Edit);
    QCOMPARE(d->Edit2->text(), QStringLiteral("19999999999999.97"));
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    // Saving unchanged keeps jine as text and copies it to jiefang for the 借 side, while daifang
    // becomes 0.0.
    QCOMPARE(db::scalar(figures).toString(), QStringLiteral("text 19999999999999.97 19999999999999.97 0.0"));
    fx.messages.clear();
    d->fill(accounts::load(1002001));
    d->Edit2->setFocus();
    // end(false) puts the cursor after the last digit without selecting. The typed "1" makes
    // 19999999999999.971, which is refused and leaves the row as it was.
    d->Edit2->end(false);
    QTest::keyClicks(d->Edit2, "1");
    d->Button1Click();
    QCOMPARE(fx.messages.texts(), QStringList{"金额超出范围。"});
    QCOMPARE(db::scalar(figures).toString(), QStringLiteral("text 19999999999999.97 19999999999999.97 0.0"));
}

void TestAccounts::doubleClickPicksOnlyForItsCaller()
{
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao) values(1002001,'工行','1')");
    picked = false;
    // When the list form is shown modally, the callback double-clicks row 0 and closes the form
    // with result 0.
    fx.modal.expect("jxczhanghugl_w", [](QDialog&) {
        jxczhanghugl_w->DBGrid1->setCurrentRow(0);
        jxczhanghugl_w->DBGrid1DblClick();
        return 0;
    });
    jxczhanghugl_w->pickFor(QStringLiteral("test_account_picker"));
    QVERIFY(picked);
    // Opened otherwise, with the key still stored, a double-click edits the row.
    picked = false;
    // find opens the form without a picker, so the double-click must open the card for editing
    // even though the last pick key is still held.
    jxczhanghugl_w->find();
    jxczhanghugl_w->DBGrid1->setCurrentRow(0);
    jxczhanghugl_w->DBGrid1DblClick();
    QVERIFY(!picked);
    QVERIFY(fx.modal.shown.contains(QStringLiteral("jxczhanghugl_lr_w")));
    // The card's save button caption shows that it opened in edit mode.
    QCOMPARE(jxczhanghugl_lr_w->Button1->text(), QStringLiteral("修改后保存(&S)"));
}

void TestAccounts::typesWithTheirParent()
{
    Fixture fx;
    auto* f = shourutypegl_w;
    // FormShow runs before the add button, as it would when the form opens.
    f->FormShow();
    f->Button2Click();
    // With no income types stored, the first code is "00".
    QCOMPARE(f->Edit1->text(), QStringLiteral("00"));
    f->Edit2->setText(QStringLiteral("利息"));
    f->Button5Click();
    // The type is refused until a parent name is given.
    QCOMPARE(fx.messages.texts(), QStringList{"父类名称不能为空值。"});
    f->ComboBox1->setEditText(QStringLiteral("投资收益"));
    f->Button5Click();
    QCOMPARE(db::scalar("select sr_bianma||sr_name||sj_name from shourutypeku").toString(), QStringLiteral("00利息投资收益"));
    // After the save, the next code moves on to "01".
    QCOMPARE(f->Edit1->text(), QStringLiteral("01"));
    QCOMPARE(cashbank::typeNames(cashbank::kinds::shourutype), QStringList{"利息"});
    // After "99" the next code is the lowest that no type holds.
    db::exec("insert into feiyongtypeku(fy_bianma,fy_name,sj_name) values('99','房租','管理费用')");
    feiyongtypegl_w->FormShow();
    feiyongtypegl_w->Button2Click();
    QCOMPARE(feiyongtypegl_w->Edit1->text(), QStringLiteral("00"));
    feiyongtypegl_w->Edit2->setText(QStringLiteral("电费"));
    feiyongtypegl_w->ComboBox1->setEditText(QStringLiteral("管理费用"));
    fx.messages.clear();
    feiyongtypegl_w->Button5Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已新增。"});
}

JXC_TEST_CLASS(TestAccounts)
#include "tst_accounts.moc"
