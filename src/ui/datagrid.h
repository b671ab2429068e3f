#pragma once
#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

#include "db/database.h"

class QLineEdit;
class QTableView;

namespace ui {

class DataGrid;

// What Enter does after a column's own Enter handler ran: go on along the Enter order, or
// stay (the handler opened a picker or moved the cursor itself).
enum class EnterAction { Next, Stay };

struct Footer {
    enum Kind { None, Sum, Count, Text };
    Kind kind = None;
    QString format;  // Sum: the mask of the total (the column's own mask when empty)
    QString text;    // Count: the label before the number; Text: the text shown
};

// The settings of one column; members left unset keep the grid's defaults.
struct ColumnSpec {
    std::optional<QString> title;          // default: the field name
    std::optional<int> width;              // pixels; default 64
    std::optional<bool> visible;
    std::optional<QString> format;         // display mask of numbers ("0.00")
    std::optional<Qt::Alignment> align;    // default: numbers right, text left
    std::optional<Qt::Alignment> titleAlign;
    std::optional<bool> readOnly;          // edit mode
    std::optional<bool> numeric;           // edit mode; default: the column's declared type
    std::optional<Footer> footer;
    std::function<void()> ellipsis;        // edit mode: the cell's "..." button
    std::function<EnterAction()> onEnter;  // edit mode: Enter in this column
    std::function<void()> onExit;          // edit mode: the cursor leaves this column or the grid
    std::function<void()> onEdited;        // edit mode: the operator typed a new value into this column
                                           // (DataGrid::valueBeforeEdit gives what it replaced)
    void mergeFrom(const ColumnSpec& other);
};

// A handle on the settings of one column, named by position or by field name. The settings
// belong to the grid, not to one result: they hold across open() until clearLayout().
//   grid->column(3).title("品名").width(105);
//   grid->column("shjine").title("金额").width(72).format("0.00").footerSum();
class GridColumn {
public:
    GridColumn& title(const QString& text);
    GridColumn& width(int pixels);
    GridColumn& hide();
    GridColumn& visible(bool shown = true);
    GridColumn& format(const QString& mask);
    GridColumn& alignLeft();
    GridColumn& alignRight();
    GridColumn& alignCenter();
    GridColumn& titleAlign(Qt::Alignment a);
    GridColumn& titleCentered() { return titleAlign(Qt::AlignCenter); }
    GridColumn& footerSum(const QString& format = QString());
    GridColumn& footerCount(const QString& label = QStringLiteral("记录数:"));
    GridColumn& footerText(const QString& text);
    GridColumn& readOnly(bool on = true);
    GridColumn& numeric(bool on = true);
    GridColumn& ellipsis(std::function<void()> f);
    GridColumn& onEnter(std::function<EnterAction()> f);
    GridColumn& onExit(std::function<void()> f);
    GridColumn& onEdited(std::function<void()> f);

private:
    friend class DataGrid;
    GridColumn(DataGrid* grid, ColumnSpec* spec) : grid_(grid), spec_(spec) {}
    GridColumn& changed();
    DataGrid* grid_;
    ColumnSpec* spec_;
};

class GridModel;
class GridView;
class FooterBar;
class GridDelegate;

// The data grid of every list, document and summary screen.
//
// List mode (open): the rows of one select with bound values, fetched page by page as they
// come into view, so a result of a million rows opens at once; the record count and the
// footer sums come from SQL over the whole result.
// Edit mode (openTable): the lines of a work table, edited in place. Typing or a picker puts
// the current line into the edit state; the line is written when the cursor leaves it, on
// post(), or before a line is appended. A line the post check refuses stays as typed, in the
// edit state, and keeps the cursor: the cursor does not leave it and no line is appended.
// Enter walks the columns in the Enter order and past the last one goes to the next line,
// appending one when there is none. A number cell takes only a text that reads as a number
// (money::readNumber): any other stays in its editor, said, and keeps the cursor, whether Enter,
// a post or a move away met it. A number typed into a cell of a column with a mask is held to
// the decimals the mask shows (money::readHeld), so the line holds the figure the cell shows; a
// cell left as it was, or given back the text its editor showed, is no edit and keeps its figure,
// every digit of it. Escape in a cell's editor gives up what was typed there: the cell keeps its
// figure.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(const QString& name, QWidget* parent = nullptr);
    ~DataGrid() override;

    // List mode. Throws db::DbError when the statement fails (the grid is then empty).
    // `sameRows`: a statement of the same rows in any order (with the same bound values), for a
    // result whose order costs more than its rows: the count and the footer sums read it
    // instead of sql without its final ORDER BY.
    void open(const QString& sql, const db::Params& params = {}, const QString& sameRows = QString());
    // Edit mode over a work table ("select * from table order by orderBy"); `where` (with its
    // bound values) limits the lines shown: " where kemudm like ?".
    void openTable(const QString& table, const QString& orderBy = QStringLiteral("id"), const QString& where = QString(),
                   const db::Params& params = {});
    // Runs the last statement again; the current row stays where it can.
    void reopen();
    void close();
    // A look-up of the screen: runs `read`, which builds the rows and opens the grid on them. One
    // that fails (a period refused, a closed year's days among them) leaves the grid empty, so
    // nothing shown or printed stands under the dates it was not read for; the failure goes on.
    void lookUp(const std::function<void()>& read);
    bool isOpen() const;
    bool isEditMode() const { return editMode_; }
    const QString& sql() const { return sql_; }
    const db::Params& params() const { return params_; }
    const QString& tableName() const { return table_; }

    // The result.
    QStringList fieldNames() const;
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
    int rowCount() const;                       // every row of the result, shown or not
    bool isEmpty() const { return rowCount() == 0; }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;
    // Every row in order with the values as stored (numbers as numbers), read afresh.
    void forEachRow(const std::function<void(const QVector<QVariant>&)>& f) const;

    // The current row and cell.
    int currentRow() const;  // -1 when there is none
    void setCurrentRow(int row);
    // Moves to the first row whose field holds value; false (and no move) when there is none.
    bool locate(const QString& field, const QVariant& value);
    db::Field field(const QString& name) const;  // value in the current row
    QString currentField() const;
    void setCurrentField(const QString& field);

    // Layout.
    GridColumn column(int position);
    GridColumn column(const QString& field);
    void clearLayout();
    // While one lives, the grid's columns are laid out once, when the last one ends, however
    // many settings a screen changes meanwhile (each change alone measures the columns again).
    // The settings themselves hold at once.
    class LayoutHold {
    public:
        explicit LayoutHold(DataGrid* grid) : grid_(grid) { ++grid_->layoutHeld_; }
        ~LayoutHold();
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

    private:
        DataGrid* grid_;
    };
    void setFrozenColumns(int count);  // list mode: the leading columns stay in sight sideways
    int frozenColumns() const { return frozen_; }
    void setRowSelect(bool wholeRows);
    // What the grid shows (also for tests).
    QString title(int column) const;
    int columnWidth(int column) const;
    bool isColumnVisible(int column) const;
    QString cellText(int row, int column) const;
    QString footerText(int column) const;
    QString footerText(const QString& field) const { return footerText(fieldIndex(field)); }
    bool hasFooter() const;
    // Sums again after the data changed under the grid.
    void refreshFooters();

    // Double-click on a row: the handler may be set, replaced and cleared (empty function).
    void setDoubleClickHandler(std::function<void()> f);
    bool hasDoubleClickHandler() const { return static_cast<bool>(doubleClick_); }
    void doubleClick();

    // Edit mode.
    void setEnterOrder(const QStringList& fields);
    void setAppendValues(const QVariantMap& values);  // field values of every appended line
    void appendLine();                                // posts, writes a new line, moves to it
    void setFieldValue(const QString& field, const QVariant& value);  // current line, not posted
    // Inside a column's onEdited: what the edited cell held before; Null elsewhere.
    QVariant valueBeforeEdit() const;
    // The current line's value as its table holds it, before the line's unwritten changes.
    QVariant writtenValue(const QString& field) const;
    // Writes the current line when it is being edited; false when the post check refused it
    // (the line stays as typed, in edit, with the cursor on the cell to mend).
    bool post();
    // The current line takes what the cell editor open on it holds, unwritten (no post check);
    // false when the cell refuses the text (a number cell a text that reads as no number): said,
    // and the text stays in the editor.
    bool commitEditor();
    // Writes a value into a line as it stands (no post check): the line being edited takes it
    // unwritten, any other line at once.
    void setValue(int row, const QString& field, const QVariant& value);
    void cancel();   // forgets the unwritten changes of the current line
    bool isEditing() const;
    void deleteCurrentLine();
    void setBeforePost(std::function<void()> f);  // runs before a line is written
    // Asked before a line is written: the field of the cell to mend when the line is refused
    // (the check says why), empty when the line may be written.
    void setPostCheck(std::function<QString()> f);
    // The grid's hint, asked again whenever the current cell changes and when the mouse comes
    // over the grid; an empty text shows none.
    void setHint(std::function<QString()> f);
    void pressEnter();                            // what Enter does in the current cell

    QTableView* view() const;
    QLineEdit* cellEditor() const;  // the editor open on the current cell, if any
    const ColumnSpec& spec(int column) const;  // resolved settings of a result column

Q_SIGNALS:
    void currentRowChanged(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class GridColumn;
    friend class GridModel;
    friend class GridView;
    friend class GridDelegate;
    friend class TableModel;
    void setModel(GridModel* model);
    bool writeLine();
    void applyLayout();
    // The width that shows the column's dates, document numbers, codes and numbers whole, at
    // least the title's, and its footer's total whole; 0 when it holds none.
    int wholeWordsWidth(int column);
    qreal laidOutWidth(const QString& text);  // as a cell lays the text out, in the view's font
    int cellsWidth(int column);          // the cells' and the title's part, measured once
    // The rows painted: a date, number, code or amount among them wider than those measured
    // before (past the rows cellsWidth measured, or typed since) widens its column, as a grown
    // total does.
    void measureRows(int first, int last);
    int footerWidth(int column) const;   // the footer's part
    void footersChanged();               // the lines changed: widens a column its total outgrew
    void resolveSpecs();
    void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void leaveColumn(int column);
    void refreshHint();
    void moveTo(int row, int column);
    int enterColumn(int step) const;
    QList<int> enterColumns() const;

    GridView* view_ = nullptr;
    FooterBar* footer_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    GridModel* model_ = nullptr;
    bool editMode_ = false;
    QString sql_, sameRows_;
    db::Params params_;
    QString table_;
    QString orderBy_;
    QString where_;
    int frozen_ = 0;
    int layoutHeld_ = 0;         // LayoutHolds living
    bool layoutPending_ = false; // a change came while held
    std::map<int, ColumnSpec> byPosition_;
    std::map<QString, ColumnSpec> byName_;  // lower-case field names
    QVector<ColumnSpec> resolved_;
    std::function<void()> doubleClick_;
    std::function<void()> beforePost_;
    std::function<QString()> postCheck_;
    std::function<QString()> hint_;
    QStringList enterOrder_;
    QVariantMap appendValues_;
    bool bouncing_ = false;  // the cursor goes back to a refused line
    // cellsWidth per column, measured once for the rows and the mask and title it had, and
    // widened by the rows painted since (measureRows).
    struct WholeWidth {
        std::optional<QString> format;
        QString title;
        int pixels = -1;
        qreal widest = -1;  // the widest text measured, as laidOutWidth gives it
    };
    QHash<int, WholeWidth> wholeWidths_;
    // Texts measured, in the view's font and at the resolution that font was measured in.
    QHash<QString, qreal> textWidths_;
    QFont measuredFont_;
    qreal measuredDpi_ = 0;
};

}  // namespace ui
