/*
 * Lays out a tabular report over a set of columns and prints the rows of a statement result table
 * through it. The constructor builds the table, joins the checked field names of the columns into
 * the select list, and splits the period label into a start label and an end label. openTable
 * selects those fields in report order, and showTable previews what it opened. The two free
 * helpers build the amount column and the account-name column.
 */
#include "statements/listform.h"

#include "db/database.h"

namespace statements {

ListForm::ListForm(const QString& name, const QString& title, QList<report::Column> columns) : ReportForm(name)
{
    tabular(title, 70, columns);
    QStringList fields;
    for (const report::Column& c : columns)
        if (!c.field.isEmpty())
            fields << db::checkIdentifier(c.field);
    // Only columns with a field join the list, so a caption-only column adds nothing to the
    // select; each name passes db::checkIdentifier first.
    fields_ = fields.join(QLatin1Char(','));
    // The period label of the standard list is split into the start and the end.
    qs = rq;
    qs->name = QStringLiteral("qs");
    qs->text = QStringLiteral("起始日期:");
    // qs keeps the left half of the old label and zz takes the right half at the same height and
    // font; a label at x 10, 200 wide gives qs 10..110 and zz 110..210.
    qs->rect.setWidth(qs->rect.width() / 2);
    QRectF right = qs->rect;
    right.moveLeft(qs->rect.right());
    zz = &QuickRep1.band(report::BandKind::PageHeader)->label(QStringLiteral("zz"), QStringLiteral("终止日期:"), right, qs->font);
    // The label is now held only as qs.
    rq = nullptr;
}

void ListForm::openTable(const QString& table)
{
    // rowid breaks ties, so rows of one sort keep the order they were written in.
    open(QStringLiteral("select %1 from %2 order by sort, rowid").arg(fields_, db::checkIdentifier(table)));
}

void ListForm::showTable(const QString& table)
{
    openTable(table);
    preview();
}

report::Column amountColumn(const QString& caption, const QString& field, const QString& name, int width)
{
    report::Column c{caption, field, width, Qt::AlignRight, QStringLiteral("0.00")};
    c.onPrint = report::zeroBlank();
    c.name = name;
    return c;
}

report::Column nameColumn(const QString& name, int width)
{
    report::Column c{QStringLiteral("科目名称"), QStringLiteral("kemumc"), width};
    c.onPrint = report::trimmed();
    c.name = name;
    return c;
}

}  // namespace statements
