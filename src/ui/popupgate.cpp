#include "ui/popupgate.h"

#include <QAction>
#include <QList>
#include <QPointer>

#include "base/messages.h"
#include "base/permissions.h"

namespace ui {

namespace {

constexpr char kMainItem[] = "jxcMainItem";

QList<QPointer<QAction>>& gatedItems()
{
    static QList<QPointer<QAction>> items;
    return items;
}

void gate(QAction* item, bool open) { item->setEnabled(open && permissions::mayUse(item->property(kMainItem).toString())); }

}  // namespace

void gateLike(QAction* item, const QString& mainItem)
{
    if (!permissions::gatesOf(mainItem))
        qFatal("no main-window item %s", qPrintable(mainItem));
    item->setProperty(kMainItem, mainItem);
    gatedItems() << item;
    gate(item, true);
}

QAction* screenItem(QWidget* menu, const QString& text, const QString& mainItem, std::function<void()> open)
{
    auto* a = new QAction(text, menu);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, menu, handler(std::move(open)));
    gateLike(a, mainItem);
    return a;
}

void gatePopupItems(bool open)
{
    QList<QPointer<QAction>>& items = gatedItems();
    items.removeIf([](const QPointer<QAction>& a) { return a.isNull(); });
    for (QAction* a : items)
        gate(a, open);
}

}  // namespace ui
