#pragma once
#include <QVector>

#include "report/reportform.h"

namespace documents {

// A printed goods note (receipt, return, transfer): one detail band per print-table row, five line slots
// with their amounts, the block total and the persons at the foot.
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
// partyCaption: the caption of the party line (gys_name) under the title; "" = no party line.
void buildNote(report::ReportForm& form, const QString& title, const QString& dateCaption,
               const QVector<NoteColumn>& columns, const QVector<NoteFoot>& foot,
               const QString& partyCaption = QStringLiteral("供应商:"));

}  // namespace documents
