#pragma once
#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// "选择账套": the list of sets from which one is edited or deleted; the hidden label Edit holds
// the list's mode, "edit" or "delete".
class TEditzhangtao_w : public ui::Form {
    Q_OBJECT
public:
    TEditzhangtao_w();

    void FormShow() override;
    // 确定(&O), a double click, Enter: the set form for the highlighted set.
    void Button9Click();

    ui::DataGrid* DBGrid1;
    QLabel* Edit;
    QPushButton* Button9;
    QPushButton* Button10;
};

extern TEditzhangtao_w* Editzhangtao_w;

// The grid of the sets as both set lists show it: code and unit name, the other columns hidden.
void layOutSetGrid(ui::DataGrid* grid, int codeWidth, int nameWidth);
