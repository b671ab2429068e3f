#pragma once
#include <QDate>

#include "db/database.h"
#include "report/report.h"
#include "ui/form.h"

class QDateEdit;

namespace report {

// What a screen's last query covered, kept when the query ran: the print of that query's rows is
// headed with it, whatever the boxes read by the time of the print. Empty before a query.
struct Heading {
    QDate from;
    QDate to;
    QString account;  // the account line of one account's rows, where the print names one

    // The period two date boxes show as the query runs.
    static Heading of(const QDateEdit* from, const QDateEdit* to, const QString& account = QString());
    QString fromText() const;  // yyyy-MM-dd
    QString toText() const;
    QString period() const;    // "起始:" + from + " 终止:" + to
};

// One column of the standard list report.
struct Column {
    QString caption;
    QString field;           // empty: a label that only its print handler fills
    int width = 80;          // report pixels
    Qt::Alignment align = Qt::AlignLeft;
    QString mask;
    bool sum = false;        // total in the summary band
    PrintHandler onPrint;
    QString name;            // the detail element's name; default "QRDBText" + position
    QString wholeEnd;        // the column whose text ends the printed one and prints whole (Element::wholeEnd)
    bool wholeText = false;  // the text prints whole as a code does (Element::wholeText)
};

// The columns of a printed price analysis: the goods text (name, model and size run together),
// the unit, the highest, lowest and average price as their plain values, and the quantity and
// amount at their settings, each summed in its own format as the screen's footers show them;
// `widths` gives the seven widths in that order.
QList<Column> priceAnalysisColumns(const QList<int>& widths, const QString& quantity, const QString& amount);

// Base of the report forms (bb_..._w). Like every form it is created at start-up and lives
// until the end; it is never shown itself. A caller fills it and previews it:
//   bb_x_w->rq->text = "起始:" + d1 + " 终止:" + d2;
//   bb_x_w->bt->text = "采购收货汇总表(按供应商)";
//   bb_x_w->open("select * from cgshtotalbiao order by gys_bianma");
//   bb_x_w->preview();
// The form keeps what the last caller put into it.
class ReportForm : public ui::Form {
    Q_OBJECT
public:
    explicit ReportForm(const QString& name, const QString& caption = QString());

    Report QuickRep1;
    db::ResultSet ADOQuery1;  // the rows of the last open()
    Element* bt = nullptr;    // title label, where the form has one
    Element* rq = nullptr;    // period label, where the form has one

    // Runs the select (values bound); a statement the database refuses throws db::DbError.
    void open(const QString& sql, const db::Params& params = {});
    Document layout() const { return QuickRep1.layout(ADOQuery1); }
    // Lays the rows out and shows the modal preview, from which the user prints.
    void preview();
    void writePdf(const QString& path);
    // open() and the layout behind the wait notice with "取消" (progress over the records), then
    // the preview. A cancel shows nothing and keeps the last document; false then.
    bool openAndPreview(const QString& text, const QString& sql, const db::Params& params = {});
    // Shows a document laid out by the caller (as preview() does after its layout).
    void showLaidOut(Document laid);
    Element* element(const QString& name) const { return QuickRep1.element(name); }
    const Document& lastDocument() const { return last_; }

protected:
    // The standard list report: the title `bt` (14 point bold) and the period `rq` in the page
    // header, the captions in a ruled box, one ruled detail line per record with a rule
    // between columns, and the totals of the summed columns in the summary band.
    void tabular(const QString& title, double headerHeight, const QList<Column>& columns);

private:
    QString printTitle() const;
    Document last_;
};

}  // namespace report
