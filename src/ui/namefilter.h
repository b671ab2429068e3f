#pragma once
#include <QString>
#include <QVariantList>

namespace ui {

class NameCode;

// A query filter's condition on a row of a table that keeps an entry's name alone (no code),
// through the box's gate: rows bearing the name of now of an entry the box chooses, and rows
// whose name no entry bears now by the text typed (whole or containing, as the box reads it).
// Its values are appended to params; "" when the box is empty.
QString nameCondition(NameCode& gate, const QString& nameColumn, QVariantList& params);

}  // namespace ui
