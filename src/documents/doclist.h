#pragma once
#include <QDate>
#include <QVector>
#include <functional>

#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
namespace ui { class DataGrid; class NameCode; }

namespace documents {

// A WHERE text (" where a=? and b like ?") and its bound values, in order.
struct Where {
    QString sql;
    db::Params params;
    // Appends " where cond" or " and cond".
    void add(const QString& condition, const db::Params& values = {});
    // Replaces everything by one condition.
    void only(const QString& condition, const db::Params& values = {});
    // The rows of the entries the box chooses, and the rows whose code no catalogue of its kind
    // holds by the name they stored (ui::NameCode::condition); an empty box adds nothing.
    void addChosen(ui::NameCode* box, const QString& codeColumn, const QString& nameColumn);
    // The same for a goods category box: the goods of the categories it chooses and of the
    // categories under them, and of a category deleted since by the name their rows stored.
    void addChosenUnder(ui::NameCode* box, const QString& codeColumn, const QString& nameColumn);
    // A model or spec filter (goods_xinghao, goods_guige) of the rows of one goods code each: the
    // rows whose own text contains the typed one, and the rows of the goods whose card holds it
    // now (what a goods picker writes into the box beside the goods). `alias`, when given, is
    // the rows' table's alias in the statement.
    void addGoodsText(const QString& column, const QString& typed, const QString& alias = {});
};

// The goods kinds a list offers: the material kind (purchasing, stock) or the product kind
// (sales), each with "商品", the kind the goods card writes, or every list would stay empty.
enum class GoodsKind { Material, Product };
QString kindCondition(GoodsKind kind);  // "type_typeN in ('原材料','商品')"
QStringList kindsOf(GoodsKind kind);    // {"原材料", "商品"}

// The rows of the goods categories of the codes and of the categories under them (whose codes
// begin with theirs): "(column like ? or ...)" with its values appended; "0" (no row) for no code.
QString categoriesUnder(const QString& column, const QStringList& codes, db::Params& params);
inline QString materialKindCondition() { return kindCondition(GoodsKind::Material); }

// One column of a list's layout, named by its field. Fields a layout does not name are hidden.
struct ListColumn {
    enum Kind { Text, Price, Quantity, Amount };
    QString field;
    QString title;
    int width = 0;       // 0: the grid's default
    Kind kind = Text;
    bool rightTitle = false;
};

// The object names of a list's buttons and popups: each list answers to its own names (user
// scripts find the controls by them). A list that names none keeps these.
struct ListControls {
    QString find = QStringLiteral("ButtonFind");    // "查询(&F)"
    QString print = QStringLiteral("ButtonPrint");  // "打印(&P)"
    QString reset = QStringLiteral("ButtonReset");  // "复位(&E)"
    QString excel = QStringLiteral("ButtonExcel");  // "导出Excel"; empty: the list has no export
    QString close = QStringLiteral("ButtonClose");  // "关闭(&C)"
    QString printMenu = QStringLiteral("PopupMenu1");  // the print items
    QString resetMenu = QStringLiteral("PopupMenu2");  // the form's popup with "复位"
    QString resetItem = QStringLiteral("N_reset");
};

// Base of the document lists: the grid with its footer, the hidden check box "双击是否编辑",
// the buttons (print popup, search, reset, Excel, close), the reset popup, the number and goods
// lists, and the search, which keeps its WHERE text for the detail print. A list states its
// controls' names, its filter controls, its WHERE text, its layout, its prints and where a
// double-click loads the row.
class DocumentListScreen : public ui::Form {
    Q_OBJECT
public:
    // entryScreen: the entry screen of the documents listed.
    DocumentListScreen(const QString& name, const QString& caption, const QString& prefix, const QString& entryScreen,
                       const ListControls& controls = {});

    void FormShow() override;
    // Builds list_where and reopens the grid.
    void find();
    virtual void reset() = 0;
    void DBGrid1DblClick();
    // "打印(&P)": pops up the print items at the mouse; a list that prints at once says so.
    virtual void printClick();
    virtual void exportExcel();

    void setTabCaption(const QString& text);
    // Shows the list modally under the caption (window and tab); opened from its entry screen
    // (fromEntry) a double click edits the document there (CheckBox1).
    void showAs(const QString& caption, bool fromEntry);
    QString tabCaption() const;
    // Runs f (guarded) when w is clicked (captions that refill their list, recall labels).
    static void onClicked(QWidget* w, std::function<void()> f);

    // The WHERE text of the last search (the detail print uses it), and its period (the print's
    // heading).
    Where list_where;
    report::Heading list_heading;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    ui::DataGrid* DBGrid1;
    QCheckBox* CheckBox1;  // "双击是否编辑", on a hidden panel
    QPushButton* printButton;
    QPushButton* findButton;
    QPushButton* resetButton;
    QPushButton* excelButton = nullptr;  // none on a list without export
    QPushButton* closeButton;
    QMenu* printMenu;      // the print items
    QMenu* resetMenu;      // "复位"

    // Fills a list box with the trimmed first column of every row (cleared first); the typed
    // text stays; a second column is the item's data. Boxes that name an entry (built on
    // ui::NameCode) list their kind's entries themselves (NameCode::refill).
    static void fillBox(QComboBox* box, const QString& sql, const db::Params& params = {});
    // Distinct non-empty models / specifications of goods of the kind whose name (and model)
    // contain the typed texts.
    static void fillModels(QComboBox* box, const QString& goodsName, GoodsKind kind = GoodsKind::Material);
    static void fillSpecs(QComboBox* box, const QString& goodsName, const QString& model,
                          GoodsKind kind = GoodsKind::Material);

protected:
    // The two date boxes of the list's period: a search refuses a start after the end.
    void setPeriod(QDateEdit* from, QDateEdit* to)
    {
        periodFrom_ = from;
        periodTo_ = to;
    }
    virtual void fillLists() = 0;
    virtual Where buildWhere() = 0;
    virtual QString selectText() const;    // the table's lines, names as shownColumns shows them
    virtual QString orderText() const { return QStringLiteral(" order by danhao"); }
    virtual QVector<ListColumn> layoutColumns() const = 0;
    virtual QString countField() const { return QString(); }  // "记录数:" under this column
    virtual QString sumField() const = 0;                      // footer sum ("" = none)
    virtual QString sumFormat() const { return QString(); }
    // Loads the document of the number into the entry screen (which opened the list): its number
    // box, its load, its save button in the edit mode. False where it was not loaded (typed
    // lines there kept).
    bool loadIntoEntry(const QString& number);
    virtual const QString& table() const = 0;
    // The tables the list's rows are read from: the list's table, or those it is filled from.
    virtual QStringList sourceTables() const { return {table()}; }

    void showDbgridTitleCaption();
    // An item of the print menu; it runs once the list's period runs forward (ui::periodInOrder).
    QAction* addPrintItem(const QString& text, const QString& name, std::function<void()> f);
    // The filter panel goes here, above the grid.
    QVBoxLayout* top() const { return top_; }

    // The numbers of the list's kind whose date part lies between the two days.
    void fillNumbers(QComboBox* box, const QDate& from, const QDate& to);
    // Another screen by its name (nullptr when the program has none of that name).
    static QDialog* screen(const QString& name);
    // The party picker in supplier mode and the product picker with its material choice, each
    // shown under the caller key.
    // The caption label the field panel made for a control.
    QLabel* captionOf(const QString& controlName) const;

    QString prefix_;
    QString entryScreen_;

private:
    // A period that reaches into a closed year is refused (documents::refuseClosedPeriod) where
    // the list's table is one the year-end archives: its rows of that year are in the archives.
    void refuseClosedPeriod() const;
    QVBoxLayout* top_;
    QDateEdit* periodFrom_ = nullptr;
    QDateEdit* periodTo_ = nullptr;
};

// Today as the prints stamp it: yyyy-MM-dd.
QString todayText();

}  // namespace documents
