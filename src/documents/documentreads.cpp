// What every reader of the stored lines goes by: the keys of a line's goods, warehouse and batch
// (as SQL, and the batch's byte for byte for the stock computation), and the names a stored
// line shows, as their entries bear them now. Calls db/, base/ (the table names) and ui/ (the
// names of now).
#include "documents/documentsinternal.h"

#include <string>
#include <string_view>

#include "base/globals.h"
#include "db/database.h"
#include "documents/documents.h"
#include "ui/namesofnow.h"

namespace documents {

QString goodsKey(const QString& row)
{
    return db::checkIdentifier(row) + QStringLiteral(".goods_bianma");
}

QString warehouseKey(const QString& row, const QString& nameColumn, const QString& codeColumn)
{
    const QString r = db::checkIdentifier(row);
    const QString name = r + QLatin1Char('.') + db::checkIdentifier(nameColumn);
    const QString stored = QStringLiteral(" and coalesce(wk_line.ck_bianma,'')<>'' limit 1)");
    QString key = QStringLiteral("coalesce(");
    if (!codeColumn.isEmpty())
        key += QStringLiteral("nullif(%1.%2,''),").arg(r, db::checkIdentifier(codeColumn));
    // The subqueries' own aliases differ from any row alias a caller gives.
    return key +
           QStringLiteral("(select min(wk_card.ck_bianma) from %1 wk_card where wk_card.ck_name=%2),")
               .arg(db::checkIdentifier(tab_cangkunameku), name) +
           QStringLiteral("(select wk_line.ck_bianma from %1 wk_line where wk_line.mck_name=%2").arg(db::checkIdentifier(tab_kcdbku), name) +
           stored + QLatin1Char(',') +
           QStringLiteral("(select wk_line.ck_bianma from %1 wk_line where wk_line.goods_bianma=%2.goods_bianma and wk_line.ck_name=%3")
               .arg(db::checkIdentifier(tab_shouhuoku_ycl), r, name) +
           stored + QLatin1Char(')');
}

namespace {

// The blanks a batch is trimmed of: those QString::trimmed() takes from a typed or picked text
// (tab to carriage return, the space, the next-line and no-break spaces, and the Unicode space
// and line separators, the ideographic space among them).
constexpr char32_t kBatchBlanks[] = {0x20,   0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x85,   0xA0,   0x1680,
                                     0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
                                     0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};

// The length of the blank the UTF-8 text starts with (at `at`, or ends with before `at` when
// `before`), 0 when it starts (ends) with none.
size_t blankAt(std::string_view utf8, size_t at, bool before)
{
    for (const char32_t c : kBatchBlanks) {
        char bytes[3];
        size_t n = 0;
        if (c < 0x80) {
            bytes[n++] = char(c);
        } else if (c < 0x800) {
            bytes[n++] = char(0xC0 | (c >> 6));
            bytes[n++] = char(0x80 | (c & 0x3F));
        } else {
            bytes[n++] = char(0xE0 | (c >> 12));
            bytes[n++] = char(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = char(0x80 | (c & 0x3F));
        }
        const std::string_view blank(bytes, n);
        if (before ? at >= n && utf8.substr(at - n, n) == blank : utf8.substr(at, n) == blank)
            return n;
    }
    return 0;
}

}  // namespace

QString trimmedText(const QString& value)
{
    static const QString blanks = [] {
        QStringList codes;
        for (const char32_t c : kBatchBlanks)
            codes << QString::number(quint32(c));
        return QStringLiteral("char(%1)").arg(codes.join(QLatin1Char(',')));
    }();
    return QStringLiteral("trim(coalesce(%1,''),%2)").arg(value, blanks);
}

QString batchKey(const QString& value) { return QStringLiteral("lower(%1)").arg(trimmedText(value)); }

void batchKeyOf(std::string_view utf8, std::string& key)
{
    // As the SQL expression takes it: the blanks above trimmed, letters folded as SQLite's
    // lower() folds them (ASCII letters only). A byte below 0x80 other than a blank, or one that
    // starts no blank (every blank past ASCII starts with 0xC2, 0xE1, 0xE2 or 0xE3), ends the trim
    // at once.
    auto mayStartBlank = [](unsigned char b) { return b == ' ' || (b >= 0x09 && b <= 0x0D) || b == 0xC2 || (b >= 0xE1 && b <= 0xE3); };
    size_t begin = 0, end = utf8.size();
    while (begin < end && mayStartBlank(static_cast<unsigned char>(utf8[begin]))) {
        const size_t n = blankAt(utf8.substr(0, end), begin, false);
        if (n == 0)
            break;
        begin += n;
    }
    while (end > begin) {
        const unsigned char last = static_cast<unsigned char>(utf8[end - 1]);
        if (last >= 0x80 ? last > 0xBF : !mayStartBlank(last))
            break;
        const size_t n = blankAt(utf8.substr(begin, end - begin), end - begin, true);
        if (n == 0)
            break;
        end -= n;
    }
    key.assign(utf8.substr(begin, end - begin));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
}

QString warehouseName(const QString& key, const QString& stored)
{
    return ui::nameOfNow(ui::NameKind::Warehouse, key, stored);
}

// shownColumn, the table's columns read.
QString shownOf(const QStringList& columns, const QString& row, const QString& column)
{
    const QString r = db::checkIdentifier(row);
    const QString c = db::checkIdentifier(column).toLower();
    const QString stored = r + QLatin1Char('.') + c;
    auto has = [&](const char* name) { return columns.contains(QLatin1String(name), Qt::CaseInsensitive); };
    auto by = [&](const char* code) { return r + QLatin1Char('.') + QLatin1String(code); };
    if (c == QLatin1String("gys_name") && has("gys_bianma"))
        return ui::nameOfNow(ui::partyCataloguesFirst(ui::NameKind::Supplier), by("gys_bianma"), stored);
    if (c == QLatin1String("kh_name") && has("kh_bianma"))
        return ui::nameOfNow(ui::partyCataloguesFirst(ui::NameKind::Customer), by("kh_bianma"), stored);
    // A cashier's or bill row's party, among customers, suppliers and other units.
    if (c == QLatin1String("dw_name") && has("dw_bianma"))
        return ui::nameOfNow(ui::NameKind::Party, by("dw_bianma"), stored);
    // A payment's or receipt's bank and number by the account it was made through, both from
    // its one card.
    if ((c == QLatin1String("fkzhu") || c == QLatin1String("skzhu")) && has("zh_bianma"))
        return ui::nameOfNow(ui::NameKind::CashAccount, by("zh_bianma"), stored);
    if ((c == QLatin1String("fkzhao") || c == QLatin1String("skzhao")) && has("zh_bianma"))
        return ui::nameOfNow(ui::NameKind::CashAccount, by("zh_bianma"), stored, QStringLiteral("zhanghao"));
    // The account set's own payments and receipts and either side of its bank transfers by that
    // set's accounts.
    if ((c == QLatin1String("fkzh") || c == QLatin1String("skzh")) && has("zh_bianma"))
        return ui::nameOfNow(ui::NameKind::BankAccount, by("zh_bianma"), stored);
    if (c == QLatin1String("fromwhere") || c == QLatin1String("gowhere")) {
        const QString code = c + QLatin1String("_bm");
        if (columns.contains(code, Qt::CaseInsensitive))
            return ui::nameOfNow(ui::NameKind::BankAccount, r + QLatin1Char('.') + code, stored);
    }
    if (c == QLatin1String("ck_name") && has("ck_bianma"))
        return warehouseName(warehouseKey(row), stored);
    // A transfer: the source by the code it stores beside the target's.
    if (c == QLatin1String("yck_name") && has("dc_ck_bianma"))
        return warehouseName(warehouseKey(row, column, QStringLiteral("dc_ck_bianma")), stored);
    if (c == QLatin1String("mck_name") && has("ck_bianma"))
        return warehouseName(warehouseKey(row, column, QStringLiteral("ck_bianma")), stored);
    if (c == QLatin1String("zz_name") && has("zz_bianma"))
        return ui::nameOfNow(ui::NameKind::Department, by("zz_bianma"), stored);
    if (c == QLatin1String("bm_name") && has("bm_bianma"))
        return ui::nameOfNow(ui::NameKind::Department, by("bm_bianma"), stored);
    // A goods' model and spec are the line's own, as it was traded: only its name is of now.
    if (c == QLatin1String("goods_name") && has("goods_bianma"))
        return ui::nameOfNow(ui::NameKind::Goods, by("goods_bianma"), stored);
    if (c == QLatin1String("goods_type") && has("goods_type_bm"))
        return ui::nameOfNow(ui::NameKind::Category, by("goods_type_bm"), stored);
    // A line that keeps no category code (a purchase order's) by its goods' category code.
    if (c == QLatin1String("goods_type") && has("goods_bianma"))
        return ui::nameOfNow(ui::NameKind::Category,
                             QStringLiteral("(select gt_card.goods_type_bm from %1 gt_card where gt_card.goods_bianma=%2)")
                                 .arg(db::checkIdentifier(tab_goodsku), by("goods_bianma")),
                             stored);
    return stored;
}

QString shownColumn(const QString& table, const QString& row, const QString& column)
{
    return shownOf(db::columnNames(table), row, column);
}

QString shownColumns(const QString& table, const QString& row, const QStringList& columns)
{
    const QStringList have = db::columnNames(table);
    QStringList shown;
    for (const QString& c : columns)
        shown << shownOf(have, row, c) + QStringLiteral(" as ") + db::checkIdentifier(c);
    return shown.join(u',');
}

QString shownColumns(const QString& table, const QString& row)
{
    return shownColumns(table, row, db::columnNames(table));
}

}  // namespace documents
