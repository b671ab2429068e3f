#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <vector>

#include "base/accountset.h"

// Account sets: the rows of zhangtaoku and, per set, a copy of each finance base table named
// base + the set's code ("kemuku5"). Which set the ledger screens work on is the chosen set:
// its code in zhangtao_bianma and the finance table names (tab_kemuku, ...) built from it.
namespace ledger {

// The bases and the chosen set's globals (base/accountset.h).
using sets::SetBase;
using sets::setBases;
using sets::forgetChosenSet;

// The name of a set's copy of a base (checked as an identifier).
QString setTable(const QString& base, qint64 code);

inline constexpr int kMaxLevels = 12;

struct AccountSet {
    qint64 bianma = 0;
    QString dw_name;    // unit name
    QString gsxz;       // nature of the unit
    QString sshy;       // industry
    QString zgkj_name;  // chief accountant
    QDate start_date;
    int kmjs = 4;       // account code levels
    QVariantList levels;  // j1 … j12: digits of each level; a null value stores NULL
};

// The code a new set gets: 1 for none, else the highest code plus one.
qint64 nextSetCode();
std::optional<AccountSet> loadSet(qint64 bianma);

// Why a set cannot be stored (empty: it can): an empty unit name or chief accountant.
QString refusalOf(const AccountSet& set);
// The digits of a level as typed: a whole number from 1 to 6, else nothing.
std::optional<int> levelDigits(const QString& typed);

// Each runs in one transaction; a failure changes nothing. Names are cleaned before they are
// stored. Creating adds the row and, for each base the database holds, its copy with the base's
// definition, indexes and rows.
void createSet(const AccountSet& set);
void updateSet(const AccountSet& set);  // the code never changes
// Deletes the row and every copy. Deleting the chosen set leaves none chosen, with the table
// names the login gives.
void deleteSet(qint64 bianma);

// Gives the set any copy or index it lacks (a base added by a later build); returns whether
// anything was made. ensureAllSets does so for every set.
bool ensureSetTables(qint64 bianma);
void ensureAllSets();

// Makes the set the chosen one: zhangtao_bianma and the names of every base; then tells every
// screen that holds data of a set.
void chooseSet(qint64 bianma);
// Whether a set is chosen (the login forgets the choice).
bool setChosen();
// For the menu items that work on a set: when none is chosen it says
// "没有打开帐套,无权执行操作。" and returns false.
bool requireChosenSet();
// Runs f after every choice of a set (screens that hold a set's data mark it stale).
void onSetChosen(std::function<void()> f);

}  // namespace ledger
