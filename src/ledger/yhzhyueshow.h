#pragma once
#include "ui/form.h"

class QDateEdit;
class QPushButton;
namespace ui { class DataGrid; }

// "货币资金": every finance account of the chosen set with its balance at the end of a day, and
// the total row "合计" last.
class Tyhzhyueshow_w : public ui::Form {
    Q_OBJECT
public:
    Tyhzhyueshow_w();

    void FormShow() override;
    // Rebuilds yhzhyueshowku for the day of DateTimePicker2 and shows it, the total current.
    void Find();

    QDateEdit* DateTimePicker2;
    ui::DataGrid* DBGrid1;
    QPushButton* Button2;
};

extern Tyhzhyueshow_w* yhzhyueshow_w;
