#pragma once
#include <QString>
#include <QStringList>

#include "db/database.h"

// The rules every goods line of a document keeps when it is stored (documents::save and
// documents::saveLines apply them before anything is written): the operator types positive
// quantities and the kind gives the sign, so a negative quantity is refused; no line is lost in
// silence: a line with a quantity whose name cleans to nothing (or holds a NUL) is refused, and
// so is a line with a quantity and no goods code, or a named line that no table of its kind takes
// (all such names in one message, those that name several goods first, in a message of their
// own); a line with neither a name nor a quantity is no line. A
// document that would store no row registers no number. Where batches go by number, a batch a
// kind receives into (DocKind::receivesBatches) keeps one price: a line giving a batch number of
// its goods at a price other than that of a line before it, or of a stored line of the kind
// (the document's own stored lines aside), is refused, so every reader costs the batch alike.
namespace documents {

// A save refused for a reason the operator can mend (a negative quantity, a line that would be
// stored nowhere, an amount beyond the limit): nothing was written. The entry screens show it.
class Refused : public db::DbError {
public:
    using db::DbError::DbError;
};

QString negativeQuantityMessage();  // "数量不能为负数。"
QString emptyNameMessage();         // "商品名称不能为空。"
// "下列商品不在商品目录中,不能保存:" and the names joined by "、".
QString notInCatalogueMessage(const QStringList& names);
// "下列商品名称对应多个商品,请从商品目录中选择:" and the names joined by "、".
QString severalGoodsMessage(const QStringList& names);
// "扳手的批次号P1已按单价8.50入库。" (the price at the price decimals).
QString batchPriceMessage(const QString& name, const QString& batch, qint64 priceUnits);

// The catalogue goods a typed name names, compared as names are (text::sameName), every column,
// in code order: a name of one goods takes it; a name of several needs a pick.
db::ResultSet goodsOfName(const QString& name);

// A goods name as a line stores it: cleaned as text::cleanName does, cut to
// text::kNameMaxLength characters, a surrogate pair never split ("" when nothing is left).
QString storedName(const QString& typed);

// Writes storedName() of every line's goods_name into a table of the work shape, where it differs.
void cleanLineNames(const QString& linesTable);

}  // namespace documents
