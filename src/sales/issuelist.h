#pragma once
#include "documents/doclist.h"

namespace documents { struct DocKind; }
namespace ui { class NameCode; }

namespace sales {

// The names of a sales list's controls: "查询(&F)" Button1, "打印(&P)" Button7 with its popup
// PopupMenu2, "关闭(&C)" Button5, the form's popup PopupMenu1 with "复位"; the reset and export
// buttons and the "复位" item differ from list to list.
documents::ListControls listControls(const QString& reset, const QString& excel, const QString& resetItem);

// What tells the invoice list from the return list; both read the two issue tables.
struct IssueListKind {
    bool returns = false;        // quantities and amounts shown positive; models contained
    QString dateTitle;           // "开单日期", "退货日期"
    QString resultTemplate;      // the result table's template
    QString entryScreen;         // whose prefix selects the kind, where a double-click loads
    QString defaultPrefix;       // the kind before the entry screen has numbered one
    QString noteForm;            // report form of the notes
    QString pickerKey;           // key of the product picker
    QString categoryKey;         // key of the category tree
    const documents::DocKind* (*document)() = nullptr;
    documents::ListControls controls;  // the names of the buttons and popups
};

// The invoice and return lists: each search copies the matching lines of both issue tables
// into the operator's result table, which the grid, the sums, the export and the notes read.
class IssueListScreen : public documents::DocumentListScreen {
    Q_OBJECT
public:
    IssueListScreen(const QString& name, const QString& caption, const IssueListKind& kind);

    void reset() override;
    // The notes of the current row's document (single) or of every listed document.
    void printNotes(bool single);
    void goodsPickerClick();
    void categoryPickerClick();
    void takeGoods();
    void takeCategory();
    // The kind's prefix now: the entry screen's, or the default before its first number.
    QString kindPrefix() const;

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox4;   // number
    QComboBox* Edit2;       // goods name
    QComboBox* Edit5;       // model
    QComboBox* Edit4;       // size (规格)
    QComboBox* Customer;    // combobox2 / ComboBox2
    QComboBox* ComboBox3;   // warehouse
    QComboBox* ComboBox5;   // category
    QLineEdit* Edit_pmbm;
    QLabel* Label_kh;
    QLabel* Label_ckbm;
    QLabel* Label_flbm;
    ui::NameCode* customerCode = nullptr;
    ui::NameCode* goodsCode = nullptr;
    ui::NameCode* warehouseCode = nullptr;
    ui::NameCode* categoryCode = nullptr;
    const IssueListKind kind;

protected:
    void fillLists() override;
    documents::Where buildWhere() override;
    QVector<documents::ListColumn> layoutColumns() const override;
    QString countField() const override { return QStringLiteral("goods_name"); }
    QString sumField() const override { return QStringLiteral("fhquantity"); }
    const QString& table() const override { return result_; }
    QStringList sourceTables() const override;

private:
    void refillNumbers();
    QString result_;
};

}  // namespace sales
