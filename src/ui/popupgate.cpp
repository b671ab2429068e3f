/*
 * Keeps a process-wide list of actions and buttons that follow the permissions of main-window
 * items. follow stores the item's captions as a property on the item, adds the item to the list
 * and gates it at once. gatePopupItems later gates every listed item again, first dropping items
 * that have been destroyed.
 */
#include "ui/popupgate.h"

#include <QAction>
#include <QList>
#include <QPointer>
#include <algorithm>

#include "base/hold.h"
#include "base/messages.h"
#include "base/permissions.h"

namespace ui {

namespace {

// The property under which each item carries its main-window captions; gate reads it back at every
// gating.
constexpr char kMainItem[] = "jxcMainItem";

QList<QPointer<QObject>>& gatedItems()
{
    // QPointer entries become null when their item is destroyed, rather than dangling, and
    // gatePopupItems removes them.
    static QList<QPointer<QObject>> items;
    return items;
}

// The item is held disabled while the operator may not use its main-window item; whatever its
// screen sets on it meanwhile takes effect once he may.
void gate(QObject* item, bool open)
{
    const QStringList mainItems = item->property(kMainItem).toStringList();
    // One permitted caption is enough. For example, finance allowed and report refused gives true;
    // an empty list gives false.
    const bool may = std::any_of(mainItems.cbegin(), mainItems.cend(), permissions::mayUse);
    // The item is enabled only when both open and may are true; open false disables it whatever
    // the permissions.
    holdDisabled(item, HoldReason::Right, !(open && may));
}

void follow(QObject* item, const QStringList& mainItems)
{
    // Captions are checked before the item is recorded, and an unknown caption aborts the program.
    for (const QString& mainItem : mainItems)
        if (!permissions::gatesOf(mainItem))
            qFatal("no main-window item %s", qPrintable(mainItem));
    item->setProperty(kMainItem, mainItems);
    gatedItems() << item;
    gate(item, true);
}

}  // namespace

void gateLike(QAction* item, const QString& mainItem) { follow(item, {mainItem}); }

void gateLike(QWidget* button, const QString& mainItem) { follow(button, {mainItem}); }

void gateLike(QAction* item, const QStringList& mainItems) { follow(item, mainItems); }

QAction* screenItem(QWidget* menu, const QString& text, const QString& mainItem, std::function<void()> open)
{
    auto* a = new QAction(text, menu);
    menu->addAction(a);
    // The menu is the connection's context, so the connection ends with the menu.
    QObject::connect(a, &QAction::triggered, menu, handler(std::move(open)));
    gateLike(a, mainItem);
    return a;
}

void gatePopupItems(bool open)
{
    QList<QPointer<QObject>>& items = gatedItems();
    // Destroyed items are purged before the loop, so gate never touches a deleted object.
    items.removeIf([](const QPointer<QObject>& a) { return a.isNull(); });
    for (QObject* a : items)
        gate(a, open);
}

}  // namespace ui
