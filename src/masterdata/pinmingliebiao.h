#pragma once
#include "db/database.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class ClickLabel; class DataGrid; class NameCode; }

// The product picker: the goods of kind "商品", narrowed by a name fragment and a category on
// every keystroke; acceptance writes the chosen goods into the caller whose key is stored.
class Tpinmingliebiao_w : public ui::Form {
    Q_OBJECT
public:
    Tpinmingliebiao_w();

    void FormShow() override;
    void Find();
    void Label2Click();      // refills the category list by the hidden material/product choice
    void DBGrid1DblClick();  // acceptance (also Enter in the list)
    void N1Click();          // 商品目录

    // The current row's value of one of the eleven columns: texts trimmed, prices as numbers.
    QVariant current(const QString& field) const;
    QString currentText(const QString& field) const { return current(field).toString(); }
    // Writes the current goods into a caller's boxes: the name box chooses it by its code, the
    // model and size boxes show its own.
    void writeChoice(ui::NameCode* goods, QComboBox* model, QComboBox* spec) const;

    QLineEdit* Edit1;      // 关键字
    QComboBox* ComboBox1;  // 分类
    ui::NameCode* category;
    ui::ClickLabel* Label2;
    ui::DataGrid* DBGrid1;
    QPushButton* Button6;
    QAction* N1;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;  // 材料
    QRadioButton* RadioButton2;  // 产品
    QRadioButton* RadioButton3;  // 全部

private:
    void refillCategories();  // every category of the tree, under its name of now
    // The goods' kind and the category filter's condition, its values appended to params.
    QString byCategory(db::Params& params) const;
    bool finding_ = false;
};

extern Tpinmingliebiao_w* pinmingliebiao_w;
