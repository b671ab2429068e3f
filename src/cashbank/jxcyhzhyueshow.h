#pragma once
#include "ui/form.h"

class QDateEdit;
class QPushButton;
namespace ui { class DataGrid; }

// The balances of every account as of a day, with the net total in the footer.
class Tjxcyhzhyueshow_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcyhzhyueshow_w();

    void FormShow() override;
    // Computes the balances as of DateTimePicker1 into jxcyhzhyueshowku and shows them; the
    // year-end calls it with the date set, without showing the screen.
    void Find();

    QDateEdit* DateTimePicker1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;  // "刷新(&R)"
    QPushButton* Button3;  // "打印(&P)": nothing is bound to it
    QPushButton* Button2;  // "关闭(&C)"
};

extern Tjxcyhzhyueshow_w* jxcyhzhyueshow_w;
