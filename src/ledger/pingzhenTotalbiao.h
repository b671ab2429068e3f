#pragma once
#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// "记帐凭证汇总表": pingzhenTotalku as the last summary built it, under a heading with the
// query's number and date ranges and the number of rows.
class TpingzhenTotalbiao_w : public ui::Form {
    Q_OBJECT
public:
    TpingzhenTotalbiao_w();

    void FormShow() override;

    QLabel* Label1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button12;  // 一级科目
    QPushButton* Button13;  // 明细科目
    QPushButton* Button1;   // 打印
    QPushButton* Button2;   // 关闭
};

extern TpingzhenTotalbiao_w* pingzhenTotalbiao_w;
