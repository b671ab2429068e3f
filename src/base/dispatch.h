#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

#include "base/messages.h"

// What a main-window item does when it is activated (menu item, toolbar button or lit
// dashboard picture). The main window owns the items, their captions and their gating; each
// target screen registers, from its own .cpp, the row that puts the screen into the wanted
// mode and shows it modally:
//
//     MENU_ACTION("采购收货") {
//         cgshgl_new_w->Button1->setText(QStringLiteral("保存并新增(&S)"));
//         ui::showModal(*cgshgl_new_w);
//     }
//     MENU_ACTION("采购收货明细表", "商品入库明细表") { ... }   // several items, one row
//     MENU_SHOWS("计量单位", jldanweigl_w);                    // only shows the screen
//
// A row is keyed by the caption of the menu item, exactly as the menu shows it; items that
// share a caption (the purchase return of the purchasing and the warehouse menus) share the
// row. The toolbar buttons and dashboard pictures run the row of the item they stand for.
// An item without a row does nothing when activated.
namespace dispatch {

using Action = std::function<void()>;

// Adds the row of one or more items; returns true (for static registrars).
bool add(std::initializer_list<const char*> captions, Action action);
bool add(const QString& caption, Action action);

// A row that only shows the target modally; the reference is to the screen's global
// pointer, read when the item is activated.
template <class Screen>
bool addShow(const char* caption, Screen* const& instance)
{
    return add({caption}, [&instance] { ui::showModal(*instance); });
}

bool has(const QString& caption);
// Runs the row of caption (guarded: a failure ends in the standard error box).
// Returns false when the item has no row.
bool run(const QString& caption);
// Every caption added, in the order added; a caption added twice appears twice.
QStringList captions();

}  // namespace dispatch

#define JXC_MENU_ACTION_CAT_I(a, b) a##b
#define JXC_MENU_ACTION_CAT(a, b) JXC_MENU_ACTION_CAT_I(a, b)
#define JXC_MENU_ACTION_I(n, ...)                                                              \
    static void JXC_MENU_ACTION_CAT(jxcMenuAction, n)();                                       \
    static const bool JXC_MENU_ACTION_CAT(jxcMenuActionAdded, n) =                             \
        dispatch::add({__VA_ARGS__}, &JXC_MENU_ACTION_CAT(jxcMenuAction, n));                  \
    static void JXC_MENU_ACTION_CAT(jxcMenuAction, n)()
#define JXC_MENU_ACTION_N(n, ...) JXC_MENU_ACTION_I(n, __VA_ARGS__)

// Defines the row of one or more item captions; the braces that follow are its body.
#define MENU_ACTION(...) JXC_MENU_ACTION_N(__COUNTER__, __VA_ARGS__)
// A row that shows a screen without setting anything on it.
#define MENU_SHOWS(caption, instance) \
    static const bool JXC_MENU_ACTION_CAT(jxcMenuShows, __COUNTER__) = dispatch::addShow(caption, instance)
