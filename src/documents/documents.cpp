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

QString save(const DocKind& kind, const Document& doc)
{
    QVector<const QVariantMap*> named;
    for (const QVariantMap& line : doc.lines)
        if (!line.value(kName).toString().trimmed().isEmpty())
            named << &line;
    if (named.isEmpty())
        return {};

    const QString table = kind.tableName();
    const int amountDecimals = appSettings().amountDecimals();
    const int sign = kind.negated ? -1 : 1;

    db::Transaction t;
    if (doc.isStored()) {
        db::exec(QStringLiteral("delete from %1 where danhao=?").arg(table), {doc.storedDanhao});
        danhao::remove(doc.storedDanhao);
    }
    QString number = doc.danhao.trimmed();
    if (number.isEmpty() || danhao::dayKeyOf(number) != danhao::dayKey(doc.date) || danhao::isTaken(number, table))
        number = danhao::draw(kind.prefix, doc.date, table);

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

    // The lines go in by statements of several rows each, the purchase prices by one statement
    // per block. A block keeps to a few hundred bound values: the driver names every "?", and
    // SQLite looks names up one by one, so a statement's preparation grows with the square of its
    // values.
    const int perStatement = qMax(1, 400 / int(all.size()));
    for (int from = 0; from < named.size(); from += perStatement) {
        const int to = qMin(int(named.size()), from + perStatement);
        db::Params p;
        QStringList rows;
        QStringList priceCases, priceKeys;
        db::Params priceCaseValues, priceKeyValues;
        for (int i = from; i < to; ++i) {
            const QVariantMap* line = named[i];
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
        db::exec(QStringLiteral("insert into %1 (%2) values %3").arg(table, all.join(u','), rows.join(u',')), p);
        if (!kind.recordsPurchasePrice)
            continue;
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
            db::exec(QStringLiteral("update %1 set chuchang_price=case goods_bianma %2 end where goods_bianma in (%3)")
                         .arg(db::checkIdentifier(tab_goodsku), priceCases.join(u' '), priceKeys.join(u',')),
                     priceCaseValues + priceKeyValues);
    }
    danhao::add(number);
    t.commit();
    return number;
}

Document load(const DocKind& kind, const QString& number)
{
    Document d;
    const auto rows = db::select(QStringLiteral("select * from %1 where danhao=? order by id").arg(kind.tableName()),
                                 {number.trimmed()});
    if (rows.isEmpty())
        return d;
    const int sign = kind.negated ? -1 : 1;
    for (const auto& r : rows.rows()) {
        QVariantMap line;
        for (const QString& c : kind.lineColumns) {
            QVariant v = r.value(rows.fieldIndex(c));
            if ((c == kQuantity || c == kAmount) && !v.isNull())
                v = sign * v.toDouble();
            line.insert(c, v);
        }
        d.lines << line;
    }
    for (const QString& c : kind.headerColumns)
        d.header.insert(c, rows.value(0, c));
    d.danhao = rows.value(0, QStringLiteral("danhao")).toString();
    d.storedDanhao = d.danhao;
    d.date = kind.dateFromNumber ? danhao::dateOf(d.danhao)
                                 : QDate::fromString(rows.value(0, kind.dateColumn).toString(), QStringLiteral("yyyy-MM-dd"));
    return d;
}

void remove(const DocKind& kind, const QString& number)
{
    db::Transaction t;
    db::exec(QStringLiteral("delete from %1 where danhao=?").arg(kind.tableName()), {number});
    danhao::remove(number);
    t.commit();
}

QString creatorOf(const DocKind& kind, const QString& number)
{
    return db::scalar(QStringLiteral("select %1 from %2 where danhao=? order by id limit 1")
                          .arg(db::checkIdentifier(kind.creatorColumn), kind.tableName()),
                      {number})
        .toString()
        .trimmed();
}

QString scshdanjuTable(const QString& printTemplate, const db::ResultSet& lines, bool negate)
{
    const QString table = operatorTable(printTemplate);
    const int amountDecimals = appSettings().amountDecimals();
    const int sign = negate ? -1 : 1;
    const QStringList printColumns = db::columnNames(printTemplate);
    QStringList headerColumns;
    for (const QString& c : {QStringLiteral("gys_name"), QStringLiteral("ck_name"), QStringLiteral("caigouyuan"),
                             QStringLiteral("rukuyuan"), QStringLiteral("caozuoyuan"), QStringLiteral("shdate")})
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
