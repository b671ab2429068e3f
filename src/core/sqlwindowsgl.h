#pragma once
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace ui {
class DataGrid;
}

// The advanced SQL window: the administrator types SQL. "查询(&F)" shows the rows of a query
// (it runs only statements that read); statements that change data run only through
// "执行命令(&D)", which appears with the warning panel when the text names DELETE or DROP and
// is enabled while an access code is typed; the code is checked when it is pressed. A query
// and a command can be cancelled while they run.
class Tsqlwindowsgl_w : public ui::Form {
    Q_OBJECT
public:
    Tsqlwindowsgl_w();

    void FormShow() override;
    void Memo1Change();
    void Edit1Change();
    void Button1Click();  // "查询(&F)"
    void Button2Click();  // "SQL语句清除(&E)"
    void Button3Click();  // "执行命令(&D)"

    // The statement to open when text is one statement that only reads and returns rows and
    // has nothing to bind; empty otherwise.
    static QString readingStatement(const QString& text);
    // True when typed, trimmed and upper-cased, is the stored access code (a slow hash check).
    static bool accessCodeAccepted(const QString& typed);

    QString sql_window_text;  // the memo's lines, trimmed, upper-cased, joined

    QPlainTextEdit* Memo1;
    ui::DataGrid* DBGrid1;
    QLabel* Label1;
    QFrame* Panel_notice;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
};

extern Tsqlwindowsgl_w* sqlwindowsgl_w;
