#pragma once
#include "ui/form.h"

class QCheckBox;
class QListWidget;
class QPushButton;

// "数据初始化": empties the ticked groups of tables (initialisation::run) after a question.
class Ttablelist_w : public ui::Form {
    Q_OBJECT
public:
    Ttablelist_w();

    void FormShow() override;
    void CheckBox1Click();  // "全选/取消全选": ticks or clears every group
    void Button1Click();    // "确定(&O)"

    // The positions of the ticked groups, in list order.
    QList<int> ticked() const;

    QListWidget* CheckListBox1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern Ttablelist_w* tablelist_w;
