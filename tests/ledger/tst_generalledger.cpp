/*
 * Qt Test cases that drive the general-ledger screens the way a user would and then check what
 * reaches the tables. Every test gets a fresh Fixture from init, builds its accounts and openings
 * with glfixture, and registers fx->modal.expect callbacks keyed by dialog name. Each expectation
 * is queued before the call that opens that dialog, either dispatch::run with a menu caption or a
 * button handler. The callback then works the screen through its global pointer while it is shown.
 * After the run, the test reads the opening table through openingRows or openingRow, and reads
 * fx->messages for the texts and icons the screens raised.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/globals.h"
#include "db/database.h"
#include "glfixture.h"
#include "ledger/balances.h"
#include "ledger/bb_cwmingxizhang.h"
#include "ledger/bb_cwzzandyuebiao.h"
#include "ledger/bb_gocomestart.h"
#include "ledger/bb_kemuyuebiao.h"
#include "ledger/cwmingxizhang.h"
#include "ledger/cwzzandyueb.h"
#include "ledger/gocomeqcdatagl.h"
#include "ledger/gocomeqcdatagl_lr.h"
#include "ledger/kemuyueNew.h"
#include "ledger/kemuyuenew_kapian.h"
#include "ledger/openings.h"
#include "ledger/pingzhenIngl.h"
#include "ledgerdata.h"
#include "support/fixture.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"

using namespace testing;
namespace op = ledger::openings;

namespace {

// Parses an ISO "yyyy-MM-dd" text. A malformed text gives an invalid QDate, so callers pass
// literal dates only.
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), "yyyy-MM-dd"); }

// The opening rows as "code side amount debit credit".
QStringList openingRows()
{
    // Coalescing every column means a row stored without a side still prints, with an empty second
    // field. That is why rows read "1001  0 0 0" with two spaces.
    QStringList out;
    // Ordered by kemudm so the list compares equal only when the same rows hold the same values,
    // whatever order they were written in.
    const db::ResultSet result = db::select(QStringLiteral("select kemudm, coalesce(fangxiang,''), coalesce(jine,0), coalesce(jiefang,0),"
                                                   " coalesce(daifang,0) from %1 order by kemudm")
                                        .arg(tab_gocomeqichuku));
    // The two-string arg fills %1 and %2 in one call, then each double fills the next marker in
    // default format, so 1000.0 prints as "1000" and 0.0 as "0".
    for (const auto& r : result.rows())
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(r[0].toString(), r[1].toString())
                   .arg(r[2].toDouble())
                   .arg(r[3].toDouble())
                   .arg(r[4].toDouble());
    return out;
}

// QVERIFY inside a void helper returns only from the helper. The failure is recorded, but the
// calling callback carries on with whatever row was current.
void chooseRow(ui::DataGrid* g, const QString& code) { QVERIFY(g->locate(QStringLiteral("kemudm"), code)); }

// The side the card shows checked: "借", "贷", "平", or "" for none.
QString cardSide()
{
    // Reads the card through its global pointer, so it may only be called while the card exists.
    // The first checked button wins, in the order 借, 贷, 平.
    const Tkemuyuenew_kapian_w* k = kemuyuenew_kapian_w;
    return k->RadioButton1->isChecked()   ? QStringLiteral("借")
           : k->RadioButton2->isChecked() ? QStringLiteral("贷")
           : k->RadioButton3->isChecked() ? QStringLiteral("平")
                                          : QString();
}

// The opening row of the code as openingRows gives it.
QString openingRow(const QString& code)
{
    // Runs the whole openingRows query on every call and matches the first space-separated field
    // exactly, so "1001" never matches "1001001". An unknown code gives an empty QString.
    for (const QString& row : openingRows())
        if (row.section(QLatin1Char(' '), 0, 0) == code)
            return row;
    return {};
}

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows for the slot of the same
// name without it.
class TestGeneralLedgerScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;

private Q_SLOTS:
    // QtTest calls init before every test function and before every data row, so each case starts
    // from a new database and empty message and modal records. cleanup destroys them afterwards.
    void init() { fx = std::make_unique<Fixture>(); }
    void cleanup() { fx.reset(); }

    // One row per menu caption that needs an open account set; the caption doubles as the row tag.
    void menuNeedsChosenSet_data()
    {
        QTest::addColumn<QString>("caption");
        for (const char* c : {"科目期初", "往来期初", "总账余额表", "科目明细账", "现金明细账", "银行存款明细账"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void menuNeedsChosenSet()
    {
        QFETCH(QString, caption);
        // With no set chosen, dispatch::run still reports the caption as handled, but the only
        // effect allowed is the one refusal message; no dialog may be shown.
        zhangtao_bianma.clear();  // as the login leaves it
        QVERIFY(dispatch::run(caption));
        QCOMPARE(fx->messages.texts(), QStringList{"没有打开帐套,无权执行操作。"});
        QVERIFY(fx->modal.shown.isEmpty());
    }

    void syncFollowsChart()
    {
        // Against the chart that makeSet builds, a first sync reports nothing and creates exactly
        // the five rows listed, one per account code in that list.
        glfixture::makeSet();
        QCOMPARE(op::sync(), QStringList());
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(kemudm||name,',') from (select * from %1 order by kemudm)")
                                .arg(tab_gocomeqichuku))
                     .toString(),
                 QStringLiteral("1001库存现金,1002001工行,1002002农行,2121001甲公司,4001实收资本"));
        // 1001 keeps its balance when it gets a child; 4001 without one loses its row to the child.
        db::exec(QStringLiteral("update %1 set fangxiang='借', jine=1000, jiefang=1000 where kemudm='1001'").arg(tab_gocomeqichuku));
        // Giving 1001 and 4001 a sub-account and removing 1002002 from the chart makes the next
        // sync report only 1001. It is the one parent whose row is kept because it carries an
        // amount; 4001's row is replaced by 4001001, and 1002002's row goes with its account.
        glfixture::account("1001001", "零钱", "1001", "资产类");
        glfixture::account("4001001", "甲股东", "4001", "权益类");
        // The chart is addressed by ID_T here, while the opening table is addressed by kemudm.
        db::exec(QStringLiteral("delete from %1 where ID_T='1002002'").arg(tab_kemuku));
        QCOMPARE(op::sync(), QStringList{"1001"});
        QCOMPARE(openingRows(), (QStringList{"1001 借 1000 1000 0", "1001001  0 0 0", "1002001  0 0 0", "2121001  0 0 0",
                                             "4001001  0 0 0"}));
        // The screen names it.
        fx->modal.expect("kemuyueNew_w", acting([](QDialog&) {}));
        // Opening the screen with a callback that does nothing shows that the kept parent is
        // reported once, in a message ending with its code.
        QVERIFY(dispatch::run("科目期初"));
        QCOMPARE(fx->messages.messages.size(), 1);
        QVERIFY(fx->messages.lastText().endsWith(QStringLiteral("1001")));
        // An opening row without an amount does not keep its account in the chart.
        QCOMPARE(ledger::deleteAccount(QStringLiteral("2121001")), QString());
    }

    void cardAndGrid()
    {
        glfixture::makeSet();
        // openings fills all five rows, so the grid starts with five lines: 1001 借 1000, 1002002
        // on 平, 2121001 on 贷, 4001 with 700 and so on.
        glfixture::openings();
        fx->modal.expect("kemuyueNew_w", acting([](QDialog&) {
            TkemuyueNew_w* s = kemuyueNew_w;
            QCOMPARE(s->DBGrid1->rowCount(), 5);
            // The card: 贷 500 on 1002002.
            chooseRow(s->DBGrid1, QStringLiteral("1002002"));
            // showRecord fills the card for the grid's current row. The card is then driven
            // through its global pointer without a modal expectation, unlike the speedButton1Click
            // path used further down.
            s->showRecord();
            Tkemuyuenew_kapian_w* card = kemuyuenew_kapian_w;
            QCOMPARE(card->Edit1->text(), QStringLiteral("1002002"));
            // 1002002 starts on 平 (RadioButton3); switching to 贷 with 500 stores it as "贷 500 0
            // 500", with the amount in the credit column.
            QVERIFY(card->RadioButton3->isChecked());
            card->RadioButton2->setChecked(true);
            card->Edit3->setText(QStringLiteral("500"));
            card->Editsave();
            // Not a number: nothing changes, the card says why.
            card->move(INT_MIN);
            QCOMPARE(card->Edit1->text(), QStringLiteral("1001"));
            card->RadioButton2->setChecked(true);
            card->Edit3->setText(QStringLiteral("12a"));
            // "12a" is refused on save. 1001 keeps its 借 1000, and the refusal is the only message
            // the whole run may raise (checked after the run).
            card->Editsave();
            // 300 typed into the amount of the 贷 row 2121001.
            chooseRow(s->DBGrid1, QStringLiteral("2121001"));
            // An amount written into the jine field of a row already on 贷 lands in the credit
            // column: "2121001 贷 300 0 300".
            s->DBGrid1->setFieldValue(QStringLiteral("jine"), 300.0);
            // The drop-down moves 4001's amount to the debit side at once.
            chooseRow(s->DBGrid1, QStringLiteral("4001"));
            // The combo change alone does not move the amount. ComboBox1Click must run to shift
            // 4001's 700 into jiefang, and the check reads it back before anything is posted.
            s->ComboBox1->setCurrentIndex(s->ComboBox1->findText(QStringLiteral("借")));
            s->ComboBox1Click();
            QCOMPARE(s->DBGrid1->field(QStringLiteral("jiefang")).asFloat(), 700.0);
        }));
        QVERIFY(dispatch::run("科目期初"));
        // Exactly one message for the whole session shows that the 500 save, the grid edit and the
        // side change were all silent.
        QCOMPARE(fx->messages.texts(), QStringList{"'12a'不是有效的浮点数值。"});
        QCOMPARE(openingRows(), (QStringList{"1001 借 1000 1000 0", "1002001 借 500 500 0", "1002002 贷 500 0 500",
                                             "2121001 贷 300 0 300", "4001 借 700 700 0"}));
    }

    // An account renamed in the chart (工行 now 工商银行) is named so on the grid, the status line,
    // the card and the print.
    void openingsUnderTheChartsNamesOfNow()
    {
        glfixture::makeSet();
        glfixture::openings();
        // Only the chart is renamed; the opening rows stored earlier keep their own name, so every
        // place checked below must read the chart's current name.
        db::exec(QStringLiteral("update %1 set name='工商银行' where ID_T='1002001'").arg(tab_kemuku));
        fx->modal.expect("kemuyueNew_w", acting([](QDialog&) {
            TkemuyueNew_w* s = kemuyueNew_w;
            chooseRow(s->DBGrid1, QStringLiteral("1002001"));
            QCOMPARE(s->DBGrid1->field(QStringLiteral("name")).trimmed(), QStringLiteral("工商银行"));
            QCOMPARE(s->Label1->text(), QStringLiteral("当前科目:1002001 工商银行"));
            s->showRecord();
            QCOMPARE(kemuyuenew_kapian_w->Edit2->text(), QStringLiteral("工商银行"));
            s->Edit1->setText(QStringLiteral("1002"));
            // With "1002" as the filter the print lists both bank accounts, the renamed one and
            // 农行, which was left as it was.
            s->Button5Click();
            QCOMPARE(bb_kemuyuebiao_w->lastDocument().texts(QStringLiteral("QRDBText2")), (QStringList{"工商银行", "农行"}));
        }));
        QVERIFY(dispatch::run("科目期初"));
    }

    void cardEmptyAmountClears()
    {
        glfixture::makeSet();
        glfixture::openings();
        fx->modal.expect("kemuyueNew_w", acting([](QDialog&) {
            chooseRow(kemuyueNew_w->DBGrid1, QStringLiteral("1001"));
            kemuyueNew_w->showRecord();
            // An empty amount clears rather than refuses: the row ends with no side and zeros in
            // all three amount columns.
            kemuyuenew_kapian_w->Edit3->clear();
            kemuyuenew_kapian_w->Editsave();
        }));
        QVERIFY(dispatch::run("科目期初"));
        QCOMPARE(openingRows().first(), QStringLiteral("1001  0 0 0"));
    }

    void refusedAmountKeepsTheOpenings_data()
    {
        QTest::addColumn<bool>("search");  // the search box typed into, or the screen closed
        QTest::newRow("close") << false;
        QTest::newRow("search") << true;
    }
    // An amount the cell refuses stops the close and the search: the text stays in the cell, the
    // grid as it was, the openings as stored; mended, the search stores it before the grid
    // narrows, and the screen closes with it.
    void refusedAmountKeepsTheOpenings()
    {
        QFETCH(bool, search);
        glfixture::makeSet();
        glfixture::openings();
        // Snapshot of every opening row, to prove the refused text stores nothing.
        const QStringList before = openingRows();
        bool closed = false;
        fx->modal.expect("kemuyueNew_w", acting([&](QDialog&) {
            TkemuyueNew_w* s = kemuyueNew_w;
            // Row count before the refusal, compared afterwards to show the search did not narrow
            // the grid.
            const int shown = s->DBGrid1->rowCount();
            chooseRow(s->DBGrid1, QStringLiteral("2121001"));
            s->DBGrid1->setCurrentField(QStringLiteral("jine"));
            QVERIFY(s->DBGrid1->cellEditor());
            // The text goes into the open cell editor and is not committed, so the commit is only
            // attempted by the search or the close that follows.
            s->DBGrid1->cellEditor()->setText(QStringLiteral("1.2.3"));
            // Setting the search text is enough to run the search; no other call follows it.
            if (search)
                s->Edit1->setText(QStringLiteral("2121"));
            else
                s->close();
            // In both branches the screen must stay open, the editor must keep "1.2.3", and the
            // cursor must stay on 2121001.
            QVERIFY(s->isVisible());
            QCOMPARE(fx->messages.texts(), QStringList{"'1.2.3'不是有效的浮点数值。"});
            QVERIFY(s->DBGrid1->cellEditor());
            QCOMPARE(s->DBGrid1->cellEditor()->text(), QStringLiteral("1.2.3"));
            QCOMPARE(s->DBGrid1->rowCount(), shown);
            QCOMPARE(s->DBGrid1->field(QStringLiteral("kemudm")).trimmed(), QStringLiteral("2121001"));
            QCOMPARE(openingRows(), before);
            // The mended value is typed into the same still-open editor.
            s->DBGrid1->cellEditor()->setText(QStringLiteral("300"));
            if (search) {
                // Narrowing to "212" must first store the pending 300; the stored value is read
                // before the row count is checked to show the save came first.
                s->Edit1->setText(QStringLiteral("212"));
                QCOMPARE(db::scalar(QStringLiteral("select jine from %1 where kemudm='2121001'").arg(tab_gocomeqichuku))
                             .toDouble(),
                         300.0);
                QVERIFY(s->DBGrid1->rowCount() < shown);
            }
            s->close();
            // Captured by reference and checked once dispatch::run has returned.
            closed = !s->isVisible();
        }));
        QVERIFY(dispatch::run("科目期初"));
        QVERIFY(closed);
        // Still only the one refusal: storing the mended 300 raises nothing.
        QCOMPARE(fx->messages.texts(), QStringList{"'1.2.3'不是有效的浮点数值。"});
        QVERIFY(openingRows().contains(QStringLiteral("2121001 贷 300 0 300")));
    }

    void openingTakesItsSide_data()
    {
        QTest::addColumn<bool>("card");       // typed on the card, else in the grid's amount cell
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("side");    // the row's side when the amount is typed; "" none
        QTest::addColumn<QString>("stored");  // "side amount debit credit", or the refusal
        // Each class's normal side. 损益类 has none, so an amount on it without a chosen side can
        // only be refused.
        const struct {
            const char *cls, *code, *normal;
        } classes[] = {{"资产类", "1001", "借"},
                       {"负债类", "2121001", "贷"},
                       {"权益类", "4001", "贷"},
                       {"成本类", "4101", "借"},
                       {"损益类", "5101", ""}};
        // 2 entry paths × 5 classes × 4 starting sides gives 40 rows.
        for (const bool card : {false, true})
            for (const auto& c : classes)
                for (const char* side : {"", "借", "贷", "平"}) {
                    const QString chosen = QString::fromUtf8(side);
                    // A chosen side wins; with none, the class's side applies. For example, 负债类
                    // with "" gives on = 贷 and the expected "贷 1000 0 1000", while 损益类 with ""
                    // leaves on empty and expects "余额方向不能为空。".
                    const QString on = chosen.isEmpty() ? QString::fromUtf8(c.normal) : chosen;
                    const QString stored = on == QStringLiteral("借")   ? QStringLiteral("借 1000 1000 0")
                                           : on == QStringLiteral("贷") ? QStringLiteral("贷 1000 0 1000")
                                           : on == QStringLiteral("平") ? QStringLiteral("余额方向为平,期初余额必须为0。")
                                                                        : QStringLiteral("余额方向不能为空。");
                    // Tags read like "grid 资产类 none", with "none" standing for the empty side.
                    QTest::addRow("%s %s %s", card ? "card" : "grid", c.cls, *side ? side : "none")
                        << card << QString::fromLatin1(c.code) << chosen << stored;
                }
    }
    // 1000 typed on a row of each class and side: on 借 or 贷 it stands there; without a side it
    // takes its class's side; on 平, or without a side on a 损益类 account, it is refused: said,
    // kept as typed with the cursor on the side, nothing stored. Opened again, the screen shows
    // what was stored.
    void openingTakesItsSide()
    {
        QFETCH(bool, card);
        QFETCH(QString, code);
        QFETCH(QString, side);
        QFETCH(QString, stored);
        glfixture::makeSet();
        // These two accounts are added so that every class has a row; sync creates their openings.
        glfixture::account("4101", "生产成本", "1", "成本类");
        glfixture::account("5101", "主营业务收入", "1", "损益类");
        op::sync();
        // An empty side is written as NULL rather than as an empty text, so the screen sees a row
        // that has never had a side.
        db::exec(QStringLiteral("update %1 set fangxiang=? where kemudm=?").arg(tab_gocomeqichuku),
                 {side.isEmpty() ? QVariant() : QVariant(side), code});
        const QString before = openingRow(code);
        // Refusals are told apart by having no blank; each accepted form such as "借 1000 1000 0"
        // contains one.
        const bool refused = !stored.contains(QLatin1Char(' '));
        fx->modal.expect("kemuyueNew_w", acting([&](QDialog&) {
            TkemuyueNew_w* s = kemuyueNew_w;
            chooseRow(s->DBGrid1, code);
            if (card) {
                fx->modal.expect("kemuyuenew_kapian_w", acting([&](QDialog&) {
                    Tkemuyuenew_kapian_w* k = kemuyuenew_kapian_w;
                    // The card opens on the side stored for the row.
                    QCOMPARE(cardSide(), side);
                    k->Edit3->setText(QStringLiteral("1000"));
                    // Button5 saves; the card closes on success and stays open only on refusal.
                    QTest::mouseClick(k->Button5, Qt::LeftButton);
                    QCOMPARE(k->isVisible(), refused);
                    if (refused) {
                        QCOMPARE(k->Edit3->text(), QStringLiteral("1000"));
                        QCOMPARE(cardSide(), side);
                        // Focus goes to the first side button when no side was set, and to the 平
                        // button when 平 was the cause.
                        QCOMPARE(k->focusWidget(), static_cast<QWidget*>(side.isEmpty() ? k->RadioButton1 : k->RadioButton3));
                    }
                }));
                // speedButton1Click opens the card as a modal, so the nested expectation above
                // must be queued first.
                s->speedButton1Click();
            } else {
                s->DBGrid1->setCurrentField(QStringLiteral("jine"));
                QVERIFY(s->DBGrid1->cellEditor());
                s->DBGrid1->cellEditor()->setText(QStringLiteral("1000"));
                // Closing is what commits the pending cell; on refusal the close is stopped.
                s->close();
                QCOMPARE(s->isVisible(), refused);
                if (refused) {
                    QCOMPARE(s->DBGrid1->field(QStringLiteral("kemudm")).trimmed(), code);
                    QVERIFY(s->DBGrid1->isEditing());
                    QCOMPARE(s->DBGrid1->field(QStringLiteral("jine")).asFloat(), 1000.0);
                    // On refusal the grid moves to the side column and shows the side combo with
                    // focus, so the user can pick a side at once.
                    QCOMPARE(s->DBGrid1->currentField(), QStringLiteral("fangxiang"));
                    QVERIFY(s->ComboBox1->isVisible());
                    QCOMPARE(s->focusWidget(), static_cast<QWidget*>(s->ComboBox1));
                    QCOMPARE(openingRow(code), before);
                    // Cancelling drops the refused edit so that the close below goes through.
                    s->DBGrid1->cancel();
                }
            }
            s->close();
        }));
        QVERIFY(dispatch::run("科目期初"));
        if (refused) {
            // The refusal is the only message and carries the error icon.
            QCOMPARE(fx->messages.texts(), QStringList{stored});
            QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
            QCOMPARE(openingRow(code), before);
        } else {
            QCOMPARE(fx->messages.texts(), QStringList());
            // Accepted: the stored row is the code followed by the expected "side amount debit
            // credit".
            QCOMPARE(openingRow(code), code + QLatin1Char(' ') + stored);
        }
        QString shown;
        fx->modal.expect("kemuyueNew_w", acting([&](QDialog&) {
            chooseRow(kemuyueNew_w->DBGrid1, code);
            // Reopening shows what was stored. For example, an accepted 1000 on 借 gives "借 1000",
            // matching fields 1–2 of "4101 借 1000 1000 0". A refused row with no side gives " 0"
            // on both sides.
            shown = kemuyueNew_w->DBGrid1->field(QStringLiteral("fangxiang")).trimmed() + QLatin1Char(' ') +
                    QString::number(kemuyueNew_w->DBGrid1->field(QStringLiteral("jine")).asFloat());
        }));
        QVERIFY(dispatch::run("科目期初"));
        QCOMPARE(shown, openingRow(code).section(QLatin1Char(' '), 1, 2));
    }

    // Closing the screen never drops an amount: one stored without a side (by an earlier build)
    // takes its class's side; one whose side cannot be told stays as it is, counted on neither.
    void normaliseKeepsAmounts()
    {
        glfixture::makeSet();
        glfixture::account("5101", "主营业务收入", "1", "损益类");
        glfixture::opening("1001", "", 1000);
        glfixture::opening("1002001", "借", 500);
        glfixture::opening("2121001", "", 300);
        glfixture::opening("4001", "平", 0);
        glfixture::opening("5101", "", 200);
        // Every row starts with its amount in jiefang, whatever its side, so normalise must also
        // move 2121001's 300 to the credit column.
        db::exec(QStringLiteral("update %1 set jiefang=jine").arg(tab_gocomeqichuku));
        // 1001 and 2121001 get their class's side. 4001 stays 平 at zero. 5101, a 损益类 with no side,
        // keeps its 200 with both columns zeroed.
        op::normalise();
        QCOMPARE(openingRows(), (QStringList{"1001 借 1000 1000 0", "1002001 借 500 500 0", "2121001 贷 300 0 300",
                                             "4001 平 0 0 0", "5101  200 0 0"}));
    }

    void searchCodeOrName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        // "1002" matches by code prefix and "行" by part of a name (工行, 农行). A quote and a percent
        // sign match nothing and raise no error, so "%" is not taken as a pattern.
        QTest::newRow("code prefix") << "1002" << 2;
        QTest::newRow("name part") << "行" << 2;
        QTest::newRow("quote") << "1'" << 0;
        QTest::newRow("percent") << "%" << 0;
    }
    void searchCodeOrName()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        glfixture::makeSet();
        fx->modal.expect("kemuyueNew_w", acting([&](QDialog&) {
            kemuyueNew_w->Edit1->setText(typed);
            QCOMPARE(kemuyueNew_w->DBGrid1->rowCount(), rows);
            // Cleared before the screen closes so that each row leaves the screen unfiltered.
            kemuyueNew_w->Edit1->clear();
        }));
        QVERIFY(dispatch::run("科目期初"));
        QVERIFY(fx->messages.texts().isEmpty());
    }

    void partyChecksInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refusal");
        // Every row fails at exactly one check, which fixes the order. "other account" also has an
        // empty name but gets the code refusal, and a lone blank counts as an empty amount.
        QTest::newRow("empty amount") << "" << "" << " " << "期初余额不能为空。";
        QTest::newRow("not a number") << "" << "" << "1.2.3" << "'1.2.3'不是有效的浮点数值。";
        QTest::newRow("negative") << "" << "" << "-5" << "期初余额不能为负数。";
        QTest::newRow("other account") << "5101001" << "" << "5" << "编码无效,请检查编码长度或前四位编码。";
        // A four-character code passes the code check, so the empty party name is the next refusal
        // reached.
        QTest::newRow("four characters pass") << "5101" << "" << "5" << "往来单位不能为空。";
        QTest::newRow("no code") << "" << "乙公司" << "5" << "单位编码不能为空。";
        QTest::newRow("exists") << "2121001" << "甲公司" << "5" << "科目期初库已存在该记录。";
        // An empty result from op::add means the row was stored.
        QTest::newRow("stored") << "2121002" << "乙公司" << "5" << "";
    }
    void partyChecksInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, refusal);
        glfixture::makeSet();
        glfixture::openings();
        QCOMPARE(op::add({code, name, amount, QStringLiteral("贷")}), refusal);
    }

    void partyOpeningTakesItsSide_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("side");    // the row's side when 500 is typed; "" none
        QTest::addColumn<QString>("stored");  // "side amount debit credit", or the refusal
        // 1131002 sits under 应收账款 but is set up as 损益类, the class with no side.
        QTest::newRow("资产类 none") << "1131001" << "" << "借 500 500 0";
        QTest::newRow("负债类 none") << "2121001" << "" << "贷 500 0 500";
        QTest::newRow("资产类 贷 kept") << "1131001" << "贷" << "贷 500 0 500";
        QTest::newRow("损益类 none") << "1131002" << "" << "余额方向不能为空。";
    }
    // 500 typed in 往来期初 on a row without a side stands on its class's side, the same as in
    // 科目期初; a chosen side stays; a class without a side refuses it, kept as typed, nothing stored.
    void partyOpeningTakesItsSide()
    {
        QFETCH(QString, code);
        QFETCH(QString, side);
        QFETCH(QString, stored);
        glfixture::makeSet();
        glfixture::account("1131", "应收账款", "1", "资产类");
        glfixture::account("1131001", "乙公司", "1131", "资产类");
        glfixture::account("1131002", "丙公司", "1131", "损益类");
        op::sync();
        db::exec(QStringLiteral("update %1 set fangxiang=? where kemudm=?").arg(tab_gocomeqichuku),
                 {side.isEmpty() ? QVariant() : QVariant(side), code});
        const QString before = openingRow(code);
        const bool refused = !stored.contains(QLatin1Char(' '));
        fx->modal.expect("gocomeqcdatagl_w", acting([&](QDialog&) {
            Tgocomeqcdatagl_w* s = gocomeqcdatagl_w;
            // Payable codes appear under RadioButton1 and the rest under RadioButton2, so the row
            // is looked for in the list that holds it.
            QTest::mouseClick(code.startsWith(op::kPayable) ? s->RadioButton1 : s->RadioButton2, Qt::LeftButton);
            chooseRow(s->DBGrid1, code);
            fx->modal.expect("gocomeqcdatagl_lr_w", acting([&](QDialog&) {
                Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
                // The dialog shows the stored side on its radio buttons; with no side neither is
                // checked.
                QCOMPARE(d->RadioButton3->isChecked(), side == QStringLiteral("借"));
                QCOMPARE(d->RadioButton4->isChecked(), side == QStringLiteral("贷"));
                d->Edit1->setText(QStringLiteral("500"));
                QTest::mouseClick(d->Button1, Qt::LeftButton);
                QCOMPARE(d->isVisible(), refused);
                if (refused) {
                    QCOMPARE(d->Edit1->text(), QStringLiteral("500"));
                    // On refusal the text stays and focus moves to the 借 button, with nothing
                    // written.
                    QCOMPARE(d->focusWidget(), static_cast<QWidget*>(d->RadioButton3));
                    QCOMPARE(openingRow(code), before);
                    fx->messages.answer(false);  // the unsaved change is left
                    d->close();
                }
            }));
            // w2Click opens the change dialog for the current row; the expectation above is
            // already queued.
            s->w2Click();
            QTest::mouseClick(s->RadioButton1, Qt::LeftButton);
            s->close();
        }));
        QVERIFY(dispatch::run("往来期初"));
        if (refused) {
            // Only the first message is compared, since closing the refused dialog raises a
            // question after it.
            QCOMPARE(fx->messages.texts().value(0), stored);
            QCOMPARE(openingRow(code), before);
        } else {
            QCOMPARE(fx->messages.texts(), QStringList());
            QCOMPARE(openingRow(code), code + QLatin1Char(' ') + stored);
        }
    }

    void partyDialog()
    {
        glfixture::makeSet();
        glfixture::account("2121002", "乙公司", "2121", "负债类");
        glfixture::account("1131", "应收账款", "1", "资产类");
        glfixture::account("1131001", "丙公司", "1131", "资产类");
        glfixture::openings();
        fx->modal.expect("gocomeqcdatagl_w", acting([this](QDialog&) {
            Tgocomeqcdatagl_w* s = gocomeqcdatagl_w;
            // Only 2121001 has an opening among the payables so far; 2121002 is in the chart but
            // has none.
            QCOMPARE(s->DBGrid1->rowCount(), 1);  // 应付: 2121001
            s->RadioButton3->setChecked(true);
            // With neither 应付 nor 应收 checked, adding is refused.
            s->w1Click();
            QCOMPARE(fx->messages.lastText(), QStringLiteral("请选择应付或应收。"));
            s->RadioButton1->setChecked(true);
            // Add: a typed name leaves the code empty; a name of the list brings its code.
            fx->modal.expect("gocomeqcdatagl_lr_w", acting([this](QDialog&) {
                Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
                // The add dialog starts on 贷 (RadioButton4).
                QVERIFY(d->RadioButton4->isChecked());
                QCOMPARE(d->ComboBox5->count(), 2);
                // A partial name matches no entry, so the code stays empty and that refusal comes
                // first.
                d->ComboBox5->setEditText(QStringLiteral("乙公"));
                d->Edit1->setText(QStringLiteral("80"));
                d->Button1Click();
                QCOMPARE(fx->messages.lastText(), QStringLiteral("单位编码不能为空。"));
                d->ComboBox5->setCurrentIndex(d->ComboBox5->findText(QStringLiteral("乙公司")));
                // setCurrentIndex alone does not emit activated, and it is the signal that copies
                // the code into Edit2.
                Q_EMIT d->ComboBox5->activated(d->ComboBox5->currentIndex());
                QCOMPARE(d->Edit2->text(), QStringLiteral("2121002"));
                // This answers No to the "continue entering" question raised after the save, so
                // the dialog closes.
                fx->messages.answer(false);
                d->Button1Click();
            }));
            s->w1Click();
            QCOMPARE(fx->messages.lastText(), QStringLiteral("要继续录入新信息吗？"));
            QCOMPARE(s->DBGrid1->rowCount(), 2);
            // Change: name and code stay locked, side and amount change.
            chooseRow(s->DBGrid1, QStringLiteral("2121002"));
            fx->modal.expect("gocomeqcdatagl_lr_w", acting([](QDialog&) {
                Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
                // In change mode the name list is locked, and only the side and amount take the
                // new 借 90.
                QVERIFY(!d->ComboBox5->isEnabled());
                d->RadioButton3->setChecked(true);
                d->Edit1->setText(QStringLiteral("90"));
                d->Button1Click();
            }));
            s->w2Click();
            // A search is tried on names, then on codes; a quote fails nothing.
            s->Edit3->setText(QStringLiteral("2121002"));
            QCOMPARE(s->DBGrid1->rowCount(), 1);
            // Only the one row then shown is printed.
            s->w3Click();  // the rows shown
            QCOMPARE(bb_gocomestart_w->lastDocument().texts(QStringLiteral("QRDBText1")), QStringList{"乙公司"});
            // A quote in the search empties the list without raising any message.
            s->Edit3->setText(QStringLiteral("1'"));
            QCOMPARE(s->DBGrid1->rowCount(), 0);
        }));
        QVERIFY(dispatch::run("往来期初"));
        // The stored row is expected to read "乙公司借90.0/90.0/0.0": the amount and debit hold 90 and
        // the credit 0.
        QCOMPARE(db::scalar(QStringLiteral("select name||fangxiang||jine||'/'||jiefang||'/'||daifang from %1 where kemudm='2121002'")
                                .arg(tab_gocomeqichuku))
                     .toString(),
                 QStringLiteral("乙公司借90.0/90.0/0.0"));
    }

    // Two leaf accounts of one name: the list shows each with its code, the name typed is refused
    // and stores nothing, the one picked from the list is stored under its own code.
    void partyDialogTellsTwinAccountsApart()
    {
        glfixture::makeSet();
        glfixture::account("1131", "应收账款", "1", "资产类");
        glfixture::account("1131001", "甲客", "1131", "资产类");
        glfixture::account("1131002", "甲客", "1131", "资产类");
        glfixture::openings();
        fx->modal.expect("gocomeqcdatagl_w", acting([this](QDialog&) {
            Tgocomeqcdatagl_w* s = gocomeqcdatagl_w;
            s->RadioButton2->setChecked(true);
            fx->modal.expect("gocomeqcdatagl_lr_w", acting([this](QDialog&) {
                Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
                // The parent 1131 is not offered; each entry's data is its code and its text is
                // the name, two blanks and the code.
                QCOMPARE(d->ComboBox5->findData(QStringLiteral("1131")), -1);
                const int second = d->ComboBox5->findData(QStringLiteral("1131002"));
                QVERIFY(second >= 0);
                QCOMPARE(d->ComboBox5->model()->index(second, 0).data().toString(), QStringLiteral("甲客  1131002"));
                // The shared name "甲客" is refused, the text is kept, and no 1131 row is stored.
                d->ComboBox5->setEditText(QStringLiteral("甲客"));
                d->Edit1->setText(QStringLiteral("30"));
                d->Button1Click();
                QCOMPARE(fx->messages.lastText(), ui::NameCode::severalMessage());
                QCOMPARE(d->ComboBox5->currentText(), QStringLiteral("甲客"));
                QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1 where kemudm like '1131%'").arg(tab_gocomeqichuku)).toInt(), 0);
                // Picking the second entry and emitting activated ties the dialog to 1131002;
                // answering No then ends the entry loop after it is stored.
                d->ComboBox5->setCurrentIndex(second);
                Q_EMIT d->ComboBox5->activated(second);
                fx->messages.answer(false);
                d->Button1Click();
            }));
            s->w1Click();
        }));
        QVERIFY(dispatch::run("往来期初"));
        QCOMPARE(db::scalar(QStringLiteral("select group_concat(kemudm) from %1 where kemudm like '1131%'").arg(tab_gocomeqichuku)).toString(),
                 QStringLiteral("1131002"));
    }

    // The list shows each opening under the name its account bears now (the stored name for an
    // account the chart no longer holds); the search and the print read those names.
    void partyListShowsTheNamesOfNow()
    {
        glfixture::makeSet();
        glfixture::account("1131", "应收账款", "1", "资产类");
        glfixture::account("1131001", "甲客", "1131", "资产类");
        glfixture::account("1131002", "乙客", "1131", "资产类");
        glfixture::opening("1131001", "借", 30);
        glfixture::opening("1131002", "借", 20);
        // 1131001 is renamed, 1131002 is removed from the chart, and 1131009 takes 1131001's old
        // name without an opening, so it must not appear in the list.
        db::exec(QStringLiteral("update %1 set name='甲客新' where ID_T='1131001'").arg(tab_kemuku));
        db::exec(QStringLiteral("delete from %1 where ID_T='1131002'").arg(tab_kemuku));
        glfixture::account("1131009", "甲客", "1131", "资产类");
        fx->modal.expect("gocomeqcdatagl_w", acting([](QDialog&) {
            Tgocomeqcdatagl_w* s = gocomeqcdatagl_w;
            s->RadioButton2->click();
            auto rows = [s] {
                QStringList out;
                for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
                    out << s->DBGrid1->value(r, "kemudm").toString() + '|' + s->DBGrid1->value(r, "name").toString();
                return out;
            };
            // The removed account still lists under its stored name 乙客, while the renamed one
            // shows the chart's current name.
            QCOMPARE(rows(), (QStringList{"1131001|甲客新", "1131002|乙客"}));
            s->Edit3->setText(QStringLiteral("甲客新"));
            QCOMPARE(rows(), QStringList{"1131001|甲客新"});
            s->w3Click();
            QCOMPARE(bb_gocomestart_w->lastDocument().texts(QStringLiteral("QRDBText1")), QStringList{"甲客新"});
            // The search finds the removed account by its stored name as well.
            s->Edit3->setText(QStringLiteral("乙客"));
            QCOMPARE(rows(), QStringList{"1131002|乙客"});
        }));
        QVERIFY(dispatch::run("往来期初"));
    }

    void generalLedgerScreen()
    {
        // make builds the fuller set with vouchers used by the ledger screens.
        glfixture::make();
        fx->modal.expect("cwzzandyueb_w", acting([this](QDialog&) {
            Tcwzzandyueb_w* s = cwzzandyueb_w;
            // The detail-ledger button starts disabled, before any query has run.
            QVERIFY(!s->Button5->isEnabled());
            s->DateTimePicker1->setDate(day("2005-06-01"));
            s->DateTimePicker2->setDate(day("2005-06-30"));
            // Without a level chosen the query runs at 一级: four rows, headings joined as
            // "group|column", and a 450.00 footer in column 4.
            s->find();  // 一级
            QCOMPARE(s->DBGrid1->rowCount(), 4);
            QCOMPARE(s->DBGrid1->title(2), QStringLiteral("期初余额|借方"));
            QCOMPARE(s->DBGrid1->footerText(4), QStringLiteral("450.00"));
            s->Button5Click();
            // Opening the detail ledger is refused outside 明细 mode.
            QCOMPARE(fx->messages.lastText(), QStringLiteral("只能在明细状态查询。"));
            // 明细 with a prefix; the zero of 1002002's opening shows blank.
            s->Edit1->setText(QStringLiteral("1002"));
            s->RadioButton4->setChecked(true);
            s->find();
            QCOMPARE(s->DBGrid1->rowCount(), 2);
            // 1002002's zero opening shows as a blank cell, while its 150.00 shows in column 4.
            QCOMPARE(s->DBGrid1->cellText(1, 2), QString());
            QCOMPARE(s->DBGrid1->cellText(1, 4), QStringLiteral("150.00"));
            // The print follows the prefix, under the two-level headings, zeros blank.
            s->Button6Click();
            const report::Document& doc = bb_cwzzandyuebiao_w->lastDocument();
            QCOMPARE(doc.texts(QStringLiteral("QRDBText1")), (QStringList{"1002001", "1002002"}));
            QCOMPARE(doc.texts(QStringLiteral("QRDBText3")), (QStringList{"500.00", ""}));
            QCOMPARE(doc.texts(QStringLiteral("QRGroup3")).value(0), QStringLiteral("期初余额"));
            QCOMPARE(doc.texts(QStringLiteral("QRLabel3")).value(0), QStringLiteral("借方"));
            // Its detail ledger, and from a line the voucher.
            s->DBGrid1->setCurrentRow(0);
            fx->modal.expect("cwmingxizhang_w", acting([](QDialog&) {
                Tcwmingxizhang_w* m = cwmingxizhang_w;
                QCOMPARE(m->ComboBox1->currentText(), QStringLiteral("1002001 工行"));
                QCOMPARE(m->DBGrid1->rowCount(), 4);
                // The opening line has no voucher, so this double-click must open nothing; the
                // dialog list checked after the run proves it.
                m->DBGrid1->setCurrentRow(0);  // the opening: no voucher
                m->DBGrid1DblClick();
                m->DBGrid1->setCurrentRow(1);
                m->DBGrid1DblClick();
            }));
            fx->modal.expect("pingzhenIngl_w", acting([](QDialog&) {
                QCOMPARE(pingzhenIngl_w->mode(), TpingzhenIngl_w::Mode::Ledger);
                QCOMPARE(pingzhenIngl_w->Edit1->text(), QStringLiteral("1"));
            }));
            s->Button5Click();
        }));
        QVERIFY(dispatch::run("总账余额表"));
        QCOMPARE(fx->modal.shown.join(','), QStringLiteral("cwzzandyueb_w,bb_cwzzandyuebiao_w,cwmingxizhang_w,pingzhenIngl_w"));
    }

    void generalLedgerAccountBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("codes");
        const QStringList bank{"1002001", "1002002"};
        // An empty box lists all five accounts. Full-width digits, an ideographic space and a
        // trailing blank are read as "1002", and "1002001工行" is read as code plus name.
        QTest::newRow("nothing") << "" << QStringList{"1001", "1002001", "1002002", "2121001", "4001"};
        QTest::newRow("code prefix") << "1002" << bank;
        QTest::newRow("full-width digits") << QStringLiteral("１００２") << bank;
        QTest::newRow("blanks around") << QStringLiteral("\u3000１００２ ") << bank;
        QTest::newRow("an account text") << QStringLiteral("1002001工行") << QStringList{"1002001"};
        QTest::newRow("part of a name") << QStringLiteral("行") << bank;
        // "9" prefixes no account, so the grid is empty and the print is skipped by the early
        // return.
        QTest::newRow("digits of no account") << "9" << QStringList();
    }
    // 总账余额表's 科目代码 box reads what it is given as every account box reads it: digits of
    // any width, an account text or a part of a name; its print lists the same rows.
    void generalLedgerAccountBox()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, codes);
        glfixture::make();
        fx->modal.expect("cwzzandyueb_w", acting([&](QDialog&) {
            Tcwzzandyueb_w* s = cwzzandyueb_w;
            s->DateTimePicker1->setDate(day("2005-06-01"));
            s->DateTimePicker2->setDate(day("2005-06-30"));
            s->RadioButton4->setChecked(true);
            s->Edit1->setText(typed);
            // Return in the box runs the query, as the user would.
            QTest::keyClick(s->Edit1, Qt::Key_Return);
            QStringList shown;
            for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
                shown << s->DBGrid1->value(r, QStringLiteral("kemudm")).toString();
            QCOMPARE(shown, codes);
            if (codes.isEmpty())
                return;
            s->Button6Click();
            QCOMPARE(bb_cwzzandyuebiao_w->lastDocument().texts(QStringLiteral("QRDBText1")), codes);
        }));
        QVERIFY(dispatch::run("总账余额表"));
        QVERIFY(fx->messages.texts().isEmpty());
    }

    void detailLedgerScreen()
    {
        glfixture::make();
        // Gives 1002002's voucher lines a quantity of 2 at 75, so the 数量金额式 layout has quantities
        // to show.
        db::exec(QStringLiteral("update %1 set shuliang=2, danjia=75 where kemudm='1002002'").arg(tab_pingzhenku));
        fx->modal.expect("cwmingxizhang_w", acting([this](QDialog&) {
            Tcwmingxizhang_w* m = cwmingxizhang_w;
            // 银行存款明细账 offers only the two bank accounts, and starts with none chosen.
            QCOMPARE(m->ComboBox1->count(), 2);  // the bank accounts only
            QCOMPARE(m->ComboBox1->currentText(), QString());
            m->Button2Click();
            QCOMPARE(fx->messages.lastText(), QStringLiteral("请选择科目。"));
            // Index 1 is 1002002, as the print's heading confirms.
            m->ComboBox1->setCurrentIndex(1);
            m->DateTimePicker1->setDate(day("2005-01-01"));
            m->DateTimePicker2->setDate(day("2005-12-31"));
            m->ComboBox4->setCurrentIndex(1);  // 数量金额式
            m->Button2Click();
            QCOMPARE(m->DBGrid1->title(7), QStringLiteral("借方|数量"));
            int shown = 0;
            for (int c = 7; c <= 12; ++c)
                shown += m->DBGrid1->isColumnVisible(c);
            // All six quantity and amount columns from 7 to 12 are shown in this layout.
            QCOMPARE(shown, 6);
            QCOMPARE(m->DBGrid1->cellText(1, 7), QStringLiteral("2.00"));
            QCOMPARE(m->DBGrid1->cellText(1, 10), QString());
            m->ComboBox4->setCurrentIndex(0);  // 三栏式
            m->Button2Click();
            // 三栏式 hides the quantity columns and moves the money headings, so column 9 reads 借方金额.
            QVERIFY(!m->DBGrid1->isColumnVisible(7));
            QCOMPARE(m->DBGrid1->title(9), QStringLiteral("借方金额"));
            // The print names the account (its name of now) and the days.
            db::exec(QStringLiteral("update %1 set name='农业银行' where ID_T='1002002'").arg(tab_kemuku));
            m->Button5Click();
            QCOMPARE(bb_cwmingxizhang_w->lastDocument().texts(QStringLiteral("rq")),
                     QStringList{QStringLiteral("科目: 1002002 农业银行  起始:2005-01-01 终止:2005-12-31")});
        }));
        QVERIFY(dispatch::run("银行存款明细账"));
    }

    // A parent that vouchers and an opening booked before its sub-accounts came keeps them: its
    // row of 总账余额表 (明细) opens the detail ledger on its own lines.
    void detailLedgerOfAParentsOwnLines()
    {
        glfixture::make();
        glfixture::opening("1002", "借", 300);
        // Voucher 3 debits the parent 1002 with 100 against 1001, on top of its own 300 opening.
        glfixture::line("2005-06-10", 3, 1, "1002", 100, 0, "存入");
        glfixture::line("2005-06-10", 3, 2, "1001", 0, 100, "存入");
        fx->modal.expect("cwzzandyueb_w", acting([this](QDialog&) {
            Tcwzzandyueb_w* s = cwzzandyueb_w;
            s->DateTimePicker1->setDate(day("2005-06-01"));
            s->DateTimePicker2->setDate(day("2005-06-30"));
            s->Edit1->setText(QStringLiteral("1002"));
            s->RadioButton4->setChecked(true);
            s->find();
            chooseRow(s->DBGrid1, QStringLiteral("1002"));
            fx->modal.expect("cwmingxizhang_w", acting([this](QDialog&) {
                Tcwmingxizhang_w* m = cwmingxizhang_w;
                QVERIFY(fx->messages.texts().isEmpty());
                QCOMPARE(m->DBGrid1->value(0, 0).toString(), QStringLiteral("1002"));
                QCOMPARE(m->DBGrid1->value(0, 5).toString(), QStringLiteral("期初:"));
                // The running balance starts at the 300 opening, and the 存入 line adds 100 to give
                // 400.
                QCOMPARE(m->DBGrid1->value(0, QStringLiteral("qimo")).toDouble(), 300.0);
                QCOMPARE(m->DBGrid1->value(1, 5).toString(), QStringLiteral("存入"));
                QCOMPARE(m->DBGrid1->value(1, QStringLiteral("qimo")).toDouble(), 400.0);
            }));
            s->Button5Click();
        }));
        QVERIFY(dispatch::run("总账余额表"));
        QCOMPARE(fx->modal.shown.join(','), QStringLiteral("cwzzandyueb_w,cwmingxizhang_w"));
    }

    void detailLedgerReadsTheTypedAccount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");     // the account shown; empty: refused
        QTest::addColumn<QString>("message");  // the refusal
        QTest::newRow("full-width digits") << "１００１" << "1001" << QString();
        QTest::newRow("code and name without a blank") << "1002001工行" << "1002001" << QString();
        QTest::newRow("a name of one account") << " 库存现金 " << "1001" << QString();
        // 1002 has the children 1002001 and 1002002, which hold and move money.
        QTest::newRow("a parent") << "1002 银行存款" << QString() << "只能选择末级科目。";
        QTest::newRow("a name of a parent") << "银行存款" << QString() << "只能选择末级科目。";
        QTest::newRow("no such code") << "9999" << QString() << "科目不存在。";
        QTest::newRow("no such code, full-width") << "９９９９ 其他" << QString() << "科目不存在。";
        QTest::newRow("no such name") << "现金" << QString() << "科目不存在。";
        QTest::newRow("a name of two accounts") << "农行" << QString() << "有多个科目叫这个名称,请输入科目代码。";
    }

    void detailLedgerReadsTheTypedAccount()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, message);
        glfixture::make();
        // A second account named 农行 under 2121 makes that name ambiguous alongside 1002002.
        db::exec(QStringLiteral("insert into %1(ID_T,name,ID_S,type) values('2121002','农行',2121,'负债类')").arg(tab_kemuku));
        fx->modal.expect("cwmingxizhang_w", acting([&](QDialog&) {
            Tcwmingxizhang_w* m = cwmingxizhang_w;
            m->DateTimePicker1->setDate(day("2005-01-01"));
            m->DateTimePicker2->setDate(day("2005-12-31"));
            // A valid account is queried first so the grid holds rows; a refused account must then
            // empty it rather than leave them.
            m->ComboBox1->setEditText(QStringLiteral("1002001 工行"));
            m->Button2Click();
            QVERIFY(m->DBGrid1->rowCount() > 1);
            QVERIFY(fx->messages.texts().isEmpty());
            // Typed, then Enter in the box, as the user runs the query.
            m->ComboBox1->setEditText(typed);
            m->ComboBox1->setFocus();
            // Enter is sent to the combo's line edit, which is where the typed text sits.
            QTest::keyClick(m->ComboBox1->lineEdit(), Qt::Key_Return);
            if (code.isEmpty()) {
                QCOMPARE(fx->messages.texts(), QStringList{message});
                QCOMPARE(fx->messages.messages.first().icon, ui::Icon::Error);
                // On refusal the typed text stays and focus returns to the box for correction.
                QCOMPARE(m->ComboBox1->currentText(), typed);
                QCOMPARE(m->focusWidget(), static_cast<QWidget*>(m->ComboBox1));
                QCOMPARE(m->DBGrid1->rowCount(), 0);  // not the earlier account's ledger
                return;
            }
            QVERIFY(fx->messages.texts().isEmpty());
            // An accepted text opens that account: its first line is its 期初: row, followed by its
            // own lines.
            QCOMPARE(m->DBGrid1->value(0, 0).toString(), code);
            QCOMPARE(m->DBGrid1->value(0, 5).toString(), QStringLiteral("期初:"));
            QVERIFY(m->DBGrid1->rowCount() > 1);  // its lines
        }));
        QVERIFY(dispatch::run("科目明细账"));
    }
};

JXC_TEST_CLASS(TestGeneralLedgerScreens)
#include "tst_generalledger.moc"
