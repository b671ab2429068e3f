#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The finance tables an account set holds a copy of, and the globals naming the chosen set's
// copies. Forgetting the chosen set (at a login or a restore) needs no more than these, so it
// lives here, below the screens that log in and the ledger that chooses sets.
namespace sets {

// One base table copied per set, and the table-name global that names the chosen set's copy.
struct SetBase {
    const char* name;
    QString* global;
};
// The bases, in the order their copies are made. A base the database does not hold gets no
// copy (its global is assigned all the same). The cheques and acceptance bills of the cash and
// bank side are none: their postings go to that side's one journal, so they are one register
// whatever set is chosen (the copies earlier builds made of them stay in the file, unread).
const std::vector<SetBase>& setBases();
// The bases' table names, in the same order.
QStringList baseNames();

// The copies of one base that the file holds, one per account set it lists, in the sets' order.
QStringList copiesOf(const char* base);

// Forgets the chosen set, as the login starts: no set code, the bases' names empty, the business
// tables their names (the screens are not told; ledger::deleteSet tells them).
void forgetChosenSet();

}  // namespace sets
