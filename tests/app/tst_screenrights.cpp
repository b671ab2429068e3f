#include <QtTest>

#include "support/testmain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "cashbank/jxcfeiyongshourumingxibiao.h"
#include "cashbank/jxcgocomemingxibiao.h"
#include "cashbank/receivables.h"
#include "core/login.h"
#include "core/menu.h"
#include "db/database.h"
#include "ledger/accountsets.h"
#include "ledger/chart.h"
#include "ledger/cwmingxizhang.h"
#include "ledger/pingzhenIngl.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhenlist.h"
#include "ledger/vouchers.h"
#include "office/hetonggl_sfkuan.h"
#include "support/fixture.h"
#include "ui/datagrid.h"

using namespace testing;

// Every way from one screen into another main-window screen follows that screen's right, as
// its menu item does: a button that opens it is disabled without the right (and follows a
// re-login); a screen opened as a picker without its own right only picks.
class TestScreenRights : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void waysIntoAScreen_data();
    void waysIntoAScreen();
    void heldControlsKeepWhatTheScreenSets();
    void waysIntoTheVoucherScreen_data();
    void waysIntoTheVoucherScreen();
    void contractPagesFollowTheirRights_data();
    void contractPagesFollowTheirRights();
    void reportPopupsFollowTheirRights_data();
    void reportPopupsFollowTheirRights();
    void receivablesDoubleClickFollowsTheOtherReport();

private:
    std::unique_ptr<Fixture> fx;
};

namespace {

QAbstractButton* buttonOf(const QString& form, const QString& name)
{
    QObject* screen = app::form(form);
    auto* b = screen ? screen->findChild<QAbstractButton*>(name) : nullptr;
    if (!b)
        qFatal("no button %s on %s", qPrintable(name), qPrintable(form));
    return b;
}

// Logs the operator in again with that rights string, as 重新登录 does.
void loginWith(const QString& rights)
{
    current_juese = QStringLiteral("业务员");
    current_quanxian = rights;
    menu_w->FormShow();
}

QAction* popupItem(const QString& form, const QString& text)
{
    for (QAction* a : app::form(form)->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    qFatal("no popup item %s on %s", qPrintable(text), qPrintable(form));
}

}  // namespace

void TestScreenRights::init()
{
    fx = std::make_unique<Fixture>();
    login_w->FormShow();
    menu_w->FormShow();
    // The chart and the summaries are those of a chosen account set.
    ledger::AccountSet s;
    s.bianma = 1;
    s.dw_name = QStringLiteral("测试单位");
    s.zgkj_name = QStringLiteral("王会计");
    s.start_date = QDate(2024, 1, 1);
    s.levels = {4, 3, 3, 3, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    ledger::createSet(s);
    ledger::chooseSet(1);
    fx->messages.clear();
}

void TestScreenRights::cleanup()
{
    menu_w->hide();
    fx.reset();
}

void TestScreenRights::waysIntoAScreen_data()
{
    QTest::addColumn<QString>("form");      // the screen that holds the way in
    QTest::addColumn<QString>("way");       // its button, or "zy1": the right click on the first summary cell
    QTest::addColumn<QString>("picker");    // the screen it opens as a picker; empty: the button follows the right
    QTest::addColumn<QStringList>("edits");  // the picker's buttons that change records
    QTest::addColumn<QString>("grant");     // what makes the main-window item of the opened screen usable

    const QStringList none;
    QTest::newRow("cheque books: buy cheques") << "zhipiaozhangbu_w" << "Button3" << "" << none << "购买支票";
    QTest::newRow("commission detail: summary") << "ywtcmxbiao_w" << "Button1" << "" << none << "业务提成汇总";
    QTest::newRow("general ledger: detail ledger") << "cwzzandyueb_w" << "Button5" << "" << none << "科目明细账";
    QTest::newRow("account sets: new set") << "gotozhangtao_hind_w" << "Button1" << "" << none << "新建账套";

    const QStringList accounts = {"Button4", "Button3", "Button2"};
    QTest::newRow("cheque purchase: accounts") << "zhipiaogoumaigl_w" << "Button6" << "jxczhanghugl_w" << accounts
                                               << "帐户设置";
    const QStringList chart = {"Button1", "Button7", "Button3", "Button4"};
    QTest::newRow("voucher: accounts") << "pingzhenIngl_w" << "Button2" << "kemugl_w" << chart << "会计科目";
    const QStringList summaries = {"Button5", "Button1", "Button2"};
    QTest::newRow("voucher: summaries") << "pingzhenIngl_w" << "Button1" << "zhaiyaogl_w" << summaries << "摘要管理";
    QTest::newRow("voucher: summary cell") << "pingzhenIngl_w" << "zy1" << "zhaiyaogl_w" << summaries << "摘要管理";
    const QStringList categories = {"Button1", "Button7", "Button3", "Button4"};
    QTest::newRow("goods list: categories") << "goodsGl_w" << "Button11" << "goodstypegl_w" << categories << "商品分类";
    QTest::newRow("goods card: categories") << "goodszl_w" << "Button6" << "goodstypegl_w" << categories << "商品分类";
}

void TestScreenRights::waysIntoAScreen()
{
    QFETCH(QString, form);
    QFETCH(QString, way);
    QFETCH(QString, picker);
    QFETCH(QStringList, edits);
    QFETCH(QString, grant);
    if (picker.isEmpty())
        buttonOf(form, way)->setEnabled(true);  // as its screen leaves it once it may act
    for (const bool may : {false, true}) {
        loginWith(may ? grant : QString());
        if (picker.isEmpty()) {
            QCOMPARE(buttonOf(form, way)->isEnabled(), may);
            continue;
        }
        QStringList enabled;  // the picker's edit buttons enabled while it is shown
        fx->modal.shown.clear();
        fx->modal.expect(picker, [&](QDialog&) {
            for (const QString& e : edits)
                if (buttonOf(picker, e)->isEnabled())
                    enabled << e;
            return int(QDialog::Rejected);
        });
        if (way == QLatin1String("zy1")) {
            auto* cell = app::form(form)->findChild<QWidget*>(way);
            QVERIFY(cell);
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), cell->mapToGlobal(QPointF(2, 2)), Qt::RightButton,
                              Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(cell, &press);
        } else {
            QAbstractButton* b = buttonOf(form, way);
            QVERIFY(b->isEnabled());  // picking needs no right
            b->click();
        }
        QCOMPARE(fx->modal.shown, QStringList({picker}));
        QCOMPARE(enabled, may ? edits : QStringList());
        // Closed, the screen is as its own item opens it.
        for (const QString& e : edits)
            QVERIFY2(buttonOf(picker, e)->isEnabled(), qPrintable(e));
        QVERIFY(fx->messages.messages.isEmpty());
    }
}

void TestScreenRights::heldControlsKeepWhatTheScreenSets()
{
    // The detail ledger's button is the screen's to enable once a query ran: without the right
    // it stays disabled whatever the screen sets; with it, it shows what the screen set last.
    QAbstractButton* b = buttonOf("cwzzandyueb_w", "Button5");
    loginWith(QString());
    b->setEnabled(true);
    QVERIFY(!b->isEnabled());
    loginWith(QStringLiteral("科目明细账"));
    QVERIFY(b->isEnabled());
    loginWith(QString());
    b->setEnabled(false);
    loginWith(QStringLiteral("科目明细账"));
    QVERIFY(!b->isEnabled());
    b->setEnabled(true);
    QVERIFY(b->isEnabled());

    // A popup item that opens another screen likewise.
    QAction* item = nullptr;
    for (QAction* a : app::form("xsskgl_w")->findChildren<QAction*>())
        if (a->text() == QStringLiteral("帐户设置"))
            item = a;
    QVERIFY(item);
    loginWith(QString());
    item->setEnabled(true);
    QVERIFY(!item->isEnabled());
    item->setEnabled(false);
    loginWith(QStringLiteral("帐户设置"));
    QVERIFY(!item->isEnabled());
    item->setEnabled(true);
    QVERIFY(item->isEnabled());

    // A picker's edit button that the screen disabled while it picked stays so.
    QAbstractButton* edit = buttonOf("jxczhanghugl_w", "Button3");
    loginWith(QString());
    fx->modal.expect("jxczhanghugl_w", [edit](QDialog&) {
        edit->setEnabled(false);
        return int(QDialog::Rejected);
    });
    buttonOf("zhipiaogoumaigl_w", "Button6")->click();
    QCOMPARE(fx->modal.shown, QStringList({"jxczhanghugl_w"}));
    QVERIFY(!edit->isEnabled());
    edit->setEnabled(true);
}

void TestScreenRights::waysIntoTheVoucherScreen_data()
{
    QTest::addColumn<QString>("item");     // the main-window item the way starts from
    QTest::addColumn<QString>("account");  // a detail ledger's account box; empty: the voucher query
    QTest::addColumn<bool>("list");        // the query's list and its 查阅凭证, or the query's own page
    QTest::newRow("account ledger") << "科目明细账" << "1001 库存现金" << false;
    QTest::newRow("cash ledger") << "现金明细账" << "1001 库存现金" << false;
    QTest::newRow("bank ledger") << "银行存款明细账" << "1002 银行存款" << false;
    QTest::newRow("query list") << "凭证查询" << "" << true;
    QTest::newRow("query page") << "凭证查询" << "" << false;
}

void TestScreenRights::waysIntoTheVoucherScreen()
{
    // The voucher screen writes only under 凭证录入: reached by another item's right it shows the
    // voucher and browses; its save, insert, line delete, voucher delete and words are held.
    QFETCH(QString, item);
    QFETCH(QString, account);
    QFETCH(bool, list);
    for (const auto& [code, name] : {std::pair{"1001", "库存现金"}, std::pair{"1002", "银行存款"}})
        QCOMPARE(ledger::addAccount({code, name, "1", "资产类", "三栏式", {}}), QString());
    namespace v = ledger::vouchers;
    std::vector<v::Line> lines(2);
    lines[0] = {QStringLiteral("提现"), QStringLiteral("1001[库存现金]"), QStringLiteral("1001")};
    lines[0].jiefang = 77700;
    lines[1] = {QStringLiteral("提现"), QStringLiteral("1002[银行存款]"), QStringLiteral("1002")};
    lines[1].daifang = 77700;
    v::writeWork(lines);
    v::SaveRequest rq{QStringLiteral("1"), QStringLiteral("记账"), QStringLiteral("1"), 2025, 3, QStringLiteral("10"), {}};
    QCOMPARE(v::save(rq).refusal, QString());
    const QString stored = QStringLiteral("select count(*), sum(jiefang) from %1").arg(tab_pingzhenku);
    const QStringList before = statementRows(stored);
    const QStringList words = statementRows("select pzz_name from pingzhengziku");

    for (const bool may : {false, true}) {
        loginWith(may ? item + QStringLiteral("凭证录入") : item);
        fx->modal.shown.clear();
        fx->messages.clear();
        int inspected = 0;
        const auto inspect = [&] {
            TpingzhenIngl_w& e = *pingzhenIngl_w;
            ++inspected;
            QCOMPARE(e.zy[0]->toPlainText(), QStringLiteral("提现"));
            QStringList enabled;
            for (const char* b : {"Button9", "Button5", "Button7"})
                if (buttonOf("pingzhenIngl_w", QLatin1String(b))->isEnabled())
                    enabled << QLatin1String(b);
            for (const char* a : {"凭证字设置", "凭证删除"})
                if (popupItem("pingzhenIngl_w", QString::fromUtf8(a))->isEnabled())
                    enabled << QString::fromUtf8(a);
            QCOMPARE(enabled, may ? QStringList({"Button9", "Button5", "Button7", "凭证字设置", "凭证删除"}) : QStringList());
            if (may)
                return;
            // What the user tries: a number of no voucher makes a new one, its save stores
            // nothing; his own voucher is not deleted; no word is added.
            e.Edit1->setText(QStringLiteral("2"));
            QTest::keyClick(e.Edit1, Qt::Key_Return);
            e.zy[0]->setPlainText(QStringLiteral("无权"));
            e.Button9->click();
            fx->messages.answer(true);
            popupItem("pingzhenIngl_w", QStringLiteral("凭证删除"))->trigger();
            popupItem("pingzhenIngl_w", QStringLiteral("凭证字设置"))->trigger();
        };
        if (!account.isEmpty()) {
            fx->modal.expect("cwmingxizhang_w", [&](QDialog&) {
                Tcwmingxizhang_w& l = *cwmingxizhang_w;
                l.ComboBox1->setEditText(account);
                l.DateTimePicker1->setDate(QDate(2025, 3, 1));
                l.DateTimePicker2->setDate(QDate(2025, 3, 31));
                l.Button2Click();
                for (int r = 0; r < l.DBGrid1->rowCount(); ++r) {
                    l.DBGrid1->setCurrentRow(r);
                    if (!l.DBGrid1->field(QStringLiteral("ID_frompingzhenku")).isNull())
                        break;
                }
                fx->modal.expect("pingzhenIngl_w", [&](QDialog&) {
                    inspect();
                    return int(QDialog::Rejected);
                });
                l.DBGrid1DblClick();
                return int(QDialog::Rejected);
            });
        } else {
            fx->modal.expect("pingzhenfindset_w", [&](QDialog&) {
                pingzhenfindset_w->DateTimePicker1->setDate(QDate(2025, 3, 1));
                if (!list) {
                    fx->modal.expect("pingzhenIngl_w", [&](QDialog&) {
                        inspect();
                        return int(QDialog::Rejected);
                    });
                    pingzhenfindset_w->pingzhendanye();
                    return int(QDialog::Rejected);
                }
                fx->modal.expect("pingzhenlist_w", [&](QDialog&) {
                    pingzhenlist_w->DBGrid1->setCurrentRow(0);
                    pingzhenlist_w->Button12->click();  // shown over the list, not waited for
                    if (pingzhenIngl_w->isVisible())
                        inspect();
                    pingzhenIngl_w->close();
                    return int(QDialog::Rejected);
                });
                pingzhenfindset_w->Button9->click();
                return int(QDialog::Rejected);
            });
        }
        QVERIFY(dispatch::run(item));
        QCOMPARE(inspected, 1);
        QVERIFY(!fx->modal.shown.contains("pingzhengzigl_w"));
        QCOMPARE(statementRows(stored), before);
        QCOMPARE(statementRows("select pzz_name from pingzhengziku"), words);
    }
}

void TestScreenRights::contractPagesFollowTheirRights_data()
{
    QTest::addColumn<int>("page");  // the page its item opens: receipts, payments, settlement
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("right");
    QTest::newRow("receipts") << 0 << "收款情况" << "合同收款情况";
    QTest::newRow("payments") << 1 << "付款情况" << "合同付款情况";
    QTest::newRow("settlement") << 2 << "结算查询" << "合同结算查询";
}

void TestScreenRights::contractPagesFollowTheirRights()
{
    // One screen, three pages, three rights: a page whose right the operator lacks is not
    // offered, and its buttons are disabled with it.
    QFETCH(int, page);
    QFETCH(QString, item);
    QFETCH(QString, right);
    const QList<QStringList> buttons = {{"Button1", "Button2", "Button3", "Button12"},
                                        {"Button4", "Button5", "Button7", "Button9"},
                                        {"Button11"}};
    Thetonggl_sfkuan_w& s = *hetonggl_sfkuan_w;
    for (const bool all : {false, true}) {
        loginWith(QStringLiteral("合同管理") + (all ? QStringLiteral("合同收款情况合同付款情况合同结算查询") : right));
        QList<int> reached;
        QStringList enabled;
        fx->modal.expect("hetonggl_sfkuan_w", [&](QDialog&) {
            for (int p = 0; p < 3; ++p)
                for (const QString& b : buttons[p])
                    if (buttonOf("hetonggl_sfkuan_w", b)->isEnabled())
                        enabled << b;
            // The arrows of the tab bar go as far as they may, each way.
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}) {
                QTest::keyClick(s.PageControl1->tabBar(), key);
                if (!reached.contains(s.PageControl1->currentIndex()))
                    reached << s.PageControl1->currentIndex();
            }
            return int(QDialog::Rejected);
        });
        QVERIFY(dispatch::run(item));
        QCOMPARE(fx->modal.shown.last(), QStringLiteral("hetonggl_sfkuan_w"));
        std::sort(reached.begin(), reached.end());
        QCOMPARE(reached, all ? QList<int>({0, 1, 2}) : QList<int>({page}));
        QCOMPARE(enabled, all ? buttons[0] + buttons[1] + buttons[2] : buttons[page]);
    }
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestScreenRights::reportPopupsFollowTheirRights_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("detail");   // the popup item "…明细表"
    QTest::addColumn<bool>("summary");  // the popup item "…汇总表"
    const QString owed = "jxcgocomemingxibiao_w", money = "jxcfeiyongshourumingxibiao_w";
    QTest::newRow("receivables: summary only") << owed << "应收应付汇总" << false << true;
    QTest::newRow("receivables: detail only") << owed << "应收应付明细" << true << false;
    QTest::newRow("receivables: the report menu") << owed << "应收应付报表" << true << true;
    QTest::newRow("receivables: none") << owed << "" << false << false;
    QTest::newRow("expenses: summary only") << money << "费用收入汇总" << false << true;
    QTest::newRow("expenses: detail only") << money << "费用收入明细" << true << false;
    QTest::newRow("expenses: the report menu") << money << "收入费用报表" << true << true;
}

void TestScreenRights::reportPopupsFollowTheirRights()
{
    QFETCH(QString, form);
    QFETCH(QString, rights);
    QFETCH(bool, detail);
    QFETCH(bool, summary);
    loginWith(rights);
    const QString prefix = form == QLatin1String("jxcgocomemingxibiao_w") ? QStringLiteral("应收应付") : QStringLiteral("费用收入");
    QCOMPARE(popupItem(form, prefix + QStringLiteral("明细表"))->isEnabled(), detail);
    QCOMPARE(popupItem(form, prefix + QStringLiteral("汇总表"))->isEnabled(), summary);
}

void TestScreenRights::receivablesDoubleClickFollowsTheOtherReport()
{
    // The summary's double-click turns to the party's detail, as the detail item does: only
    // while the operator may see the detail.
    receivables::Opening o{QStringLiteral("1010001"), QStringLiteral("乙客"), QStringLiteral("客户"), true, 200};
    QCOMPARE(receivables::save(o), QString());
    Tjxcgocomemingxibiao_w& s = *jxcgocomemingxibiao_w;
    for (const bool may : {false, true}) {
        loginWith(may ? QStringLiteral("应收应付汇总应收应付明细") : QStringLiteral("应收应付汇总"));
        s.setMode(receivables::Mode::Summary);
        s.DateTimePicker1->setDate(QDate(2000, 1, 1));
        s.find();
        QVERIFY(s.DBGrid1->locate(QStringLiteral("dw_bianma"), 1010001));
        s.DBGrid1DblClick();
        QCOMPARE(s.mode(), may ? receivables::Mode::Detail : receivables::Mode::Summary);
    }
}

JXC_TEST_CLASS(TestScreenRights)
#include "tst_screenrights.moc"
