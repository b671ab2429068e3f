#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QWidget;

// Popup items and buttons that open another main-window screen follow the permission of the
// main-window item that opens that screen, as the menu, the toolbar and the dashboard pictures
// do: such an item is enabled exactly while the operator may use that main-window item
// (permissions::mayUse). A control that opens such a screen as a picker stays enabled: the
// screen then only picks (ui::showModal holds its edit controls disabled).
namespace ui {

// Makes item (a popup item, or a button) follow the main-window item with that caption; its
// state is set now and at every gating of the main window. A caption that names no
// main-window item is a programming error.
void gateLike(QAction* item, const QString& mainItem);
void gateLike(QWidget* button, const QString& mainItem);
// The same for a control that serves a screen several main-window items show (a report the
// finance menu and the report menu both open): it is enabled while the operator may use any
// of them.
void gateLike(QAction* item, const QStringList& mainItems);

// A popup item that opens another screen: text added to menu (a QMenu, or a widget whose
// actions make its popup), following mainItem, running open (errors end in the standard error
// box) when chosen.
QAction* screenItem(QWidget* menu, const QString& text, const QString& mainItem, std::function<void()> open);

// Sets the state of every item made to follow one (the main window calls it when it gates its
// own items); open false disables them all (a showing of the main window that failed).
void gatePopupItems(bool open = true);

}  // namespace ui
