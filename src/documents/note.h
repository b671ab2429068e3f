#pragma once
#include "report/reportform.h"
#include "ui/waitnotice.h"

namespace documents {

// A printed goods note (receipt, return, delivery): one detail band per print-table row, five
// line slots with their amounts, the block total and the persons at the foot.
struct NoteColumn {
    QString caption;   // "" = no heading
    QString field;     // slot k prints field + k
    double left, width;
    Qt::Alignment align = Qt::AlignLeft;
    QString mask;
    bool zeroBlank = false;
};
struct NoteFoot {
    QString caption;
    double left;
    QString field;
    double fieldLeft;
};
// The note's head line and total: the party, the date and the block total by field.
struct NoteHead {
    QString partyCaption = QStringLiteral("供应商:");  // "" = no party line
    QString partyField = QStringLiteral("gys_name");
    QString dateField = QStringLiteral("shdate");
    QString totalField = QStringLiteral("shjine");
    QString remarkCaption = QStringLiteral("备注:");
};
void buildNote(report::ReportForm& form, const QString& title, const QString& dateCaption,
               const QVector<NoteColumn>& columns, const QVector<NoteFoot>& foot, const NoteHead& head = {});

// The lines of a table of stored lines that `where` (" where ...", values bound) picks, as the
// notes print them: by number, each document's lines in the order they were stored, under the
// names their entries bear now (shownColumns), as the lists show them.
db::ResultSet noteLines(const QString& table, const QString& where = QString(), const db::Params& params = {});

// Previews notes on the report form of that name: buildTable(step) makes the print table and
// returns its name; then the one document of `number` (single) or every note of the table is
// shown. Building and laying out run behind the wait notice, where a cancel leaves everything
// as it was and shows nothing.
void previewNotes(const QString& noteForm, const std::function<QString(const ui::Step&)>& buildTable, bool single,
                  const QString& number);

}  // namespace documents
