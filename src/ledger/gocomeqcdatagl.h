#pragma once
#include "db/database.h"
#include "ui/form.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; }

// "期初数据": the opening balances of the payable (2121…) and receivable (1131…) sub-accounts in
// the set's opening table, by kind and by a search on name, then code; added, changed and deleted
// through gocomeqcdatagl_lr_w.
class Tgocomeqcdatagl_w : public ui::Form {
    Q_OBJECT
public:
    Tgocomeqcdatagl_w();

    void FormShow() override;
    void Button2Click();        // the query
    void showRecordContent();   // the current row into the dialog
    void w1Click();             // "新增(&A)"
    void w2Click();             // "修改(&E)" and the double click
    void w4Click();             // "删除(&D)"
    void w3Click();             // "打印(&P)"
    bool payable() const;       // "应付" checked

    QLineEdit* Edit3;
    QRadioButton* RadioButton1;  // 应付
    QRadioButton* RadioButton2;  // 应收
    QRadioButton* RadioButton3;  // 全部
    ui::DataGrid* DBGrid1;
    QPushButton* w1;
    QPushButton* w2;
    QPushButton* w4;
    QPushButton* w3;
    QPushButton* Button1;
    QPushButton* Button2;  // hidden: 查询

private:
    QString listSql() const;  // the rows of the kind checked
};

extern Tgocomeqcdatagl_w* gocomeqcdatagl_w;
