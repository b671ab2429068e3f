#pragma once
#include "report/reportform.h"

namespace purchasing {

// A printed goods note (receipt, return): one detail band per print-table row, five line slots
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
void buildNote(report::ReportForm& form, const QString& title, const QString& dateCaption,
               const QVector<NoteColumn>& columns, const QVector<NoteFoot>& foot);

}  // namespace purchasing

class Tbb_shouhuodan1_w : public report::ReportForm {
    Q_OBJECT
public:
    Tbb_shouhuodan1_w();
};

extern Tbb_shouhuodan1_w* bb_shouhuodan1_w;
