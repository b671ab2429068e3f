#pragma once
#include "cashbank/receivables.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
#include "ui/namecode.h"

namespace ui { class LoadedRecord; }

// One opening of receivables and payables: the party (its code follows the name), the kind,
// the amount and its side; the save button's caption is the mode.
class Tjxcgocomeqcdatagl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    Tjxcgocomeqcdatagl_lr_w();

    void FormShow() override;
    void setMode(Mode m);
    Mode mode() const { return mode_; }
    void prepareAdd();        // empty fields, today's date
    void fill(const receivables::Opening& o);  // an opening to change
    void Label15Click();      // the names of the list's kind
    void Button3Click();      // "...": the party picker
    void partyChosen(const QString& code);  // the picker's party (of the box's kind only)
    void Button1Click();      // save
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);

    QComboBox* ComboBox5;     // 名称
    QComboBox* ComboBox1;     // 类型
    QPushButton* Button3;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit1;         // 余额
    QRadioButton* RadioButton3;  // 借
    QRadioButton* RadioButton4;  // 贷
    QLineEdit* Edit2;         // 单位编码 (hidden, read-only)
    QPushButton* Button1;
    QPushButton* Button2;
    ui::NameCode* party;
    ui::LoadedRecord* loaded;  // the opening being changed (its party's code), and the work typed

private:
    // The parties the box names: the list's kind filter's; for an opening being changed, the
    // kind of the card holding its code.
    ui::NameKind listKind() const;
    Mode mode_ = Mode::Add;
    QString originalType_;    // the kind stored with the opening being changed
};

extern Tjxcgocomeqcdatagl_lr_w* jxcgocomeqcdatagl_lr_w;
