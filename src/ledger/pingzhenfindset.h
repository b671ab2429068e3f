#pragma once
#include <optional>

#include "ledger/voucherquery.h"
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
class QRadioButton;

// The conditions of the last voucher query: the list, its settings re-run, the browse of the
// entry screen and the summary by first-level account all select with it.
inline ledger::vouchers::VoucherFilter pingzhen_where;

// "凭证查询": dates, voucher numbers, account codes, an amount on either side, summary, maker,
// bank document number and word; "确定(&O)" lists the matching lines.
class Tpingzhenfindset_w : public ui::Form {
    Q_OBJECT
public:
    Tpingzhenfindset_w();

    void FormShow() override;
    void Label17Click();  // the word list
    void Label14Click();  // the maker list
    void N2Click();       // 复位
    void Label7Click();   // the side of the amount condition
    void DateTimePicker1Change();
    void Button9Click();  // 确定(&O)
    // The conditions as typed; nothing (after its message) when a number is no number.
    std::optional<ledger::vouchers::Conditions> conditions();
    void pingzhenliebiao();  // the list
    void pingzhendanye();    // the vouchers one at a time in the entry screen

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLineEdit* SpinEdit3;  // 凭证编号 起始
    QLineEdit* SpinEdit4;  // 终止
    QLineEdit* SpinEdit1;  // 科目编码 起始
    QLineEdit* SpinEdit2;  // 终止
    QComboBox* ComboBox2;  // 凭证字号
    QComboBox* ComboBox1;  // 制证
    QLabel* Label7;        // 借贷金额: / 借方金额: / 贷方金额:
    QCheckBox* CheckBox1;  // 任意
    QLineEdit* Edit2;      // 起
    QLineEdit* Edit3;      // 止
    QLineEdit* Edit1;      // 摘要
    QLineEdit* Edit4;      // 票号
    QFrame* Panel8;
    QRadioButton* RadioButton1;  // 凭证单页
    QRadioButton* RadioButton2;  // 列表
    QPushButton* Button9;
    QPushButton* Button10;
    QMenu* PopupMenu1;
    QAction* N1;  // 设置同步
    QAction* N2;  // 复位
};

extern Tpingzhenfindset_w* pingzhenfindset_w;
