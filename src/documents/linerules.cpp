// The pieces of the rules a stored line keeps (linerules.h, and the limits of documents.h): the
// refusals' texts, the catalogue goods a typed name names, a name as a line stores it, and the
// limits of a line's quantity, price and amount. The rules are asked line by line by the store
// (documentstore.cpp). Calls db/ and base/ (texts, settings, money).
#include "documents/linerules.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "documents/documents.h"
#include "documents/documentsinternal.h"

namespace documents {

QString negativeQuantityMessage() { return QStringLiteral("数量不能为负数。"); }

QString emptyNameMessage() { return QStringLiteral("商品名称不能为空。"); }

QString notInCatalogueMessage(const QStringList& names)
{
    return QStringLiteral("下列商品不在商品目录中,不能保存:") + names.join(QStringLiteral("、"));
}

QString severalGoodsMessage(const QStringList& names)
{
    return QStringLiteral("下列商品名称对应多个商品,请从商品目录中选择:") + names.join(QStringLiteral("、"));
}

QString batchPriceMessage(const QString& name, const QString& batch, qint64 priceUnits)
{
    return QStringLiteral("%1的批次号%2已按单价%3入库。")
        .arg(name, batch, money::figureText(priceUnits, appSettings().priceDecimals()));
}

db::ResultSet goodsOfName(const QString& name)
{
    const QString typed = storedName(name);
    if (typed.isEmpty())
        return {};
    return db::select(QStringLiteral("select * from %1 where same_name(goods_name, ?) order by goods_bianma")
                          .arg(db::checkIdentifier(tab_goodsku)),
                      {typed});
}

QString storedName(const QString& typed) { return text::leftCharacters(text::cleanName(typed), text::kNameMaxLength); }

LineLimit lineLimit(double quantity, double price)
{
    const Settings& s = appSettings();
    if (!money::withinLimit(quantity, s.quantityDecimals()))
        return LineLimit::Quantity;
    if (!money::withinLimit(price, s.priceDecimals()))
        return LineLimit::Price;
    if (!money::withinLimit(quantity * price))
        return LineLimit::Amount;
    return LineLimit::None;
}

QString lineLimitMessage(LineLimit limit)
{
    switch (limit) {
    case LineLimit::Quantity: return money::quantityLimitMessage();
    case LineLimit::Price: return money::priceLimitMessage();
    case LineLimit::Amount: return money::limitMessage();
    case LineLimit::None: break;
    }
    return {};
}

void checkLine(double quantity, double price)
{
    if (const LineLimit limit = lineLimit(quantity, price); limit != LineLimit::None)
        throw Refused(lineLimitMessage(limit));
}

void cleanLineNames(const QString& linesTable)
{
    const QString table = db::checkIdentifier(linesTable);
    // A name holding a NUL is no name (read back it would end there).
    db::exec(QStringLiteral("update %1 set goods_name='' where instr(goods_name, char(0))>0").arg(table));
    const db::ResultSet names = db::select(QStringLiteral("select id, goods_name from %1 where goods_name is not null").arg(table));
    for (int r = 0; r < names.recordCount(); ++r) {
        const QString name = names.value(r, 1).toString();
        const QString clean = storedName(name);
        if (clean != name)
            db::exec(QStringLiteral("update %1 set goods_name=? where id=?").arg(table), {clean, names.value(r, 0)});
    }
}

}  // namespace documents
