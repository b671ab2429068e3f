#pragma once
#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// "选择账套": the account sets with the details of the highlighted one; confirming makes it
// the set the ledger screens work on.
class Tgotozhangtao_hind_w : public ui::Form {
    Q_OBJECT
public:
    Tgotozhangtao_hind_w();

    void FormShow() override;
    void Refreshshow();   // reloads the list in code order
    void showDetails();   // the labels follow the highlighted set
    void Button9Click();  // 确定(&O), a double click, Enter
    void Button1Click();  // 新增(&A)
    void Button2Click();  // 删除(&D): the highlighted set, as 删除账套 deletes it

    ui::DataGrid* DBGrid1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button1;
    QPushButton* Button2;  // 删除(&D), held by the right 删除账套
};

extern Tgotozhangtao_hind_w* gotozhangtao_hind_w;
