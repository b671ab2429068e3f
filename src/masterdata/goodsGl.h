#pragma once
#include "db/database.h"
#include "masterdata/goods.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
namespace ui { class ClickLabel; class DataGrid; class NameCode; }

// The goods catalogue: every filter panel narrows the list whether it is shown or not; add,
// change and delete goods through the goods card; print the list of the last search.
class TgoodsGl_w : public ui::Form {
    Q_OBJECT
public:
    TgoodsGl_w();

    void FormShow() override;
    void find();
    void showDbgridTitleCaption();
    void ComboBox1Change();  // the search field chose a panel
    void reset();            // 复位
    void Label5Click();      // 进价 / 售价
    void Button11Click();    // the category tree
    void Button10Click();    // the product picker
    void Button2Click();     // 新增
    void Button3Click();     // 修改 (and double-click)
    void Button4Click();     // 删除
    void Button6Click();     // 打印
    void N1Click();          // 商品分类
    void refillSuppliers();
    void refillCategories();
    // Entry mode: add, change and delete shown, double-click changes.
    void setEntryMode(bool entry);

    // The card's two writes: its goods as a new row (leaving: nothing asked after), or written
    // into the goods the card loaded (said; false when no row was written).
    void appendsave(const goods::Record& r, bool leaving = false);
    bool editsave(const goods::Record& r);
    qint64 currentRowid() const;

    const QString& currentKind() const { return currentKind_; }
    const QString& lastSql() const { return lastSql_; }
    const db::Params& lastParams() const { return lastParams_; }

    QComboBox* ComboBox1;  // 搜索字段
    QWidget* Panel_pm;
    QComboBox* Edit_pm;
    ui::NameCode* goodsFilter;  // Edit_pm
    QComboBox* Edit1;
    QComboBox* Edit2;
    QPushButton* Button10;
    QWidget* Panel_fl;
    QComboBox* ComboBox4;
    QPushButton* Button11;
    QLabel* Label_flbm;
    ui::NameCode* categoryFilter;  // ComboBox4
    QWidget* Panel_gys;
    QComboBox* Edit_gys;
    QPushButton* Button8;
    QLabel* Label_gysbm;
    ui::NameCode* supplierFilter;  // Edit_gys
    QWidget* Panel_zbm;
    QLabel* Label15;
    QLineEdit* Edit3;
    QWidget* Panel_jj;
    ui::ClickLabel* Label5;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QRadioButton* RadioButton1;  // 原材料
    QRadioButton* RadioButton2;  // 产成品
    ui::DataGrid* DBGrid1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button6;
    QPushButton* Button12;
    QPushButton* Button1;
    QPushButton* Button5;
    QPushButton* Button9;
    QAction *N1, *N3, *N2, *N6, *N7, *N8, *N5;

private:
    QString currentKind_ = QStringLiteral("商品");
    QString lastSql_;
    db::Params lastParams_;
};

extern TgoodsGl_w* goodsGl_w;

// Refills a pick list with the first column of the rows (trimmed), keeping the typed text
// and sending no change of it.
void fillKeepingText(QComboBox* box, const db::ResultSet& rows);

// The list's columns: the fourteen shown first, then the hidden ones (the photo stays out).
QString goodsListColumns();
