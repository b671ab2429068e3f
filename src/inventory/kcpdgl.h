#pragma once
#include <QPoint>

#include "db/database.h"
#include "ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui { class DataGrid; class NameCode; }

// "库存盘点": the stock of every group of goods for a period and a grouping (opening, period
// receipts and issues, closing, price, value), narrowed by a filter panel that can be dragged
// about; prints the stock list, re-prices batch rows, exports the grid and opens the period
// movement list.
class Tkcpdgl_w : public ui::Form {
    Q_OBJECT
public:
    Tkcpdgl_w();

    void FormShow() override;
    // Rebuilds the summary for the period and grouping, then shows it through the filter.
    void find();
    void Button3Click();   // "复位(&E)"
    void Button6Click();   // "过滤(&S)": shows or hides the filter panel
    void Button9Click();   // "本期发生明细"
    void Button11Click();  // "打印(&P)"
    void N3Click();        // "刷新库存金额"
    void exportExcel();    // "导出Excel"
    void sortBy(int column);  // a click on a column title
    // The goods kind of the lists: "原材料" or "产成品".
    QString kindText() const;
    void fillModelList();  // 型号: the models of the goods name, with names, models and sizes linked
    void fillSpecList();   // 规格: the sizes of the goods name and model

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QComboBox* ComboBox7;  // grouping
    QPushButton* Button2;  // 查询
    QPushButton* Button6;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button11;
    QPushButton* Button3;
    QPushButton* Button5;
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* N3;

    QFrame* Panel9;        // hidden
    QLineEdit* Edit1;      // goods code
    QLabel* Label_flbm;    // category code
    QComboBox* ComboBox4;  // display order
    QComboBox* ComboBox6;  // goods kind

    QFrame* Panel_set;     // filter panel
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox3;  // supplier
    QPushButton* Button1;
    QLabel* Label_gys;
    QComboBox* ComboBox1;  // warehouse
    QComboBox* ComboBox5;  // category
    QPushButton* Button4;
    QComboBox* ComboBox2;  // goods name
    QPushButton* Button7;
    QLabel* Label_pm;
    QComboBox* Edit2;      // model
    QComboBox* Edit3;      // spec
    QLineEdit* Edit4;      // batch
    QCheckBox* CheckBox1;  // 库存报警
    QCheckBox* CheckBox3;  // 超过保质期
    QPushButton* Button15;
    QPushButton* Button8;

    ui::NameCode* supplier;
    ui::NameCode* category;
    ui::NameCode* goods;
    ui::NameCode* warehouse;

    // The selection and order of the last run, reused by the print, the sort and the re-pricing.
    QString filterText;
    db::Params filterParams;
    QString orderText;

private:
    void fillLists();
    void display();
    void placePanel();
};

extern Tkcpdgl_w* kcpdgl_w;
