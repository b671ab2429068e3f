#pragma once
#include "cashbank/bills.h"
#include "ui/form.h"

class QComboBox;
class QPushButton;
namespace ui { class DataGrid; }

// The bills still held, by maturity and source, with their total; printed as listed.
class Tchengduishengyushow_w : public ui::Form {
    Q_OBJECT
public:
    Tchengduishengyushow_w();
    void FormShow() override;
    void Button2Click();  // "查询(&F)"
    void Button1Click();  // "打印(&P)"

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* Button2;
    QPushButton* Button1;
    QPushButton* Button5;
    ui::DataGrid* DBGrid1;

private:
    QString sql() const;
    // A box's text that is neither an item nor empty keeps the last condition.
    bills::HeldFilter filter_;
    bills::Query query_;
};

extern Tchengduishengyushow_w* chengduishengyushow_w;
