#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class LoadedRecord; }

// "帐户": adds or changes one finance account. The save button's caption is the mode.
class Tzhanghugl_lr_w : public ui::Form {
    Q_OBJECT
public:
    Tzhanghugl_lr_w();

    // The date of a new account: the earliest opening date of the accounts, today for none.
    void resetDate();
    // Clears the fields of a new account and runs the code rule.
    void prepareAdd();
    void getnewhao();     // the code rule, for the kind chosen on the account screen
    void Button1Click();  // save
    // The checks, then the account added, or the one loaded changed; true when stored. Leaving
    // (the save asked for on a way out): the dialog neither offers a next account nor closes.
    bool store(bool leaving = false);
    bool adding() const;

    QLineEdit* Edit4;    // 编码
    QDateEdit* DateTimePicker1;
    QComboBox* ComboBox1;  // 银行
    QLineEdit* Edit1;    // 帐号
    QRadioButton* RadioButton3;  // 借
    QRadioButton* RadioButton4;  // 贷
    QLineEdit* Edit2;    // 余额
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;  // hidden: 生成帐户科目编码
    QLineEdit* Edit3;      // hidden
    ui::LoadedRecord* loaded;  // the account being changed (its code), and the work typed into it
};

extern Tzhanghugl_lr_w* zhanghugl_lr_w;
