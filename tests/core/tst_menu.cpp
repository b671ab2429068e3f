/*
 * Checks the main window menu_w: its menu bar, toolbar and side strip of bars and panels, how its
 * items and pictures are enabled from the session's role and rights string, and what each item,
 * tool button or picture opens. Every test function starts from a fresh Fixture in init, which
 * shows the login form and then the main window and drops the messages that showing produced.
 * cleanup hides the window before the fixture goes. The helpers in the anonymous namespace walk
 * the menu bar into maps keyed by action, send synthetic mouse events to named pictures, and read
 * a picture pair as lit when the normal one is hidden and its twin shown. showAs writes the
 * session role and rights and reruns FormShow, which is how the tests regate the window.
 */
#include <QtTest>

#include "support/testmain.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "core/login.h"
#include "core/login_again.h"
#include "core/menu.h"
#include "base/password.h"
#include "base/paths.h"
#include "core/systemset.h"
#include "db/database.h"
#include "support/fixture.h"

using namespace testing;

namespace {

// The popup item of a screen with that text.
QAction* popupItem(const QString& form, const QString& text)
{
    // Looks the screen up by name and aborts the whole run through qFatal when no such screen
    // exists, since every later check on it would be meaningless.
    QObject* screen = app::form(form);
    if (!screen)
        qFatal("no screen %s", qPrintable(form));
    // The screen's own popup menu when it has one (a menu of one control may repeat an item).
    const auto* menu = screen->findChild<QMenu*>(QStringLiteral("PopupMenu1"), Qt::FindDirectChildrenOnly);
    QList<QAction*> found;
    // With no direct PopupMenu1 child, the search takes every QAction anywhere below the screen,
    // so the same caption in two menus yields two matches.
    for (QAction* a : menu ? menu->actions() : screen->findChildren<QAction*>())
        if (a->text() == text)
            found << a;
    // Only a single match is returned; none or several give nullptr, which callers turn into a
    // failure, so an ambiguous caption cannot pass by picking the wrong action.
    return found.size() == 1 ? found[0] : nullptr;
}

// Every item of the menu bar (submenus included), with its path.
void collect(const QList<QAction*>& actions, const QString& path, QMap<QAction*, QString>& out)
{
    // Depth first: each non-separator action is stored with its path, then a submenu's children
    // are walked with the path extended by its text and a slash. A submenu so appears both as an
    // entry of its own and as the prefix of its leaves, e.g. "系统管理/导入数据" and
    // "系统管理/导入数据/从Excel导入商品资料".
    for (QAction* a : actions) {
        if (a->isSeparator())
            continue;
        out.insert(a, path + a->text());
        if (QMenu* m = a->menu())
            collect(m->actions(), path + a->text() + "/", out);
    }
}

QMap<QAction*, QString> menuItems()
{
    QMap<QAction*, QString> items;
    // The top-level bar actions themselves are left out; only what their menus hold is collected,
    // each path starting with the top caption. Every top action is expected to carry a menu.
    for (QAction* top : menu_w->MainMenu1->actions())
        collect(top->menu()->actions(), top->text() + "/", items);
    return items;
}

// Enabled and reachable: the item and every submenu above it.
bool usable(QAction* a)
{
    // An item counts as usable only when its own action is enabled and no enclosing QMenu has a
    // disabled menu action, so a disabled submenu makes enabled items beneath it unreachable.
    if (!a->isEnabled())
        return false;
    // Walks the whole QObject parent chain, so the top menus are checked as well as the submenus
    // between.
    for (QObject* p = a->parent(); p; p = p->parent())
        if (auto* m = qobject_cast<QMenu*>(p); m && !m->menuAction()->isEnabled())
            return false;
    return true;
}

QWidget* picture(const QString& name)
{
    // Recursive search by object name over the whole main window; a missing picture aborts the
    // run, so a renamed widget shows up at once.
    auto* w = menu_w->findChild<QWidget*>(name);
    if (!w)
        qFatal("no picture %s", qPrintable(name));
    return w;
}

void mouse(QWidget* w, QEvent::Type type)
{
    // Events land at the widget's centre. A move carries no button; a press reports the left
    // button both as its cause and as held; a release reports it as the cause with nothing held,
    // as Qt reports a real click.
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent delivers synchronously, so the picture's handlers have run by the time the caller
    // checks which twin is visible.
    QCoreApplication::sendEvent(w, &e);
}

// The highlighted twin of a normal picture: the next number ("Image_cg5" -> "Image_cg6").
QString twinOf(const QString& name)
{
    // A lazy prefix, then the trailing digits: "Image_wh15" splits into "Image_wh" and "15" and
    // yields "Image_wh16". A name without trailing digits does not match, both captures are empty
    // and the result is "1".
    const QRegularExpressionMatch m = QRegularExpression("^(.*?)(\\d+)$").match(name);
    return m.captured(1) + QString::number(m.captured(2).toInt() + 1);
}

void hover(const QString& name) { mouse(picture(name), QEvent::MouseMove); }

void click(const QString& name)
{
    // The picture is looked up again before each event, since the press may hide it and show its
    // twin.
    mouse(picture(name), QEvent::MouseButtonPress);
    mouse(picture(name), QEvent::MouseButtonRelease);
}

bool lit(const QString& normal, const QString& highlighted)
{
    // Lit means the normal picture is hidden and the highlighted one shown; any other combination,
    // both visible included, reads as not lit.
    return picture(normal)->isHidden() && !picture(highlighted)->isHidden();
}

void showAs(const QString& role, const QString& rights)
{
    // The globals are written before FormShow so the gating done while showing reads the new role
    // and rights.
    current_juese = role;
    current_quanxian = rights;
    menu_w->FormShow();
}

}  // namespace

// Qt Test runs each private slot as a test function; a slot with the _data suffix fills the rows
// its namesake runs once for, and init and cleanup wrap every such run.
class TestMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void layoutAndCaptions();
    void administratorGetsEveryItem();
    void gating_data();
    void gating();
    void receiptPicturesFollowTheirItem();
    void picturesOpenOnlyWhatTheirItemMay_data();
    void picturesOpenOnlyWhatTheirItemMay();
    void reloginRegates();
    void failedShowDisablesGatedItems_data();
    void failedShowDisablesGatedItems();
    void popupItemsFollowTheItemOfTheirScreen_data();
    void popupItemsFollowTheItemOfTheirScreen();
    void accordion();
    void menusAndBarsShowTheirPanel();
    void dispatchRows_data();
    void dispatchRows();
    void everyRowNamesAnItemOnce();
    void onlyTheEightItemsDoNothing();
    void exitAsksFirst();
    void maximiseIsUndone();

private:
    // Recreated per run in init, so the messages, modal records and opened files of one run never
    // reach the next.
    std::unique_ptr<Fixture> fx;
};

void TestMenu::init()
{
    fx = std::make_unique<Fixture>();
    // The login form is shown before the main window, whose FormShow does the gating the tests
    // then inspect.
    login_w->FormShow();
    menu_w->FormShow();
    // Messages raised while showing are dropped so each test asserts on its own messages only.
    fx->messages.clear();
}

void TestMenu::cleanup()
{
    // The window is hidden while the fixture is still alive, before the fixture is destroyed.
    menu_w->hide();
    fx.reset();
}

void TestMenu::layoutAndCaptions()
{
    // A fixed 800 by 600 size and no maximise button in the title bar.
    QCOMPARE(menu_w->size(), QSize(800, 600));
    QVERIFY(!(menu_w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QStringList tops;
    for (QAction* a : menu_w->MainMenu1->actions())
        tops << a->text();
    // The top menus must appear in exactly this order; an added, removed or moved top menu fails
    // here.
    QCOMPARE(tops, QStringList({"系统管理", "基础资料", "采购管理", "销售管理", "仓库管理", "财务管理", "现金银行",
                                "其它管理", "报表管理", "账务处理", "帮助文件"}));
    QStringList tools;
    for (QAction* a : menu_w->ToolBar1->actions())
        if (!a->isSeparator())
            tools << menu_w->ToolBar1->widgetForAction(a)->objectName() + "=" + a->text();
    QCOMPARE(tools, QStringList({"ToolButton_cg=采购", "ToolButton_xs=销售", "ToolButton_kc=库存", "ToolButton_bz=帮助",
                                 "ToolButton_gy=关于", "ToolButton_tc=退出"}));
    // Items of every kind, by path.
    const QStringList paths = menuItems().values();
    // One item per kind of nesting, addressed by the path collect builds; a renamed or moved one
    // fails with its path as the message.
    for (const char* p : {"系统管理/导入数据/从Excel导入商品资料", "仓库管理/商品入库", "仓库管理/采购退货",
                          "其它管理/合同管理/结算查询", "其它管理/商品毛利/商品毛利汇总",
                          "报表管理/费用收入报表/费用收入明细表", "报表管理/仓库报表/库存盘点汇总表",
                          "报表管理/系统分析报表/库存情况分析", "帮助文件/关于我们...", "系统管理/重新登录"})
        QVERIFY2(paths.contains(QString::fromUtf8(p)), p);
    // The main window's own popup menu holds a single item, the one N119 names, whose caption is
    // checked next.
    QCOMPARE(menu_w->PopupMenu1->actions().size(), 1);
    QCOMPARE(menu_w->N119->text(), QStringLiteral("日期属性设置"));
    // The strip: header, ten bars of 27 in order, the filler; nine panels, one visible.
    QCOMPARE(picture("Image_d0")->parentWidget()->width(), 169);
    // Panel_f is indexed from 1 to 10, one bar per index, each 27 pixels high with its Image_ebar
    // hidden at start.
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(menu_w->Panel_f[n]->objectName(), QStringLiteral("Panel_f%1").arg(n));
        QCOMPARE(menu_w->Panel_f[n]->height(), 27);
        QVERIFY(menu_w->Image_ebar[n]->isHidden());
    }
    // The purchasing panel is the one shown after FormShow.
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_cggl);
    // A sample of highlighted twins from several panels, all hidden before any hover.
    for (const char* hidden : {"Image_cg2", "Image_ck14", "Image_wh16", "Image_bz8"})
        QVERIFY(picture(hidden)->isHidden());
}

// Uses the state init leaves unchanged: every menu-bar entry, submenus included, must be usable,
// so a keyword spelt differently in the item's gating leaves it disabled and names its path.
void TestMenu::administratorGetsEveryItem()
{
    // The built-in administrator's permission string holds every keyword: any item left
    // disabled has a keyword that is spelt wrong.
    for (auto [a, path] : menuItems().asKeyValueRange())
        QVERIFY2(usable(a), qPrintable(path));
    // Toolbar actions, separators included, must all be enabled as well.
    for (QAction* a : menu_w->ToolBar1->actions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
}

void TestMenu::gating_data()
{
    // Each row sets a role and rights string and lists captions to find enabled or disabled;
    // menu_w->items returns every action bearing a caption, and each of them is checked.
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("enabled");   // every item of that caption
    QTest::addColumn<QStringList>("disabled");

    // Captions enabled whatever the role and rights; the row with no rights uses them as its
    // enabled list.
    const QStringList never = {"操作员管理", "重新登录", "退出", "帮助说明", "网上岚策", "关于我们...",
                               "日期属性设置", "帮助", "关于"};
    // An empty rights string with a plain role disables every gated caption listed, toolbar
    // buttons such as 采购 included.
    QTest::newRow("nothing granted")
        << "业务员" << ""
        << never
        << QStringList({"权限设置", "密码修改", "导入数据", "采购收货", "采购", "销售", "库存", "合同管理", "收款情况",
                        "业务提成", "费用收入报表", "采购报表", "商品毛利"});
    // The keyword of one leaf enables its submenu entry too, but not the submenu's other leaves
    // nor the neighbouring 商品毛利 submenu.
    QTest::newRow("commission detail holds the submenu's keyword")
        << "业务员" << "业务提成明细"
        << QStringList({"业务提成", "业务提成明细"})
        << QStringList({"提成比例设置", "业务提成汇总", "商品毛利"});
    // Role 系统管理 enables 权限设置 alone; 系统设置 and 管理员查询 still need keywords of their own.
    QTest::newRow("administrator role without the keyword")
        << "系统管理" << "密码修改"
        << QStringList({"权限设置", "密码修改"})
        << QStringList({"系统设置", "管理员查询"});
    // A role with a leading blank no longer matches, so 权限设置 stays disabled.
    QTest::newRow("role compared exactly")
        << " 系统管理员" << "密码修改"
        << QStringList({"密码修改"})
        << QStringList({"权限设置"});
    // The rights string is keywords run together without separators. 采购 stays disabled though the
    // string holds it as a substring, so that caption is not matched by plain containment, and
    // 采购收货 with the items that follow it stays off while the other purchasing keywords enable
    // their items and queries.
    QTest::newRow("receipt missing")
        << "业务员" << "采购订单采购付款采购退货销售开单"
        << QStringList({"采购订单", "采购订单查询", "采购付款查询", "采购退货", "采购退货查询", "销售", "商品出库"})
        << QStringList({"采购", "采购收货", "商品入库", "采购收货查询", "库存", "销售退货"});
    // Captions enabled by keywords that differ from them: 合同收款情况 enables 收款情况, 收入费用报表 enables
    // 费用收入报表, and 库存盘点 enables both 库存 and 库存盘点, while the contract submenu's other entries stay
    // off.
    QTest::newRow("keywords of their own")
        << "业务员" << "合同收款情况收入费用报表库存盘点"
        << QStringList({"收款情况", "费用收入报表", "库存", "库存盘点"})
        << QStringList({"合同管理", "付款情况", "结算查询", "应收应付报表"});
}

void TestMenu::gating()
{
    QFETCH(QString, role);
    QFETCH(QString, rights);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    showAs(role, rights);
    // Regating must not raise any message box.
    QVERIFY(fx->messages.messages.isEmpty());
    for (const QString& c : enabled) {
        // An empty result means the caption names no action, which would let the loop below pass
        // with nothing checked; it fails here instead.
        QVERIFY2(!menu_w->items(c).isEmpty(), qPrintable(c));
        for (QAction* a : menu_w->items(c))
            QVERIFY2(a->isEnabled(), qPrintable(c));
    }
    // The same emptiness check guards the disabled list.
    for (const QString& c : disabled) {
        QVERIFY2(!menu_w->items(c).isEmpty(), qPrintable(c));
        for (QAction* a : menu_w->items(c))
            QVERIFY2(!a->isEnabled(), qPrintable(c));
    }
    // A disabled submenu takes its items with it: the report items follow theirs.
    for (auto [a, path] : menuItems().asKeyValueRange())
        if (path.startsWith("报表管理/采购报表/"))
            QCOMPARE(usable(a), rights.contains("采购报表"));
}

void TestMenu::receiptPicturesFollowTheirItem()
{
    // Only 采购订单 and 销售开单 are granted, and the purchasing panel is shown before hovering.
    showAs("业务员", "采购订单销售开单");
    menu_w->showPanel(menu_w->Panel_cggl);
    // Image_cg5 and Image_ck1 belong to items these rights leave disabled and stay unlit;
    // Image_cg1 and Image_ck5 light.
    hover("Image_cg5");
    QVERIFY(!lit("Image_cg5", "Image_cg6"));
    hover("Image_ck1");
    QVERIFY(!lit("Image_ck1", "Image_ck2"));
    hover("Image_cg1");
    QVERIFY(lit("Image_cg1", "Image_cg2"));
    hover("Image_ck5");
    QVERIFY(lit("Image_ck5", "Image_ck6"));
    // The permissions picture lights for everybody; the compaction one follows its item.
    hover("Image_wh3");
    QVERIFY(lit("Image_wh3", "Image_wh4"));
    hover("Image_wh15");
    QVERIFY(!lit("Image_wh15", "Image_wh16"));
    // Moving over the panel's background puts its pictures back; other panels keep theirs.
    mouse(menu_w->Panel_cggl, QEvent::MouseMove);
    QVERIFY(!lit("Image_cg1", "Image_cg2"));
    QVERIFY(lit("Image_ck5", "Image_ck6"));
    // The next gating puts every picture back.
    showAs("业务员", "");
    // After regating with no rights, the picture lit before is back to normal, and so is the
    // permissions one.
    QVERIFY(!lit("Image_ck5", "Image_ck6"));
    QVERIFY(!lit("Image_wh3", "Image_wh4"));
}

void TestMenu::picturesOpenOnlyWhatTheirItemMay_data()
{
    QTest::addColumn<QString>("picture");  // the normal picture; its lit twin is the next number
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("opens");    // the screen a click on the lit picture shows; empty: none
    // Each row pairs a right that lights the picture with the right its screen's item needs; the
    // lit picture is then clicked and must show only what opens names.
    QTest::newRow("contracts lit, no contract file") << "Image_gz3" << "业务员" << "合同管理合同收款情况" << "";
    QTest::newRow("contract file") << "Image_gz3" << "业务员" << "合同管理合同档案" << "hetonggl_w";
    QTest::newRow("commission lit, no detail") << "Image_gz5" << "业务员" << "业务提成提成比例设置" << "";
    QTest::newRow("commission detail") << "Image_gz5" << "业务员" << "业务提成明细" << "ywtcmxbiao_w";
    QTest::newRow("permissions lit, no item") << "Image_wh3" << "业务员" << "" << "";
    // Role 系统管理 with no rights opens quanxianset_w, since that item is enabled by the role.
    QTest::newRow("permissions of the administrator role") << "Image_wh3" << "系统管理" << "" << "quanxianset_w";
}

void TestMenu::picturesOpenOnlyWhatTheirItemMay()
{
    // A lit picture does what its screen's item does, only when that item may be used: some
    // pictures light up by another item's right.
    QFETCH(QString, picture);
    QFETCH(QString, role);
    QFETCH(QString, rights);
    QFETCH(QString, opens);
    showAs(role, rights);
    // gz pictures live on Panel_gzhs and the others used here on Panel_systemwh; the panel is
    // shown before the hover.
    menu_w->showPanel(picture.startsWith("Image_gz") ? menu_w->Panel_gzhs : menu_w->Panel_systemwh);
    hover(picture);
    // The twin is built from a fixed eight-character prefix: "Image_gz3" gives "Image_gz" plus 4,
    // "Image_wh3" gives "Image_wh4"; it fits only names with a prefix of that width, as all rows
    // here have.
    const QString lit = picture.left(8) + QString::number(picture.mid(8).toInt() + 1);
    QVERIFY(::lit(picture, lit));
    // Cleared just before the click so only what the click shows is compared.
    fx->modal.shown.clear();
    click(lit);
    QCOMPARE(fx->modal.shown, opens.isEmpty() ? QStringList() : QStringList({opens}));
}

void TestMenu::reloginRegates()
{
    // Operator 7 gets role 业务员 and the single right 销售开单; the password is stored hashed through
    // hashPassword, as the relogin form checks it.
    db::exec("insert into login(gonghao,xingming,pass,juese,bumen,quanxian) values(7,'张三',?,'业务员','','销售开单')",
             {hashPassword("pw")});
    // Before relogin the rights init left enable 采购收货.
    QVERIFY(menu_w->items("采购收货")[0]->isEnabled());
    // The handler runs when login_again_w is shown modally: it types the staff number and
    // password, clicks the confirm button and returns 0 as the dialog result.
    fx->modal.expect("login_again_w", [](QDialog&) {
        login_again_w->Edit1->setEditText("7");
        login_again_w->Edit2->setText("pw");
        QTest::mouseClick(login_again_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    // Triggering 重新登录 shows the relogin form, and the relogin regates the window for operator 7.
    menu_w->items("重新登录")[0]->trigger();
    QCOMPARE(fx->modal.shown, QStringList({"login_again_w"}));
    QVERIFY(fx->messages.messages.isEmpty());
    // Afterwards only what 销售开单 and the role allow stays enabled: 采购收货, 权限设置 and the 采购 tool are
    // off.
    QVERIFY(!menu_w->items("采购收货")[0]->isEnabled());
    QVERIFY(menu_w->items("销售开单")[0]->isEnabled());
    QVERIFY(!menu_w->items("权限设置")[0]->isEnabled());
    QVERIFY(!menu_w->items("采购")[0]->isEnabled());
}

void TestMenu::failedShowDisablesGatedItems_data()
{
    // Each row breaks the settings table systemcssetku in one way before the main window is shown.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");  // empty: SQLite's own text
    // A column that must hold an integer is set to "4x", which yields a conversion error message.
    QTest::newRow("length not a number") << "update systemcssetku set sltype='0.000', clbmws='4x'"
                                         << "'4x'不是有效的整数值。";
    QTest::newRow("no settings row") << "delete from systemcssetku" << "系统设置记录不存在。";
    // With the table dropped the message text comes from SQLite, so only the count and icon are
    // compared.
    QTest::newRow("no settings table") << "drop table systemcssetku" << "";
}

void TestMenu::failedShowDisablesGatedItems()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QVERIFY(menu_w->items("权限设置")[0]->isEnabled());
    db::exec(damage);
    // The login form is shown first, so the check below can tell the failed show left it up.
    login_w->show();
    // The modal handler returns at once; the failure happens in the show handler before it
    // matters.
    fx->modal.expect("menu_w", [](QDialog&) { return 0; });
    ui::showModal(*menu_w);  // the show handler fails
    // Exactly one message, with the error icon.
    QCOMPARE(fx->messages.messages.size(), 1);
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::Error);
    if (!message.isEmpty())
        QCOMPARE(fx->messages.lastText(), message);
    // Every action of each gated caption ends disabled.
    for (const char* c : {"权限设置", "系统设置", "采购收货", "采购", "业务提成", "采购报表"})
        for (QAction* a : menu_w->items(QString::fromUtf8(c)))
            QVERIFY2(!a->isEnabled(), c);
    // Items outside the gating stay enabled, so relogin, operator management, exit and the about
    // tool still work.
    for (const char* c : {"操作员管理", "重新登录", "退出", "关于"})
        QVERIFY2(menu_w->items(QString::fromUtf8(c))[0]->isEnabled(), c);
    // A popup item on another screen follows the same failed gating and stays disabled.
    QAction* popup = popupItem("xsskgl_w", "帐户设置");
    QVERIFY(popup && !popup->isEnabled());
    // No picture lights after the failure either.
    hover("Image_cg1");
    QVERIFY(!lit("Image_cg1", "Image_cg2"));
    // The rest of that showing is skipped: the login form stays; the settings keep their values.
    QVERIFY(login_w->isVisible());
    // The first row sets the quantity format column to "0.000", yet the application setting keeps
    // "0.00".
    QCOMPARE(appSettings().quantityFormat, QStringLiteral("0.00"));
    login_w->hide();
}

void TestMenu::popupItemsFollowTheItemOfTheirScreen_data()
{
    // Each row names a screen, a caption in its popup, the right to that screen and the keyword
    // that enables the main-window item the popup entry stands for.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("own");    // the right to the screen that holds the popup
    QTest::addColumn<QString>("grant");  // what makes the main-window item of the target usable
    QTest::newRow("receipts: accounts") << "xsskgl_w" << "帐户设置" << "销售收款" << "帐户设置";
    QTest::newRow("receipts: openings") << "xsskgl_w" << "应收应付期初数据设置" << "销售收款" << "应收应付期初";
    QTest::newRow("receipts: detail") << "xsskgl_w" << "阅览应收应付明细表" << "销售收款" << "应收应付明细";
    QTest::newRow("receipts: summary") << "xsskgl_w" << "阅览应收应付汇总表" << "销售收款" << "应收应付汇总";
    QTest::newRow("payment: accounts") << "cgfkgl_fklr_w" << "帐户设置" << "采购付款" << "帐户设置";
    // The rates lie in the commission submenu: its keyword is needed as well.
    QTest::newRow("gross profit: rates") << "shangpinliruntotalbiao_w" << "业务提成设置" << "商品毛利提成比例设置"
                                         << "业务提成";
    QTest::newRow("gross profit: detail") << "shangpinliruntotalbiao_w" << "业务提成明细" << "商品毛利" << "业务提成明细";
    QTest::newRow("gross profit: summary") << "shangpinliruntotalbiao_w" << "业务提成汇总" << "商品毛利"
                                           << "业务提成汇总";
    QTest::newRow("cash entry: expense types") << "jxccnRijigl_lr_w" << "费用类型设置" << "银行存取款" << "费用类型";
    QTest::newRow("cash entry: income types") << "jxccnRijigl_lr_w" << "收入类型设置" << "银行存取款" << "收入类型";
    QTest::newRow("cash entry: suppliers") << "jxccnRijigl_lr_w" << "供应商设置" << "银行存取款" << "供应商管理";
    QTest::newRow("cash entry: customers") << "jxccnRijigl_lr_w" << "客户设置" << "银行存取款" << "客户管理";
    QTest::newRow("voucher: accounts") << "pingzhenIngl_w" << "科目管理" << "凭证录入" << "会计科目";
    QTest::newRow("voucher: summaries") << "pingzhenIngl_w" << "摘要管理" << "凭证录入" << "摘要管理";
    QTest::newRow("voucher: customers") << "pingzhenIngl_w" << "客户管理" << "凭证录入" << "客户管理";
    QTest::newRow("cash journal: accounts") << "yhcqkgl_w" << "帐户设置" << "出纳日记账" << "帐户管理";
    QTest::newRow("contracts: receipts") << "hetonggl_w" << "收款情况" << "合同管理合同档案" << "合同收款情况";
    QTest::newRow("contracts: settlement") << "hetonggl_w" << "结算查询" << "合同管理合同档案" << "合同结算查询";
    QTest::newRow("contract card: kinds") << "hetonggl_lr_w" << "合同分类" << "合同管理合同档案" << "合同分类";
    QTest::newRow("goods list: categories") << "goodsGl_w" << "商品分类" << "商品目录" << "商品分类";
    QTest::newRow("goods list: units") << "goodsGl_w" << "计量单位" << "商品目录" << "计量单位";
    QTest::newRow("goods card: suppliers") << "goodszl_w" << "供应商" << "商品目录" << "供应商管理";
    QTest::newRow("goods picker: goods") << "pinmingliebiao_w" << "商品目录" << "销售开单" << "商品目录";
    // The operator card needs no right of its own here, so only the 部门信息 keyword is granted.
    QTest::newRow("operator card: departments") << "caozuoyuangl_lr_w" << "部门" << "" << "部门信息";
    QTest::newRow("receipt entry: suppliers") << "cgshgl_new_w" << "供应商" << "采购收货" << "供应商管理";
    QTest::newRow("issue entry: warehouses") << "xskdgl_new_w" << "仓库" << "销售开单" << "仓库设置";
}

void TestMenu::popupItemsFollowTheItemOfTheirScreen()
{
    QFETCH(QString, form);
    QFETCH(QString, item);
    QFETCH(QString, own);
    QFETCH(QString, grant);
    // The popup action is found once and the same QAction is checked after each regating.
    QAction* popup = popupItem(form, item);
    QVERIFY2(popup, qPrintable(item));
    // With only the screen's own right the popup item stays disabled.
    showAs("业务员", own);
    QVERIFY(!popup->isEnabled());
    // Appending the target's keyword, with no separator as rights strings are kept, enables it.
    showAs("业务员", own + grant);
    QVERIFY(popup->isEnabled());
}

void TestMenu::accordion()
{
    // Lists the numbers, from 1 to 10, of the bars barAtBottom reports below the filler.
    auto bottoms = [] {
        QList<int> b;
        for (int n = 1; n <= 10; ++n)
            if (menu_w->barAtBottom(n))
                b << n;
        return b;
    };
    // At start no bar is at the bottom.
    QVERIFY(bottoms().isEmpty());
    // Hovering a bar lights it alone; a click on the lit bar opens its panel.
    hover("Image_d5");
    // A hover lights only the hovered bar: moving to bar 4 unlights bar 5.
    QVERIFY(lit("Image_d5", "Image_e5"));
    hover("Image_d4");
    QVERIFY(lit("Image_d4", "Image_e4"));
    QVERIFY(!lit("Image_d5", "Image_e5"));
    hover("Image_d5");
    // Clicking the lit twin of bar 5 opens Panel_ckgl and sends every later bar, 6 to 10, to the
    // bottom.
    click("Image_e5");
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_ckgl);
    QCOMPARE(bottoms(), QList<int>({6, 7, 8, 9, 10}));
    // Bar 8 opens Panel_gzhs and leaves only 9 and 10 below; clicking it again changes nothing.
    menu_w->barClick(8);
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_gzhs);
    QCOMPARE(bottoms(), QList<int>({9, 10}));
    menu_w->barClick(8);
    QCOMPARE(bottoms(), QList<int>({9, 10}));
    // Bar 9 has no panel and reacts on its normal picture too; bar 1 never leaves the top.
    click("Image_d9");
    // Bar 9 has no panel, so the visible panel stays, yet bar 9 moves up, leaving only 10 below.
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_gzhs);
    QCOMPARE(bottoms(), QList<int>({10}));
    // Bar 1 sends every other bar down; bar 10 then brings them all up and shows Panel_bzwj.
    menu_w->barClick(1);
    QCOMPARE(bottoms(), QList<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));
    menu_w->barClick(10);
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_bzwj);
    QVERIFY(bottoms().isEmpty());
    // The strip is laid out in that order: top bars, the filler, bottom bars.
    menu_w->barClick(3);
    // Layouts are activated on the window and on the strip so geometry reflects the new order
    // before positions are read.
    menu_w->resize(800, 600);
    menu_w->layout()->activate();
    menu_w->Panel_f[3]->parentWidget()->layout()->activate();
    // With bar 3 open, bar 3 sits above the filler Image_d and bar 4 below it, and bar 10's lower
    // edge meets the strip's bottom: its y plus 27 equals the strip height.
    QVERIFY(menu_w->Panel_f[3]->y() < menu_w->Image_d->y());
    QVERIFY(menu_w->Panel_f[4]->y() > menu_w->Image_d->y());
    QCOMPARE(menu_w->Panel_f[10]->y() + 27, menu_w->Panel_f[10]->parentWidget()->height());
}

void TestMenu::menusAndBarsShowTheirPanel()
{
    // Each menu paired with the panel its aboutToShow must bring up; N_qtgl maps to Panel_gzhs and
    // N_cwgl to Panel_zwsystem.
    const QList<QPair<QMenu*, QWidget*>> pairs = {
        {menu_w->N_xtgl, menu_w->Panel_systemwh}, {menu_w->N_jczl, menu_w->Panel_jczl},
        {menu_w->N_cggl, menu_w->Panel_cggl},     {menu_w->N_xsgl, menu_w->Panel_xsgl},
        {menu_w->N_ckgl, menu_w->Panel_ckgl},     {menu_w->N_cwgl, menu_w->Panel_zwsystem},
        {menu_w->N_xjyh, menu_w->Panel_xjyh},     {menu_w->N_qtgl, menu_w->Panel_gzhs},
        {menu_w->N_bzwj, menu_w->Panel_bzwj}};
    for (const auto& [m, panel] : pairs) {
        // The signal is emitted directly, so no popup opens and only the panel switch is observed.
        Q_EMIT m->aboutToShow();
        QCOMPARE(menu_w->visiblePanel(), panel);
        // Exactly one panel of the list may be visible after each switch.
        int visible = 0;
        for (const auto& p : pairs)
            visible += p.second->isHidden() ? 0 : 1;
        QCOMPARE(visible, 1);
    }
    // N_bbgl shows no panel of its own: the last one shown, Panel_bzwj, stays.
    Q_EMIT menu_w->N_bbgl->aboutToShow();
    QCOMPARE(menu_w->visiblePanel(), menu_w->Panel_bzwj);
}

void TestMenu::dispatchRows_data()
{
    QTest::addColumn<QString>("kind");    // item, tool, picture
    QTest::addColumn<QString>("what");    // caption, button name or picture name
    QTest::addColumn<QString>("dialog");  // the screen shown modally
    QTest::addColumn<QString>("opened");  // or the file / page handed to the desktop

    // Each row drives one item, tool button or picture and names what must follow: a modal screen,
    // a file or URL handed to the desktop, or nothing.
    QTest::newRow("re-login") << "item" << "重新登录" << "login_again_w" << "";
    QTest::newRow("settings") << "item" << "系统设置" << "systemset_w" << "";
    QTest::newRow("settings picture") << "picture" << "Image_wh1" << "systemset_w" << "";
    QTest::newRow("about") << "item" << "关于我们..." << "aboutus_w" << "";
    QTest::newRow("about tool") << "tool" << "ToolButton_gy" << "aboutus_w" << "";
    QTest::newRow("about picture") << "picture" << "Image_bz7" << "aboutus_w" << "";
    QTest::newRow("period popup") << "item" << "日期属性设置" << "pingzhenDateset_w" << "";
    // The help rows compare the full local file URL; the web row compares only the scheme.
    QTest::newRow("help") << "item" << "帮助说明" << "" << "help.chm";
    QTest::newRow("help tool") << "tool" << "ToolButton_bz" << "" << "help.chm";
    QTest::newRow("help picture") << "picture" << "Image_bz1" << "" << "help.chm";
    QTest::newRow("web page") << "picture" << "Image_bz3" << "" << "http";
    // Image_wh15 and 商品入库 must neither show a screen nor open anything.
    QTest::newRow("compaction picture does nothing") << "picture" << "Image_wh15" << "" << "";
    QTest::newRow("item of a later screen") << "item" << "商品入库" << "" << "";
}

void TestMenu::dispatchRows()
{
    QFETCH(QString, kind);
    QFETCH(QString, what);
    QFETCH(QString, dialog);
    QFETCH(QString, opened);
    if (kind == "item") {
        // An item row must name a single action; items are triggered directly, while tools and
        // pictures take mouse events.
        QCOMPARE(menu_w->items(what).size(), 1);
        menu_w->items(what)[0]->trigger();
    } else if (kind == "tool") {
        // The tool button is found by object name anywhere in the window.
        QTest::mouseClick(menu_w->findChild<QToolButton*>(what), Qt::LeftButton);
    } else {
        // The picture's parent panel is shown, the picture hovered until its twin is lit, then the
        // twin clicked, as a user does.
        menu_w->showPanel(picture(what)->parentWidget());
        hover(what);
        QVERIFY(lit(what, twinOf(what)));
        click(twinOf(what));
    }
    QCOMPARE(fx->modal.shown, dialog.isEmpty() ? QStringList() : QStringList({dialog}));
    // At most one file or URL is opened, and none when the row names none.
    QCOMPARE(fx->opened.size(), opened.isEmpty() ? 0 : 1);
    // help.chm is resolved against programDir and handed over as a local file URL.
    if (opened == "help.chm")
        QCOMPARE(fx->opened[0], QUrl::fromLocalFile(QDir(programDir()).filePath("help.chm")));
    else if (!opened.isEmpty())
        QCOMPARE(fx->opened[0].scheme(), opened);
    // No row may raise a message box.
    QVERIFY(fx->messages.messages.isEmpty());
}

void TestMenu::everyRowNamesAnItemOnce()
{
    // Rows come from the screens' own files: each must name an item that exists, once.
    QSet<QString> captions;
    // Only the last path segment counts, so captions of leaves and submenus alike are collected.
    for (const QString& c : menuItems().values())
        captions.insert(c.mid(c.lastIndexOf('/') + 1));
    // N119 lives in the main window's popup menu, not the bar, so its caption is added separately.
    captions.insert(menu_w->N119->text());
    // dispatch::captions gives the caption of every dispatch row.
    const QStringList rows = dispatch::captions();
    // At least seven rows, so an empty table cannot pass.
    QVERIFY(rows.size() >= 7);
    for (const QString& r : rows) {
        // Each row must match a caption and appear once in the list.
        QVERIFY2(captions.contains(r), qPrintable(r + " is no item of the main window"));
        QVERIFY2(rows.count(r) == 1, qPrintable(r + " has two rows"));
    }
}

void TestMenu::onlyTheEightItemsDoNothing()
{
    // Every leaf item of the menu bar acts, but for these eight, which are gated and inert.
    const QSet<QString> inert = {QStringLiteral("销售管理/销售订单查询"), QStringLiteral("销售管理/销售开单查询"),
                                 QStringLiteral("销售管理/销售退货查询"), QStringLiteral("仓库管理/商品入库"),
                                 QStringLiteral("仓库管理/商品出库"), QStringLiteral("报表管理/基础资料报表/供应商表"),
                                 QStringLiteral("报表管理/基础资料报表/客户表"), QStringLiteral("报表管理/基础资料报表/商品表")};
    QSet<QString> without;
    const QMap<QAction*, QString> items = menuItems();
    // Leaves only, actions without a submenu; those with no dispatch row are gathered by path and
    // must be exactly the eight listed.
    for (auto it = items.begin(); it != items.end(); ++it)
        if (!it.key()->menu() && !dispatch::has(it.key()->text()))
            without.insert(it.value());
    QCOMPARE(without, inert);
}

void TestMenu::exitAsksFirst()
{
    // The window is shown so the hide on exit can be observed.
    menu_w->show();
    // The queued answer settles the confirmation question: no keeps the window open.
    fx->messages.answer(false);
    QTest::mouseClick(menu_w->findChild<QToolButton*>("ToolButton_tc"), Qt::LeftButton);
    QVERIFY(menu_w->isVisible());
    QCOMPARE(fx->messages.texts(), QStringList({"确定要退出系统吗？"}));
    QVERIFY(fx->messages.messages[0].question);
    // The question carries no icon.
    QCOMPARE(fx->messages.messages[0].icon, ui::Icon::None);
    // With yes queued, the 退出 menu item hides the window.
    fx->messages.answer(true);
    menu_w->items("退出")[0]->trigger();
    QVERIFY(!menu_w->isVisible());
}

void TestMenu::maximiseIsUndone()
{
    menu_w->show();
    // QTRY_VERIFY polls, processing events, until the maximised flag clears or its timeout runs
    // out, so an undo done from a later event still passes.
    menu_w->setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(!(menu_w->windowState() & Qt::WindowMaximized));
}

JXC_TEST_CLASS(TestMenu)
#include "tst_menu.moc"
