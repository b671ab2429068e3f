#include "masterdata/excelimport.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "base/globals.h"
#include "base/money.h"
#include "base/text.h"
#include "db/database.h"
#include "excel/workbook.h"
#include "masterdata/goods.h"
#include "masterdata/parties.h"
#include "documents/closedyear.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"

namespace masterdata {

namespace importkinds {

namespace {

// The twin imports of suppliers and customers differ only in their short name ("gys", "kh"),
// which prefixes their windows, tables and columns.
ImportKind partyImport(ImportTarget target, const QString& k, const QString& title, const QString* table,
                       const PartyKind* party)
{
    return {target,
            "loaddata_" + k + "_w",
            "字段映射(" + title + "资料)",
            "loaddata_" + k + "_Excel_w",
            title + "_Excel",
            "excel_" + k,
            k + "_Excelb",
            k + "zdbs",
            k + "zdm",
            table,
            QStringLiteral("select %1_name as 单位名称,lianxiren as 联系人,officephone as 联系电话,movephone as 手机,"
                           "fax as 传真,email as 电子邮箱,http as 网址,%1_address as 通讯地址,youbian as 邮编,"
                           "%1_bank_num as 银行帐号,%1_bank as 开户行,nashuihao as 纳税号,%1_bianma as %1_bianma from ")
                    .arg(k) +
                QStringLiteral("%1"),
            k + "_bianma",
            13,
            "源表记录:",
            "Excel表记录:",
            party};
}

}  // namespace

const ImportKind gys = partyImport(ImportTarget::Suppliers, "gys", "供应商", &tab_gongyingshangku, &kinds::suppliers);
const ImportKind kh = partyImport(ImportTarget::Customers, "kh", "客户", &tab_kehuku, &kinds::customers);

const ImportKind ycl{
    ImportTarget::Goods, "loaddata_ycl_w", "字段映射(商品目录)", "loaddata_ycl_Excel_w", "商品_Excel",
    "excel_ycl", "ycl_Excelb", "yclzdbs", "yclzdm", &tab_goodsku,
    "select zi_bianma as 编号,goods_name as 品名,goods_xinghao as 型号,goods_guige as 规格,jldanwei as 单位,"
    "shquantity as 库存数量,chuchang_price as 入库价,xiaoshou_f_price as 出库价,zhaiyao as 备注,"
    "goods_bianma as 编号ID from %1 where type_typeN='商品'",
    "编号ID", 10, "源表字段:", "Excel表字段:", nullptr};

}  // namespace importkinds

namespace {

// Imported goods are filed under the built-in category 101, by the name the tree gives it now;
// this one where the tree has none.
const QString kGoodsCategory = QStringLiteral("101");
const QString kGoodsCategoryName = QStringLiteral("商品");

// An identifier as SQL text: between double quotes, inner quotes doubled.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The name under which `columns` holds `name` (SQLite compares column names without case),
// or an empty text.
QString columnOf(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

// A name for the row order of the worksheet's copy that none of its columns hides.
QString rowOrderOf(const QStringList& sheetColumns)
{
    for (const char* candidate : {"rowid", "_rowid_", "oid"})
        if (columnOf(sheetColumns, QLatin1String(candidate)).isEmpty())
            return QLatin1String(candidate);
    throw ImportRefused(importFailedText());
}

// Columns of a table declared as numbers.
QStringList numericColumns(const QString& table)
{
    const db::ResultSet info = db::select(QStringLiteral("pragma table_info(%1)").arg(quoted(db::checkIdentifier(table))));
    QStringList names;
    for (const auto& r : info.rows()) {
        const QString type = r[info.fieldIndex("type")].toString().toUpper();
        if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL")) ||
            type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB")) ||
            type.contains(QLatin1String("NUM")))
            names << r[info.fieldIndex("name")].toString();
    }
    return names;
}

// The decimals a number column of the import is stored at: a goods quantity at the quantity
// setting's, a goods price at the price setting's; a party's numbers are stored as read and
// held to the amount setting's.
int storedDecimals(const ImportKind& kind, const QString& target)
{
    const Settings& s = appSettings();
    if (kind.party)
        return s.amountDecimals();
    return target.contains(QLatin1String("quantity"), Qt::CaseInsensitive) ? s.quantityDecimals() : s.priceDecimals();
}

void report(const ImportProgress& progress, int percent)
{
    if (progress)
        progress(percent);
}

// The `count` codes the party kind's counter gives next in the settings' region, in order;
// refuses when the region is unknown, when its name is borne by several regions (naming the
// first row, at sheet line `firstLine`, that would be coded in it), or when its codes would run
// out before the last of them.
QVector<qint64> importedPartyCodes(const PartyKind& kind, int count, qint64 firstLine)
{
    const QString province = appSettings().province.trimmed();
    const QStringList regions = ui::codesNamedBy(ui::NameKind::Region, province);
    if (regions.size() > 1)
        throw ImportRefused(QStringLiteral("Excel表第%1行:地区“%2”对应多个地区,请在系统设置中从列表中选择地区。")
                                .arg(firstLine)
                                .arg(province));
    const PartyCodes codes = nextPartyCodes(kind, regions.value(0), count);
    if (codes.status == PartyCode::NoRegion)
        throw ImportRefused(QStringLiteral("地区不能为空。"));
    if (codes.status != PartyCode::Ok)
        throw ImportRefused(QStringLiteral("该地区的单位编码已用完。"));
    return codes.codes;
}

// The failure text; when SQLite's code tells what happened (a full disk, a busy or read-only
// file), that sentence follows.
ImportRefused failedBy(const db::DbError& e)
{
    qWarning("%s", qUtf8Printable(QStringLiteral("%1 (%2)").arg(e.message(), e.detail())));
    const QString cause = db::describeCode(e.code());
    return ImportRefused(cause.isEmpty() ? importFailedText() : importFailedText() + QLatin1Char('\n') + cause);
}

// The condition on the lines of the opening receipts that imports of goods book: no supplier,
// no warehouse. prefix: the table's alias and a point, or nothing.
QString openingLines(const QString& prefix = QString())
{
    return QStringLiteral("%1danhao like 'RR%' and %1gys_bianma is null and coalesce(%1gys_name,'')='' and "
                          "%1ck_name is null")
        .arg(prefix);
}

// The columns that name the rows of a target by their codes, as the code rule reads them: for
// parties the columns of masterdata::namingColumns (every table, every account set, every year's
// archive, the openings of dealings); for goods every column of goods codes and of the product
// structures' codes. The target's own table names itself and is left out.
QVector<documents::CodeColumn> namingColumnsOf(const ImportKind& kind)
{
    QVector<documents::CodeColumn> columns =
        kind.party ? namingColumns()
                   : documents::columnsNamed({QStringLiteral("goods_bianma"), QStringLiteral("cp_bm"), QStringLiteral("cl_bm")});
    columns.removeIf([&](const documents::CodeColumn& c) { return c.table.compare(*kind.table, Qt::CaseInsensitive) == 0; });
    return columns;
}

// The first (by code) of the rows that "删除后新增" would delete and something stored names by
// its code; an empty text when none is named. The live opening lines of earlier goods imports
// do not count: they go with their goods (archived ones stay, and so do their goods).
QString firstNamed(const ImportKind& kind)
{
    const QString table = db::checkIdentifier(*kind.table);
    const bool goods = kind.target == ImportTarget::Goods;
    const QString code = goods ? QStringLiteral("goods_bianma") : kind.party->codeColumn;
    const QString name = goods ? QStringLiteral("goods_name") : kind.party->nameColumn;
    const QString deleted = goods ? QStringLiteral(" and m.type_typeN=?") : QString();
    const db::Params params = goods ? db::Params{goods::kindGoods()} : db::Params{};
    QVariant first;
    for (const documents::CodeColumn& c : namingColumnsOf(kind)) {
        const QString namer = db::checkIdentifier(c.table);
        QString where = QStringLiteral("m.%1=t.%2%3").arg(code, quoted(db::checkIdentifier(c.column)), deleted);
        if (goods && namer.compare(tab_shouhuoku_ycl, Qt::CaseInsensitive) == 0)
            where += QStringLiteral(" and not (%1)").arg(openingLines(QStringLiteral("t.")));
        const QVariant found = db::scalar(
            QStringLiteral("select min(m.%1) from %2 t join %3 m on %4").arg(code, quoted(namer), table, where), params);
        if (!found.isNull() && (first.isNull() || QVariant::compare(found, first) == QPartialOrdering::Less))
            first = found;
    }
    if (first.isNull())
        return {};
    return db::scalar(QStringLiteral("select %1 from %2 where %3=?").arg(name, table, code), {first}).toString().trimmed();
}

// Under Replace, refuses while something stored names a row that would be deleted.
void refuseReplacingNamed(const ImportKind& kind, ImportMode mode)
{
    if (mode != ImportMode::Replace)
        return;
    const QString named = firstNamed(kind);
    if (!named.isEmpty())
        throw ImportRefused(QStringLiteral("%1“%2”已使用,不能删除。")
                                .arg(kind.party ? kind.party->cardCaption : goods::kindGoods(), named));
}

// The name of an import's rows and what is refused about it, as the kind's card refuses it.
struct NameRule {
    QString target;  // the target column of the name
    QString empty;   // the refusal of a name that cleans to nothing
    QString taken;   // the refusal of a name a stored record holds; empty: names may repeat
};

NameRule nameRuleOf(const ImportKind& kind)
{
    if (kind.party)
        return {kind.party->nameColumn, kind.party->emptyName, kind.party->duplicateName};
    // Goods may share a name: the goods card only asks before it stores a repeated one.
    return {QStringLiteral("goods_name"), QStringLiteral("品名不能为空。"), QString()};
}

// A name as names are compared: cleaned, regardless of letter case (text::sameName).
QString nameKey(const QString& name) { return text::cleanName(name).toCaseFolded(); }

// Checks every row of the worksheet's copy before anything is imported, and refuses the import
// at the first fault, naming the row of the sheet (its first row is the header) and the column.
// No mapped cell may be a formula saved without its result, whatever row it is in. A row whose
// mapped columns are all empty holds nothing to import and is left out. No mapped cell may be an
// error cell (a text that reads like an error value is a text). Names are made what a card would
// store (text::cleanName), in place; a name that cleans to nothing (empty, invisible characters,
// a NUL) or is longer than text::kNameMaxLength is refused, and so is a name that an earlier row
// holds or, under Append, a stored record, where the kind's card refuses a taken name. A text
// column takes what a cell shows; a number cell whose format the reader cannot show is refused
// there. A number column holds a number cell's number, or a text as a price or quantity box reads
// it (money::readNumber: "2E3" and a truth value are no numbers): not negative and within the
// limit of its setting as it is stored (storedDecimals: "-0.004" at 2 decimals is 0). Each number read is
// written, bound as a number, into a column of its own added to the copy (empty where the cell
// is), so that the import stores the very number checked here while a text target of the same
// sheet column keeps its text as the sheet shows it. Returns those columns by the place of their
// target in `mapping`.
QHash<int, QString> checkRows(const ImportKind& kind, ImportMode mode, const QString& sheet, const QString& order,
                              const QVector<ColumnMapping>& mapping)
{
    const NameRule rule = nameRuleOf(kind);
    const QString table = db::checkIdentifier(*kind.table);
    const QStringList numeric = numericColumns(table);
    QVector<ColumnMapping> mapped;
    QHash<int, QString> numbers;  // by the place in `mapped`
    QStringList filled, selected{order};
    QStringList taken = db::columnNames(sheet);
    QString name = QStringLiteral("''");  // the name's column of the copy
    for (const ColumnMapping& m : mapping) {
        if (m.sheetColumn.isEmpty())
            continue;
        if (!columnOf(numeric, m.target).isEmpty()) {
            // A name none of the sheet's columns holds.
            QString column = QStringLiteral("number%1").arg(mapped.size());
            while (!columnOf(taken, column).isEmpty())
                column.prepend(QLatin1Char('_'));
            taken << column;
            db::exec(QStringLiteral("alter table %1 add column %2").arg(sheet, quoted(column)));
            numbers.insert(int(mapped.size()), column);
        }
        mapped << m;
        filled << QStringLiteral("coalesce(trim(%1),'')").arg(quoted(m.sheetColumn));
        selected << quoted(m.sheetColumn);
        if (m.target.compare(rule.target, Qt::CaseInsensitive) == 0)
            name = quoted(m.sheetColumn);
    }

    // The error cells the reader found, by row and column of the copy, its number cells with
    // their numbers and those whose format it cannot show; the first formula without a result (by
    // row, then by mapping) refuses the import before empty rows are left out.
    QSet<std::pair<qint64, QString>> errors, unshown;
    QHash<std::pair<qint64, QString>, double> cellNumbers;
    std::optional<std::pair<qint64, int>> noResult;
    if (const QString e = excel::errorCellsTable(sheet); db::tableExists(e)) {
        // A copy an earlier version of the program made lists no numbers.
        const bool valued = db::columnNames(e).contains(QStringLiteral("value"), Qt::CaseInsensitive);
        const db::ResultSet cells =
            db::select(QStringLiteral("select row, name, kind, %1 from ").arg(valued ? QStringLiteral("value") : QStringLiteral("null")) + e);
        for (const auto& cell : cells.rows()) {
            const QString column = cell[1].toString().toCaseFolded();
            const std::pair<qint64, QString> at{cell[0].toLongLong(), column};
            if (cell[2].toString() == excel::errorCell()) {
                errors.insert(at);
                continue;
            }
            if (cell[2].toString() == excel::numberCell()) {
                cellNumbers.insert(at, cell[3].toDouble());
                continue;
            }
            if (cell[2].toString() == excel::unshownCell()) {
                unshown.insert(at);
                continue;
            }
            for (int i = 0; i < mapped.size(); ++i)
                if (mapped[i].sheetColumn.toCaseFolded() == column)
                    noResult = std::min(noResult.value_or(std::pair{cell[0].toLongLong(), i}),
                                        std::pair{cell[0].toLongLong(), i});
        }
    }
    if (noResult)
        throw ImportRefused(QStringLiteral("Excel表第%1行:%2是公式,没有保存计算结果。")
                                .arg(noResult->first + 1)
                                .arg(mapped[noResult->second].label));

    db::exec(QStringLiteral("delete from %1 where %2=''")
                 .arg(sheet, filled.isEmpty() ? QStringLiteral("''") : filled.join(QStringLiteral("||"))));

    QSet<QString> stored;
    if (!rule.taken.isEmpty() && mode == ImportMode::Append) {
        const db::ResultSet names = db::select(QStringLiteral("select %1 from %2").arg(quoted(rule.target), table));
        for (const auto& row : names.rows())
            stored.insert(nameKey(row[0].toString()));
    }

    const db::ResultSet rows =
        db::select(QStringLiteral("select %1 from %2 order by %3").arg(selected.join(','), sheet, order));
    QHash<QString, qint64> seen;  // a name's key, the sheet row that holds it first
    for (const auto& row : rows.rows()) {
        const qint64 line = row[0].toLongLong() + 1;
        const QString where = QStringLiteral("Excel表第%1行:").arg(line);
        bool named = false;
        for (int i = 0; i < mapped.size(); ++i) {
            const ColumnMapping& m = mapped[i];
            const QString raw = row[1 + i].toString();
            const QString value = raw.trimmed();
            const std::pair<qint64, QString> cell{row[0].toLongLong(), m.sheetColumn.toCaseFolded()};
            if (errors.contains(cell))
                throw ImportRefused(where + m.label + QStringLiteral("是错误值。"));
            // A text column takes what the cell shows, which the reader could not tell.
            if (!numbers.contains(i) && unshown.contains(cell))
                throw ImportRefused(where + m.label + QStringLiteral("的数字格式无法识别。"));
            if (m.target.compare(rule.target, Qt::CaseInsensitive) == 0) {
                named = true;
                const QString clean = text::cleanName(raw);
                if (clean.isEmpty())
                    throw ImportRefused(where + rule.empty);
                if (clean.size() > text::kNameMaxLength)
                    throw ImportRefused(where + QStringLiteral("%1超过%2个字。").arg(m.label).arg(text::kNameMaxLength));
                if (!rule.taken.isEmpty()) {
                    const QString key = nameKey(clean);
                    if (seen.contains(key))
                        throw ImportRefused(where + QStringLiteral("%1与第%2行重复。").arg(m.label).arg(seen.value(key)));
                    if (stored.contains(key))
                        throw ImportRefused(where + rule.taken);
                    seen.insert(key, line);
                }
                if (clean != raw)
                    db::exec(QStringLiteral("update %1 set %2=? where %3=?").arg(sheet, name, order), {clean, row[0]});
            } else if (numbers.contains(i)) {
                // A number cell gives its number; a text is read as a number box reads it.
                std::optional<double> read = cellNumbers.contains(cell) ? std::optional<double>(cellNumbers.value(cell))
                                                                        : std::optional<double>();
                if (!read) {
                    if (value.isEmpty())  // spaces only: an empty cell
                        continue;
                    read = money::readHeld(value, storedDecimals(kind, m.target));
                }
                if (!read)
                    throw ImportRefused(where + m.label + QStringLiteral("不是数字。"));
                const double v = *read;
                // Checked as it is stored: one the setting holds to nothing is none ("-0.004" as
                // "0.004" at 2 decimals), whichever side of zero it stands.
                if (money::round(v, storedDecimals(kind, m.target)) < 0)
                    throw ImportRefused(where + m.label + QStringLiteral("不能为负数。"));
                if (!money::withinLimit(v, storedDecimals(kind, m.target)))
                    throw ImportRefused(where + m.label + QStringLiteral("超出范围。"));
                db::execKept(QStringLiteral("update %1 set %2=? where %3=?").arg(sheet, quoted(numbers.value(i)), order),
                             {v, row[0]});
            }
        }
        if (!named)  // the name is not mapped: every row's name is empty
            throw ImportRefused(where + rule.empty);
    }
    // By the place in `mapping`.
    QHash<int, QString> byTarget;
    for (int i = 0, at = 0; i < mapping.size(); ++i)
        if (!mapping[i].sheetColumn.isEmpty() && numbers.contains(at++))
            byTarget.insert(i, numbers.value(at - 1));
    return byTarget;
}

// Takes the columns of numbers checkRows added away from the worksheet's copy again, so that
// the copy holds the sheet's columns alone for the next mapping.
void dropNumbers(const QString& sheet, const QHash<int, QString>& numbers)
{
    for (const QString& column : numbers)
        db::exec(QStringLiteral("alter table %1 drop column %2").arg(sheet, quoted(column)));
}

}  // namespace

QString importFailedText() { return QStringLiteral("Excel文件导入失败。"); }

void resetMapping(const ImportKind& kind, const QStringList& sheetColumns)
{
    const QString table = db::checkIdentifier(kind.mappingTable);
    db::Transaction t;
    db::exec(QStringLiteral("update %1 set Excelzd=''").arg(table));
    for (int i = 0; i < sheetColumns.size(); ++i)
        db::exec(QStringLiteral("update %1 set Excelzd=? where bbh=?").arg(table), {sheetColumns[i], i + 1});
    t.commit();
}

QVector<ColumnMapping> readMapping(const ImportKind& kind)
{
    const QStringList targets = db::columnNames(*kind.table);
    const QStringList sheet = db::columnNames(kind.sheetTable);
    const db::ResultSet rs = db::select(QStringLiteral("select %1, Excelzd, %2 from %3 order by bbh")
                                            .arg(db::checkIdentifier(kind.targetColumn),
                                                 db::checkIdentifier(kind.labelColumn),
                                                 db::checkIdentifier(kind.mappingTable)));
    QVector<ColumnMapping> mapping;
    for (const auto& row : rs.rows()) {
        ColumnMapping m;
        m.target = columnOf(targets, row[0].toString().trimmed());
        m.label = row[2].toString().trimmed();
        if (m.label.isEmpty())
            m.label = m.target;
        const QString chosen = row[1].toString().trimmed();
        if (!chosen.isEmpty())
            m.sheetColumn = columnOf(sheet, chosen);
        if (m.target.isEmpty() || (!chosen.isEmpty() && m.sheetColumn.isEmpty()))
            throw ImportRefused(importFailedText());
        mapping << m;
    }
    return mapping;
}

int importParties(const ImportKind& kind, ImportMode mode, const ImportProgress& progress)
{
    // The write lock first: a second writer waits for the import instead of failing in it.
    db::Transaction t(db::Transaction::Mode::Immediate);
    const PartyKind& party = *kind.party;
    const QVector<ColumnMapping> mapping = readMapping(kind);
    const QString table = db::checkIdentifier(*kind.table);
    const QString sheet = db::checkIdentifier(kind.sheetTable);
    const QString order = rowOrderOf(db::columnNames(sheet));
    refuseReplacingNamed(kind, mode);
    const QHash<int, QString> numbers = checkRows(kind, mode, sheet, order, mapping);
    const int rows = db::scalar(QStringLiteral("select count(*) from ") + sheet).toInt();
    report(progress, 10);

    if (mode == ImportMode::Replace)
        db::exec(QStringLiteral("delete from ") + table);
    report(progress, 30);
    if (rows > 0) {
        const QVector<qint64> codes =
            importedPartyCodes(party, rows, db::scalar(QStringLiteral("select min(%1) from %2").arg(order, sheet)).toLongLong() + 1);
        // Sheet order gives the codes: the n-th row gets the counter's n-th code.
        db::exec(QStringLiteral("create temp table if not exists party_import_codes(import_row integer primary key, import_code integer)"));
        db::exec(QStringLiteral("delete from temp.party_import_codes"));
        for (int i = 0; i < codes.size(); ++i)
            db::exec(QStringLiteral("insert into temp.party_import_codes values(?,?)"), {i + 1, codes[i]});
        QStringList targets{quoted(party.codeColumn)};
        QStringList values{QStringLiteral("(select import_code from temp.party_import_codes where import_row=import_sheet_row)")};
        for (int i = 0; i < mapping.size(); ++i) {
            const ColumnMapping& m = mapping[i];
            targets << quoted(m.target);
            values << (m.sheetColumn.isEmpty() ? QStringLiteral("''") : quoted(numbers.value(i, m.sheetColumn)));
        }
        try {
            db::exec(QStringLiteral("insert into %1(%2) select %3 from (select *,row_number() over (order by %5) as import_sheet_row "
                                    "from %4) order by import_sheet_row")
                         .arg(table, targets.join(','), values.join(','), sheet, order));
        } catch (const db::DbError& e) {
            throw failedBy(e);
        }
        db::exec(QStringLiteral("delete from temp.party_import_codes"));
        noteCodeGiven(*std::max_element(codes.cbegin(), codes.cend()));
    }
    dropNumbers(sheet, numbers);
    report(progress, 90);
    t.commit();
    report(progress, 100);
    return rows;
}

GoodsImport importGoods(ImportMode mode, const QDate& openingDate, const ImportProgress& progress)
{
    if (const QString why = documents::closedDayRefusal(openingDate); !why.isEmpty())
        throw ImportRefused(why);
    db::Transaction t(db::Transaction::Mode::Immediate);
    const ImportKind& kind = importkinds::ycl;
    const QVector<ColumnMapping> mapping = readMapping(kind);
    const QString table = db::checkIdentifier(*kind.table);
    const QString sheet = db::checkIdentifier(kind.sheetTable);
    const QString order = rowOrderOf(db::columnNames(sheet));
    refuseReplacingNamed(kind, mode);
    const QHash<int, QString> numbers = checkRows(kind, mode, sheet, order, mapping);
    const Settings& s = appSettings();
    const QString goodsKind = goods::kindGoods();
    report(progress, 10);

    if (mode == ImportMode::Replace) {
        // The opening lines of earlier imports go with their goods, and so does the number of
        // an opening receipt left without lines.
        const documents::DocKind& receipt = documents::receipt();
        const QString lines = QStringLiteral("from %1 where %2 and goods_bianma in (select goods_bianma from %3 "
                                             "where type_typeN=?)")
                                  .arg(receipt.tableName(), openingLines(), table);
        const db::ResultSet numbers = db::select(QStringLiteral("select distinct danhao ") + lines, {goodsKind});
        db::exec(QStringLiteral("delete ") + lines, {goodsKind});
        for (const auto& number : numbers.rows())
            if (!documents::exists(receipt, number[0].toString()))
                danhao::remove(number[0].toString());
        db::exec(QStringLiteral("delete from %1 where type_typeN=?").arg(table), {goodsKind});
    }
    report(progress, 20);
    // Rows added from here on have greater rowids: they are the rows of this import.
    const qint64 before = db::scalar(QStringLiteral("select coalesce(max(rowid),0) from ") + table).toLongLong();

    // The goods columns the catalogue expects filled: texts '' and prices 0 where the
    // worksheet leaves them empty.
    const QStringList blankTexts = {"goods_name", "goods_xinghao", "goods_guige", "jldanwei",
                                    "goods_tiaoxingma", "zi_bianma", "goods_sjf"};
    const QStringList zeroNumbers = {"chuchang_price", "xiaoshou_l_price", "xiaoshou_f_price"};
    QStringList targets = {"type_typeN", "goods_type", "goods_type_bm"};
    QStringList values = {"?", "?", "?"};
    QString salePrice = QStringLiteral("0");
    for (int i = 0; i < mapping.size(); ++i) {
        const ColumnMapping& m = mapping[i];
        QString value = m.sheetColumn.isEmpty() ? QStringLiteral("null") : quoted(m.sheetColumn);
        if (numbers.contains(i)) {
            // The number checkRows read, rounded as the settings say.
            value = money::sqlRound(quoted(numbers.value(i)), storedDecimals(kind, m.target));
        }
        if (blankTexts.contains(m.target, Qt::CaseInsensitive))
            value = QStringLiteral("coalesce(%1,'')").arg(value);
        else if (zeroNumbers.contains(m.target, Qt::CaseInsensitive))
            value = QStringLiteral("coalesce(%1,0)").arg(value);
        // The sale price is also the default price of issue lines.
        if (m.target.compare(QLatin1String("xiaoshou_f_price"), Qt::CaseInsensitive) == 0)
            salePrice = value;
        targets << m.target;
        values << value;
    }
    if (columnOf(targets, QStringLiteral("xiaoshou_l_price")).isEmpty()) {
        targets << QStringLiteral("xiaoshou_l_price");
        values << salePrice;
    }
    for (const QString& c : blankTexts)
        if (columnOf(targets, c).isEmpty()) {
            targets << c;
            values << QStringLiteral("''");
        }
    for (const QString& c : zeroNumbers)
        if (columnOf(targets, c).isEmpty()) {
            targets << c;
            values << QStringLiteral("0");
        }
    QStringList quotedTargets;
    for (const QString& c : targets)
        quotedTargets << quoted(c);

    GoodsImport result;
    try {
        result.rows = db::exec(QStringLiteral("insert into %1(%2) select %3 from %4 order by %5")
                                   .arg(table, quotedTargets.join(','), values.join(','), sheet, order),
                               {goodsKind, ui::nameOfNowOf(ui::NameKind::Category, kGoodsCategory, kGoodsCategoryName), kGoodsCategory});
    } catch (const db::DbError& e) {
        throw failedBy(e);
    }
    dropNumbers(sheet, numbers);
    report(progress, 40);

    // Codes in sheet order, continuing the serials of the category.
    const QString part = goods::categoryPart(kGoodsCategory);
    qint64 serial = goods::nextSerial(part);
    QString code;
    const db::ResultSet added =
        db::select(QStringLiteral("select rowid from %1 where rowid>? order by rowid").arg(table), {before});
    for (const auto& row : added.rows()) {
        code = goods::formatCode(s.goodsCodePrefix.trimmed(), part, serial++, s.goodsSerialLength);
        db::exec(QStringLiteral("update %1 set goods_bianma=? where rowid=?").arg(table), {code, row[0]});
    }
    if (!code.isEmpty())
        goods::noteCodeGiven(code);
    report(progress, 70);

    if (result.rows > 0) {
        // Numbered as a receipt of today, dated with the opening date.
        const documents::DocKind& receipt = documents::receipt();
        result.danhao = danhao::draw(receipt.prefix, QDate::currentDate(), receipt.tableName());
        db::exec(QStringLiteral("insert into %1(gys_name,caozuoyuan,danhao,goods_type,goods_type_bm,zi_bianma,"
                                "goods_bianma,goods_name,goods_xinghao,goods_guige,shdate,shquantity) "
                                "select '',?,?,goods_type,goods_type_bm,zi_bianma,goods_bianma,goods_name,"
                                "goods_xinghao,goods_guige,?,shquantity from %2 where rowid>? and type_typeN=? "
                                "order by rowid")
                     .arg(receipt.tableName(), table),
                 {current_xingming, result.danhao, openingDate.toString(QStringLiteral("yyyy-MM-dd")), before,
                  goodsKind});
        danhao::add(result.danhao);
    }
    report(progress, 90);
    t.commit();
    report(progress, 100);
    return result;
}

}  // namespace masterdata
