#pragma once
#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// The running-balance journal that the finance journal screen has just built for one account,
// listed from the operator's table in ID order and printed with that screen's period and account.
class Tyhckliushuizhang_w : public ui::Form {
    Q_OBJECT
public:
    Tyhckliushuizhang_w();

    // The caption and heading ("银行存款明细帐" or "现金明细帐") and the account line.
    void setup(const QString& title, const QString& account);
    void FormShow() override;
    void Button1Click();  // "打印(&P)"

    QLabel* Panel2;
    QLabel* Label1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern Tyhckliushuizhang_w* yhckliushuizhang_w;
