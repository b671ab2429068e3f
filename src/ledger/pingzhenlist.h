#pragma once
#include "ui/form.h"

class QLineEdit;
class QMenu;
class QPushButton;
namespace ui { class DataGrid; }

// "凭证列表": the voucher lines of the last query, one row per line, three columns frozen.
// "查阅凭证(&R)" (or a double click) shows the line's voucher in the entry screen, which stays
// usable over the list; "打印(&P)" lays the lines five to a row into pzmingxidan and previews it.
class Tpingzhenlist_w : public ui::Form {
    Q_OBJECT
public:
    Tpingzhenlist_w();

    // Runs the list of pingzhen_where in list order with the columns of a fresh query; false
    // when it finds nothing.
    bool run();
    // The re-run of the column settings: the optional columns their boxes check.
    void settingsRerun();
    void Button12Click();  // 查阅凭证(&R)
    void scpzdanju();      // 打印(&P)

    ui::DataGrid* DBGrid1;
    QLineEdit* Edit1;  // 凭证号
    QLineEdit* Edit2;  // 至
    QLineEdit* Edit4;  // 凭证日期
    QLineEdit* Edit5;  // 至
    QLineEdit* Edit3;  // 张数
    QPushButton* Button12;
    QPushButton* Button13;
    QPushButton* Button2;
    QMenu* PopupMenu1;

private:
    void open();
};

extern Tpingzhenlist_w* pingzhenlist_w;
