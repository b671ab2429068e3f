#pragma once
#include <QString>

// Office records that belong to the operator who wrote them (address book, staff events,
// reminders): the owner is the stored staff number in the row's gonghao.
namespace office {

// The logged-in operator's staff number; -1 when it is not a number.
qint64 operatorNumber();
// Whether the row of table with that ID holds the logged-in operator's staff number.
bool ownedByOperator(const QString& table, qint64 id);

}  // namespace office
