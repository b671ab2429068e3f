#pragma once
#include "ledger/accountsets.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace ui { class ClickLabel; }

// The account-set form: creates, edits or deletes one set, by its mode.
class Tnewzhangtao_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Create, Edit, Delete };
    // The caption of Button9 in a mode, and the form's caption.
    static QString buttonCaption(Mode mode);
    static QString formCaption(Mode mode);

    Tnewzhangtao_w();

    // Sets the mode with its two captions (the openers do this before showing the form).
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // Create mode: proposes the code and empties the fields; other modes keep what the list put in.
    void FormShow() override;
    // Fills the fields from a stored set (the list's 确定(&O)).
    void fill(const ledger::AccountSet& set);
    // Shows the form in edit or delete mode on the stored set of the code, as the lists of
    // 修改账套 and 删除账套 and the chooser's 删除(&D) do; nothing for a code no set has.
    void showFor(qint64 bianma, Mode mode);
    ledger::AccountSet record() const;
    void Label10Click();  // "科目级数": the level dialog
    bool Button9Click();  // save in the mode; true when done (a refusal keeps the fields as typed)
    void Button10Click(); // 退出(&C): this form and the list

    QLineEdit* Edit2;      // 账套编码 (proposed)
    QLineEdit* Edit4;      // 单位名称
    QLineEdit* Edit3;      // 单位性质
    QComboBox* ComboBox1;  // 所属行业
    QLineEdit* Edit1;      // 会计主管
    QDateEdit* DateTimePicker1;
    QSpinBox* SpinEdit2;   // 科目级数
    ui::ClickLabel* Label10;
    // Shown and not stored.
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QSpinBox* SpinEdit1;
    QSpinBox* SpinEdit3;
    QSpinBox* SpinEdit4;
    QSpinBox* SpinEdit5;
    QPushButton* Button1;   // 会计期间设置
    QPushButton* Button9;
    QPushButton* Button10;

private:
    Mode mode_ = Mode::Create;
};

extern Tnewzhangtao_w* newzhangtao_w;

// The industries offered for a new set.
const QStringList& industries();
