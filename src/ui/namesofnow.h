#pragma once
#include <QString>
#include <QStringList>

#include "ui/namecode.h"

namespace ui {

// The names a stored row shows. An entry is shown as its card names it now, found by the code
// the row stores; the name the row stored serves only a code no card holds, or whose card holds
// nothing in that column. Every reader that shows a goods, party, warehouse, department,
// category or account by its code goes through these, over the catalogues of cataloguesOf.

// The value of `column` (the catalogue's name column when empty) on the card of the code `code`
// (an SQL expression), trimmed, from the first of `catalogues` holding the code; `stored` (an
// expression) where none holds it or its card holds no value there. As SQL.
QString nameOfNow(const QVector<Catalogue>& catalogues, const QString& code, const QString& stored, const QString& column = {});
QString nameOfNow(NameKind kind, const QString& code, const QString& stored, const QString& column = {});
// The same for one stored row read already: the name of the entry of `code` now, `stored` where
// no card of the kind holds the code.
QString nameOfNowOf(NameKind kind, const QString& code, const QString& stored);
// The parties' catalogues (customers, suppliers, other units: one code space) with `first`'s
// (Supplier or Customer) first.
QVector<Catalogue> partyCataloguesFirst(NameKind first);

// The same through a join, for a statement reading many rows: the join of the kind's first
// catalogue under `alias` on the code `code` (an expression; `extra`, when given, a further
// condition of the join), read from an index holding `columns` after the code where the file
// has one ...
QString cardJoin(NameKind kind, const QString& alias, const QString& code, const QStringList& columns, const QString& extra = {});
// ... and the value a column shows from it: the card's (trimmed, as it holds it, an empty model
// or spec too) where a card holds the code, else `stored`.
QString joinedName(NameKind kind, const QString& alias, const QString& stored, const QString& column = {});

}  // namespace ui
