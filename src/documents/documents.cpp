#include "documents/documents.h"

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/danhao.h"
#include "report/report.h"

namespace documents {

namespace {

const QString kQuantity = QStringLiteral("shquantity");
const QString kPrice = QStringLiteral("shjinjia");
const QString kAmount = QStringLiteral("shjine");
const QString kName = QStringLiteral("goods_name");

// Line columns of a receipt or return as they stand in shouhuoku_ycl.
QStringList movementLineColumns()
{
    return {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), QStringLiteral("goods_tiaoxingma"),
            QStringLiteral("zi_bianma"),     QStringLiteral("a1"),         QStringLiteral("a2"),
            QStringLiteral("goods_bianma"),  kName,                        QStringLiteral("goods_xinghao"),
            QStringLiteral("goods_guige"),   kQuantity,                    QStringLiteral("jldanwei"),
            kPrice,                          kAmount,                      QStringLiteral("picihao")};
}

QStringList movementHeaderColumns()
{
    return {QStringLiteral("gys_bianma"), QStringLiteral("gys_name"),   QStringLiteral("ck_bianma"),
            QStringLiteral("ck_name"),    QStringLiteral("caozuoyuan"), QStringLiteral("caigouyuan"),
            QStringLiteral("rukuyuan"),   QStringLiteral("zhaiyao")};
}

DocKind makeOrder()
{
    DocKind k;
    k.prefix = QStringLiteral("CD");
    k.table = &tab_cgdinghuoku;
    k.workTemplate = QStringLiteral("cldingdanluruku");
    k.dateColumn = QStringLiteral("xddate");
    k.dateFromNumber = true;
    k.headerColumns = {QStringLiteral("xdstate"),   QStringLiteral("jsfangshi"),  QStringLiteral("hthao"),
                       QStringLiteral("lxren"),     QStringLiteral("lxtele"),     QStringLiteral("ysfangshi"),
                       QStringLiteral("zdstop"),    QStringLiteral("bm_name"),    QStringLiteral("shenheren"),
                       QStringLiteral("yewuyuan"),  QStringLiteral("gys_bianma"), QStringLiteral("gys_name"),
                       QStringLiteral("ck_bianma"), QStringLiteral("ck_name"),    QStringLiteral("caozuoyuan"),
                       QStringLiteral("zhaiyao"),   QStringLiteral("shdate")};
    k.lineColumns = {QStringLiteral("goods_type"), QStringLiteral("goods_tiaoxingma"), QStringLiteral("zi_bianma"),
                     QStringLiteral("a1"),         QStringLiteral("a2"),               QStringLiteral("goods_bianma"),
                     kName,                        QStringLiteral("goods_xinghao"),    QStringLiteral("goods_guige"),
                     kQuantity,                    QStringLiteral("jldanwei"),         kPrice,
                     kAmount,                      QStringLiteral("picihao")};
    return k;
}

DocKind makeMovement(const QString& prefix, const QString& work, const QString& print, bool negated)
{
    DocKind k;
    k.prefix = prefix;
    k.table = &tab_shouhuoku_ycl;
    k.workTemplate = work;
    k.printTemplate = print;
    k.dateColumn = QStringLiteral("shdate");
    k.negated = negated;
    k.headerColumns = movementHeaderColumns();
    k.lineColumns = movementLineColumns();
    k.remarkCut = negated ? DocKind::RemarkCut::GbkBytes : DocKind::RemarkCut::Characters;
    k.remarkLimit = 200;
    k.recordsPurchasePrice = !negated;
    return k;
}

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

}  // namespace

QString DocKind::tableName() const
{
    return db::checkIdentifier(table ? *table : QString());
}

QStringList DocKind::tableNames() const
{
    if (tablesByGoods.isEmpty())
        return {tableName()};
    QStringList names;
    for (const GoodsTable& g : tablesByGoods)
        names << db::checkIdentifier(g.table ? *g.table : QString());
    return names;
}

namespace {

DocKind makeIssue(const QString& prefix, const QString& work, const QString& print, bool negated)
{
    DocKind k;
    k.prefix = prefix;
    k.table = &tab_fahuoku_ycl;
    k.tablesByGoods = {{QLatin1Char('A'), &tab_fahuoku_ycl}, {QLatin1Char('B'), &tab_fahuoku_ccp}};
    k.lineOrder = QStringLiteral("goods_bianma, rowid");
    k.workTemplate = work;
    k.printTemplate = print;
    k.dateColumn = QStringLiteral("fhdate");
    k.negated = negated;
    k.headerColumns = {QStringLiteral("kh_bianma"),  QStringLiteral("kh_name"),     QStringLiteral("ck_bianma"),
                       QStringLiteral("ck_name"),    QStringLiteral("yewuyuan"),    QStringLiteral("jingbanyuan"),
                       QStringLiteral("caozuoyuan"), QStringLiteral("zhaiyao")};
    if (!negated)
        k.headerColumns << QStringLiteral("djzbianma");
    k.lineColumns = {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"),    QStringLiteral("goods_tiaoxingma"),
                     QStringLiteral("zi_bianma"),     QStringLiteral("rkdate"),        QStringLiteral("a1"),
                     QStringLiteral("a2"),            QStringLiteral("goods_bianma"),  kName,
                     QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),   QStringLiteral("fhquantity"),
                     QStringLiteral("jldanwei"),      QStringLiteral("fhjia"),         QStringLiteral("fhjine"),
                     QStringLiteral("picihao")};
    k.quantityColumn = QStringLiteral("fhquantity");
    k.priceColumn = QStringLiteral("fhjia");
    k.amountColumn = QStringLiteral("fhjine");
    k.remarkCut = DocKind::RemarkCut::Characters;
    k.remarkLimit = 200;
    if (!negated)
        k.newDocumentPriceColumn = QStringLiteral("xiaoshou_f_price");
    return k;
}

}  // namespace

const DocKind& invoice()
{
    static const DocKind k = makeIssue(QStringLiteral("XS"), QStringLiteral("xiaoshouluruku"), QStringLiteral("xiaoshoudanku"), false);
    return k;
}

const DocKind& salesReturn()
{
    static const DocKind k =
        makeIssue(QStringLiteral("XT"), QStringLiteral("xiaoshouthluruku"), QStringLiteral("xiaoshouthdanku"), true);
    return k;
}

const DocKind& order()
{
    static const DocKind k = makeOrder();
    return k;
}

const DocKind& receipt()
{
    static const DocKind k = makeMovement(QStringLiteral("RR"), QStringLiteral("shouhuoluruku"),
                                          QStringLiteral("shouhuodanku"), false);
    return k;
}

const DocKind& returns()
{
    static const DocKind k = makeMovement(QStringLiteral("RT"), QStringLiteral("tuihuoluruku"),
                                          QStringLiteral("tuihuodanku"), true);
    return k;
}

QString cutRemark(const DocKind& kind, const QString& remark)
{
    const QString t = remark.trimmed();
    switch (kind.remarkCut) {
    case DocKind::RemarkCut::None:
        return t;
    case DocKind::RemarkCut::Characters: {
        // Count characters, not UTF-16 units, so a cut never splits a surrogate pair.
        int units = 0, chars = 0;
        while (units < t.size() && chars < kind.remarkLimit) {
            units += (t.at(units).isHighSurrogate() && units + 1 < t.size()) ? 2 : 1;
            ++chars;
        }
        return t.left(units);
    }
    case DocKind::RemarkCut::GbkBytes:
        return report::cutGbk(t, kind.remarkLimit);
    }
    return t;
}

QString operatorTable(const QString& templateName)
{
    return db::checkIdentifier(templateName + QLatin1Char('_') + current_gonghao);
}

QString drawNumber(const DocKind& kind, const QString& prefix, const QDate& date)
{
    QString number;
    for (const QString& table : kind.tableNames())
        number = std::max(number, danhao::draw(prefix, date, table));
    return number;
}

namespace {

// The table a line is stored in: by its goods code's first letter for kinds kept in several
// tables; "" for a line of no listed letter.
QString tableOfLine(const DocKind& kind, const QVariantMap& line)
{
    if (kind.tablesByGoods.isEmpty())
        return kind.tableName();
    const QString code = line.value(QStringLiteral("goods_bianma")).toString().trimmed();
    for (const DocKind::GoodsTable& g : kind.tablesByGoods)
        if (!code.isEmpty() && code.at(0).toUpper() == g.letter.toUpper())
            return db::checkIdentifier(*g.table);
    return {};
}

}  // namespace

QString save(const DocKind& kind, const Document& doc)
{
    QVector<const QVariantMap*> named;
    for (const QVariantMap& line : doc.lines)
        if (!line.value(kName).toString().trimmed().isEmpty())
            named << &line;
    if (named.isEmpty())
        return {};

    const QStringList tables = kind.tableNames();
    const int amountDecimals = appSettings().amountDecimals();
    const int sign = kind.negated ? -1 : 1;
    const QString& kQuantity = kind.quantityColumn;
    const QString& kPrice = kind.priceColumn;
    const QString& kAmount = kind.amountColumn;

    db::Transaction t;
    if (doc.isStored()) {
        for (const QString& table : tables)
            db::exec(QStringLiteral("delete from %1 where danhao=?").arg(table), {doc.storedDanhao});
        danhao::remove(doc.storedDanhao);
    }
    QString number = doc.danhao.trimmed();
    bool taken = false;
    for (const QString& table : tables)
        taken = taken || danhao::isTaken(number, table);
    if (number.isEmpty() || danhao::dayKeyOf(number) != danhao::dayKey(doc.date) || taken)
        number = drawNumber(kind, doc.prefix.isEmpty() ? kind.prefix : doc.prefix, doc.date);

    // Header columns the lines also carry (picihao on orders) come from the lines.
    const QStringList& lineColumns = kind.lineColumns;
    QStringList columns;
    QVariantList headerValues;
    for (const QString& c : kind.headerColumns) {
        if (c == kind.dateColumn || lineColumns.contains(c))
            continue;
        columns << c;
        headerValues << (c == kind.remarkColumn ? storedText(cutRemark(kind, doc.header.value(c).toString()))
                                                : stored(doc.header.value(c)));
    }
    const QStringList all = QStringList(columns) << lineColumns << kind.dateColumn << QStringLiteral("danhao");
    const QString row = QStringLiteral("(") + QStringList(all.size(), QStringLiteral("?")).join(u',') + QStringLiteral(")");
    const QString date = doc.date.toString(QStringLiteral("yyyy-MM-dd"));

    // The lines go in by statements of several rows each, the recorded prices by one statement
    // per block. A block keeps to a few hundred bound values: the driver names every "?", and
    // SQLite looks names up one by one, so a statement's preparation grows with the square of its
    // values.
    QMap<QString, QVector<const QVariantMap*>> byTable;
    for (const QVariantMap* line : std::as_const(named)) {
        const QString table = tableOfLine(kind, *line);
        if (!table.isEmpty())
            byTable[table] << line;
    }
    const int perStatement = qMax(1, 400 / int(all.size()));
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        const QVector<const QVariantMap*>& lines = it.value();
        for (int from = 0; from < lines.size(); from += perStatement) {
            const int to = qMin(int(lines.size()), from + perStatement);
            db::Params p;
            QStringList rows;
            for (int i = from; i < to; ++i) {
                const QVariantMap* line = lines[i];
                rows << row;
                p << headerValues;
                const double quantity = line->value(kQuantity).toDouble();
                const double price = line->value(kPrice).toDouble();
                for (const QString& c : std::as_const(lineColumns)) {
                    if (c == kQuantity)
                        p << sign * quantity;
                    else if (c == kAmount)
                        p << sign * money::round(quantity * price, amountDecimals);
                    else if (c == kPrice)
                        p << price;
                    else
                        p << stored(line->value(c));
                }
                p << date << number;
            }
            db::exec(QStringLiteral("insert into %1 (%2) values %3").arg(it.key(), all.join(u','), rows.join(u',')), p);
        }
    }

    const QString priceColumn = kind.recordsPurchasePrice ? QStringLiteral("chuchang_price")
                              : doc.isStored()            ? QString()
                                                          : kind.newDocumentPriceColumn;
    for (int from = 0; !priceColumn.isEmpty() && from < named.size(); from += perStatement) {
        const int to = qMin(int(named.size()), from + perStatement);
        QStringList priceCases, priceKeys;
        db::Params priceCaseValues, priceKeyValues;
        // The last line of a goods gives its price: cases are listed from the last line back.
        for (int i = to - 1; i >= from; --i) {
            const QString goods = named[i]->value(QStringLiteral("goods_bianma")).toString().trimmed();
            if (goods.isEmpty() || priceKeyValues.contains(goods))
                continue;
            priceCases << QStringLiteral("when ? then ?");
            priceCaseValues << goods << named[i]->value(kPrice).toDouble();
            priceKeys << QStringLiteral("?");
            priceKeyValues << goods;
        }
        if (!priceKeys.isEmpty())
            db::exec(QStringLiteral("update %1 set %2=case goods_bianma %3 end where goods_bianma in (%4)")
                         .arg(db::checkIdentifier(tab_goodsku), db::checkIdentifier(priceColumn), priceCases.join(u' '),
                              priceKeys.join(u',')),
                     priceCaseValues + priceKeyValues);
    }
    danhao::add(number);
    t.commit();
    return number;
}

Document load(const DocKind& kind, const QString& number)
{
    Document d;
    const int sign = kind.negated ? -1 : 1;
    for (const QString& table : kind.tableNames()) {
        const auto rows = db::select(QStringLiteral("select * from %1 where danhao=? order by %2").arg(table, kind.lineOrder),
                                     {number.trimmed()});
        if (rows.isEmpty())
            continue;
        for (const auto& r : rows.rows()) {
            QVariantMap line;
            for (const QString& c : kind.lineColumns) {
                QVariant v = r.value(rows.fieldIndex(c));
                if ((c == kind.quantityColumn || c == kind.amountColumn) && !v.isNull())
                    v = sign * v.toDouble();
                line.insert(c, v);
            }
            d.lines << line;
        }
        if (d.isStored())
            continue;
        for (const QString& c : kind.headerColumns)
            d.header.insert(c, rows.value(0, c));
        d.danhao = rows.value(0, QStringLiteral("danhao")).toString();
        d.storedDanhao = d.danhao;
        d.date = kind.dateFromNumber ? danhao::dateOf(d.danhao)
                                     : QDate::fromString(rows.value(0, kind.dateColumn).toString(), QStringLiteral("yyyy-MM-dd"));
    }
    return d;
}

void remove(const DocKind& kind, const QString& number)
{
    db::Transaction t;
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

QString creatorOf(const DocKind& kind, const QString& number)
{
    for (const QString& table : kind.tableNames()) {
        const QVariant v = db::scalar(QStringLiteral("select %1 from %2 where danhao=? order by %3 limit 1")
                                          .arg(db::checkIdentifier(kind.creatorColumn), table, kind.lineOrder),
                                      {number});
        if (v.isValid())
            return v.toString().trimmed();
    }
    return {};
}

QStringList printHeaderColumns()
{
    return {QStringLiteral("gys_name"), QStringLiteral("kh_name"),    QStringLiteral("ck_name"),
            QStringLiteral("caigouyuan"), QStringLiteral("yewuyuan"), QStringLiteral("rukuyuan"),
            QStringLiteral("jingbanyuan"), QStringLiteral("caozuoyuan"), QStringLiteral("shdate"),
            QStringLiteral("fhdate")};
}

QString scshdanjuTable(const QString& printTemplate, const db::ResultSet& lines, bool negate, const DocKind* columns)
{
    const QString& kQuantity = columns ? columns->quantityColumn : documents::kQuantity;
    const QString& kPrice = columns ? columns->priceColumn : documents::kPrice;
    const QString& kAmount = columns ? columns->amountColumn : documents::kAmount;
    const QString table = operatorTable(printTemplate);
    const int amountDecimals = appSettings().amountDecimals();
    const int sign = negate ? -1 : 1;
    const QStringList printColumns = db::columnNames(printTemplate);
    QStringList headerColumns;
    for (const QString& c : printHeaderColumns())
        if (printColumns.contains(c, Qt::CaseInsensitive) && lines.fieldIndex(c) >= 0)
            headerColumns << c;

    db::Transaction t;
    db::dropTable(table);
    db::copyTableDefinition(printTemplate, table);

    QVariantMap row;
    money::Total total(amountDecimals);
    int slot = 0;
    QString blockNumber;
    auto flush = [&] {
        if (row.isEmpty())
            return;
        row.insert(kAmount, total.value());
        // Slot columns the print table lacks (a1_k on receipts) are left out.
        for (auto it = row.begin(); it != row.end();)
            it = printColumns.contains(it.key(), Qt::CaseInsensitive) ? std::next(it) : row.erase(it);
        QStringList marks;
        for (int i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        db::exec(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, row.keys().join(u','), marks.join(u',')),
                 row.values());
        row.clear();
        total = money::Total(amountDecimals);
        slot = 0;
    };
    auto text = [&](int r, const QString& c) { return lines.value(r, c).toString().trimmed(); };
    for (int r = 0; r < lines.recordCount(); ++r) {
        const QString number = text(r, QStringLiteral("danhao"));
        if (slot == 5 || (slot > 0 && number != blockNumber))
            flush();
        ++slot;
        const QString k = QString::number(slot);
        if (slot == 1) {
            blockNumber = number;
            row.insert(QStringLiteral("danhao1"), number);
            for (const QString& c : std::as_const(headerColumns))
                row.insert(c, text(r, c));
        } else {
            row.insert(QStringLiteral("danhao") + k, number);
        }
        for (const char* c : {"picihao", "zhaiyao", "goods_name", "goods_xinghao", "goods_guige", "jldanwei"})
            row.insert(QLatin1String(c) + k, text(r, QLatin1String(c)));
        row.insert(QStringLiteral("a1_") + k, text(r, QStringLiteral("a1")));
        row.insert(QStringLiteral("a2_") + k, text(r, QStringLiteral("a2")));
        const double amount = sign * lines.value(r, kAmount).toDouble();
        row.insert(kPrice + k, lines.value(r, kPrice).toDouble());
        row.insert(kQuantity + k, sign * lines.value(r, kQuantity).toDouble());
        row.insert(kAmount + k, amount);
        total.add(amount);
    }
    flush();
    t.commit();
    return table;
}

}  // namespace documents
