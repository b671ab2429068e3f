// The document store: saving a document (Store, what every save does around its lines, and
// LineRules, the rules each line keeps, asked before anything is written), the table each goods
// line is routed to, loading, copying the lines to a work table, deleting, and whether a number's
// rows exist. Calls db/, base/ (settings, texts, money), report/ (a remark cut to GBK bytes), the
// number register and the readers of lines.
#include "documents/documents.h"

#include <QHash>
#include <algorithm>
#include <optional>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/database.h"
#include "db/rows.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/documentsinternal.h"
#include "documents/linerules.h"
#include "report/report.h"

namespace documents {

namespace {

// Beside a loaded line's columns (load()): the quantity and price its stored amount was priced on.
const QString kPricedOn = QStringLiteral("\x01pricedOn");

// Text values are stored trimmed, an empty text as '' (not NULL); numbers and NULLs as they are.
QVariant storedText(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(t);
}

QVariant stored(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return storedText(v.toString());
    return v;
}

// Whether the catalogue holds a goods of the code.
bool catalogued(const QString& code)
{
    return db::scalar(QStringLiteral("select count(*) from %1 where goods_bianma=?").arg(db::checkIdentifier(tab_goodsku)), {code})
               .toLongLong() > 0;
}

bool beginsWith(const QString& code, const QString& prefix)
{
    return !code.isEmpty() && !prefix.isEmpty() && code.startsWith(prefix, Qt::CaseInsensitive);
}

// The condition that the goods of the code `code` (an SQL expression) is sold into the product
// table: its receipts are kept with the products and none with the goods, or (`kept`) the
// document being saved held it there.
QString productCondition(const QString& code, bool kept)
{
    const QString held = QStringLiteral("exists(select 1 from %1 r where r.goods_bianma=%2)");
    return QStringLiteral("(") +
           (kept ? QStringLiteral("exists(select 1 from temp.doc_productgoods k where k.goods_bianma=%1) or ").arg(code)
                 : QString()) +
           QStringLiteral("(") + held.arg(db::checkIdentifier(tab_shouhuoku_ccp), code) + QStringLiteral(" and not ") +
           held.arg(db::checkIdentifier(tab_shouhuoku_ycl), code) + QStringLiteral("))");
}

bool soldAsProduct(const QString& code, bool kept)
{
    return db::scalar(QStringLiteral("select ") + productCondition(QStringLiteral("s.code"), kept) +
                          QStringLiteral(" from (select ? as code) s"),
                      {code})
        .toBool();
}

// The table of a line whose code is taken (see tableOfGoods); kept: as for productCondition.
QString routedTable(const DocKind& kind, const QString& code, bool kept)
{
    if (!kind.productTable)
        return kind.tableName();
    return soldAsProduct(code, kept) ? db::checkIdentifier(*kind.productTable) : kind.tableName();
}

// Whether a line of the code can be stored by a kind kept in two tables.
bool codeTaken(const QString& code)
{
    return !code.isEmpty() && (catalogued(code) || beginsWith(code, appSettings().productCodePrefix.trimmed()) ||
                               beginsWith(code, appSettings().goodsCodePrefix.trimmed()));
}

}  // namespace

bool isProduct(const QString& goodsCode)
{
    const QString code = goodsCode.trimmed();
    return !code.isEmpty() && soldAsProduct(code, false);
}

QString tableOfGoods(const DocKind& kind, const QString& goodsCode)
{
    if (!kind.productTable)
        return kind.tableName();
    const QString code = goodsCode.trimmed();
    return codeTaken(code) ? routedTable(kind, code, false) : QString();
}

QString cutRemark(const DocKind& kind, const QString& remark)
{
    const QString t = remark.trimmed();
    switch (kind.remarkCut) {
    case DocKind::RemarkCut::None:
        return t;
    case DocKind::RemarkCut::Characters:
        return text::leftCharacters(t, kind.remarkLimit);
    case DocKind::RemarkCut::GbkBytes:
        return report::cutGbk(t, kind.remarkLimit);
    }
    return t;
}

namespace {

// The rules every line of a save keeps, asked line by line before anything is written: no line
// is stored with a negative quantity, none is dropped in silence, and a batch received keeps one
// price.
class LineRules {
public:
    LineRules(const DocKind& kind, const Document& doc)
        : kind_(kind), doc_(doc), batches_(kind.receivesBatches && appSettings().batchByNumber)
    {
    }

    // The name the line is stored under; "" for a line that is no line (neither a name nor a
    // quantity). Refuses a negative quantity and a line with a quantity but no name.
    QString take(const QString& typedName, const QString& code, double quantity, double price, const QString& batch)
    {
        if (quantity < 0)
            throw Refused(negativeQuantityMessage());
        const QString name = storedName(typedName);
        if (name.isEmpty()) {
            if (quantity != 0)
                throw Refused(emptyNameMessage());
            return {};
        }
        // The goods must be the catalogue's: a line of money or quantity needs its code, and a
        // kind kept in two tables stores no line that neither takes.
        if ((kind_.productTable && !codeTaken(code.trimmed())) || (code.trimmed().isEmpty() && quantity != 0))
            (code.trimmed().isEmpty() && goodsOfName(name).recordCount() > 1 ? several_ : unknown_) << name;
        checkLine(quantity, price);
        if (batches_ && quantity != 0 && !code.trimmed().isEmpty())
            received_.append({name, code.trimmed(), batch.trimmed(), money::toUnits(price, appSettings().priceDecimals())});
        return name;
    }

    // After the last line: refuses the names of several goods, which a pick mends, then the goods
    // taken that no table of the kind stores, then a batch received at a second price.
    void check()
    {
        several_.removeDuplicates();
        if (!several_.isEmpty())
            throw Refused(severalGoodsMessage(several_));
        unknown_.removeDuplicates();
        if (!unknown_.isEmpty())
            throw Refused(notInCatalogueMessage(unknown_));
        checkBatchPrices();
    }

private:
    // A line received into a batch number: its goods' code, its batch as typed, its price in
    // units of the price decimals.
    struct Received {
        QString name, code, batch;
        qint64 price = 0;
    };

    // Each batch number (by its key) of a goods takes the price of its first line, or of the
    // earliest stored line of the kind that received it (by date, number and row). The
    // document's own stored lines, which the save replaces, count only while another document
    // holds the batch: alone, the document may change its price. A blank batch is no batch number.
    void checkBatchPrices() const
    {
        const int decimals = appSettings().priceDecimals();
        const QString table = kind_.tableName();
        const QString price = db::checkIdentifier(kind_.priceColumn);
        auto ofBatch = [&](const QString& alias) {
            return QStringLiteral("%1=%2 and %3.goods_bianma=? and %4 and %3.%5 is not null")
                .arg(batchKey(alias + QStringLiteral(".picihao")), batchKey(QStringLiteral("?")), alias,
                     kind_.numberCondition(alias), price);
        };
        const QString byDate = kind_.dateColumn.isEmpty() ? QString() : QStringLiteral("b.") + db::checkIdentifier(kind_.dateColumn) + QLatin1Char(',');
        const QString stored = QStringLiteral("select b.%1 from %2 b where %3 and exists(select 1 from %2 o where %4 and o.danhao is not ?) "
                                              "order by %5b.danhao,b.rowid limit 1")
                                   .arg(price, table, ofBatch(QStringLiteral("b")), ofBatch(QStringLiteral("o")), byDate);
        QHash<QString, qint64> first;
        std::string key;
        for (const Received& r : received_) {
            key.clear();
            batchKeyOf(r.batch.toStdString(), key);
            if (key.empty())
                continue;
            const QString pair = r.code + QChar(0) + QString::fromStdString(key);
            if (const auto it = first.constFind(pair); it != first.cend()) {
                if (*it != r.price)
                    throw Refused(batchPriceMessage(r.name, r.batch, *it));
                continue;
            }
            first.insert(pair, r.price);
            const QVariant earliest = db::scalar(stored, {r.batch, r.code, r.batch, r.code, doc_.storedDanhao});
            if (!earliest.isNull() && money::toUnits(earliest.toDouble(), decimals) != r.price)
                throw Refused(batchPriceMessage(r.name, r.batch, money::toUnits(earliest.toDouble(), decimals)));
        }
    }

    const DocKind& kind_;
    const Document& doc_;
    const bool batches_;
    QStringList several_;
    QStringList unknown_;
    QVector<Received> received_;
};

// The condition picking the lines of a table from a work table, as tableOfGoods routes them
// (a goods the stored document held in the product table stays there): every line for a kind
// kept in one table.
QString linesOfTable(const DocKind& kind, const QString& table, const QString& source, bool kept)
{
    if (!kind.productTable)
        return {};
    const bool products = table == db::checkIdentifier(*kind.productTable);
    return (products ? QStringLiteral(" and ") : QStringLiteral(" and not ")) +
           productCondition(QStringLiteral("trim(%1.goods_bianma)").arg(source), kept);
}

// What every save does around its lines: the stored document goes (a receipt's prices kept
// aside to tell changed lines), the number is kept or drawn, the header values are prepared.
// The lines are written by the caller; finish() writes the goods prices and registers the
// number. A new document writes nothing to the connection's temporary database: the end of a
// transaction that wrote there walks every page it holds in memory (a stock summary's
// thousands after the stock screen).
class Store {
public:
    Store(const DocKind& kind, const Document& doc) : kind_(kind), doc_(doc), tables_(kind.tableNames())
    {
        // A carried-over year is closed: its stock and money went into the next year's openings.
        if (const QString why = closedDayRefusal(kind_, doc_.date); !why.isEmpty())
            throw Refused(why);
        // Nor is a document of such a year moved out of it.
        if (doc_.isStored())
            if (const QString why = closedDocumentRefusal(kind_, doc_.storedDanhao); !why.isEmpty())
                throw Refused(why);
        if (kind_.recordsPurchasePrice && doc_.isStored()) {
            db::exec(QStringLiteral("create temp table if not exists doc_oldprices (goods_bianma text, shjinjia real)"));
            db::exec(QStringLiteral("delete from temp.doc_oldprices"));
            db::exec(QStringLiteral("insert into temp.doc_oldprices select distinct goods_bianma, %1 from %2 "
                                    "where danhao=?")
                         .arg(db::checkIdentifier(kind_.priceColumn), kind_.tableName()),
                     {doc_.storedDanhao});
        }
        if (kind_.productTable && doc_.isStored()) {
            // The goods the stored document held in the product table stay there.
            db::exec(QStringLiteral("create temp table if not exists doc_productgoods (goods_bianma text primary key)"));
            db::exec(QStringLiteral("delete from temp.doc_productgoods"));
            db::exec(QStringLiteral("insert or ignore into temp.doc_productgoods select trim(goods_bianma) from %1 "
                                    "where danhao=? and coalesce(trim(goods_bianma),'')<>''")
                         .arg(db::checkIdentifier(*kind_.productTable)),
                     {doc_.storedDanhao});
        }
        if (doc_.isStored()) {
            for (const QString& table : tables_)
                db::exec(QStringLiteral("delete from %1 where danhao=?").arg(table), {doc_.storedDanhao});
            danhao::remove(doc_.storedDanhao);
        }
        // A number is stored in its kind's letters (a typed "xt…" is the kind's "XT…"); one of
        // another kind, day or form, or taken, gives way to the next of the day.
        const QString prefix = doc_.prefix.isEmpty() ? kind_.prefix : doc_.prefix;
        number = danhao::inLetters(doc_.danhao.trimmed(), prefix);
        bool taken = false;
        for (const QString& table : tables_)
            taken = taken || danhao::isTaken(number, table);
        if (!danhao::isWellFormed(number, prefix) || danhao::dayKeyOf(number) != danhao::dayKey(doc_.date) || taken)
            number = drawNumber(kind_, prefix, doc_.date);
        // Header columns the lines also carry (picihao on orders) come from the lines.
        for (const QString& c : kind_.headerColumns) {
            if (c == kind_.dateColumn || kind_.lineColumns.contains(c))
                continue;
            headerColumns << c;
            headerValues << (c == kind_.remarkColumn ? storedText(cutRemark(kind_, doc_.header.value(c).toString()))
                                                     : stored(doc_.header.value(c)));
        }
        date = doc_.date.toString(QStringLiteral("yyyy-MM-dd"));
    }

    const QStringList& tables() const { return tables_; }
    // Whether the goods a stored document held in the product table are kept there.
    bool keepsProducts() const { return doc_.isStored(); }

    // The table a line of the goods goes to (see tableOfGoods).
    QString tableOf(const QVariantMap& line) const
    {
        return routedTable(kind_, line.value(QStringLiteral("goods_bianma")).toString().trimmed(), keepsProducts());
    }

    // The columns of a stored row in the order they are written.
    QStringList columns() const
    {
        QStringList c = QStringList(headerColumns) << kind_.lineColumns;
        if (!kind_.dateColumn.isEmpty())
            c << kind_.dateColumn;
        return c << QStringLiteral("danhao");
    }

    // The values that end each row: the date (kinds with a date column) and the number.
    db::Params tail() const
    {
        db::Params p;
        if (!kind_.dateColumn.isEmpty())
            p << date;
        return p << number;
    }

    // After the lines are written: false when no row was stored (the caller then commits
    // nothing, so no number is registered and a stored document stays as it was).
    bool finish()
    {
        qint64 rows = 0;
        for (const QString& table : tables_)
            rows += db::scalar(QStringLiteral("select count(*) from %1 where danhao=?").arg(table), {number}).toLongLong();
        if (rows == 0)
            return false;
        if (kind_.recordsPurchasePrice)
            writePurchasePrices();
        else if (!doc_.isStored() && !kind_.newDocumentPriceColumn.isEmpty())
            writeNewDocumentPrices();
        danhao::add(number);
        return true;
    }

    QString number, date;
    QStringList headerColumns;
    db::Params headerValues;

private:
    // Each goods takes into its column the price of its last line in the stored document
    // (table), under an extra condition on that line (alias l) and one on the goods row.
    void writeLastPrices(const QString& table, const QString& column, const QString& ofLine, const QString& ofGoods = QString(),
                         const db::Params& values = {})
    {
        const QString goods = db::checkIdentifier(tab_goodsku);
        db::exec(QStringLiteral("with last(g, p) as materialized (select l.goods_bianma, l.%3 from %1 l where l.rowid in "
                                "(select max(rowid) from %1 where danhao=? and coalesce(goods_bianma,'')<>'' "
                                "group by goods_bianma)%4) "
                                "update %2 set %5=(select p from last where g=%2.goods_bianma) "
                                "where goods_bianma in (select g from last)%6")
                     .arg(table, goods, db::checkIdentifier(kind_.priceColumn), ofLine, db::checkIdentifier(column), ofGoods),
                 db::Params{number} << values);
    }

    // The last line of each goods gives its price, when that line is new or its price is not
    // one the document had before, and when no later document of the kind received the goods.
    void writePurchasePrices()
    {
        const QString table = kind_.tableName();
        const QString goods = db::checkIdentifier(tab_goodsku);
        const QString dateColumn = db::checkIdentifier(kind_.dateColumn);
        QString ofLine;
        if (doc_.isStored()) {
            db::exec(QStringLiteral("create index if not exists temp.doc_oldprices_goods on doc_oldprices(goods_bianma)"));
            ofLine = QStringLiteral(" and not exists (select 1 from temp.doc_oldprices o where o.goods_bianma=l.goods_bianma "
                                    "and abs(o.shjinjia-l.%1)<1e-9)")
                         .arg(db::checkIdentifier(kind_.priceColumn));
        }
        writeLastPrices(table, QStringLiteral("chuchang_price"), ofLine,
                        QStringLiteral(" and not exists (select 1 from %1 r where r.goods_bianma=%2.goods_bianma "
                                       "and r.%3>=? and %4 and r.danhao<>? and (r.%3>? or r.danhao>?))")
                            .arg(table, goods, dateColumn, kind_.numberCondition(QStringLiteral("r"))),
                        {date, number, date, number});
    }

    // A new document gives each of its goods the price of the goods' last line.
    void writeNewDocumentPrices()
    {
        for (const QString& table : tables_)
            writeLastPrices(table, kind_.newDocumentPriceColumn, QString());
    }

    const DocKind& kind_;
    const Document& doc_;
    QStringList tables_;
};

// A named line's values as stored: the name cleaned, quantity and amount signed by the kind; a
// loaded line still holding the quantity and price it was loaded with keeps its amount as it was
// stored, any other line is priced.
void appendLine(const DocKind& kind, const QVariantMap& line, const QString& name, int amountDecimals, db::Params& p)
{
    const int sign = kind.negated ? -1 : 1;
    const double quantity = line.value(kind.quantityColumn).toDouble();
    const double price = line.value(kind.priceColumn).toDouble();
    const QVariant amount = line.value(kind.amountColumn);
    const QVariantList pricedOn = line.value(kPricedOn).toList();
    const bool asStored = !amount.isNull() && pricedOn.size() == 2 && pricedOn[0].toDouble() == quantity
                          && pricedOn[1].toDouble() == price;
    for (const QString& c : kind.lineColumns) {
        if (c == kind.quantityColumn)
            p << sign * quantity;
        else if (c == kind.amountColumn)
            p << sign * (asStored ? amount.toDouble() : money::round(quantity * price, amountDecimals));
        else if (c == kind.priceColumn)
            p << price;
        else if (c == kName)
            p << name;
        else
            p << stored(line.value(c));
    }
}

}  // namespace

QString save(const DocKind& kind, const Document& doc)
{
    LineRules rules(kind, doc);
    QVector<QPair<const QVariantMap*, QString>> named;
    for (const QVariantMap& line : doc.lines) {
        const QString name = rules.take(line.value(kName).toString(), line.value(QStringLiteral("goods_bianma")).toString(),
                                        line.value(kind.quantityColumn).toDouble(), line.value(kind.priceColumn).toDouble(),
                                        line.value(QStringLiteral("picihao")).toString());
        if (!name.isEmpty())
            named.append({&line, name});
    }
    rules.check();
    if (named.isEmpty())
        return {};

    const int amountDecimals = appSettings().amountDecimals();
    db::Transaction t(db::Transaction::Mode::Immediate);
    Store store(kind, doc);
    const QStringList all = store.columns();
    QMap<QString, QList<QVariantList>> byTable;
    for (const auto& line : std::as_const(named)) {
        const QString table = store.tableOf(*line.first);
        db::Params p = store.headerValues;
        appendLine(kind, *line.first, line.second, amountDecimals, p);
        p << store.tail();
        byTable[table] << p;
    }
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
        db::insertRows(it.key(), all, it.value());
    if (!store.finish())
        return {};
    t.commit();
    return store.number;
}

QString saveLines(const DocKind& kind, const Document& doc, const QString& linesTable)
{
    const QString source = db::checkIdentifier(linesTable);
    const QString quantity = db::checkIdentifier(kind.quantityColumn);
    const QString price = db::checkIdentifier(kind.priceColumn);
    const QString named = QStringLiteral(" where coalesce(goods_name,'')<>''");
    const int amountDecimals = appSettings().amountDecimals();
    cleanLineNames(source);
    LineRules rules(kind, doc);
    qint64 lines = 0;
    // A work shape without a batch column receives into no batch.
    const QString batch = db::columnNames(source).contains(QStringLiteral("picihao"), Qt::CaseInsensitive)
                              ? QStringLiteral("picihao")
                              : QStringLiteral("null");
    const db::ResultSet typed = db::select(
        QStringLiteral("select goods_name, goods_bianma, %2, %3, %4 from %1 order by id").arg(source, quantity, price, batch));
    for (int r = 0; r < typed.recordCount(); ++r)
        if (!rules.take(typed.value(r, 0).toString(), typed.value(r, 1).toString(), typed.value(r, 2).toDouble(),
                        typed.value(r, 3).toDouble(), typed.value(r, 4).toString())
                 .isEmpty())
            ++lines;
    rules.check();
    if (lines == 0)
        return {};

    db::Transaction t(db::Transaction::Mode::Immediate);
    Store store(kind, doc);
    const QString sign = kind.negated ? QStringLiteral("-1*") : QString();
    const QStringList present = db::columnNames(source);
    QStringList select(store.headerColumns.size(), QStringLiteral("?"));
    for (const QString& c : kind.lineColumns) {
        if (!present.contains(c, Qt::CaseInsensitive))
            select << QStringLiteral("null");  // a column the work shape lacks
        else if (c == kind.quantityColumn)
            select << sign + QStringLiteral("coalesce(%1,0)").arg(quantity);
        else if (c == kind.amountColumn)
            // The amount the entry priced each line at (a stored line's as it was stored); a line
            // holding none is priced.
            select << sign + QStringLiteral("coalesce(%1,%2)")
                                 .arg(db::checkIdentifier(c),
                                      money::sqlRound(QStringLiteral("coalesce(%1,0)*coalesce(%2,0)").arg(quantity, price),
                                                      amountDecimals));
        else if (c == kind.priceColumn)
            select << QStringLiteral("coalesce(%1,0)").arg(price);
        else if (c == kName)
            select << QStringLiteral("goods_name");
        else
            // Texts trimmed (an empty one as ''), other values as they are.
            select << QStringLiteral("case when typeof(%1)='text' then trim(%1) else %1 end").arg(db::checkIdentifier(c));
    }
    select << QStringList(store.tail().size(), QStringLiteral("?"));
    for (const QString& table : store.tables()) {
        db::exec(QStringLiteral("insert into %1 (%2) select %3 from %4%5%6 order by id")
                     .arg(table, store.columns().join(u','), select.join(u','), source, named,
                          linesOfTable(kind, table, source, store.keepsProducts())),
                 db::Params(store.headerValues) << store.tail());
    }
    if (!store.finish())
        return {};
    t.commit();
    return store.number;
}

void copyLines(const DocKind& kind, const QString& number, const QString& workTable, const QDate& date)
{
    const QString work = db::checkIdentifier(workTable);
    const QStringList have = db::columnNames(work);
    const QString sign = kind.negated ? QStringLiteral("-1*") : QString();
    // The goods show their name of now, as the lists and the prints do (as stored for a code
    // the catalogue no longer has). The model and spec are the line's own, as stored (typed
    // over the card's, or an earlier build's), so a document saved again unchanged keeps them.
    const QStringList goods = {kName};
    for (const QString& table : kind.tableNames()) {
        const QStringList stored = db::columnNames(table);
        QStringList into, from;
        for (const QString& c : have) {
            if (c.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0 || !stored.contains(c, Qt::CaseInsensitive))
                continue;
            into << c;
            if (c.compare(kind.dateColumn, Qt::CaseInsensitive) == 0)
                from << QStringLiteral("?");
            else if (c.compare(kind.quantityColumn, Qt::CaseInsensitive) == 0 ||
                     c.compare(kind.amountColumn, Qt::CaseInsensitive) == 0)
                from << sign + c;
            else if (goods.contains(c, Qt::CaseInsensitive))
                from << shownOf(stored, QStringLiteral("s"), c);
            else
                from << c;
        }
        db::Params p;
        if (into.contains(kind.dateColumn, Qt::CaseInsensitive))
            p << date.toString(QStringLiteral("yyyy-MM-dd"));
        p << number;
        db::exec(QStringLiteral("insert into %1 (%2) select %3 from %4 s where danhao=? order by rowid")
                     .arg(work, into.join(u','), from.join(u','), table),
                 p);
    }
}

Document loadHeader(const DocKind& kind, const QString& number)
{
    Document d;
    for (const QString& table : kind.tableNames()) {
        const auto rows = db::select(QStringLiteral("select * from %1 where danhao=? order by rowid limit 1").arg(table),
                                     {number.trimmed()});
        if (rows.isEmpty())
            continue;
        for (const QString& c : kind.headerColumns)
            d.header.insert(c, rows.value(0, c));
        d.danhao = rows.value(0, QStringLiteral("danhao")).toString();
        d.storedDanhao = d.danhao;
        d.date = kind.dateFromNumber ? danhao::dateOf(d.danhao)
                                     : QDate::fromString(rows.value(0, kind.dateColumn).toString(), QStringLiteral("yyyy-MM-dd"));
        break;
    }
    return d;
}

Document load(const DocKind& kind, const QString& number)
{
    Document d = loadHeader(kind, number);
    if (!d.isStored())
        return d;
    const int sign = kind.negated ? -1 : 1;
    for (const QString& table : kind.tableNames()) {
        const auto rows = db::select(QStringLiteral("select * from %1 where danhao=? order by rowid").arg(table),
                                     {number.trimmed()});
        for (const auto& r : rows.rows()) {
            QVariantMap line;
            for (const QString& c : kind.lineColumns) {
                QVariant v = r.value(rows.fieldIndex(c));
                if ((c == kind.quantityColumn || c == kind.amountColumn) && !v.isNull())
                    v = sign * v.toDouble();
                line.insert(c, v);
            }
            line.insert(kPricedOn, QVariantList{line.value(kind.quantityColumn), line.value(kind.priceColumn)});
            d.lines << line;
        }
    }
    return d;
}

void remove(const DocKind& kind, const QString& number)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = closedDocumentRefusal(kind, number); !why.isEmpty())
        throw Refused(why);
    for (const QString& table : kind.tableNames())
        db::exec(QStringLiteral("delete from %1 where danhao=?").arg(table), {number});
    danhao::remove(number);
    t.commit();
}

bool exists(const DocKind& kind, const QString& number)
{
    for (const QString& table : kind.tableNames())
        if (db::scalar(QStringLiteral("select count(*) from %1 where danhao=?").arg(table), {number}).toLongLong() > 0)
            return true;
    return false;
}

}  // namespace documents
