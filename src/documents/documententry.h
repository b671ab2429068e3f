#pragma once
#include <optional>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QSize>
#include <memory>
#include <QVector>
#include <functional>

#include "documents/batchchoice.h"
#include "documents/documents.h"
#include "ui/fields.h"
#include "ui/form.h"
#include "ui/namecode.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace ui {
class DataGrid;
}

namespace documents {

class DocumentEntryScreen;

// A header box that names an entry of a catalogue, its code in a hidden label: built on the one
// gate of such boxes (ui::NameCode), which lists the kind's entries, takes a pick or a loaded
// code as that entry and a typed whole name as its one entry.
struct CodedList {
    QString box;        // the list box (QComboBox)
    QString codeLabel;  // the hidden label holding the code
    ui::NameKind kind;  // what it names (a sales return: any party)
};

// One check of the header before a save, in order: the box must not be empty; a coded list must
// hold one entry of its kind (ui::NameCode::accept: a name of several entries, or a loaded code
// of another kind, is refused with the gate's own message).
struct HeaderCheck {
    QString box;
    QString emptyMessage;    // "" (coded lists): the box may stay empty
    QString unknownMessage;  // coded lists: name not found ("": ui::unknownNameMessage of the box's kind)
    // When set, the check refuses when this says so (emptyMessage), in place of the empty test.
    std::function<bool(const DocumentEntryScreen&)> refuses = {};
};

// Where a header column is shown: the control named `control` (list box, line edit, label,
// check box "是"/"否", date box).
struct Binding {
    QString column;
    QString control;
};

// A grid column by position in the work table.
struct GridColumnLayout {
    int position;
    QString title;
    int width;
    enum Format { Plain, Price, Quantity, Amount } format = Plain;
};

// Enter in a header box moves the focus to the next one (only when the box is not empty).
struct EnterStep {
    QString from, to;
    bool onlyWhenFilled = true;
};

// What one kind of entry screen does differently; the screen's own file fills it.
struct EntryKind {
    const documents::DocKind* doc = nullptr;
    QString name;            // the form and the pickers' caller key ("cgddgl_new_w")
    QString caption;
    QSize size;
    QString listForm;        // the kind's document list (F2, "查询(&F)")
    QString listCaption;     // its caption (window and tab) when opened from the entry screen
    QString printForm;       // the report form of the printed document
    QString printTitle;      // its title (print table kinds)
    QString banner;          // Label15
    QString gridCaption;     // Label8
    QVector<ui::FieldSpec> headerFields;   // laid out in headerColumns columns
    int headerColumns = 3;
    QVector<CodedList> codedLists;
    QVector<HeaderCheck> checks;
    QVector<Binding> bindings;
    QVector<EnterStep> enterWalk;
    QString creatorControl;                // "Edit7" or "Label9"
    QStringList clearedOnNew;              // header boxes emptied by a new document
    bool clearOnlyInNewMode = false;       // a new document started from a loaded one keeps the header
    bool repeatHeaderOption = false;       // "重复上次录入值" keeps the header (orders)
    QString numberFormatMessage;           // "" = the number box is not checked
    int sequenceMaxLength = 0;             // 0 = no limit
    QString editRefused;                   // "无权更改该订单。" / "你无权修改此单。"
    QString deleteRefused = QStringLiteral("无权删除此单。");
    bool ownerRule = true;                 // only the maker edits or deletes a stored document
    bool lineDeleteNotice = true;          // a deleted line is reported ("记录已删除。") and the grid reread
    bool askDeleteWhenEmpty = false;       // "删除 [整单]" asks also over an empty grid
    bool barcodeLookup = true;             // Enter in the barcode column fills the line
    QString fifoMessage;                   // "" = no first-in-first-out check
    QString fifoWarehouse;                 // the coded box of the warehouse the goods leave: under
                                           // first-in-first-out each line's batch must be held there
    QString batchHint;                     // the grid's hint on the batch column under first-in-first-out
    bool tidyNulls = false;                // the tidy step also sets NULL model, spec and batch to ''
    bool copyPreviousLine = false;
    QString repeatItemName = QStringLiteral("N22");   // popup "重复上次录入值"
    QString barcodeItemName = QStringLiteral("N24");  // popup "支持条形码录入"         // the repeat option copies the previous line (receipts)
    bool partyPickerButton = true;         // "..." beside ComboBox1 opens the party picker
    QString printLines;                    // what the print reads of each work line besides its columns
    QVector<GridColumnLayout> grid;
    QStringList enterOrder;                // after the barcode column
    int frozenColumns = 3;
    QString afterSupplierPicker;           // the box that takes the focus after the party picker
    QString partyCaption = QStringLiteral("供应商");        // the party picker's caption
    QString partyListLabel = QStringLiteral("供应商列表");  // and its list label
    int partyKind = 1;                                       // its RadioButton<kind>
    QString afterBarcode;                  // the column Enter goes to from the barcode
    // Prefix by the mode label: the hidden label Label14 reading "[正常]" keeps the kind's prefix,
    // any other caption numbers under specialPrefix ("" = the kind has one mode only).
    QString specialPrefix;
    QString fifoDateMessage;               // first-in-first-out by receipt date ("" = no check)
    QString barcodePriceColumn = QStringLiteral("chuchang_price");  // goods price of a barcode line
    QString pickerPriceColumn = QStringLiteral("chuchang_price");   // and of a picked line
    // Master-data popup items: caption -> form; the header lists are refilled afterwards.
    QVector<QPair<QString, QString>> masters = {{QStringLiteral("供应商"), QStringLiteral("gysgl_w")},
                                                {QStringLiteral("商品目录"), QStringLiteral("goodsGl_w")},
                                                {QStringLiteral("部门"), QStringLiteral("bumennamegl_w")},
                                                {QStringLiteral("员工"), QStringLiteral("caozuoyuangl_w")},
                                                {QStringLiteral("仓库"), QStringLiteral("cangkunamegl_w")}};
    // Lists filled at each showing besides the coded lists (which their gate fills): box name ->
    // statement, made when the lists are filled (table names hold the operator's suffix).
    QVector<QPair<QString, std::function<QString()>>> lists;
};

// The document-entry screen: a header above a grid of goods lines edited in the operator's
// work table, a number drawn from the register, save, load, navigation through the day's
// documents, line and document delete, and printing. Each kind's screen derives from it and
// states what differs in its EntryKind.
class DocumentEntryScreen : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { New, Edit };

    explicit DocumentEntryScreen(EntryKind kind);
    const EntryKind& kind() const { return kind_; }

    // The controls others reach.
    QDateEdit* DateTimePicker1 = nullptr;
    QLineEdit* Edit2 = nullptr;   // number
    QLineEdit* Edit1 = nullptr;   // sequence
    QLineEdit* Edit3 = nullptr;   // summary / remark
    QPushButton* Button1 = nullptr;
    QLabel* Label_ydh = nullptr;  // number the loaded document is stored under
    ui::DataGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* repeatItem = nullptr;   // "重复上次录入值"
    QAction* barcodeItem = nullptr;  // "支持条形码录入"

    QLabel* Label14 = nullptr;    // mode caption (kinds with a special prefix)
    // The prefix of the last number made ("" before the first): the kind's lists read it.
    QString danhao_qianzhui;

    Mode mode() const { return mode_; }
    void setMode(Mode m);
    // The prefix a new number takes now (by Label14).
    QString prefix() const;
    // The work table the screen holds, the one its grid shows and its tidy, checks, save and print
    // read: the operator's of the moment the screen started its document or loaded it (the
    // operator's of now before either).
    QString workTable() const;
    // The header as the screen shows it, as the save writes it: the boxes' values and the maker.
    QVariantMap header() const;
    // The maker a save writes: a stored document keeps the maker it stores (an operator renamed
    // since took his name of now into it), a new one is the logged-in operator's of now. Never
    // what the maker's box shows.
    virtual QString maker() const;
    // The header every printed form of the document shows, by its column: what the screen's
    // boxes show now (a loaded document's entries by the names they bear now, and what was
    // chosen since, saved or not), dated as the screen is.
    QVariantMap printedHeader() const;
    // What a header box prints: for a coded list, the name of now of the entry it has chosen
    // (the box's text when it chose none, or the catalogue no longer holds the code).
    QString printedName(const QString& box) const;
    template <class T>
    T* control(const QString& name) const { return findChild<T*>(name); }

    // Loads the stored document of a number (the list's double-click), after unsaved typed lines
    // were asked about (leaveTypedLines); false when it was not loaded.
    bool loadNumber(const QString& number);

    // The pattern's operations.
    void appendBlankRecord();
    void shengchengdanhao(bool clearHeader = true);
    void showdanhaoRecord();
    void danhaodingwei(int move);  // 0 first, 1 prior, 2 next, 3 last
    // Writes the current line and tidies the work lines; false (nothing tidied) when the
    // current line was refused.
    bool zhenglilsku();
    // The save (Button1); false when a check or a right refused it.
    bool save();
    void deleteLine();
    void deleteDocument();
    void print(bool preview);
    // Prices the current line: while its quantity and price are those its table holds, it keeps
    // the amount written with them (a loaded line the one it was stored with, whatever the amount
    // decimals set since); else quantity × price at the amount decimals of now.
    void jszd();
    void showDbgridTitleCaption();
    void openList();
    void supplierPicker();
    // What the pickers write on acceptance: the chosen goods into the current line (put in the
    // edit state, not posted; quantity 0), the chosen supplier into the header. `value` reads a
    // column of the picker's chosen row.
    void takeGoods(const std::function<QVariant(const QString&)>& value);
    // The party picked (its code): refused where it is of another kind than the box names.
    bool takeSupplier(const QVariant& code);
    // The gate of a coded list's box.
    ui::NameCode* gate(const QString& box) const;

    void FormShow() override;
    bool FormCloseQuery() override;
    bool holdsTypedWork() override;  // unsaved typed lines (holdsUnsavedLines) on the screen
    // On the screen, typed lines and header are asked about as a close asks; 否 drops them.
    bool leaveTypedWork() override;
    // Nothing loaded, no header, no lines, the options off: the next showing starts a new
    // document in the work table of the operator of now; on the screen, at once.
    void startAfresh() override;

protected:
    // Hooks of the kinds.
    virtual void clearHeader();                                 // new document, header emptied
    virtual void headerToScreen(const documents::Document&) {}  // a load, after the bindings
    virtual void screenToHeader(QVariantMap&) const {}          // the save, after the bindings
    virtual void fillPrint(const QString&, bool) {}             // print table kinds: header overwrite etc.
    virtual void afterGridLayout() {}                           // after each grid layout
    virtual bool beforeGoodsPicker() { return true; }           // false: the picker stays shut
    // The price of a goods taken into a line, picked or typed by name; `value` reads a column of
    // the goods (the picker's chosen row, or its catalogue row).
    virtual QVariant pickedPrice(const std::function<QVariant(const QString&)>& value);
    // Inside the save's transaction, after the document is stored under `number`; its lines are
    // read from the stored rows (the document passed carries the header only).
    virtual void afterStore(const documents::Document&, const QString&) {}
    void fillLists();
    // The batch stock picker's choice into the current line: its batch (or receipt date), and
    // the quantity and amount it gives, which go again with the batch when the goods changes.
    void takeBatch(const BatchChoice& choice);
    QVBoxLayout* mainLayout() const { return main_; }
    ui::FieldPanel* panel() const { return panel_.get(); }
    QHBoxLayout* buttonBar() const { return buttons_; }

private:
    void build();
    void buildGrid();
    bool checkHeader();
    // The header the boxes hold, the maker aside (the user changes only these).
    QVariantMap boxHeader() const;
    // The save's check of the coded lists before a print, an empty box passing: a name of
    // several entries or of none is refused with the save's words, and nothing prints.
    bool acceptsPrintedHeader();
    // Whether the save asks for each line's batch (or receipt date): first-in-first-out, in the
    // mode the kind checks.
    bool fifoApplies() const;
    // The save's check that the tidied lines hold one: none is refused ("商品名称不能为空。"), a
    // blank line given to type into, true.
    bool noLines();
    bool fifoRefuses();
    // A line whose batch its goods does not hold in the kind's fifoWarehouse: said, the cursor
    // on it, true.
    bool batchNotHeld();
    // Enter in a header control: the focus goes where the kind's walk leads from it.
    void walkFrom(const QString& from);
    // The work table made afresh from its template (one transaction); made again when it is
    // missing (false then: its lines are gone).
    void freshWorkTable();
    bool ensureWorkTable();
    // A new document keeps the number shown when it is of its day and still free; else the next
    // is drawn and, when one was shown, the change is said. False when the day is full.
    bool claimNumber();
    // The goods of the barcode typed into the current line, written as the picker writes it (at
    // the barcode's price); false when the line was refused (it stays as typed) or the barcode
    // is borne by several goods (refused: the line stays as it was, the barcode as typed).
    bool goodsByBarcode();
    // Writes a goods into the current line as the picker does: its name, its code and what comes
    // with it, and its price (pickedPrice, or the goods' priceColumn); `value` reads a column of
    // the goods. Another goods than the line's leaves nothing of the old one's (leaveBatch).
    void writeGoods(const std::function<QVariant(const QString&)>& value, const QString& priceColumn = QString());
    // The current line's goods changes: its batch or receipt date goes, and the quantity the
    // batch picker gave with it.
    void leaveBatch();
    // A goods name, model or spec (`edited`) typed into the current line; names, models and specs
    // compare as names do (text::sameName). The line's goods stays while the name is its name
    // and, for a typed model or spec, the model and spec are its too. Else the name of one
    // catalogue goods, or the name, model and spec of one, takes that goods whole as the picker
    // does (price included, the quantity kept). A name several goods bear takes, on a line without
    // goods, the one goods whose model and spec are those typed (a blank one narrowing nothing); else it is
    // refused there (ui::NameCode::severalMessage), false. Any other text leaves the line without
    // goods (the save refuses it), what was typed standing as typed.
    bool followGoods(const QString& edited);
    void openGoodsPicker();
    void numberEntered();
    bool numberChecked();
    // Whether the screen holds work typed and not saved: a header (the boxes' texts and codes)
    // changed since the document was loaded or started; a new document's lines with a goods or a
    // quantity; a loaded document's lines changed. The cell being edited counts with what its
    // editor holds.
    bool holdsUnsavedLines();
    // Unsaved typed lines (holdsUnsavedLines, once the open cell's text is taken) are asked about:
    // "当前单数据没有保存,确定要保存吗？", Yes saving them. Nothing: none typed; Refused: the
    // cell refused its text, or the save a line (said).
    enum class TypedLines { Nothing, Saved, Declined, Refused };
    TypedLines askAboutTypedLines();
    // Before a load or a new document over the lines shown, as closing asks: No drops them and
    // goes on; false (the screen and its boxes as they are) only when Yes met a refusal.
    bool leaveTypedLines();
    // A new document started by the user (开始录单, 新增, a double-click on 单号): over
    // unsaved typed lines only after leaveTypedLines.
    void newDocument();
    // The warehouse the goods leave changed (the kind's fifoWarehouse): where the save asks for
    // batches of that warehouse (fifoApplies), each batch or receipt date the batch picker gave
    // goes, and the quantity (and so the amount) it gave with it; a batch or quantity typed stays.
    void leaveWarehouse();
    // A coded list's choice settled: the lines leave the warehouse they were taken from where
    // the user chose another warehouse in the kind's fifoWarehouse.
    void changingCode(const CodedList& list);
    // The code the kind's fifoWarehouse box holds ("" for none, or a kind without one).
    QString fifoWarehouseCode() const;
    // A number with no live document that lies in an archive: said so, true.
    bool refusedAsArchived(const QString& number);
    // A line still holding a barcode its Enter refused: refused again (the cursor on it), true.
    bool barcodeRefused();
    void sequenceEntered();

    EntryKind kind_;
    Mode mode_ = Mode::New;
    QString work_;                  // the work table the screen holds ("" before its first document)
    QString shownNumber_;           // the number the screen last showed of its own (drawn or loaded)
    QSet<qint64> batchQuantities_;  // work lines (id) whose quantity the batch picker gave
    QSet<qint64> pickedBatches_;    // work lines (id) whose batch or receipt date the batch picker gave
    QHash<qint64, QString> refusedBarcodes_;  // work lines (id) whose barcode typed was refused: that barcode
    std::optional<bool> nameFollowed_;  // what followGoods gave a name just typed, until the events go on
    bool linesChanged_ = false;     // a line was written, deleted or emptied since the last load or new document
    QVariantMap loadedHeader_;      // the boxes' header (boxHeader()) as the last load showed it
    bool fillingHeader_ = false;    // the screen fills its header itself (a load, a new document)
    QString linesWarehouse_;        // the warehouse (fifoWarehouse) the lines' batches are of
    std::unique_ptr<ui::FieldPanel> panel_;
    QVBoxLayout* main_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

// The refusal of a header name that several entries bear (ui::NameCode::severalMessage).
QString severalEntriesMessage();

// Sets a control from a stored value / reads it for storing (line edit, list box, label,
// check box "是"/"否", date box 'yyyy-MM-dd').
void setControlValue(QWidget* w, const QVariant& value);
QVariant controlValue(const QWidget* w);

}  // namespace documents

namespace documents {

// The header pieces the purchase kinds share.
CodedList supplierList();   // ComboBox1 -> Label_gysbm
CodedList warehouseList();  // ComboBox2 -> Label_ckbm
std::function<QString()> staffOfRoles(const QStringList& roles);  // names of the staff with these roles
QVector<Binding> partyBindings();  // gys_name, gys_bianma, ck_name, ck_bianma

// A column of the chosen row of a picker's list grid; invalid when nothing is chosen or the column
// is absent. The picker entries of the entry screens read the choice through it.
QVariant pickedValue(ui::DataGrid* grid, const QString& column);
// The list grid (DBGrid1) of a picker form, by the form's name; nullptr when absent.
ui::DataGrid* pickerGrid(const char* picker);
// The entries of the goods picker (grid line) and the party picker (supplier) for a screen.
void takePickedGoods(DocumentEntryScreen* screen);
void takePickedSupplier(DocumentEntryScreen* screen);

}  // namespace documents
