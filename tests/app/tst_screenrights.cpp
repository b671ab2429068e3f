#include <QtTest>

#include "support/testmain.h"

#include <QAbstractButton>
#include <QMouseEvent>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "core/login.h"
#include "core/menu.h"
#include "ledger/accountsets.h"
#include "support/fixture.h"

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

JXC_TEST_CLASS(TestScreenRights)
#include "tst_screenrights.moc"
