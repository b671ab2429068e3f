#pragma once
#include "ui/form.h"

class QComboBox;
class QPushButton;

// The interface style: the name chosen here is stored in fenggeku and applied by the login
// at the next start of the program.
class Tjiemianfg_w : public ui::Form {
    Q_OBJECT
public:
    Tjiemianfg_w();

    void FormShow() override;
    void BitBtn1Click();  // "确定(&O)"

    QComboBox* ComboBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
};

extern Tjiemianfg_w* jiemianfg_w;
