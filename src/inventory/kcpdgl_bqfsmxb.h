#pragma once
#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
namespace ui { class DataGrid; class NameCode; }

// "本期发生明细表": every receipt and issue line of a period with its kind, warehouse and party,
// narrowed by goods, model, spec and warehouse; opened from the stock screen with its dates. The
// goods and the warehouse are chosen by code, so a renamed one finds all its lines, each shown
// under the names of now.
class Tkcpdgl_bqfsmxb_w : public ui::Form {
    Q_OBJECT
public:
    Tkcpdgl_bqfsmxb_w();

    void FormShow() override;
    void Button2Click();  // "查询(&F)"
    void Button1Click();  // "打印(&P)"
    void reset();         // popup "复位": empties the filters and the order (dates unchanged)
    void fillGoods();     // the goods list of the kind the caption names
    void fillWarehouses();

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox5;  // warehouse
    QComboBox* ComboBox2;  // goods name
    QPushButton* Button7;
    QComboBox* ComboBox3;  // model
    QComboBox* ComboBox4;  // spec
    QPushButton* Button2;
    QPushButton* Button1;
    QComboBox* ComboBox1;  // order
    QPushButton* Button4;
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    // The goods and the warehouse the boxes name, by code: the lines are chosen by it.
    ui::NameCode* goods;
    ui::NameCode* warehouse;

    // The selection and order of the last query, reused by the print.
    QString filterText;
    db::Params filterParams;
    QString orderText = QStringLiteral("shdate");

private:
    bool materialCaption() const;
    report::Heading heading_;  // the period of the last query
};

extern Tkcpdgl_bqfsmxb_w* kcpdgl_bqfsmxb_w;
