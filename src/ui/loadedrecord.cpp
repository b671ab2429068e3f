/*
 * Keeps the table, key column and key a dialog loaded, and writes that record through a caller's
 * update only after checking it is loaded and still stored; refusals go to messages(), and the
 * typed work is marked saved only once update reports a row written.
 */
#include "ui/loadedrecord.h"

#include "base/messages.h"
#include "db/database.h"

namespace ui {

QString recordDeletedMessage() { return QStringLiteral("该记录已被删除。"); }
QString noRecordMessage() { return QStringLiteral("没有选择记录。"); }

void LoadedRecord::load(const QString& table, const QString& column, const QVariant& key)
{
    // Table and column are spliced into stored()'s SQL text; only the key is bound.
    table_ = db::checkIdentifier(table);
    column_ = db::checkIdentifier(column);
    key_ = key;
}

bool LoadedRecord::stored() const
{
    return isLoaded() &&
           db::scalar(QStringLiteral("select exists(select 1 from %1 where %2=?)").arg(table_, column_), {key_}).toBool();
}

bool LoadedRecord::write(const std::function<bool(const QVariant&)>& update, const QString& said)
{
    if (!isLoaded()) {
        messages().error(noRecordMessage());
        return false;
    }
    if (!stored()) {
        messages().error(recordDeletedMessage());
        return false;
    }
    if (!update(key_))
        return false;
    // Reached only after update wrote a row, so a refused or failed write leaves the boxes as
    // typed.
    keep();
    if (!said.isEmpty())
        messages().info(said);
    return true;
}

}  // namespace ui
