#pragma once
#include "office/yuangongdtylgl.h"

namespace ui { class LoadedRecord; }

// The dialog of one staff event. Name, department and staff number are the owner's.
class Tyuangongdtylgl_lr_w : public ui::Form {
    Q_OBJECT
public:
    enum class Mode { Append, Edit };
    static QString saveCaption(Mode mode);
    Tyuangongdtylgl_lr_w();
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void Button1Click();  // save by the mode, then close
    bool store();         // the save by the mode; false when nothing was stored
    staffevents::Event event() const;

    QLineEdit* Edit1;     // name
    QDateEdit* DateTimePicker1;
    QPlainTextEdit* Memo1;
    QLineEdit* Edit2;     // department (hidden)
    QLineEdit* Edit4;     // staff number (hidden)
    QPushButton* Button1;
    QPushButton* Button2;
    ui::LoadedRecord* loaded;  // the event the dialog changes, and the work typed into it

private:
    Mode mode_ = Mode::Append;
};

extern Tyuangongdtylgl_lr_w* yuangongdtylgl_lr_w;
