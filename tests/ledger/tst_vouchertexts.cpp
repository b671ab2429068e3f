/*
 * Tests the voucher-word dialog, the summary list with its entry dialog, and the settlement dialog
 * by calling their click handlers directly, then checking table rows and the recorded message
 * boxes. Each test function gets its own Fixture. The fixture's message recorder collects each
 * message box and gives the preset answer to each question. `fx->modal.expect` runs a lambda when
 * the named dialog opens modally, so a dialog that blocks can be filled and closed from inside the
 * test. FakeLines gives the dialogs a current cell name and collects what they write, keyed by
 * cell or label name.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QLineEdit>
#include <QListWidget>

#include "base/dispatch.h"
#include "db/database.h"
#include "fakelines.h"
#include "ledger/pingzhengzigl.h"
#include "ledger/yhjshgl.h"
#include "ledger/zhaiyaogl.h"
#include "ledgerdata.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

namespace {

// Counts the rows the voucher-word dialog stores into, so a refused save shows up as an unchanged
// count.
int words() { return db::scalar("select count(*) from pingzhengziku").toInt(); }

// Makes the item current and selected, then runs the click handler, so later handlers see the same
// selection a real click would leave.
void selectSummary(int row)
{
    QListWidgetItem* item = zhaiyaogl_w->ListBox1->item(row);
    zhaiyaogl_w->ListBox1->setCurrentItem(item);
    item->setSelected(true);
    zhaiyaogl_w->ListBox1Click();
}

}  // namespace

class TestVoucherTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new Fixture for every test function and its destruction in cleanup keep recorded messages
    // and data from leaking between tests.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    void wordCodes();
    void wordDeletionAndEmptyName();
    void summariesByTheSelectedItem();
    void summaryIntoTheSummaryCellOnly();
    void settlementOfTheRowOnly();

private:
    std::unique_ptr<Fixture> fx;
};

void TestVoucherTexts::wordCodes()
{
    // The dialog must be open before the handlers run; until an add starts, the confirm button
    // reads "确定".
    ui::showModal(*pingzhengzigl_w);
    QCOMPARE(pingzhengzigl_w->Button5->text(), QStringLiteral("确定"));
    QStringList proposed;
    // Eleven adds cross from one digit to two: the proposed codes run 00 to 10, always padded to
    // two digits, and each name is 字0, 字1 and so on.
    for (int i = 0; i < 11; ++i) {
        pingzhengzigl_w->Button2Click();
        proposed << pingzhengzigl_w->Edit1->text();
        pingzhengzigl_w->Edit2->setText(QStringLiteral("字%1").arg(i));
        pingzhengzigl_w->Button5Click();
    }
    QCOMPARE(proposed.first(), QStringLiteral("00"));
    QCOMPARE(proposed.mid(9), QStringList({"09", "10"}));
    // Once a save has happened, the next add is already offered, so the confirm button keeps its
    // add label.
    QCOMPARE(pingzhengzigl_w->Button5->text(), QStringLiteral("新增保存"));
    // Past the last code, the lowest that no word holds.
    db::exec("insert into pingzhengziku values ('99', '末')");
    pingzhengzigl_w->Button2Click();
    QCOMPARE(pingzhengzigl_w->Edit1->text(), QStringLiteral("11"));
    pingzhengzigl_w->Edit2->setText("多");
    fx->messages.clear();
    pingzhengzigl_w->Button5Click();
    QCOMPARE(fx->messages.texts(), QStringList({"记录已新增。"}));
    // After a save the next code is proposed at once, so Edit1 moves from 11 to 12 without another
    // Button2 click.
    QCOMPARE(pingzhengzigl_w->Edit1->text(), QStringLiteral("12"));
    // 13 rows: the eleven from the loop, the inserted '99' and the saved '11'.
    QCOMPARE(words(), 13);
}

void TestVoucherTexts::wordDeletionAndEmptyName()
{
    // The doubled quote is SQL escaping, so the second word's name is stored as O'Brien.
    db::exec("insert into pingzhengziku values ('00', '记账'), ('01', 'O''Brien')");
    ui::showModal(*pingzhengzigl_w);
    pingzhengzigl_w->DBGrid1->setCurrentRow(0);
    pingzhengzigl_w->Button4Click();  // 记账 stays, without a word
    QVERIFY(fx->messages.messages.isEmpty());
    // The answer is preset before the click because the confirmation question is asked inside the
    // handler.
    fx->messages.answer(true);
    pingzhengzigl_w->DBGrid1->setCurrentRow(1);
    pingzhengzigl_w->Button4Click();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除这条记录吗？"}));
    // Only the first word survives: 记账 was refused silently, and O'Brien was deleted after the
    // confirmation.
    QCOMPARE(db::scalar("select group_concat(pzz_name) from pingzhengziku").toString(), QStringLiteral("记账"));

    pingzhengzigl_w->Button2Click();
    // A name of spaces only counts as empty, so it is refused and the count stays at 1.
    pingzhengzigl_w->Edit2->setText("  ");
    pingzhengzigl_w->Button5Click();
    QCOMPARE(fx->messages.lastText(), QStringLiteral("凭证字名称不能为空值。"));
    QCOMPARE(words(), 1);
}

void TestVoucherTexts::summariesByTheSelectedItem()
{
    // Both summaries share the text 提现 and differ only in code (TX and TX2), so later steps must
    // act on the selected item, not on a text match.
    const qint64 first = ledger::addSummary("提现", "TX");
    ledger::addSummary("提现", "TX2");
    // The summary form is opened through the dispatcher by its menu name.
    QVERIFY(dispatch::run("摘要管理"));
    QCOMPARE(zhaiyaogl_w->ListBox1->count(), 2);
    // Nothing selected: both buttons say so.
    zhaiyaogl_w->Button1Click();
    zhaiyaogl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"请点击列表选中摘要项目。", "请点击列表选中摘要项目。"}));
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Information);

    // The second of two of one text is edited and deleted, the first stays.
    selectSummary(1);
    QCOMPARE(zhaiyaogl_lr_w->Edit1->text(), QStringLiteral("TX2"));
    // Button1 opens the entry dialog modally in edit mode; the registered action checks the edit
    // label, renames the summary and saves while the dialog is open.
    fx->modal.expect("zhaiyaogl_lr_w", acting([](QDialog&) {
        QCOMPARE(zhaiyaogl_lr_w->Button6->text(), QStringLiteral("修改后保存"));
        zhaiyaogl_lr_w->Edit2->setText("O'Brien 提现");
        zhaiyaogl_lr_w->Button6->click();
    }));
    zhaiyaogl_w->Button1Click();
    // Only the second row changed, so the concatenation in ID order keeps the untouched 提现 first.
    QCOMPARE(db::scalar("select group_concat(zhaiyaoN, '/') from zhaiyaoku").toString(), QStringLiteral("提现/O'Brien 提现"));
    fx->messages.clear();
    fx->messages.answer(true);
    selectSummary(1);
    zhaiyaogl_w->Button2Click();
    QCOMPARE(fx->messages.texts(), QStringList({"确定要删除这条摘要项目吗？", "摘要项目已删除。"}));
    // A single remaining ID equal to the first one shows that the delete removed the selected
    // second row, not the first row with the same text.
    QCOMPARE(db::scalar("select group_concat(ID) from zhaiyaoku").toLongLong(), first);
    QCOMPARE(zhaiyaogl_w->ListBox1->count(), 1);

    // A new one needs both fields.
    fx->messages.clear();
    // The first Button6 click, with no code, is refused and leaves the dialog open; the second
    // click, with a code, saves and closes it.
    fx->modal.expect("zhaiyaogl_lr_w", acting([](QDialog& d) {
        zhaiyaogl_lr_w->Edit2->setText("付款");
        zhaiyaogl_lr_w->Button6->click();
        QVERIFY(d.isVisible());
        zhaiyaogl_lr_w->Edit1->setText("FK");
        zhaiyaogl_lr_w->Button6->click();
    }));
    zhaiyaogl_w->Button5Click();
    QCOMPARE(fx->messages.texts(), QStringList({"摘要编码不能为空。", "记录已新增。"}));
    QCOMPARE(zhaiyaogl_w->ListBox1->count(), 2);
    // The search escapes its text.
    zhaiyaogl_w->Edit1->setText("'Brien");
    zhaiyaogl_w->Edit1KeyPress();
    QCOMPARE(zhaiyaogl_w->ListBox1->count(), 0);
    zhaiyaogl_w->Edit1->setText("付");
    zhaiyaogl_w->Edit1KeyPress();
    QCOMPARE(zhaiyaogl_w->ListBox1->count(), 1);
}

void TestVoucherTexts::summaryIntoTheSummaryCellOnly()
{
    // The double click writes the summary text only when the current cell is zy2. The first pass
    // with km2 must leave the collected texts untouched. FormShow reloads the list on each pass.
    ledger::addSummary("收货款", "SHK");
    FakeLines lines;
    for (const char* cell : {"km2", "zy2"}) {
        lines.cell = cell;
        zhaiyaogl_w->FormShow();
        selectSummary(0);
        zhaiyaogl_w->ListBox1DblClick();
    }
    QCOMPARE(lines.texts, (QMap<QString, QString>{{"zy2", "收货款"}}));
}

void TestVoucherTexts::settlementOfTheRowOnly()
{
    // With km3 as the current cell, the dialog reads and writes Label_djh3 only: it is prefilled
    // with 旧号, saved trimmed, and Label_djh2 keeps 二.
    FakeLines lines;
    lines.cell = "km3";
    lines.texts = {{"Label_djh3", "旧号"}, {"Label_djh2", "二"}};
    fx->modal.expect("yhjshgl_w", acting([](QDialog&) {
        QCOMPARE(yhjshgl_w->Edit2->text(), QStringLiteral("旧号"));
        yhjshgl_w->Edit2->setText(" 新号 ");
        yhjshgl_w->Button6->click();
    }));
    ui::showModal(*yhjshgl_w);
    QCOMPARE(lines.texts, (QMap<QString, QString>{{"Label_djh3", "新号"}, {"Label_djh2", "二"}}));
}

JXC_TEST_CLASS(TestVoucherTexts)
#include "tst_vouchertexts.moc"
