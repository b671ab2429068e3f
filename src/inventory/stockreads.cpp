// How the stock engine reads the movements: the kinds of document that bring goods back or count
// nowhere, the four sources of movements (receipts, issues, transfers out and in) and the read of
// each, every line with its goods code first from the covering index, for each year the days
// cross (movementReads). Calls db/, base/ and documents/.
#include "inventory/stock.h"

#include <algorithm>

#include "base/globals.h"
#include "db/database.h"
#include "db/reads.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "inventory/stockinternal.h"

namespace stock {

namespace {

// Whether a row's number is of one of these kinds (0 for a row without number); alias: the
// table's alias in the statement ("" = none).
QString ofKinds(const QStringList& prefixes, const QString& alias = QString())
{
    QStringList any;
    for (const QString& prefix : prefixes) {
        documents::DocKind k;
        k.prefix = prefix;
        any << k.numberCondition(alias);
    }
    return QStringLiteral("coalesce(") + any.join(QStringLiteral(" or ")) + QStringLiteral(",0)");
}

}  // namespace

const QStringList& returningReceiptKinds()
{
    static const QStringList kinds = {documents::returns().prefix};
    return kinds;
}
QString returnedReceipts(const QString& alias)
{
    return ofKinds(returningReceiptKinds(), alias);
}
const QStringList& returningIssueKinds()
{
    static const QStringList kinds = {documents::salesReturn().prefix, QStringLiteral("HT"), QStringLiteral("TL")};
    return kinds;
}
const QStringList& uncountedIssueKinds()
{
    static const QStringList kinds = {QStringLiteral("HT"), QStringLiteral("HS")};
    return kinds;
}

QString byKind(const QStringList& kinds, const QString& returned, const QString& other)
{
    QString value = QStringLiteral("case substr(danhao,1,2)");
    for (const QString& kind : kinds) {
        // The prefixes are the program's own constants; checked all the same.
        if (kind.size() != 2 || !std::all_of(kind.begin(), kind.end(), [](QChar c) { return c.isLetter() && c.unicode() < 0x80; }))
            throw db::DbError(QStringLiteral("bad document prefix: ") + kind);
        value += QStringLiteral(" when '%1' then %2").arg(kind, returned);
    }
    return value + QStringLiteral(" else ") + other + QStringLiteral(" end");
}

QList<Source> sources()
{
    const QString r = db::checkIdentifier(tab_shouhuoku_ycl);
    const QString f = db::checkIdentifier(tab_fahuoku_ycl);
    const QString t = db::checkIdentifier(tab_kcdbku);
    return {
        {r, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), Period::Receipts, QStringLiteral("shjinjia"), QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("shdate")},
        // An issue counts in the period by its kind: a return as a receipt taken back, any other
        // as an issue; the uncounted kinds nowhere.
        {f, QStringLiteral("fhdate"), QStringLiteral("fhquantity"), QStringLiteral("-fhquantity"), Period::ByKind, QStringLiteral("fhjia"),
         QStringLiteral("ck_name"), QStringLiteral("ck_bianma"), false, QStringLiteral("rkdate")},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("-shquantity"), Period::None, QStringLiteral("shjinjia"),
         QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma"), true, QStringLiteral("null")},
        {t, QStringLiteral("shdate"), QStringLiteral("shquantity"), QStringLiteral("shquantity"), Period::None, QStringLiteral("shjinjia"),
         QStringLiteral("mck_name"), QStringLiteral("ck_bianma"), true, QStringLiteral("null")},
    };
}

namespace {

// A line without category counts under its goods' category.
QString categoryOf(const QString& row)
{
    return QStringLiteral("coalesce(nullif(%1.goods_type,''),(select g.goods_type from %2 g where g.goods_bianma=%1.goods_bianma),'')")
        .arg(row, db::checkIdentifier(tab_goodsku));
}

// Which lines of a kind of movement a read takes: every line, in the order of the goods codes,
// with the category it stores; or the lines without code, with the category they count under.
enum class Lines { Every, WithoutCode };

// The read of one kind of movement from the covering index that leads with the goods code;
// `after`, when given, leaves out the lines dated on it or before (those of a year read
// elsewhere).
Read movementRead(const Source& src, const QString& d1, const QString& d2, Lines lines, const QString& after = QString())
{
    // ?1 is the first day of the period, ?2 its last, ?4 the day after which the lines count.
    const QString date = QStringLiteral("i.") + src.date;
    const QString supplier = src.supplier ? QStringLiteral("i.gys_name,i.gys_bianma") : QStringLiteral("null,null");
    // A receipt's receipt date is its date, taken from the date column.
    const QString received =
        src.rkdate == QStringLiteral("null") || src.rkdate == src.date ? QStringLiteral("null") : QStringLiteral("i.") + src.rkdate;
    // Every grouping reads the warehouse key: a row not grouped by warehouse shows one of its lines'.
    const QString key = documents::warehouseKey(QStringLiteral("i"), src.warehouse, src.code);
    QStringList read = {src.date, src.quantity, src.price, QStringLiteral("goods_bianma"), QStringLiteral("jldanwei"),
                        QStringLiteral("goods_type_bm"), src.warehouse, QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"),
                        QStringLiteral("goods_guige"), QStringLiteral("goods_type"), QStringLiteral("picihao")};
    if (src.supplier)
        read << QStringLiteral("gys_name") << QStringLiteral("gys_bianma");
    if (src.rkdate != QStringLiteral("null"))
        read << src.rkdate;
    if (src.period == Period::ByKind)
        read << QStringLiteral("danhao");
    if (!src.code.isEmpty())
        read << src.code;
    const QString index = db::coveringIndexOf(src.table, {QStringLiteral("goods_bianma")}, read);
    // A line dated up to the period's end counts (before its start, where the period starts
    // after it ends): one comparison with the later bound, as SQL compares a date with either.
    const QString upTo = QStringLiteral("+") + date + (d1 <= d2 ? QStringLiteral("<=?2") : QStringLiteral("<?1")) +
                         (after.isEmpty() ? QString() : QStringLiteral(" and +") + date + QStringLiteral(">?4"));
    Read r;
    const bool every = lines == Lines::Every;
    // A line's category, where it stores none, is its card's: a goods item with a card shows the
    // card's anyway, and one without has none to take (the reader counts it as ''), so only the
    // lines without code, which the card of code '' may hold, look it up.
    r.text = QStringLiteral("select i.goods_bianma,i.goods_name,i.goods_xinghao,i.goods_guige,i.jldanwei,") +
             (every ? QStringLiteral("i.goods_type") : categoryOf(QStringLiteral("i"))) + QStringLiteral(",i.goods_type_bm,i.") +
             src.warehouse + QStringLiteral(",i.picihao,") + supplier + QStringLiteral(",i.") +
             src.price + QLatin1Char(',') + received + QLatin1Char(',') + key + QLatin1Char(',') + date + QLatin1Char(',') + src.stock +
             QLatin1Char(',') + (src.period == Period::ByKind ? QStringLiteral("i.danhao") : QStringLiteral("null")) + QStringLiteral(" from ") +
             src.table + QStringLiteral(" i") + (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index)) +
             QStringLiteral(" where ") + (every ? QString() : QStringLiteral("(i.goods_bianma is null or i.goods_bianma=?3) and ")) + upTo +
             (every ? QStringLiteral(" order by i.goods_bianma") : QString());
    // Each mark bound in turn, as every statement of the program is (?3: the empty code).
    for (int at = r.text.indexOf(QLatin1Char('?')); at >= 0; at = r.text.indexOf(QLatin1Char('?'), at + 1)) {
        const QChar mark = r.text.at(at + 1);
        r.params << (mark == QLatin1Char('1')   ? d1
                     : mark == QLatin1Char('2') ? d2
                     : mark == QLatin1Char('4') ? after
                                                : QStringLiteral(""));
        r.text.remove(at + 1, 1);
    }
    return r;
}

}  // namespace

QList<Read> movementReads(const QDate& d1, const QDate& d2, const QString& grouping, bool withoutCode)
{
    Q_UNUSED(grouping);
    const Lines lines = withoutCode ? Lines::WithoutCode : Lines::Every;
    QList<Read> reads;
    // The lines of each year the days cross, where it lies: of a year after the first, its own
    // days (the stock it opened with counts in the year before's movements), but of the last the
    // stock it opened with too, which its closing starts from.
    const QList<documents::Stretch> years = documents::stretchesOf(d1, d2);
    for (qsizetype at = 0; at < years.size(); ++at) {
        const documents::Stretch& year = years.at(at);
        const bool last = at + 1 == years.size();
        const QString after = year.after.toString(QStringLiteral("yyyy-MM-dd"));
        for (Source src : sources()) {
            src.table = db::checkIdentifier(year.table(src.table));
            Read r = movementRead(src, d1.toString(QStringLiteral("yyyy-MM-dd")), d2.toString(QStringLiteral("yyyy-MM-dd")),
                                  lines, last ? QString() : after);
            r.closes = last;
            r.opening = last ? after : QString();
            reads << r;
        }
    }
    return reads;
}

}  // namespace stock
