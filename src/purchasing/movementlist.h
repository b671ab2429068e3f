#pragma once
#include "documents/doclist.h"

namespace documents { struct DocKind; }
namespace ui { class NameCode; }

namespace purchasing {

// Purchasing builds its documents and lists on the shared document bases.
using namespace documents;

// What tells the receipt list from the return list; both read shouhuoku_ycl.
struct MovementListKind {
    QString prefix;          // "RR", "RT"
    bool returns = false;    // quantity below 0, shown negated; number over batch; contained model
    QString dateTitle;       // "入库日期", "退货日期"
    QString detailTitle;     // title of the detail print
    QString noteForm;        // report form of the notes
    QString entryScreen;     // where a double-click loads the document
    QString pickerKey;       // key of the product picker and the category tree
    QString partyKey;        // key of the party picker
    const documents::DocKind* (*document)() = nullptr;  // how the documents are stored
};

// The receipt and return lists: the same filter controls (dates, number, supplier, goods,
// model, size (规格), warehouse, category, batch), their lists and held codes, the layout
// and the detail print. Receipts and returns each state their kind, their notes and their
// entry screen.
class MovementListScreen : public DocumentListScreen {
    Q_OBJECT
public:
    MovementListScreen(const QString& name, const QString& caption, const MovementListKind& kind);

    void FormShow() override;
    void reset() override;
    void printDetail();  // the detail table of the listed lines
    // The notes of the current row's document (single) or of every listed document, built
    // from the listed rows five lines a note.
    void printNotes(bool single);
    void ComboBox3Click();  // the category tree
    void supplierPickerClick();
    void goodsPickerClick();
    // What the pickers write: the chosen supplier; the chosen goods with model and size (规格).
    void takeSupplier();
    void takeGoods();
    void takeCategory();  // the category tree's choice

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox4;  // number
    QComboBox* Edit_gys;   // supplier
    QLabel* Label_gys;
    QComboBox* Edit_pm;    // goods name
    QLineEdit* Edit_pmbm;
    QComboBox* Edit1;      // model
    QComboBox* Edit2;      // size (规格)
    QComboBox* ComboBox2;  // warehouse
    QLabel* Label_ckbm;
    QComboBox* ComboBox3;  // category
    QLabel* Label_flbm;
    QComboBox* ComboBox1;  // batch
    QPushButton* Button10; // goods picker
    QPushButton* ButtonGys;  // supplier picker

    ui::NameCode* supplierCode;
    ui::NameCode* goodsCode;
    ui::NameCode* warehouseCode;
    ui::NameCode* categoryCode;
    const MovementListKind kind;

protected:
    void fillLists() override;
    Where buildWhere() override;
    QString selectText() const override;
    QString orderText() const override;
    QVector<ListColumn> layoutColumns() const override;
    QString countField() const override { return QStringLiteral("goods_name"); }
    QString sumField() const override;
    const QString& table() const override;
    // The goods picker wrote a goods: the size (规格) takes the focus, the models follow.
    void afterGoodsPicker();

private:
    void refillNumbers();
    void fillWarehouses();
    bool fullCondition_ = true;  // the last search was not by number or batch alone
};

}  // namespace purchasing
