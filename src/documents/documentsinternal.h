#pragma once
// What the files of the document store (documents.cpp, document*.cpp and linerules.cpp)
// share with each other and with nothing else: no file outside them includes it,
// every other reader goes through documents/documents.h. It holds the names of a line's goods
// columns and the shown value of one column over a table's columns read. Includes only Qt.
#include <QString>
#include <QStringList>

namespace documents {

// The columns of a receipt line (the kinds' defaults; a print table's slots when no kind is given).
const QString kQuantity = QStringLiteral("shquantity");
const QString kPrice = QStringLiteral("shjinjia");
const QString kAmount = QStringLiteral("shjine");
const QString kName = QStringLiteral("goods_name");

// The value a stored line's column shows over the table's columns read (see shownColumn).
QString shownOf(const QStringList& columns, const QString& row, const QString& column);

}  // namespace documents
