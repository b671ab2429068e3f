/*
 * Lays out a printed goods note on a report form's single detail band and feeds it rows. buildNote
 * places, at fixed coordinates, the title, the party and date head, the number, five line slots
 * per column with their headings, the horizontal rules, the block total, the remark caption and
 * the foot names. noteLines reads stored lines for such notes, and previewNotes builds a print
 * table, opens it on the named form and lays it out behind the wait notice. A cancelled preview is
 * dropped, while any other database error is rethrown.
 */
#include "documents/note.h"

#include "base/forms.h"
#include "documents/documents.h"
#include "report/figures.h"

namespace documents {

void buildNote(report::ReportForm& form, const QString& title, const QString& dateCaption,
               const QVector<NoteColumn>& columns, const QVector<NoteFoot>& foot, const NoteHead& head)
{
    using report::BandKind;
    report::Font big;
    big.points = 14;
    big.bold = true;
    // Every printed block is one detail band 368 high; all positions below are absolute within
    // that band.
    auto& d = form.QuickRep1.addBand(BandKind::Detail, 368, QStringLiteral("DetailBand1"));
    form.bt = &d.label(QStringLiteral("bt"), title, {305, 40, 106, 26}, big, Qt::AlignCenter);
    if (!head.partyCaption.isEmpty()) {
        d.label(QStringLiteral("QRLabel1"), head.partyCaption, {10, 75, 54, 18});
        d.field(head.partyField, head.partyField, {64, 75, 230, 18});
    }
    d.label(QStringLiteral("QRLabel2"), dateCaption, {305, 75, 65, 18});
    d.field(head.dateField, head.dateField, {370, 75, 120, 18});
    d.label(QStringLiteral("QRLabel3"), QStringLiteral("单号:"), {557, 75, 40, 18});
    d.field(QStringLiteral("danhao1"), QStringLiteral("danhao1"), {597, 75, 120, 18});
    // The five slot rows sit 28 apart; slot k of a column prints field+k at tops[k-1], so a column
    // of field x prints x1 to x5.
    const double tops[] = {129, 157, 185, 213, 241};
    double right = 0;
    // The total box defaults to x 545 and moves under whichever column's field equals
    // head.totalField.
    QRectF totalRect(545, 269, 64, 20);
    for (const NoteColumn& c : columns) {
        if (c.field == head.totalField)
            totalRect = QRectF(c.left, 269, c.width, 20);
        if (!c.caption.isEmpty())
            d.label(QStringLiteral("head_") + c.field, c.caption, {c.left, 102, c.width, 18});
        for (int k = 1; k <= 5; ++k) {
            const QString name = c.field + QString::number(k);
            auto& e = d.field(name, name, {c.left, tops[k - 1], c.width, 20}, c.mask, c.align);
            if (c.zeroBlank)
                e.onPrint = report::zeroBlank();
        }
        // right tracks the rightmost column edge, so the rules span every column plus 2.
        right = std::max(right, c.left + c.width);
    }
    // Rules around the lines.
    for (double y : {100.0, 125.0, 153.0, 181.0, 209.0, 237.0, 265.0, 292.0})
        d.line({3, y}, {right + 2, y});
    auto& total = d.field(head.totalField, head.totalField, totalRect, report::amountMask(),
                          Qt::AlignRight | Qt::AlignVCenter);
    total.onPrint = report::zeroBlank();
    d.label(QStringLiteral("QRLabel4"), head.remarkCaption, {11, 298, 40, 18});
    // Foot labels are named QRLabel5 onward, after the four fixed labels; each label's width
    // reaches its field's left edge.
    int n = 5;
    for (const NoteFoot& f : foot) {
        d.label(QStringLiteral("QRLabel%1").arg(n++), f.caption, {f.left, 327, f.fieldLeft - f.left, 18});
        d.field(f.field, f.field, {f.fieldLeft, 327, 120, 18});
    }
}

db::ResultSet noteLines(const QString& table, const QString& where, const db::Params& params)
{
    // The lines are ordered by document number and then by rowid, which keeps each document's
    // lines in their stored order.
    return db::select(QStringLiteral("select ") + shownColumns(table, QStringLiteral("k")) + QStringLiteral(" from ") +
                          db::checkIdentifier(table) + QStringLiteral(" k") + where + QStringLiteral(" order by k.danhao, k.rowid"),
                      params);
}

void previewNotes(const QString& noteForm, const std::function<QString(const ui::Step&)>& buildTable, bool single,
                  const QString& number)
{
    auto* form = qobject_cast<report::ReportForm*>(app::form(noteForm));
    // A name that is not a report form shows nothing.
    if (!form)
        return;
    // laid is filled only if every step completes; a cancel returns before showLaidOut, and any
    // other DbError is rethrown.
    report::Document laid;
    try {
        ui::interruptibleSteps(QStringLiteral("正在准备打印,请稍候..."), [&](const ui::Step& step) {
            const QString printTable = db::checkIdentifier(buildTable(step));
            // A single note is filtered by danhao1 with the number bound as a parameter; otherwise
            // the whole print table is shown in ID order.
            if (single)
                form->open(QStringLiteral("select * from ") + printTable + QStringLiteral(" where danhao1=? order by ID"),
                           {number});
            else
                form->open(QStringLiteral("select * from ") + printTable + QStringLiteral(" order by ID"));
            laid = form->QuickRep1.layout(form->ADOQuery1, step);
        });
    } catch (const db::DbError& e) {
        if (!ui::isCancelled(e))
            throw;
        return;
    }
    form->showLaidOut(std::move(laid));
}

}  // namespace documents
