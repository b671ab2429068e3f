/*
 * Checks that an office row belongs to the logged-in operator by counting the table's rows that
 * match both the ID and gonghao.
 */
#include "office/owner.h"

#include "core/caozuoyuangl.h"
#include "db/database.h"

namespace office {

qint64 operatorNumber() { return operators::loggedInNumber(); }

bool ownedByOperator(const QString& table, qint64 id)
{
    // A negative staff number gives false before any query runs.
    const qint64 me = operatorNumber();
    return me >= 0 && db::scalar(QStringLiteral("select count(*) from ") + db::checkIdentifier(table) +
                                     QStringLiteral(" where ID=? and gonghao=?"),
                                 {id, me})
                              .toLongLong() > 0;
}

}  // namespace office
