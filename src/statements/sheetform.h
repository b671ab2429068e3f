#pragma once
#include <QDate>
#include <QHash>

#include "report/reportform.h"

namespace statements {

// A statement printed on one page without a data set (balance sheet, profit and loss): static
// captions, boxed rows of a caption and its amount labels, and the date of the statement. The
// caller writes every amount as "0.00" text; an amount label prints blank when it reads as 0.
class SheetForm : public report::ReportForm {
    Q_OBJECT
public:
    SheetForm(const QString& name, const report::PageSetup& page);

    // One row of a block: its caption and the stem of its amount labels (stem + suffix of each
    // column); an empty stem makes a row of caption only.
    struct Line {
        QString caption;
        QString stem;
    };

    // The year, month and day labels `nian`, `yue`, `ri` ("2006", "03", "31").
    void setDate(const QDate& day);
    // Every amount label named in `amounts` gets its amount in cents as "0.00" text.
    void setAmounts(const QHash<QString, qint64>& amounts);
    // The names of the amount labels, in the order of the rows.
    const QStringList& amountLabels() const { return amountLabels_; }

    // "0.00" text of an amount in cents: two decimals, no separators, "-" when negative.
    static QString amountText(qint64 cents);

protected:
    // The page header: the title, the date line, "编制单位:" and the boxed column headings over
    // each block (headings[i] starts at blockX[i]; its first heading spans the caption column).
    void header(const QString& title, double height, const QList<double>& blockX, double captionWidth,
                double amountWidth, const QList<QStringList>& headings);
    // A block of boxed rows at x from the top of the detail band; rows in `left` take
    // left-justified amounts. Returns the bottom of the block.
    double block(double x, double captionWidth, double amountWidth, double rowHeight, const QList<Line>& lines,
                 const QStringList& suffixes, const QStringList& left = {});
    // Beneath the blocks: "补充资料:" and its five lines, each with "元", and "复核", "制表".
    void supplement(double y, double rowHeight, double width);

    report::Band* detail = nullptr;

private:
    report::Element& caption(report::Band& band, const QString& text, const QRectF& rect,
                             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    QStringList amountLabels_;
    int captions_ = 0;
};

}  // namespace statements
