#pragma once
#include <QList>
#include <QStringList>

// Data initialisation: empties chosen groups of tables, for instance to remove sample data before
// real use. Operators of the role "系统管理" and the operator who runs it, settings, regions, other
// dictionaries, goods of other kinds, the built-in categories, sales orders and the years'
// archives are kept; every table of a group chosen is emptied whole, the rows dated in a year
// carried over (the year-end's opening receipt, the openings it carried) among them. No widgets.
namespace initialisation {

// The seventeen groups, in list order.
const QStringList& groups();

// Empties the groups at those positions, in list order, in one transaction: a failure leaves
// every table as it was. Throws db::DbError.
void run(const QList<int>& positions);

}  // namespace initialisation
