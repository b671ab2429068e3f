#pragma once
#include "office/shiwutixinggl.h"

namespace ui { class LoadedRecord; }

class QCheckBox;
class QPlainTextEdit;

// The dialog of one reminder; the name and staff number are the owner's.
class Tshiwutixinggl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    static QString saveCaption(Mode mode);
    Tshiwutixinggl_lr_w();
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void Button1Click();  // save by the mode, then close
    bool store();         // the save by the mode; false when nothing was stored
    reminders::Reminder reminder() const;

    QLineEdit* Edit1;           // name
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker3;
    QPlainTextEdit* Memo1;
    QCheckBox* CheckBox1;       // 已经处理
    QLineEdit* Edit4;           // staff number (hidden)
    QPushButton* Button1;
    QPushButton* Button2;
    ui::LoadedRecord* loaded;  // the reminder the dialog changes, and the work typed into it

private:
    Mode mode_ = Mode::Append;
};

extern Tshiwutixinggl_lr_w* shiwutixinggl_lr_w;
