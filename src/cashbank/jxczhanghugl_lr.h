#pragma once
#include "cashbank/jxczhanghugl.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
namespace ui { class LoadedRecord; }

// The account dialog: the kind chooses the code; the save button's caption is the mode.
class Tjxczhanghugl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Tjxczhanghugl_lr_w();

    void FormShow() override;
    void setMode(Mode m);
    Mode mode() const { return mode_; }
    void prepareAdd();        // the fields of a new account
    void fill(const accounts::Account& a);  // the account loaded into the fields
    void getnewhao();         // the next code of the chosen kind into Edit4
    void ComboBox2Click();    // a kind chosen
    void ComboBox1Click();    // a name chosen
    void Button1Click();      // save
    // The checks, then the account added, or the one loaded changed; true when stored. Leaving
    // (the save asked for on a way out): the dialog neither offers a next account nor closes.
    bool store(bool leaving = false);

    QComboBox* ComboBox2;     // 类型
    QComboBox* ComboBox1;     // 帐户
    QLineEdit* Edit1;         // 帐号
    QDateEdit* DateTimePicker1;
    QRadioButton* RadioButton3;  // 借
    QRadioButton* RadioButton4;  // 贷
    QLineEdit* Edit2;         // 余额
    QLineEdit* Edit4;         // 帐户编码 (hidden)
    QPushButton* Button1;
    QPushButton* Button2;
    ui::LoadedRecord* loaded;  // the account being changed (its code), and the work typed into it

private:
    Mode mode_ = Mode::Add;
};

extern Tjxczhanghugl_lr_w* jxczhanghugl_lr_w;
