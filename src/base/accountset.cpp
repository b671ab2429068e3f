/*
 * Lists the finance base tables copied per account set, each beside the global that holds the
 * chosen copy's name. It finds which numbered copies of a base the file holds and forgets the
 * chosen set. copiesOf builds names from the set codes in zhangtaoku, and forgetChosenSet empties
 * the globals and then calls assignTableNames.
 */
#include "base/accountset.h"

#include "base/globals.h"
#include "db/database.h"

namespace sets {

const std::vector<SetBase>& setBases()
{
    static const std::vector<SetBase> bases = {
        {"pingzhenku", &tab_pingzhenku},
        {"kemuku", &tab_kemuku},
        {"gocomeqichuku", &tab_gocomeqichuku},
        {"gocomezhangTotalku", &tab_gocomezhangTotalku},
        {"gocomezhangmingxiku", &tab_gocomezhangmingxiku},
        {"zhanghuku", &tab_zhanghuku},
        {"chunaliushuizhangku", &tab_chunaliushuizhangku},
        {"gdzcku", &tab_gdzcku},
    };
    return bases;
}

QStringList baseNames()
{
    QStringList names;
    for (const SetBase& b : setBases())
        names << QString::fromLatin1(b.name);
    return names;
}

QStringList copiesOf(const char* base)
{
    QStringList copies;
    // Codes are cast to integers, so '01' and '1' name one copy; base kemuku with code 3 gives
    // kemuku3. A code whose table does not exist is skipped.
    const db::ResultSet sets = db::select(QStringLiteral("select distinct cast(bianma as integer) from zhangtaoku "
                                                         "where bianma is not null order by 1"));
    for (const auto& row : sets.rows())
        if (const QString copy = QLatin1String(base) + QString::number(row[0].toLongLong()); db::tableExists(copy))
            copies << copy;
    return copies;
}

void forgetChosenSet()
{
    zhangtao_bianma.clear();
    for (const SetBase& b : setBases())
        b.global->clear();
    // Runs last, once the set code and the base names are empty.
    assignTableNames();
}

}  // namespace sets
