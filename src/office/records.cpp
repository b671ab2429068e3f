/*
 * Helpers shared by the office lists. They read the current row's key, delete after a question,
 * reopen grids on a saved row, and refuse changes to rows of another operator. rewrite passes
 * update to LoadedRecord::write and reopens through showAgain, so a successful save leaves the
 * grids on the saved key.
 */
#include "office/records.h"

#include <QHBoxLayout>
#include <QWidget>

#include "core/caozuoyuangl.h"
#include "db/database.h"
#include "ui/datagrid.h"
#include "ui/loadedrecord.h"
#include "base/messages.h"

namespace office {

qint64 currentKey(const ui::DataGrid* grid, const QString& keyColumn)
{
    // Callers test for a negative key before acting, so -1 stands for no row at all.
    return grid->isOpen() && grid->currentRow() >= 0 ? grid->field(keyColumn).asInteger() : -1;
}

bool removeAsked(const QString& question, const std::function<void()>& remove, std::initializer_list<ui::DataGrid*> grids)
{
    if (!ui::messages().question(question))
        return false;
    // remove runs before the grids reopen, so the reopened lists no longer show the deleted row;
    // closed grids are left closed.
    remove();
    for (ui::DataGrid* grid : grids)
        if (grid->isOpen())
            grid->reopen();
    return true;
}

void showAgain(std::initializer_list<ui::DataGrid*> grids, const QString& keyColumn, qint64 key)
{
    for (ui::DataGrid* grid : grids)
        if (grid->isOpen()) {
            grid->reopen();
            // Reopening loses the position, so locate moves back to the row with that key, such as
            // the ID just inserted.
            grid->locate(keyColumn, key);
        }
}

bool rewrite(ui::LoadedRecord& record, std::initializer_list<ui::DataGrid*> grids, const QString& keyColumn,
             const std::function<bool(qint64)>& update, const QString& said)
{
    return record.write(
        [&](const QVariant& key) {
            // A false from update goes back to write as it is, and the grids stay as they were.
            if (!update(key.toLongLong()))
                return false;
            showAgain(grids, keyColumn, key.toLongLong());
            return true;
        },
        said);
}

QWidget* searchPanel(const QString& name, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedWidth(302);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    return w;
}

qint64 operatorNumber() { return operators::loggedInNumber(); }

bool ownedByOperator(const QString& table, qint64 id)
{
    const qint64 me = operatorNumber();
    return me >= 0 && db::scalar(QStringLiteral("select count(*) from ") + db::checkIdentifier(table) +
                                     QStringLiteral(" where ID=? and gonghao=?"),
                                 {id, me})
                              .toLongLong() > 0;
}

bool mayChange(const QString& table, qint64 id)
{
    if (ownedByOperator(table, id))
        return true;
    // Shown whenever ownedByOperator fails, which includes a negative operator number.
    ui::messages().error(QStringLiteral("无权修改该记录。"));
    return false;
}

}  // namespace office
