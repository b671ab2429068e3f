#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"
#include "ui/namecode.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
namespace ui { class DataGrid; class NameCode; class ClickLabel; }

// The summary screens (purchase, sales, stock and cash summaries and analyses) share one
// shape: a period, a grouping list "汇总字", filter boxes with their pickers, "查询" that
// rebuilds the screen's scratch table by one grouped statement, a grid with footer sums,
// "打印" through a report form and "导出Excel". A screen describes its groupings and its
// controls; the base builds and runs them. A screen's own file states only what differs.
namespace summary {

// The display format of a column: the settings' quantity, price or amount format.
enum class Format { None, Quantity, Price, Amount };

// One column of the scratch table: an aggregate of a source column under its own name.
struct Out {
    enum Agg { Max, Min, Avg, Sum };
    Agg agg;
    QString source;
    QString alias;   // empty: the source's name
    Format exact = Format::None;  // Sum: summed exactly at the decimals of this format
};
Out maxOf(const QString& source, const QString& alias = QString());
Out minOf(const QString& source, const QString& alias);
Out avgOf(const QString& source, const QString& alias);
Out sumOf(const QString& source, Format exact, const QString& alias = QString());

// The price analysis of goods lines, per goods item: code, name, model, size (规格), unit, the
// highest (hjia), lowest (ljia) and plain average (pjia) line price, and the exact sums of
// quantity and amount, from the lines' columns of those meanings.
QList<Out> priceAnalysisOut(const QString& price, const QString& quantity, const QString& amount);

// One grid column of a grouping's result, in result order.
struct Col {
    QString title;
    int width = 64;
    Format format = Format::None;
    bool hidden = false;
    enum Foot { NoFoot, Count, Sum } foot = NoFoot;
    Format footFormat = Format::None;  // Sum: the footer's format (default: the column's)
};
Col col(const QString& title, int width, Format f = Format::None);
Col hidden(const QString& title, int width = 88);
Col countCol(const QString& title, int width);
Col sumCol(const QString& title, int width, Format f, Format foot = Format::None);
// The grid columns of the price analysis from the model on (the goods code and name columns
// are the screen's own).
QList<Col> priceAnalysisGrid();

struct Grouping {
    QString text;            // "按供应商"
    QStringList keys;        // group by these columns
    QList<Out> out;          // the scratch table's columns
    QString order;           // "gys_bianma,goods_bianma"
    QList<Col> grid;
    int frozen = 0;
    QString report;          // the report form's name ("" = the grouping prints nothing)
    QString title;           // the printed title
};

// A filter row: a caption label (clicking it refills the list), a name box, its "..." and
// the hidden code label. The box is built on the entries of its kind (its list is the kind's
// entries, refilled by NameCode::refill): a typed text chooses as `typed` says.
struct FilterSlot {
    QString labelName, labelText, boxName, buttonName, codeName;
    ui::NameKind kind;
    ui::Typed typed = ui::Typed::Named;
};

struct Kind {
    QString name, caption;
    QString scratch;                         // the scratch table, rebuilt by every query
    std::function<QString()> source;         // the source table
    // Several source tables of the same columns read as one (union all inside, grouped
    // outside); when set, `source` is not read.
    std::function<QStringList()> sources;
    // The column that tells a line's source: all lines of one value of it lie in one source (a
    // goods item's lines in the table of its kind). The groups of a grouping by it never meet
    // across sources, and are appended; "" = the sources' groups are added up.
    QString sourceKey;
    QString dateColumn;                      // compared with the period
    QString condition;                       // the rows counted (a document kind's numbers); may be empty
    QStringList conditionColumns;            // the columns condition reads (a covering index holds them)
    int sign = 1;                            // -1: sums of negated values (returns)
    QList<Grouping> groupings;
    int defaultGrouping = 0;                 // the grouping an empty or unknown choice counts as
    QString groupingLabel = QStringLiteral("Label3");  // the caption "汇总字"
    QString groupingBox = QStringLiteral("ComboBox1");  // the grouping list
    QList<FilterSlot> filters;
    QString clearButton;                     // "清"; empty: the screen has none
    QString periodMenu = QStringLiteral("PopupMenu1");
    bool menuItemsNamed = false;             // the period menu's items are MenuItem1..10
};

// How a grouping's statement reads the lines. Both give the same rows.
enum class Read {
    // Each source's covering index in group order, whole: the groups come out in order and
    // nothing is sorted. The cheapest for long periods.
    GroupOrder,
    // Each source's covering index that begins with the date, over the period only, the lines
    // grouped in one sort. Far cheaper when the period holds a small share of the lines.
    DateOrder,
};
// The select that gives a grouping's rows; bound values: periodParams. It reads the grouping's
// covering index (coveringIndex, or dateIndexOn for DateOrder) whatever statistics the file holds.
QString selectStatement(const Kind& kind, const Grouping& g, Read read = Read::GroupOrder);
// Whether the grouping's keys hold the kind's sourceKey: each source's groups are then whole and
// the statement appends them.
bool appendsSources(const Kind& kind, const Grouping& g);
// The columns a grouping shows as the greatest value of its lines beside its keys (the names:
// a max of a column that no min or mean reads).
QStringList carriedColumns(const Grouping& g);
// How a statement that shows the carried columns as they stand makes sure a group's lines agree
// on them.
enum class NamesCheck {
    // Every line is compared with the group's first, column by column (by the grouping's first
    // exact sum, or by names_agree where it has none).
    EachLine,
    // Each group seeks the first and the last of all its lines in the source (whatever their date
    // or the kind's condition) in an index that holds the carried columns after the keys: in that
    // order the lines differ in a name exactly where these two do. Two seeks a group in place of
    // a comparison on every line; a source without such an index, and a read by date, compare
    // each line.
    Ends,
};
// The grouping's statement with the carried columns shown as they stand, no max() per line ("" when
// the grouping carries none). It gives the rows of selectStatement where every group's lines
// agree on each carried column, and stops with SQLITE_CONSTRAINT_FUNCTION at the first group
// whose lines differ (Ends: whose lines in the source differ, in the period or not).
QString carriedStatement(const Kind& kind, const Grouping& g, Read read = Read::GroupOrder,
                         NamesCheck check = NamesCheck::EachLine);
// The cheaper check: the first lines of each source's covering index tell how many lines a
// group holds; Ends where they are many (kEndsCheckNames), else EachLine. A read by date, and
// sources of a few thousand lines, take EachLine.
NamesCheck namesCheckFor(const Kind& kind, const Grouping& g, Read read);
// The lines of a source's index looked at.
inline constexpr int kEndsSample = 1024;
// A group's two seeks cost about what comparing this many names on its lines does (ten years of
// lines, five names a line).
inline constexpr int kEndsCheckNames = 75;
// The lines of a grouping's sources and how they fall into groups: all the sources' lines (their
// greatest rowid), and the first lines of each source's covering index in group order with their
// groups. lines is 0 where the sources hold few lines, where a source has no covering index, or
// (with `ends`) no index that holds the carried columns after the keys.
struct GroupsSample {
    qint64 all = 0, lines = 0, groups = 0;
};
GroupsSample sampleGroups(const Kind& kind, const Grouping& g, bool ends);
// While Rows::columns makes a fill's select list: the name the entry of `kind` whose code is
// `code` (an expression) bears now, as its card holds it, else `stored` (an expression): each
// code's card is sought once in the fill. `column`, when given, is the card's column shown in
// place of its name (an account's number).
QString cardNameOfNow(ui::NameKind kind, const QString& code, const QString& stored, const QString& column = {});
// The kind's scratch table, by its schema: the scratch tables live in a database of their own
// that the connection holds in memory.
QString scratchTable(const Kind& kind);
// How a screen whose rows show more than its groups' columns writes them (fillScratch). Neither
// way adds a bound value.
struct Rows {
    // The columns of a grouping's rows (g.out's names, in order), each with its value in the
    // statement that groups the lines (the names of now among them).
    using Values = QList<QPair<QString, QString>>;
    using Columns = std::function<QStringList(const Values& values)>;
    // The select list of the table's rows, made in that very statement out of the values: the
    // grouping's keys are the columns of the lines `line` there, and an expression over them is
    // worked out once a group.
    Columns columns;
    // Or the select the table is written from, made out of the grouping's select (handed over as
    // a subquery).
    std::function<QString(const QString& rows)> as;
    // Where the table does not hold the grouping's keys: whether a line `line` (an alias) is one
    // of the group that the row `row` of the table shows. The groups of a code the catalogue
    // lacks take their names from their lines by it afterwards.
    std::function<QString(const QString& line, const QString& row)> sameGroup;
};
// Fills the kind's scratch table with the grouping's rows for the bound period: by
// carriedStatement (with namesCheckFor), or by selectStatement where some group's lines differ
// in a name. The rows show the names of now: where the table holds a catalogue's code column
// (goods, customers, suppliers, warehouses), each of its name columns of that catalogue takes the
// card's value of the row's code (each card read once per fill where its code names many
// groups); a code the catalogue lacks keeps the name its lines stored. Runs inside the caller's
// transaction. `rows`: how a screen whose rows show more than its groups' columns writes them, in
// the same statement; with Rows::columns the names of now of a code are each looked up once per
// code. Returns true where the rows are written in the order of the grouping's keys as ORDER BY
// sorts the lines' keys (the table's, where it holds them), which they are where no select stands
// around the grouping's.
bool fillScratch(const Kind& kind, const Grouping& g, Read read, const db::Params& params, const Rows& rows = {});
// The rows of a grouping of payments or receipts by cash account, whose keys are the account code
// the lines stored (zh_bianma) and the number they stored (`number`): the lines of one code are one
// row, shown under the name and number its card bears now (`name`, `number`: the lines' columns of
// them; `amount`: the column summed); lines of no code stay apart by the number they stored, under
// their names. The table holds zh_bianma after the grouping's other columns.
Rows byAccount(const QString& name, const QString& number, const QString& amount);
// The read for a period (yyyy-MM-dd): DateOrder when the grouping takes no mean, every source
// has a covering index that begins with the date and the period spans at most kDateOrderShare
// of the days between the sources' first and last line; else GroupOrder.
Read readFor(const Kind& kind, const Grouping& g, const QString& from, const QString& to);
// Measured on ten years of issue lines: a sort of the period's lines beats a walk of the whole
// group-ordered index up to about a fifth of the days.
inline constexpr double kDateOrderShare = 0.15;
// The index of a source that begins with the date and holds every column the grouping reads;
// empty when it has none.
QString dateIndexOn(const QString& source, const Kind& kind, const Grouping& g);
// The index of the source that holds a grouping's rows in group order: its columns begin with
// the group keys (then, where one does, the carried columns) and the date, and hold every column
// the grouping sums or shows (the fewest columns among several). Empty when the source has none.
QString coveringIndex(const Kind& kind, const Grouping& g);
// The same on one of several sources.
QString coveringIndexOn(const QString& source, const Kind& kind, const Grouping& g);
// The bound values of those statements for a period (yyyy-MM-dd): from and to, once per source.
db::Params periodParams(const Kind& kind, const QString& from, const QString& to);

// What a query selects from the scratch table.
struct Filter {
    QString where;
    db::Params params;
    // Adds the condition that the column holds the typed text anywhere (like '%typed%'). An empty
    // text asks "is not null": the rows '%%' matches, without a pattern matched on each row.
    Filter& contains(const QString& column, const QString& typed);
    // Adds a condition with its bound values.
    Filter& add(const QString& condition, const db::Params& values = {});
    // Adds "key in (codes...)" (key: a column of the scratch table); no code matches nothing.
    // numeric: the codes are numbers (party codes), bound as such (see codeValue).
    Filter& in(const QString& key, const QStringList& codes, bool numeric = false);
    // The rows of the entries a box built on a kind chooses, a typed text read as `how` (a box
    // whose rule differs by grouping), else as the box reads it; a row whose code no catalogue
    // of the kind holds answers by the name it shows (ui::NameCode::condition). An empty box
    // adds nothing.
    Filter& chosen(const QString& key, const QString& name, ui::NameCode* box, std::optional<ui::Typed> how = {});
};

class SummaryScreen : public ui::Form {
    Q_OBJECT
public:
    explicit SummaryScreen(Kind kind);

    // "查询": rebuilds the scratch table for the period and grouping and shows it filtered.
    virtual void query();
    // "打印": by default queries again and prints the whole scratch table.
    virtual void print();
    void exportExcel();  // "导出Excel"

    const Kind& kind() const { return kind_; }
    // The grouping in force (the list's text; an empty or unknown text counts as the default).
    const Grouping& grouping() const;
    QString from() const;  // yyyy-MM-dd
    QString to() const;
    QString periodText() const;  // the period of the last query: "起始:" + from + " 终止:" + to
    void setToday();

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QToolButton* SpeedButton4;
    QMenu* periodMenu;
    ui::ClickLabel* groupingLabel;
    QComboBox* ComboBox1;  // the grouping list (its object name is the kind's groupingBox)
    QPushButton* clearButton = nullptr;
    QPushButton* BitBtn1;   // 查询
    QPushButton* BitBtn26;  // 打印
    QPushButton* BitBtn2;   // 导出Excel
    QPushButton* BitBtn51;  // 关闭
    ui::DataGrid* DBGrid1;
    QString summary_where;
    QString summary_order;
    db::Params summary_params;
    QString summary_grouping;  // the grouping of the last query
    report::Heading summary_heading;  // its period

    // The filter rows in the order of the description.
    struct FilterRow {
        ui::ClickLabel* label;
        QComboBox* box;
        QPushButton* button;
        QLabel* codeLabel;
        ui::NameCode* code;
    };
    FilterRow& filter(int i) { return filters_[i]; }
    const FilterRow& filter(int i) const { return filters_[i]; }

protected:
    // The screen's selection of the scratch table's rows for the grouping.
    virtual Filter filterFor(const Grouping& g) const = 0;
    // Fills the scratch table with the grouping's rows for the period, inside the query's
    // transaction: by default fillScratch, noting in shownInOrder_ whether it wrote them in the
    // order the grouping shows them in (its keys being its order).
    virtual void fill(const Grouping& g, Read read, const db::Params& params);
    // What the screen does when a grouping is chosen with the mouse, a filter caption (or the
    // caption "汇总字", as the first filter's) is clicked, a filter's "..." is pressed, "清".
    virtual void groupingChosen() {}
    virtual void captionClicked(int slot) { Q_UNUSED(slot); }
    virtual void pickClicked(int slot) { Q_UNUSED(slot); }
    virtual void clearClicked() {}
    // Prints the rows of the scratch table: the whole table, or the grid's selection.
    void printRows(bool asShown);
    // Fills the period's days and the grid layout of the result.
    void layoutGrid(const Grouping& g);

    Kind kind_;
    bool shownInOrder_ = false;  // the last fill wrote its rows in the order the grouping shows them in

private:
    // The look-up of query, the period in order: a period reaching into a closed year is refused
    // for a kind whose sources the year-end archives.
    void read();
    QList<FilterRow> filters_;
    QString laidOut_;  // the grouping and display masks the grid was last laid out for
};

// The tool button "时段" (SpeedButton4) and its menu of period names, whose items do nothing.
QToolButton* periodButton(QWidget* parent, const QString& menuName = QStringLiteral("PopupMenu1"), bool itemsNamed = false);

// A filter's hidden code as a bound value: a number for numeric codes (Null when the text
// is none, so that it matches nothing), else the trimmed text; Null for an empty code.
QVariant codeValue(const QString& code, bool numeric);

// The display format of the settings for a column format (trimmed; empty for None).
QString formatText(Format f);

}  // namespace summary
