// The print tables of documents: the operator's own copy of a template, and the operator's print
// table built from document lines, five lines a row, with the header columns a print table may
// take from a document's first line. Calls db/, base/ (the settings, the operator, money) and
// ui/ (the wait notice's cancel).
#include "documents/documentsinternal.h"

#include <functional>
#include <utility>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/documents.h"
#include "ui/waitnotice.h"

namespace documents {

// The name is the template's name, an underscore and current_gonghao, checked as an identifier, so
// each operator works in a table of their own: template "shouhuodanku" and staff number 07 give
// "shouhuodanku_07".
QString operatorTable(const QString& templateName)
{
    return db::checkIdentifier(templateName + QLatin1Char('_') + current_gonghao);
}

// These are only candidates: scshdanjuTable keeps a column only when both the print template and
// the lines have it.
QStringList printHeaderColumns()
{
    return {QStringLiteral("gys_name"), QStringLiteral("kh_name"),    QStringLiteral("ck_name"),
            QStringLiteral("caigouyuan"), QStringLiteral("yewuyuan"), QStringLiteral("rukuyuan"),
            QStringLiteral("jingbanyuan"), QStringLiteral("caozuoyuan"), QStringLiteral("shdate"),
            QStringLiteral("fhdate")};
}


QString scshdanjuTable(const QString& printTemplate, const db::ResultSet& lines, bool negate, const DocKind* columns,
                       const std::function<bool(qint64, qint64)>& progress)
{
    // With no kind given, the namespace's default column names are used; otherwise the kind's own
    // columns are used, as the sales kinds do with fhquantity, fhjia and fhjine.
    const QString& kQuantity = columns ? columns->quantityColumn : documents::kQuantity;
    const QString& kPrice = columns ? columns->priceColumn : documents::kPrice;
    const QString& kAmount = columns ? columns->amountColumn : documents::kAmount;
    const QString table = operatorTable(printTemplate);
    const int amountDecimals = appSettings().amountDecimals();
    const int sign = negate ? -1 : 1;
    // The template's columns are read once here, then used both to choose the header columns and
    // to drop slot columns in flush.
    const QStringList printColumns = db::columnNames(printTemplate);
    QStringList headerColumns;
    for (const QString& c : printHeaderColumns())
        if (printColumns.contains(c, Qt::CaseInsensitive) && lines.fieldIndex(c) >= 0)
            headerColumns << c;

    // Creating the table and every insert commit together at t.commit(), which runs only after the
    // last flush.
    db::Transaction t;
    db::copyTableDefinition(printTemplate, table);

    QVariantMap row;
    // The row's total is summed at the amount decimals and is restarted for every row by flush.
    money::Total total(amountDecimals);
    int slot = 0;
    QString blockNumber;
    // flush writes the row being built, then clears it. An empty row writes nothing, so the final
    // flush after zero lines inserts no row.
    auto flush = [&] {
        if (row.isEmpty())
            return;
        // The row's own unsuffixed amount column takes the block's sum, next to the per-slot
        // amounts.
        row.insert(kAmount, total.value());
        // Slot columns the print table lacks (a1_k on receipts) are left out.
        for (auto it = row.begin(); it != row.end();)
            it = printColumns.contains(it.key(), Qt::CaseInsensitive) ? std::next(it) : row.erase(it);
        // There is one placeholder per kept key. A QVariantMap's keys() and values() come in the
        // same key order, so columns and values line up.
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
        if (progress && r % 256 == 0 && !progress(r, lines.recordCount()))
            ui::stopCancelled();
        const QString number = text(r, QStringLiteral("danhao"));
        // A block closes when five slots are full or the number changes. For example, numbers A,
        // A, B give a row of two A slots and a row of one B slot; six A lines give a row of five
        // and a row of one.
        if (slot == 5 || (slot > 0 && number != blockNumber))
            flush();
        ++slot;
        const QString k = QString::number(slot);
        // Only slot 1 carries danhao1 and the header columns, taken from the block's first line.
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
        // Only the amount and quantity take the sign; the price prints as stored.
        const double amount = sign * lines.value(r, kAmount).toDouble();
        row.insert(kPrice + k, lines.value(r, kPrice).toDouble());
        row.insert(kQuantity + k, sign * lines.value(r, kQuantity).toDouble());
        row.insert(kAmount + k, amount);
        // The signed amount is summed, so a negated block's total is negative as well.
        total.add(amount);
    }
    // This writes the last, possibly partial, block.
    flush();
    t.commit();
    return table;
}

}  // namespace documents
