#pragma once
#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "db/resultset.h"

// Band reports: a page set-up and bands of labels, data texts, sums and rules. The layout
// step turns the records into pages of positioned texts and rules (no pixels involved); the
// painter draws those pages on a preview, a printer or a PDF file.
//
// Positions and sizes inside bands are report pixels at 96 per inch; the page is set up in
// millimetres.
namespace report {

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QSizeF customMm;          // paper size when size is QPageSize::Custom
    bool landscape = false;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;

    QSizeF paperMm() const;
    QSizeF paperPx() const;   // the paper in report pixels
    QRectF contentPx() const; // inside the margins
};

double mmToPx(double mm);

struct Font {
    QString family = QStringLiteral("宋体");
    double points = 9;
    bool bold = false;
};
// The installed font that stands in for a family a form names ("宋体" → a serif CJK font).
QString installedFamily(const QString& family);
// The font a page is painted in on a device of `dpi` dots per inch, its painter scaled to report
// pixels: the text keeps its physical size, and its letters are laid out unhinted, so that a
// text takes one width in report pixels on the screen, a PDF and every printer.
QFont paintFont(const Font& font, double dpi);
// The width, in report pixels, that a text takes painted in the font.
double textWidth(const QString& text, const Font& font);
// What a text element leaves its text of its width: a pixel on either side.
inline constexpr double kTextInset = 1;

// What a print handler receives: the record being printed, the value of the element and the
// text that would be printed.
struct PrintContext {
    const db::ResultSet& record;  // positioned on the record being printed
    QVariant value;               // data text: the column's value; sum: the total; label: its text
    QString text;
    QString mask;                 // the mask the text was printed in (a figure's as its setting stands)
    db::Field field(const QString& name) const { return record.field(name); }
};
using PrintHandler = std::function<QString(const PrintContext&)>;

// The print handler kinds of the report forms.
PrintHandler zeroBlank();                       // empty, or a figure that prints as 0 in its mask, prints nothing
PrintHandler positiveOfNegative();              // below 0: the value times -1, plain text
PrintHandler trimmed();                         // without leading and trailing blanks
PrintHandler cut(int gbkBytes);                 // trimmed, at most so many GBK bytes
PrintHandler join(const QStringList& fields, const QString& separator = QString());
enum class DateText { Iso, SystemShort };       // "yyyy-MM-dd" or the first ten characters of the system's date text
PrintHandler printDate(DateText style = DateText::Iso, const QString& prefix = QStringLiteral("制表日期:"));
// The first column of the first row of sql (one bound value: the trimmed key field of the
// record), as text; `fallback` when there is no row.
PrintHandler lookup(const QString& sql, const QString& keyField, const QString& fallback);

// GBK byte length (a Chinese character counts two) and a cut that never splits a character.
int gbkLength(const QString& text);
QString cutGbk(const QString& text, int bytes);

enum class ElementKind { Label, Field, Sum, Box, Line };

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;
    QRectF rect;               // in the band; a line runs from rect's top-left to its bottom-right
    QString text;              // label caption; the caller may change it before each print
    QString field;             // data text: the result column
    QString sumField;          // sum: the column summed; empty for a count
    bool count = false;
    bool resetAfterPrint = false;  // sum: starts again after it printed
    QString mask;
    Qt::Alignment align = Qt::AlignLeft;
    Font font;
    PrintHandler onPrint;
    // data text: the column whose text ends the printed one (an account after its bank) and
    // prints whole whatever it holds; where the place is too narrow, what is before it gives way.
    QString wholeEnd;
    // data text: prints whole as a code does (on more lines where one would not be readable),
    // for a text a print handler makes of codes (a goods' name run together with its model and size).
    bool wholeText = false;
};

enum class BandKind { PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

class Band {
public:
    Band(BandKind kind, double height, QString name) : kind(kind), height(height), name(std::move(name)) {}

    BandKind kind;
    double height;
    QString name;
    QString groupField;      // group header and footer: a new group starts where this column changes
    bool firstPageOnly = false;  // page header
    bool lastPageOnly = false;   // page footer

    Element& label(const QString& name, const QString& text, const QRectF& rect, const Font& font = {},
                   Qt::Alignment align = Qt::AlignLeft);
    Element& field(const QString& name, const QString& field, const QRectF& rect, const QString& mask = {},
                   Qt::Alignment align = Qt::AlignLeft, const Font& font = {});
    // "SUM(ADOQuery1.shjine)", "SUM(shjine)" or "COUNT"; over the records printed in the band's
    // scope: the whole report (summary, page footer, page header) or the group (group footer).
    Element& expression(const QString& name, const QString& expression, const QRectF& rect,
                        const QString& mask = {}, Qt::Alignment align = Qt::AlignRight, const Font& font = {});
    Element& box(const QRectF& rect);
    Element& line(const QPointF& from, const QPointF& to);

    const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }

private:
    Element& add(Element e);
    std::vector<std::unique_ptr<Element>> elements_;
};

// One thing on a laid-out page, in report pixels from the paper's top-left corner. A text is
// within its element: where it is wider than the element leaves it (kTextInset on either side),
// the layout prints it in a smaller size of its font: a figure, and whatever a column of codes,
// batch numbers or models holds, whole; any other text no smaller than a readable size and cut at
// the element's right past it.
struct Item {
    enum Kind { Text, Rect, Line };
    Kind kind = Text;
    QRectF rect;
    QString text;
    Font font;
    Qt::Alignment align = Qt::AlignLeft;
    QString name;  // the element it came from
};

struct Page {
    QVector<Item> items;
    QStringList texts(const QString& element) const;
};

struct Document {
    PageSetup setup;
    QVector<Page> pages;
    // Every printed text of an element, page after page.
    QStringList texts(const QString& element) const;
};

class Report {
public:
    PageSetup page;
    // A report without a data set prints its detail band once.
    bool withoutData = false;

    Band& addBand(BandKind kind, double height, const QString& name = QString());
    Band* band(BandKind kind) const;  // the first band of the kind
    Element* element(const QString& name) const;
    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }

    Document layout(const db::ResultSet& records) const;
    // The same, asking progress(done, total) every few hundred records; a false answer stops
    // the layout by ui::stopCancelled().
    Document layout(const db::ResultSet& records, const std::function<bool(qint64, qint64)>& progress) const;

private:
    std::vector<std::unique_ptr<Band>> bands_;
};

}  // namespace report
