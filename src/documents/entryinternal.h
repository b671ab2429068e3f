#pragma once
// What the files of the document entry screen (documententry.cpp and entry*.cpp) share with each
// other and with nothing else: no file outside them includes it, every other reader goes through
// documents/documententry.h. Includes only Qt.
#include <QDate>
#include <QString>
#include <QStringList>

namespace documents {

struct DocKind;

// A date as the header and the print table hold it (entryheader.cpp).
QString dateText(const QDate& d);
// What a line takes from its goods besides the name: the code and what comes with it
// (entrylines.cpp).
const QStringList& goodsColumns();
// The refusal of a barcode that several goods carry (entrylines.cpp).
QString severalBarcodeMessage();
// Deletes the work lines with neither a name nor a quantity; a nameless line with a quantity
// stays, for the save to refuse (entrysave.cpp).
void deleteEmptyLines(const QString& work, const DocKind& kind);

}  // namespace documents
