/*
 * Drives the cheque purchase screen (zhipiaogoumaigl_w), the cheque register (zhipiaozhangbu_w)
 * with its hand-out and payment dialogs, and the cheques functions called directly. Every test
 * starts from a Fixture. It reads the message boxes shown through fx.messages.texts(), queues
 * answers with fx.messages.answer() before the call that asks, and scripts each modal dialog with
 * fx.modal.expect() before the command that opens it. The helpers in the anonymous namespace seed
 * bank accounts, type and save books, and read back the cheque table (zhipiaozkmxku) and the book
 * table (zhipiaogoumaimxku). Each outcome is checked both on screen and in storage. Data-driven
 * tests pair a _data table with the expected message and the rows that must result.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/globals.h"
#include "base/picker.h"
#include "cashbank/billreports.h"
#include "cashbank/cheques.h"
#include "cashbank/jxczhanghugl.h"
#include "cashbank/zhipiaogoumaigl.h"
#include "cashbank/zhipiaolingyong.h"
#include "cashbank/zhipiaozhangbu.h"
#include "cashbank/zhipiaozhifu.h"
#include "db/database.h"
#include "support/choosing.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Seeds two accounts with zero balances: code 1002001 with number 6222 and code 1002002 with
// number 6227. The expected cheque and book rows below quote these codes and numbers.
void bankAccounts()
{
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','6222','借',0,0,0),(1002002,'建行','6227','借',0,0,0)");
}

// A book typed into the purchase screen in adding mode and saved.
void buy(const QString& account, const QString& first, const QString& last, const QDate& day = QDate(2005, 3, 1))
{
    auto* f = zhipiaogoumaigl_w;
    f->FormShow();  // as its menu item opens it: an earlier test's refused book is gone
    // Label1Click runs before Button2Click, so the screen reaches adding mode in the same way
    // every time buy is called.
    f->Label1Click();
    f->Button2Click();
    // Typing the name, rather than picking it, fills the account code only for a name that exactly
    // matches an account (see accountPickedFromTheList). An unknown name leaves the code empty,
    // and purchases expects that to be refused like an empty name.
    f->Edit1->setEditText(account);
    // The default day of 2005-03-01 keeps every bought book inside the range that booksOf2005
    // lists.
    f->DateTimePicker1->setDate(day);
    f->Edit4->setText(first);
    f->Edit5->setText(last);
    f->Button5->click();  // a refusal of the register shows as the button's error
}

// Returns one space-joined string per cheque in id order: number, state, bank, account number,
// purchase date and buyer. Callers split the string with section(' '), which works because none of
// these values contain spaces. Index 0 is the number, 1 the state, 3 the account number and 4 the
// date.
QStringList chequeRows(const char* where = "1=1")
{
    QStringList out;
    // `where` is spliced into the SQL as written, so callers pass only literal conditions such as
    // "id>3".
    const db::ResultSet r = db::select(QStringLiteral("select zphao, zpstate, yhzhu, yhzhao, gmdate, gmren from zhipiaozkmxku where %1 order by id")
                                           .arg(QLatin1String(where)));
    for (const auto& row : r.rows()) {
        QStringList cells;
        for (int i = 0; i < 6; ++i)
            cells << row.value(i).toString();
        out << cells.join(' ');
    }
    return out;
}

// The table name is spliced in as written. The count comes back as qint64 and is compared with
// plain int expectations.
qint64 count(const char* table)
{
    return db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toLongLong();
}

// One cheque of a state, shown alone in the register (the number search ignores dates).
void showCheque(const QString& number, const QString& state, const QVariant& limit = QVariant())
{
    // Inserts the cheque directly, so it has no purchase book. When no limit is given, syxiane
    // stays null, and amountsAtTheLimit relies on that.
    db::exec("insert into zhipiaozkmxku(zpstate,zphao,yhzhu,yhzhao,gmdate,syxiane) values(?,?,'工行','6222','2005-03-01',?)",
             {state, number, limit});
    auto* r = zhipiaozhangbu_w;
    // Searching by number ignores dates, so the register's date range does not need to be set
    // here.
    r->ComboBox1->setEditText(QStringLiteral("支票号"));
    r->Edit1->setText(number);
    r->find();
    // Makes this cheque the current row, because the register's commands and double-click act on
    // the current row.
    r->DBGrid1->setCurrentRow(0);
}

QString stateOf(const QString& number)
{
    return db::scalar("select zpstate from zhipiaozkmxku where zphao=?", {number}).toString();
}

// The cheque-purchase screen listing the books bought in 2005.
Tzhipiaogoumaigl_w* booksOf2005()
{
    // FormShow runs first so that anything left on the screen by an earlier test is reset before
    // the range is set.
    auto* f = zhipiaogoumaigl_w;
    f->FormShow();
    // The range covers all of 2005, so a book dated 2004 (as in bookFollowsItsAccountsNewName) is
    // left out and the 2005 book is row 0.
    f->DateTimePicker2->setDate(QDate(2005, 1, 1));
    f->DateTimePicker3->setDate(QDate(2005, 12, 31));
    f->find();
    return f;
}

}  // namespace

// QtTest runs the slots in declaration order and feeds each name_data slot to the test of the same
// name. So booksHoldEachNumberOnce_data still feeds booksHoldEachNumberOnce although another slot
// sits between them.
class TestCheques : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void purchases_data();
    void purchases();
    void deletingABookKeepsOtherBooks();
    void deletedBookLeavesTheCardOnTheNext();
    void registerAfterBooksDeleted();
    void queryOverATypedBookAsks();
    void queryFindingNoBookEmptiesTheCard();
    void booksHoldEachNumberOnce_data();
    void editedBooksKeepTheirCheques_data();
    void editedBooksKeepTheirCheques();
    void booksHoldEachNumberOnce();
    void bookFollowsItsAccountsNewName_data();
    void bookFollowsItsAccountsNewName();
    void booksListTheirAccountOfNow();
    void accountPickedFromTheList();
    void commandsRefused_data();
    void commandsRefused();
    void handOutPayAndHandOutAgain();
    void usedChequesRefusedByTheRegister_data();
    void usedChequesRefusedByTheRegister();
    void amountsAtTheLimit_data();
    void amountsAtTheLimit();
    void registerSearch();
    void registerSearchByAccount_data();
    void registerSearchByAccount();
};

// Each row gives the typed account, the first and last numbers, the one message expected, and the
// cheque numbers stored. The trailing digits count up at a fixed width: A098 to A102 passes the
// carry A099 to A100 and yields five cheques. Numbers past 32 bits still count correctly. A known
// name is required: 农行 matches no account, so it gets the same message as an empty name.
void TestCheques::purchases_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("letters and digits") << "工行" << "A098" << "A102" << "记录已新增。"
                                        << QStringList{"A098", "A099", "A100", "A101", "A102"};
    QTest::newRow("digits only") << "工行" << "0098" << "0102" << "记录已新增。" << QStringList{"0098", "0099", "0100", "0101", "0102"};
    QTest::newRow("beyond 32 bits") << "工行" << "X999999999999999998" << "X999999999999999999" << "记录已新增。"
                                    << QStringList{"X999999999999999998", "X999999999999999999"};
    QTest::newRow("last below first") << "工行" << "A102" << "A098" << "终止编号不能小于起始编号。" << QStringList{};
    // A100 against A099 checks that the comparison is numeric across the carry and not only on the
    // last digit.
    QTest::newRow("last below first past a carry") << "工行" << "A100" << "A099" << "终止编号不能小于起始编号。" << QStringList{};
    QTest::newRow("one cheque") << "工行" << "A100" << "A100" << "记录已新增。" << QStringList{"A100"};
    QTest::newRow("prefixes differ") << "工行" << "CD12" << "CX15" << "起止编号前缀应一致。" << QStringList{};
    // A098 against AB12 has equal lengths but prefixes that differ from the second character on,
    // so the prefix rule is tested on its own.
    QTest::newRow("prefixes differ past the first") << "工行" << "A098" << "AB12" << "起止编号前缀应一致。" << QStringList{};
    QTest::newRow("lengths differ") << "工行" << "12" << "123" << "起始与终止编号的长度应一致。" << QStringList{};
    QTest::newRow("no digit at the end") << "工行" << "A10X" << "A109" << "编号末位必须是数值。" << QStringList{};
    QTest::newRow("no account") << "" << "A098" << "A102" << "开户行名称不能为空值。" << QStringList{};
    QTest::newRow("a name of no account") << "农行" << "A098" << "A102" << "开户行名称不能为空值。" << QStringList{};
}

void TestCheques::purchases()
{
    QFETCH(QString, account);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, message);
    QFETCH(QStringList, numbers);
    Fixture fx;
    bankAccounts();
    // The current user name is stored as the buyer (gmren), which the state check below reads
    // back.
    current_xingming = QStringLiteral("张三");
    buy(account, first, last);
    QCOMPARE(fx.messages.texts(), QStringList{message});
    // Only the "added" message means the book was stored; every other row expects zero books and
    // no cheques.
    const bool saved = message == QStringLiteral("记录已新增。");
    QCOMPARE(count("zhipiaogoumaimxku"), saved ? 1 : 0);
    if (!saved) {
        // Refused, the book stays as typed, to be mended.
        QCOMPARE(zhipiaogoumaigl_w->Edit4->text(), first);
        QCOMPARE(zhipiaogoumaigl_w->Edit5->text(), last);
        QVERIFY(zhipiaogoumaigl_w->Button5->isEnabled());
    }
    QStringList stored;
    // Only the number (field 0) of each stored cheque is compared with the expected list.
    for (const QString& row : chequeRows())
        stored << row.section(' ', 0, 0);
    QCOMPARE(stored, numbers);
    if (!numbers.isEmpty())
        QCOMPARE(chequeRows().first().section(' ', 1), QStringLiteral("未使用 工行 6222 2005-03-01 张三"));
    if (saved)
        QCOMPARE(db::scalar("select bianma||' '||zhanghao||' '||qshao||' '||zzhao from zhipiaogoumaimxku").toString(),
                 QStringLiteral("1002001 6222 ") + first + ' ' + last);
}

// Three books make 8 cheques: A098-A102 (5), A1000-A1001 (2) and 建行's A099 (1). Deleting the first
// book must remove exactly its own cheques. A1000 and A1001 sort between A098 and A102 as text,
// and 建行 also holds an A099. Both must survive, so the delete cannot simply go by a number range.
void TestCheques::deletingABookKeepsOtherBooks()
{
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    buy(QStringLiteral("工行"), QStringLiteral("A098"), QStringLiteral("A102"));
    buy(QStringLiteral("工行"), QStringLiteral("A1000"), QStringLiteral("A1001"));
    buy(QStringLiteral("建行"), QStringLiteral("A099"), QStringLiteral("A099"));
    auto* f = booksOf2005();
    QCOMPARE(f->DBGrid1->rowCount(), 3);
    f->DBGrid1->setCurrentRow(0);
    QCOMPARE(f->Edit4->text(), QStringLiteral("A098"));  // browsing loads the row
    // The answer is queued before Button4Click because the delete confirmation is asked during
    // that call.
    fx.messages.answer(true);
    f->Button4Click();
    QCOMPARE(count("zhipiaogoumaimxku"), 2);
    QCOMPARE(chequeRows(), (QStringList{"A1000 未使用 工行 6222 2005-03-01 张三", "A1001 未使用 工行 6222 2005-03-01 张三",
                                        "A099 未使用 建行 6227 2005-03-01 张三"}));
    // Changing a book's range changes its cheques.
    f->DBGrid1->setCurrentRow(0);
    // After the delete, row 0 is the A1000 book. Button1Click enters changing mode, so the save
    // rewrites that book.
    f->Button1Click();
    f->Edit5->setText(QStringLiteral("A1009"));
    fx.messages.clear();
    f->Button5Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    // Extending A1000-A1001 to A1009 gives 10 cheques, plus 建行's A099, for 11.
    QCOMPARE(count("zhipiaozkmxku"), 11);
}

// A book deleted: the list and the card land on the book after it (the one before at the end of
// the list), and 修改 opens and writes that book. What was typed over the deleted book goes with
// it, unasked; nothing else changes.
void TestCheques::deletedBookLeavesTheCardOnTheNext()
{
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    // Three 工行 books of two cheques each: A001-A002, A003-A004 and A005-A006.
    for (const auto& [first, last] : {std::pair{"A001", "A002"}, {"A003", "A004"}, {"A005", "A006"}})
        buy(QStringLiteral("工行"), QString::fromLatin1(first), QString::fromLatin1(last));
    QCOMPARE(count("zhipiaogoumaimxku"), 3);
    auto* f = booksOf2005();
    // Joins the grid's current qshao with the card's first and last boxes, so one comparison
    // proves the list and the card agree.
    const auto shown = [&] { return f->DBGrid1->field(QStringLiteral("qshao")).trimmed() + '|' + f->Edit4->text() + '|' + f->Edit5->text(); };
    // Row 1 is the A003 book; A009 is then typed over it and never saved.
    f->DBGrid1->setCurrentRow(1);
    f->Button1Click();
    f->Edit5->setText(QStringLiteral("A009"));  // typed over the book about to go
    fx.messages.clear();
    fx.messages.answer(true);
    f->Button4Click();
    // Only the confirmation is asked. The A009 typed over the book is dropped without asking.
    QCOMPARE(fx.messages.texts(), QStringList{"确定要删除这条记录吗？"});
    QCOMPARE(count("zhipiaogoumaimxku"), 2);
    // The deleted book was in the middle, so row 1 now holds the A005 book.
    QCOMPARE(f->DBGrid1->currentRow(), 1);
    QCOMPARE(shown(), QStringLiteral("A005|A005|A006"));

    fx.messages.clear();
    f->Button1Click();
    QCOMPARE(shown(), QStringLiteral("A005|A005|A006"));
    f->DateTimePicker1->setDate(QDate(2005, 3, 2));
    // Changing only the date must rewrite the A005 book that the card now shows, not the deleted
    // one.
    f->Button5Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    QCOMPARE(statementRows("select qshao||' '||zzhao||' '||gmdate from zhipiaogoumaimxku order by id"),
             (QStringList{"A001 A002 2005-03-01", "A005 A006 2005-03-02"}));

    // The last book deleted: the one before it.
    fx.messages.clear();
    fx.messages.answer(true);
    // A005 is now the last row. Deleting it moves the cursor back to row 0, the A001 book.
    f->Button4Click();
    QCOMPARE(f->DBGrid1->currentRow(), 0);
    QCOMPARE(shown(), QStringLiteral("A001|A001|A002"));
    QCOMPARE(chequeRows(), (QStringList{"A001 未使用 工行 6222 2005-03-01 张三", "A002 未使用 工行 6222 2005-03-01 张三"}));
}

// The register after books were deleted on the purchase screen it opens (购买支票): the cheques
// gone leave the list, the cursor lands on the cheque after the one it was on (the one before
// at the end), and the dialog opened next is that cheque's.
void TestCheques::registerAfterBooksDeleted()
{
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    buy(QStringLiteral("工行"), QStringLiteral("A001"), QStringLiteral("A002"));
    buy(QStringLiteral("工行"), QStringLiteral("A003"), QStringLiteral("A004"));
    buy(QStringLiteral("工行"), QStringLiteral("A005"), QStringLiteral("A005"));
    auto* r = zhipiaozhangbu_w;
    // The register is shown because its Button3 opens the purchase screen as a modal dialog.
    r->show();
    // A search by purchase date over March 2005 lists all five cheques: A001-A002, A003-A004 and
    // A005.
    r->ComboBox1->setEditText(QStringLiteral("购买日期"));
    r->DateTimePicker1->setDate(QDate(2005, 3, 1));
    r->DateTimePicker2->setDate(QDate(2005, 3, 31));
    r->find();
    QCOMPARE(r->DBGrid1->rowCount(), 5);
    QVERIFY(r->DBGrid1->locate(QStringLiteral("zphao"), QStringLiteral("A003")));
    // Scripts the purchase screen that Button3 opens: it lists the 2005 books, finds the book by
    // its first number, and deletes it with the confirmation answered Yes. It then rejects the
    // dialog so that control returns to the register. The lambda reports whether the book was
    // found.
    const auto deleteBook = [&](const char* first) {
        bool located = false;
        fx.modal.expect("zhipiaogoumaigl_w", [&, first](QDialog&) {
            auto* f = booksOf2005();
            located = f->DBGrid1->locate(QStringLiteral("qshao"), QString::fromLatin1(first));
            fx.messages.answer(true);
            f->Button4Click();
            return int(QDialog::Rejected);
        });
        r->Button3->click();
        return located;
    };
    const auto numbers = [&] {
        QStringList out;
        // Column 1 of the register grid holds the cheque number.
        r->DBGrid1->forEachRow([&](const QVector<QVariant>& row) { out << row.at(1).toString(); });
        return out;
    };
    QVERIFY(deleteBook("A003"));
    QCOMPARE(numbers(), (QStringList{"A001", "A002", "A005"}));
    // The cursor sat on A003, which is gone, so it lands on the next cheque left, A005.
    QCOMPARE(r->DBGrid1->field(QStringLiteral("zphao")).trimmed(), QStringLiteral("A005"));
    QString opened;
    // The hand-out dialog opened next shows its cheque number in Edit_zph, which proves the dialog
    // is opened for the cheque under the cursor.
    fx.modal.expect("zhipiaolingyong_w", [&](QDialog&) {
        opened = zhipiaolingyong_w->Edit_zph->text();
        return int(QDialog::Rejected);
    });
    r->N1Click();
    QCOMPARE(opened, QStringLiteral("A005"));

    QVERIFY(deleteBook("A005"));
    QCOMPARE(numbers(), (QStringList{"A001", "A002"}));
    // A005 was last in the list, so the cursor falls back to the one before it, A002.
    QCOMPARE(r->DBGrid1->field(QStringLiteral("zphao")).trimmed(), QStringLiteral("A002"));
    r->hide();
}

// A new book typed and not saved is asked about before 查询 lists the books again: No drops it
// (the card shows the listed book, the save closed and captioned for changing); Yes stores it.
// The caption and what the save does never part.
void TestCheques::queryOverATypedBookAsks()
{
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    // Both books are dated today so that they fall into the range the screen lists without any
    // dates being set here.
    const QDate today = QDate::currentDate();
    buy(QStringLiteral("工行"), QStringLiteral("ZP001"), QStringLiteral("ZP003"), today);
    auto* f = zhipiaogoumaigl_w;
    // Lists the books so that the card holds the saved ZP001 book before the new book is typed.
    f->find();
    const auto typeBookB = [&] {
        f->Button2Click();
        f->Edit1->setEditText(QStringLiteral("工行"));
        f->DateTimePicker1->setDate(today);
        f->Edit4->setText(QStringLiteral("ZP004"));
        f->Edit5->setText(QStringLiteral("ZP006"));
    };
    const QString question = QStringLiteral("当前单数据没有保存,确定要保存吗？");

    typeBookB();
    fx.messages.clear();
    fx.messages.answer(false);
    // Button8 relists the books. The card holds an unsaved new book, so the relisting asks first.
    f->Button8->click();
    QCOMPARE(fx.messages.texts(), QStringList{question});
    QCOMPARE(count("zhipiaogoumaimxku"), 1);
    QCOMPARE(f->Edit4->text(), QStringLiteral("ZP001"));
    // After No, the card shows ZP001 and is in changing mode: the save button is disabled and
    // captioned for changing.
    QVERIFY(!f->Button5->isEnabled());
    QCOMPARE(f->Button5->text(), QStringLiteral("修改后保存(&S)"));
    QCOMPARE(f->mode(), Tzhipiaogoumaigl_w::Mode::Edit);

    typeBookB();
    fx.messages.clear();
    fx.messages.answer(true);
    f->Button8->click();
    QCOMPARE(fx.messages.texts(), (QStringList{question, "记录已新增。"}));
    QCOMPARE(count("zhipiaogoumaimxku"), 2);
    // Yes stores book B, so there are 3 cheques from each book, 6 in all, and both books are
    // listed.
    QCOMPARE(count("zhipiaozkmxku"), 6);
    QCOMPARE(f->DBGrid1->rowCount(), 2);

    // Browsing, nothing typed: 查询 asks nothing, and 修改 saves the book it shows.
    fx.messages.clear();
    f->Button8->click();
    QCOMPARE(fx.messages.texts(), QStringList());
    QVERIFY(f->DBGrid1->locate(QStringLiteral("qshao"), QStringLiteral("ZP004")));
    f->Button1Click();
    // The date moves back one day only for ZP004; the ZP001 book keeps today's date.
    f->DateTimePicker1->setDate(today.addDays(-1));
    f->Button5Click();
    QCOMPARE(fx.messages.texts(), QStringList{"记录已修改。"});
    QCOMPARE(db::scalar("select gmdate from zhipiaogoumaimxku where qshao='ZP004'").toString(),
             today.addDays(-1).toString(Qt::ISODate));
    QCOMPARE(db::scalar("select gmdate from zhipiaogoumaimxku where qshao='ZP001'").toString(), today.toString(Qt::ISODate));

    // Escape over a book typed asks as well; No closes the screen and stores nothing.
    f->show();
    typeBookB();
    f->Edit4->setText(QStringLiteral("ZP007"));
    f->Edit5->setText(QStringLiteral("ZP009"));
    fx.messages.clear();
    fx.messages.answer(false);
    QTest::keyClick(f, Qt::Key_Escape);
    QCOMPARE(fx.messages.texts(), QStringList{question});
    // No on Escape closes the screen without storing ZP007-ZP009.
    QVERIFY(!f->isVisible());
    QCOMPARE(count("zhipiaogoumaimxku"), 2);
}

// A new book typed and 查询 over a period without books: No empties the card (no book to show,
// nothing to save). 修改 there has no book to change: its save, over a book typed, says so and
// stores nothing, the boxes as typed.
void TestCheques::queryFindingNoBookEmptiesTheCard()
{
    Fixture fx;
    bankAccounts();
    // No books were bought, so the 2005 listing is empty before anything is typed.
    auto* f = booksOf2005();
    QVERIFY(f->DBGrid1->isEmpty());
    const auto typeBook = [&](const char* first, const char* last) {
        f->Edit1->setEditText(QStringLiteral("工行"));
        f->Edit4->setText(QString::fromLatin1(first));
        f->Edit5->setText(QString::fromLatin1(last));
    };
    f->Button2Click();
    typeBook("ZP001", "ZP003");
    // Typing an exact account name also fills that account's number, 6222.
    QCOMPARE(f->Edit2->text(), QStringLiteral("6222"));
    fx.messages.clear();
    fx.messages.answer(false);
    f->Button8->click();
    QCOMPARE(fx.messages.texts(), QStringList{"当前单数据没有保存,确定要保存吗？"});
    QVERIFY(f->DBGrid1->isEmpty());
    // After No, each box is emptied: name, account number, code, first and last number.
    for (const QString& box : {f->Edit1->currentText(), f->Edit2->text(), f->Label_zhbm->text(), f->Edit4->text(), f->Edit5->text()})
        QCOMPARE(box, QString());
    QVERIFY(!f->Button5->isEnabled());
    QCOMPARE(count("zhipiaogoumaimxku"), 0);

    // Nothing asked on the empty card.
    fx.messages.clear();
    // An empty card holds nothing to save, so relisting asks nothing.
    f->Button8->click();
    QCOMPARE(fx.messages.texts(), QStringList());

    // Changing mode can be entered without a book, which enables the save under its changing
    // caption.
    f->Button1Click();
    QVERIFY(f->Button5->isEnabled());
    QCOMPARE(f->Button5->text(), QStringLiteral("修改后保存(&S)"));
    typeBook("ZP007", "ZP009");
    fx.messages.clear();
    // The save refuses with an error because no book is selected, and it keeps ZP007 and ZP009 as
    // typed.
    f->Button5->click();
    QCOMPARE(fx.messages.texts(), QStringList{"没有选择记录。"});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    QCOMPARE(count("zhipiaogoumaimxku"), 0);
    QCOMPARE(count("zhipiaozkmxku"), 0);
    QCOMPARE(f->Edit4->text(), QStringLiteral("ZP007"));
    QVERIFY(f->Button5->isEnabled());
}

// Every row starts from one 工行 book, A001-A003. The used column puts A002 in that state first. The
// action column either buys again or deletes the book.
void TestCheques::booksHoldEachNumberOnce_data()
{
    QTest::addColumn<QString>("used");     // the state A002 of the book 工行 A001-A003 is in
    QTest::addColumn<QString>("action");   // "buy account first last" or "delete"
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("chequesLeft");
    const QStringList refusedDuplicate{"支票号已存在。"};
    QTest::newRow("duplicate book") << "" << "buy 工行 A001 A003" << refusedDuplicate << 1 << 3;
    QTest::newRow("overlapping book") << "支付(手工)" << "buy 工行 A003 A005" << refusedDuplicate << 1 << 3;
    // The same numbers for another account are accepted, so numbers are unique only within an
    // account: 3 + 3 = 6 cheques.
    QTest::newRow("same numbers, another account") << "" << "buy 建行 A001 A003" << QStringList{"记录已新增。"} << 2 << 6;
    // B00000 to B10000 is 10,001 cheques, one over the limit. B00001 to B10000 is exactly 10,000
    // and is accepted, giving 3 + 10,000 = 10,003.
    QTest::newRow("10,001 numbers") << "" << "buy 工行 B00000 B10000" << QStringList{"一次购买的支票不能超过10000张。"} << 1 << 3;
    // A ten-digit range is refused by the count rule before any cheques are written.
    QTest::newRow("ten-digit range") << "" << "buy 工行 0000000001 9999999999" << QStringList{"一次购买的支票不能超过10000张。"} << 1 << 3;
    QTest::newRow("10,000 numbers") << "" << "buy 工行 B00001 B10000" << QStringList{"记录已新增。"} << 2 << 10003;
    // Any of the three used states blocks deleting the book with the same message. Only the unused
    // book goes, taking its 3 cheques with it.
    QTest::newRow("delete with a handed-out cheque") << "已领用" << "delete" << QStringList{"支票已领用,不能删除。"} << 1 << 3;
    QTest::newRow("delete with a paid cheque") << "支付(手工)" << "delete" << QStringList{"支票已领用,不能删除。"} << 1 << 3;
    QTest::newRow("delete with a void cheque") << "作废" << "delete" << QStringList{"支票已领用,不能删除。"} << 1 << 3;
    QTest::newRow("delete of an unused book") << "" << "delete" << QStringList{"确定要删除这条记录吗？"} << 0 << 0;
}

void TestCheques::booksHoldEachNumberOnce()
{
    QFETCH(QString, used);
    QFETCH(QString, action);
    QFETCH(QStringList, messages);
    QFETCH(int, books);
    QFETCH(int, chequesLeft);
    Fixture fx;
    bankAccounts();
    buy(QStringLiteral("工行"), QStringLiteral("A001"), QStringLiteral("A003"));
    if (!used.isEmpty())
        db::exec("update zhipiaozkmxku set zpstate=?, bxjine=480 where zphao='A002'", {used});
    fx.messages.clear();
    const QStringList before = chequeRows();
    const QStringList words = action.split(' ');
    if (words.first() == QStringLiteral("buy")) {
        buy(words.at(1), words.at(2), words.at(3));
    } else {
        auto* f = booksOf2005();
        f->DBGrid1->setCurrentRow(0);
        fx.messages.answer(true);
        f->Button4Click();
    }
    QCOMPARE(fx.messages.texts(), messages);
    QCOMPARE(count("zhipiaogoumaimxku"), books);
    QCOMPARE(count("zhipiaozkmxku"), chequesLeft);
    // Only a saved purchase or a confirmed delete may change the cheque rows; every refusal must
    // leave them exactly as they were.
    const bool changed = messages.first() == QStringLiteral("记录已新增。") || messages.first() == QStringLiteral("确定要删除这条记录吗？");
    if (!changed)
        QCOMPARE(chequeRows(), before);
    // The register refuses the same, whoever calls it.
    if (messages.first() == QStringLiteral("支票已领用,不能删除。")) {
        // Only one book exists here, so this scalar id is that book's id.
        const qint64 id = db::scalar("select id from zhipiaogoumaimxku").toLongLong();
        QCOMPARE(cheques::removalRefusal(id), messages.first());
        // Called directly, removePurchase also refuses, by throwing db::DbError, and writes
        // nothing.
        QVERIFY_THROWS_EXCEPTION(db::DbError, cheques::removePurchase(id));
        QCOMPARE(chequeRows(), before);
    }
}

// The used column puts ZP002 of book A into that state. The edit column is what is typed over A
// before the save. chequesOfA lists A's cheques afterwards as number, account number and date.
void TestCheques::editedBooksKeepTheirCheques_data()
{
    QTest::addColumn<QString>("used");    // the state ZP002 of book A is in
    QTest::addColumn<QString>("edit");    // "account first last" typed over book A
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("chequesOfA");  // after the save: number, account number, date
    const QStringList untouched{"ZP001 6222 2005-03-01", "ZP002 6222 2005-03-01", "ZP003 6222 2005-03-01"};
    QTest::newRow("onto book B") << "" << "工行 ZP004 ZP006" << "支票号已存在。" << untouched;
    QTest::newRow("overlapping book B") << "" << "工行 ZP002 ZP005" << "支票号已存在。" << untouched;
    QTest::newRow("more than a book holds") << "" << "工行 ZP00001 ZP10001" << "一次购买的支票不能超过10000张。" << untouched;
    // Once ZP002 is used, changing A's range, prefix or account is refused even when the new range
    // leaves ZP002 out.
    QTest::newRow("range with a handed-out cheque") << "已领用" << "工行 ZP007 ZP009" << "支票已领用,不能修改。" << untouched;
    QTest::newRow("range with a paid cheque") << "支付(手工)" << "工行 ZP001 ZP002" << "支票已领用,不能修改。" << untouched;
    QTest::newRow("prefix with a void cheque") << "作废" << "工行 ZQ001 ZQ003" << "支票已领用,不能修改。" << untouched;
    QTest::newRow("account with a handed-out cheque") << "已领用" << "建行 ZP001 ZP003" << "支票已领用,不能修改。" << untouched;
    QTest::newRow("new range") << "" << "工行 ZP007 ZP008" << "记录已修改。"
                               << QStringList{"ZP007 6222 2005-04-01", "ZP008 6222 2005-04-01"};
    QTest::newRow("new account") << "" << "建行 ZP004 ZP006" << "记录已修改。"
                                 << QStringList{"ZP004 6227 2005-04-01", "ZP005 6227 2005-04-01", "ZP006 6227 2005-04-01"};
    // Keeping the same account and range while changing only the date is allowed with a used
    // cheque. All three cheques take the new date.
    QTest::newRow("new date with a handed-out cheque") << "已领用" << "工行 ZP001 ZP003" << "记录已修改。"
                                                       << QStringList{"ZP001 6222 2005-04-01", "ZP002 6222 2005-04-01",
                                                                      "ZP003 6222 2005-04-01"};
}

// Books A (ZP001-ZP003) and B (ZP004-ZP006) of 工行; A changed through the screen, then deleted
// when it can be: B's cheques stay as they were, A's go with it.
void TestCheques::editedBooksKeepTheirCheques()
{
    QFETCH(QString, used);
    QFETCH(QString, edit);
    QFETCH(QString, message);
    QFETCH(QStringList, chequesOfA);
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    // Book A's cheques take ids 1-3 and book B's take ids 4-6. Cheques written anew by a save take
    // ids above 6, and the id filters below rely on this.
    buy(QStringLiteral("工行"), QStringLiteral("ZP001"), QStringLiteral("ZP003"));
    buy(QStringLiteral("工行"), QStringLiteral("ZP004"), QStringLiteral("ZP006"));
    if (!used.isEmpty())
        db::exec("update zhipiaozkmxku set zpstate=? where zphao='ZP002'", {used});
    const QStringList bookB = chequeRows("id>3");
    auto booksNow = [] {
        return db::scalar("select group_concat(zhanghao||' '||gmdate||' '||qshao||' '||zzhao, '|') from "
                          "(select * from zhipiaogoumaimxku order by id)").toString();
    };
    const QString books = booksNow();
    auto* f = booksOf2005();
    f->DBGrid1->setCurrentRow(0);
    f->Button1Click();
    const QStringList words = edit.split(' ');
    f->Edit1->setEditText(words.at(0));
    f->DateTimePicker1->setDate(QDate(2005, 4, 1));
    f->Edit4->setText(words.at(1));
    f->Edit5->setText(words.at(2));
    fx.messages.clear();
    // A different current user at save time. The check below shows the save keeps each cheque's
    // original buyer.
    current_xingming = QStringLiteral("李四");
    f->Button5->click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    const bool saved = message == QStringLiteral("记录已修改。");
    QStringList ofA;
    for (const QString& row : chequeRows("id<=3 or id>6"))
        ofA << row.section(' ', 0, 0) + ' ' + row.section(' ', 3, 4);
    QCOMPARE(ofA, chequesOfA);
    QCOMPARE(chequeRows("id>3 and id<=6"), bookB);
    if (!saved) {
        // What was typed stays for another try.
        QVERIFY(f->Button5->isEnabled());
        QCOMPARE(f->Edit4->text(), words.at(1));
        QCOMPARE(booksNow(), books);
        return;
    }
    QCOMPARE(db::scalar("select group_concat(distinct gmren) from zhipiaozkmxku").toString(), QStringLiteral("张三"));
    // The first book row now holds the saved account number and date, followed by the typed first
    // and last numbers.
    QCOMPARE(booksNow().section('|', 0, 0), chequesOfA.first().section(' ', 1) + ' ' + words.at(1) + ' ' + words.at(2));
    // A used cheque blocks deleting the book, so the delete step runs only for rows with no used
    // cheque.
    if (!used.isEmpty())
        return;
    f->DBGrid1->setCurrentRow(0);
    fx.messages.answer(true);
    f->Button4Click();
    QCOMPARE(count("zhipiaogoumaimxku"), 1);
    // Deleting A leaves B's cheques as they were.
    QCOMPARE(chequeRows(), bookB);
}

// Each row renames or renumbers account 1002001 before its book is loaded; an empty name deletes
// the account's card instead. pickedAgain says whether the account is picked again through the
// picker before the save.
void TestCheques::bookFollowsItsAccountsNewName_data()
{
    QTest::addColumn<QString>("name");     // the account's name and number corrected to
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("book");     // name, code and number after the save
    QTest::addColumn<bool>("pickedAgain");  // the account picked again before the save, or left as loaded
    QTest::newRow("new name") << "工商银行" << "6222" << "记录已修改。" << "工商银行 1002001 6222" << true;
    QTest::newRow("new number") << "工行" << "6223" << "记录已修改。" << "工行 1002001 6223" << true;
    QTest::newRow("new name and number") << "工商银行" << "6223" << "记录已修改。" << "工商银行 1002001 6223" << true;
    // 建行's register holds the numbers of the book: the book stays as it was.
    QTest::newRow("number of another book's account") << "工行" << "6227" << "支票号已存在。" << "工行 1002001 6222" << true;
    QTest::newRow("left as loaded, new name and number") << "工商银行" << "6223" << "记录已修改。" << "工商银行 1002001 6223" << false;
    // No name: the account's card deleted; the book keeps the name and number it stored.
    QTest::newRow("left as loaded, card gone") << "" << "" << "记录已修改。" << "工行 1002001 6222" << false;
}

// The account renamed or renumbered after a cheque of its book was handed out: the book, loaded
// and saved as it is or picked for the same account again, takes the account's new name and
// number, and so do its cheques, in whatever state.
void TestCheques::bookFollowsItsAccountsNewName()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, book);
    QFETCH(bool, pickedAgain);
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    buy(QStringLiteral("工行"), QStringLiteral("ZP001"), QStringLiteral("ZP003"));
    // 建行 holds the same numbers, dated 2004, so booksOf2005 shows only the 工行 book, at row 0.
    buy(QStringLiteral("建行"), QStringLiteral("ZP001"), QStringLiteral("ZP003"), QDate(2004, 3, 1));
    // This updates ZP002 in both books, 工行 and 建行 alike.
    db::exec("update zhipiaozkmxku set zpstate='已领用' where zphao='ZP002'");
    if (name.isEmpty())
        db::exec("delete from jxczhanghuku where bianma=1002001");
    else
        db::exec("update jxczhanghuku set kaihuhang=?, zhanghao=? where bianma=1002001", {name, number});
    auto* f = booksOf2005();
    f->DBGrid1->setCurrentRow(0);
    f->Button1Click();
    // Loaded, the book shows its account's name and number of now (as stored, its card gone).
    QCOMPARE(f->Edit1->currentText() + ' ' + f->Label_zhbm->text() + ' ' + f->Edit2->text(),
             name.isEmpty() ? book : name + " 1002001 " + number);
    if (pickedAgain) {
        // The picker's first row is double-clicked to return it to the purchase screen.
        fx.modal.expect("jxczhanghugl_w", [](QDialog&) {
            jxczhanghugl_w->DBGrid1->setCurrentRow(0);
            jxczhanghugl_w->DBGrid1DblClick();
            return 0;
        });
        f->Button6Click();
    }
    fx.messages.clear();
    f->Button5->click();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(db::scalar("select kaihuhang||' '||bianma||' '||zhanghao from zhipiaogoumaimxku where bianma=1002001").toString(), book);
    const QString holder = book.section(' ', 0, 0) + ' ' + book.section(' ', 2, 2);
    // Each of 工行's cheques, the handed-out ZP002 included, shows the book's bank and number after
    // the save, and keeps its date and buyer.
    QCOMPARE(chequeRows("yhzhao<>'6227'"),
             QStringList({"ZP001 未使用 " + holder + " 2005-03-01 张三", "ZP002 已领用 " + holder + " 2005-03-01 张三",
                          "ZP003 未使用 " + holder + " 2005-03-01 张三"}));
    // 建行's three cheques stay on 6227.
    QCOMPARE(chequeRows("yhzhao='6227'").size(), 3);
}

// The books list and print their account as its card holds it now, name and number alike, as the
// loaded book shows it: 工行 renamed 工商银行总行 and renumbered since, its old name and number
// given to another account. A book whose account's card is gone shows what it stored.
void TestCheques::booksListTheirAccountOfNow()
{
    Fixture fx;
    bankAccounts();
    current_xingming = QStringLiteral("张三");
    buy(QStringLiteral("工行"), QStringLiteral("ZP001"), QStringLiteral("ZP003"));
    buy(QStringLiteral("建行"), QStringLiteral("ZP101"), QStringLiteral("ZP102"));
    // 工行 is renamed and renumbered, 建行's card is deleted, and a new account 1002009 takes 工行's old
    // name and number. The listing must follow the account code, not the stored name or number.
    db::exec("update jxczhanghuku set kaihuhang='工商银行总行', zhanghao='6222-0001' where bianma=1002001");
    db::exec("delete from jxczhanghuku where bianma=1002002");
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values(1002009,'工行','6222','借',0,0,0)");
    auto* f = booksOf2005();
    ui::DataGrid* grid = f->DBGrid1;
    QStringList listed;
    for (int row = 0; row < grid->rowCount(); ++row)
        listed << grid->cellText(row, grid->fieldIndex("kaihuhang")) + u' ' + grid->cellText(row, grid->fieldIndex("zhanghao"));
    const QStringList ofNow{QStringLiteral("工商银行总行 6222-0001"), QStringLiteral("建行 6227")};
    QCOMPARE(listed, ofNow);
    // Button9Click prints the books. The report's QRDBText1 and QRDBText2 texts must pair up into
    // the same list the grid shows.
    f->Button9Click();
    const report::Document doc = bb_zhipiaogmmxbiao_w->lastDocument();
    const QStringList banks = doc.texts(QStringLiteral("QRDBText1"));
    const QStringList numbers = doc.texts(QStringLiteral("QRDBText2"));
    QCOMPARE(numbers.size(), banks.size());
    QStringList printed;
    for (int i = 0; i < banks.size(); ++i)
        printed << banks[i] + u' ' + numbers[i];
    QCOMPARE(printed, ofNow);
}

void TestCheques::accountPickedFromTheList()
{
    Fixture fx;
    bankAccounts();
    // Picks the second row of the account list, 建行, which fills name, code and number on the
    // purchase screen.
    fx.modal.expect("jxczhanghugl_w", [](QDialog&) {
        jxczhanghugl_w->DBGrid1->setCurrentRow(1);
        jxczhanghugl_w->DBGrid1DblClick();
        return 0;
    });
    auto* f = zhipiaogoumaigl_w;
    f->Button2Click();
    f->Button6Click();
    // Opening the picker records the purchase screen as the caller in caller_form_name.
    QCOMPARE(caller_form_name, QStringLiteral("zhipiaogoumaigl_w"));
    QCOMPARE(f->Edit1->currentText(), QStringLiteral("建行"));
    QCOMPARE(f->Label_zhbm->text(), QStringLiteral("1002002"));
    QCOMPARE(f->Edit2->text(), QStringLiteral("6227"));
    // A name typed over it takes the code of exactly that name, or none.
    f->Edit1->setEditText(QStringLiteral("工行"));
    QCOMPARE(f->Label_zhbm->text(), QStringLiteral("1002001"));
    f->Edit1->setEditText(QStringLiteral("工"));
    // 工 only begins a name, so the code is cleared.
    QCOMPARE(f->Label_zhbm->text(), QString());
}

// command is a QAction object name on the register, or "dbl" for a double-click on the grid. Each
// row expects one error message.
void TestCheques::commandsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::newRow("hand out a handed-out one") << "N1" << "已领用" << "该支票不能再被领用。";
    QTest::newRow("hand out a paid one") << "N1" << "支付(手工)" << "该支票不能再被领用。";
    QTest::newRow("hand out a void one") << "N1" << "作废" << "该支票不能再被领用。";
    QTest::newRow("pay a paid one") << "N3" << "支付(手工)" << "该支票必须是已领用状态才能进行支付。";
    QTest::newRow("change an unused one") << "N2" << "未使用" << "支票未领用不能修改。";
    QTest::newRow("pay an unused one") << "N3" << "未使用" << "该支票必须是已领用状态才能进行支付。";
    QTest::newRow("pay a void one") << "N3" << "作废" << "该支票必须是已领用状态才能进行支付。";
    QTest::newRow("void a paid one") << "N4" << "支付(手工)" << "支票已支付,不能作废。";
    QTest::newRow("void a void one") << "N4" << "作废" << "支票已经被作废。";
    QTest::newRow("write off an unused one") << "N5" << "未使用" << "支票未被领用,不能进行核销。";
    QTest::newRow("double-click an unused one") << "dbl" << "未使用" << "支票未领用不能被修改。";
    QTest::newRow("double-click a void one") << "dbl" << "作废" << "作废后的支票不能被修改。";
}

void TestCheques::commandsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, state);
    QFETCH(QString, message);
    Fixture fx;
    showCheque(QStringLiteral("A001"), state);
    auto* r = zhipiaozhangbu_w;
    if (command == QStringLiteral("dbl"))
        r->DBGrid1DblClick();
    else
        r->findChild<QAction*>(command)->trigger();
    QCOMPARE(fx.messages.texts(), QStringList{message});
    QCOMPARE(fx.messages.messages.first().icon, ui::Icon::Error);
    // No dialog opens for a refused command, and the cheque's state is unchanged.
    QVERIFY(fx.modal.shown.isEmpty());
    QCOMPARE(stateOf(QStringLiteral("A001")), state);
}

void TestCheques::handOutPayAndHandOutAgain()
{
    Fixture fx;
    showCheque(QStringLiteral("A001"), QStringLiteral("未使用"));
    auto* r = zhipiaozhangbu_w;
    fx.modal.expect("zhipiaolingyong_w", [](QDialog&) {
        auto* d = zhipiaolingyong_w;
        // The holder name and memo are typed with extra spaces and a line break. They are stored
        // trimmed and joined: " 第一行 \n第二行" becomes 第一行第二行.
        d->ComboBox_lyr->setEditText(QStringLiteral(" 李四 "));
        d->Edit_syxe->setText(QStringLiteral("1000"));
        d->DateTimePicker2->setDate(QDate(2005, 4, 30));
        d->ComboBox1->setEditText(QStringLiteral("货款"));
        d->Memo1->setPlainText(QStringLiteral(" 第一行 \n第二行"));
        d->Button3Click();
        return 0;
    });
    r->N1Click();
    // The row is read as one concatenated string: state, holder, limit as an integer, expected
    // return date, use and memo.
    QCOMPARE(db::select("select zpstate||lyren||cast(syxiane as integer)||ybxdate||yongtu||beizhu from zhipiaozkmxku").field(0).asString(),
             QStringLiteral("已领用李四10002005-04-30货款第一行第二行"));

    // 1200 over a limit of 1000: asked, and No stores nothing.
    QString limitShown;
    // Records the limit the payment dialog shows, then enters a payer and 1200. The answer is
    // queued before Button3Click because the over-limit question is asked inside it.
    auto pay = [&](bool yes) {
        fx.modal.expect("zhipiaozhifu_w", [&fx, &limitShown, yes](QDialog&) {
            auto* d = zhipiaozhifu_w;
            limitShown = d->Edit_kbje->text();
            d->Edit1->setText(QStringLiteral("王五"));
            d->Edit_sbje->setText(QStringLiteral("1200"));
            fx.messages.answer(yes);
            d->Button3Click();
            return 0;
        });
        r->N3Click();
    };
    pay(false);
    QCOMPARE(limitShown, QStringLiteral("1000"));
    QCOMPARE(fx.messages.texts(), QStringList{"实报金额比可报金额大,是否继续？"});
    QCOMPARE(stateOf(QStringLiteral("A001")), QStringLiteral("已领用"));
    // No leaves the cheque handed out, with no amount stored.
    QVERIFY(db::scalar("select bxjine from zhipiaozkmxku").isNull());
    pay(true);
    QCOMPARE(db::select("select zpstate||bxren||cast(bxjine as integer) from zhipiaozkmxku").field(0).asString(), QStringLiteral("支付(手工)王五1200"));

    // A paid cheque is not handed out again, nor voided; it can be written off.
    fx.messages.clear();
    r->N1Click();
    r->N4Click();
    QCOMPARE(fx.messages.texts(), (QStringList{"该支票不能再被领用。", "支票已支付,不能作废。"}));
    // A single recorded hand-out dialog shows that the second hand-out opened none.
    QVERIFY(fx.modal.shown.count(QStringLiteral("zhipiaolingyong_w")) == 1);
    QCOMPARE(stateOf(QStringLiteral("A001")), QStringLiteral("支付(手工)"));
    fx.messages.answer(true);
    // Write-off is answered Yes. It sets the state and mark and keeps the paid amount of 1200.
    r->N5Click();
    QCOMPARE(db::select("select zpstate||ynhx||cast(bxjine as integer) from zhipiaozkmxku").field(0).asString(),
             QStringLiteral("核销√1200"));
}

void TestCheques::usedChequesRefusedByTheRegister_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("handOut");  // else a payment
    QTest::addColumn<QString>("message");
    QTest::newRow("pay a paid cheque") << "支付(手工)" << false << "该支票必须是已领用状态才能进行支付。";
    QTest::newRow("pay a void cheque") << "作废" << false << "该支票必须是已领用状态才能进行支付。";
    QTest::newRow("hand out a void cheque") << "作废" << true << "该支票不能再被领用。";
    QTest::newRow("hand out a paid cheque") << "支付(手工)" << true << "该支票不能再被领用。";
}

// Whoever calls the register: nothing is written, the first payment stays.
void TestCheques::usedChequesRefusedByTheRegister()
{
    QFETCH(QString, state);
    QFETCH(bool, handOut);
    QFETCH(QString, message);
    Fixture fx;
    // The cheque already carries a payer and 480 but no holder, so the check below shows the
    // refused call wrote nothing.
    db::exec("insert into zhipiaozkmxku(zpstate,zphao,yhzhao,bxren,bxjine) values(?,'A001','6222','王五',480)", {state});
    const qint64 id = db::scalar("select id from zhipiaozkmxku").toLongLong();
    QString thrown;
    try {
        if (handOut)
            cheques::handOut(id, {QDate(2005, 4, 1), QStringLiteral("李四"), QStringLiteral("100"), QDate(2005, 4, 30), {}, {}}, true);
        else
            cheques::pay(id, {QDate(2005, 4, 1), QStringLiteral("赵六"), 900, {}}, true);
    } catch (const db::DbError& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, message);
    // ifnull turns the null holder into '-', proving the refused hand-out stored no holder.
    QCOMPARE(db::select("select zpstate||bxren||cast(bxjine as integer)||ifnull(lyren,'-') from zhipiaozkmxku").field(0).asString(),
             state + QStringLiteral("王五480-"));
}

void TestCheques::amountsAtTheLimit_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("payment") << "zhipiaozhifu_w";
    QTest::newRow("limit of a hand-out") << "zhipiaolingyong_w";
}

void TestCheques::amountsAtTheLimit()
{
    QFETCH(QString, dialog);
    Fixture fx;
    // In both dialogs a 14-digit amount, 10000000000000, is refused as out of range.
    const bool paying = dialog == QStringLiteral("zhipiaozhifu_w");
    showCheque(QStringLiteral("A001"), paying ? QStringLiteral("已领用") : QStringLiteral("未使用"));
    fx.modal.expect(dialog, [paying](QDialog&) {
        if (paying)
            zhipiaozhifu_w->Edit_sbje->setText(QStringLiteral("10000000000000"));
        else
            zhipiaolingyong_w->Edit_syxe->setText(QStringLiteral("10000000000000"));
        (paying ? static_cast<cashbank::ChequeDialog*>(zhipiaozhifu_w) : zhipiaolingyong_w)->Button3Click();
        return 0;
    });
    (paying ? zhipiaozhangbu_w->N3Click() : zhipiaozhangbu_w->N1Click());
    QCOMPARE(fx.messages.texts(), QStringList{"金额超出范围。"});
    QCOMPARE(stateOf(QStringLiteral("A001")), paying ? QStringLiteral("已领用") : QStringLiteral("未使用"));
    // coalesce is null only when neither the limit nor the paid amount was stored.
    QVERIFY(db::scalar("select coalesce(syxiane,bxjine) from zhipiaozkmxku").isNull());
}

void TestCheques::registerSearch()
{
    Fixture fx;
    bankAccounts();
    // Two cheques are dated March 2005 and B001 is dated June; A001 and B001 share a holder.
    db::exec("insert into zhipiaozkmxku(zpstate,zphao,yhzhao,gmdate,lyren,yongtu) values"
             "('已领用','A001','6222','2005-03-01','李四','差旅'),('未使用','A002','6227','2005-03-01',null,null),"
             "('已领用','B001','6222','2005-06-01','李四','货款')");
    db::exec("insert into zhipiaogoumaimxku(bianma,kaihuhang,zhanghao,gmdate,qshao,zzhao) values"
             "(1002001,'工行','6222','2005-03-01','A001','A001'),(1002002,'建行','6227','2005-03-01','A002','A002'),"
             "(1002001,'工行','6222','2005-06-01','B001','B001')");
    auto* r = zhipiaozhangbu_w;
    // Sets the search field and writes the value into the box that field uses: ComboBox_zh for
    // accounts, ComboBox2 for state, Edit1 otherwise. It then searches and returns the numbers
    // listed.
    auto found = [&](const QString& field, const QString& value) {
        r->ComboBox1->setEditText(field);
        if (field == QStringLiteral("银行帐户"))
            r->findChild<QComboBox*>(QStringLiteral("ComboBox_zh"))->setEditText(value);
        else if (field == QStringLiteral("支票状态"))
            r->ComboBox2->setEditText(value);
        else
            r->Edit1->setText(value);
        r->find();
        QStringList numbers;
        r->DBGrid1->forEachRow([&](const QVector<QVariant>& row) { numbers << row.at(1).toString(); });
        return numbers;
    };
    r->DateTimePicker1->setDate(QDate(2005, 3, 1));
    r->DateTimePicker2->setDate(QDate(2005, 3, 31));
    // Hidden dates stay in force; the number searches all dates.
    QCOMPARE(found(QStringLiteral("领用人"), QStringLiteral("李")), QStringList{"A001"});
    QVERIFY(!r->Panel_date->isVisibleTo(r));
    // The number search matches the text inside numbers and ignores the dates, so it finds both
    // A001 and B001.
    QCOMPARE(found(QStringLiteral("支票号"), QStringLiteral("001")), (QStringList{"A001", "B001"}));
    QCOMPARE(found(QStringLiteral("用法"), QStringLiteral("差")), QStringList{"A001"});
    QCOMPARE(found(QStringLiteral("银行帐户"), QStringLiteral("建行")), QStringList{"A002"});
    QCOMPARE(found(QStringLiteral("支票状态"), QStringLiteral("未使用")), QStringList{"A002"});
    // With no value, the purchase-date search lists every cheque dated in March.
    QCOMPARE(found(QStringLiteral("购买日期"), QString()), (QStringList{"A001", "A002"}));
    // An account's number is matched whole, not inside a longer one.
    db::exec("insert into zhipiaozkmxku(zpstate,zphao,yhzhao,gmdate) values('未使用','C001','62227','2005-03-01')");
    QCOMPARE(found(QStringLiteral("银行帐户"), QStringLiteral("工行")), QStringList{"A001"});
}

// how says whether the account is picked from the box's list by its code or typed as text. found
// lists the cheque numbers expected.
void TestCheques::registerSearchByAccount_data()
{
    QTest::addColumn<QString>("how");    // "pick": from the box's list; "type": typed
    QTest::addColumn<QString>("value");  // the account's code, or the text
    QTest::addColumn<QStringList>("found");
    QTest::newRow("the second of two of one name") << "pick" << "1002002" << QStringList{"B001", "B002"};
    QTest::newRow("the first, renumbered since its books") << "pick" << "1002001" << QStringList{"A001", "A002"};
    QTest::newRow("an account given the number another had") << "pick" << "1002003" << QStringList{};
    QTest::newRow("a whole name two bear typed") << "type" << "工行" << QStringList{"A001", "A002", "B001", "B002"};
    QTest::newRow("a name of none typed") << "type" << "农行" << QStringList{};
    QTest::newRow("a name that begins another's typed") << "type" << "建" << QStringList{};
    QTest::newRow("nothing typed: every account") << "type" << "" << QStringList{"A001", "A002", "B001", "B002"};
}

// The register searched by 银行帐户 lists the accounts of now and finds the cheques of the books
// bought for the accounts chosen: two accounts of one name told apart, an account renumbered
// after buying its books keeps them, and the number it had, given to another, names none of them.
void TestCheques::registerSearchByAccount()
{
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QStringList, found);
    Fixture fx;
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) values"
             "(1002001,'工行','6222-01','借',0,0,0),(1002002,'工行','6222-02','借',0,0,0)");
    // Two accounts share the name 工行. Their books are added through cheques::addPurchase, which
    // takes the buyer name directly.
    for (const auto& [code, number, first, last] : {std::tuple{1002001, "6222-01", "A001", "A002"},
                                                    std::tuple{1002002, "6222-02", "B001", "B002"}})
        cheques::addPurchase({code, QStringLiteral("工行"), QString::fromUtf8(number), QDate(2005, 3, 1),
                              QString::fromUtf8(first), QString::fromUtf8(last)},
                             QStringLiteral("张三"));
    // 1002001 is renumbered after its books were bought, and a new 建行 account 1002003 is given its
    // old number. A search must follow the code: 1002003 finds none of A's cheques.
    db::exec("update jxczhanghuku set zhanghao='6222-09' where bianma=1002001");
    db::exec("insert into jxczhanghuku(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang) "
             "values(1002003,'建行','6222-01','借',0,0,0)");
    auto* r = zhipiaozhangbu_w;
    r->show();
    r->ComboBox1->setEditText(QStringLiteral("银行帐户"));
    r->DateTimePicker1->setDate(QDate(2005, 3, 1));
    r->DateTimePicker2->setDate(QDate(2005, 3, 31));
    auto* box = r->findChild<QComboBox*>(QStringLiteral("ComboBox_zh"));
    // The register is shown first, because the account box is only visible for the 银行帐户 search.
    QVERIFY(box && box->isVisible());
    if (how == QStringLiteral("pick")) {
        pickFromList(box, value);
    } else {
        box->setFocus();
        // Selecting all first makes the typed keys replace the box's text instead of adding to it.
        box->lineEdit()->selectAll();
        typeKeys(box->lineEdit(), value);
    }
    // Return in the box runs the search; find() is not called here.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QStringList numbers;
    r->DBGrid1->forEachRow([&](const QVector<QVariant>& row) { numbers << row.at(1).toString(); });
    // The register is hidden before the comparison, so a failing QCOMPARE, which returns at once,
    // does not leave it shown.
    r->hide();
    QCOMPARE(numbers, found);
}

JXC_TEST_CLASS(TestCheques)
#include "tst_cheques.moc"
