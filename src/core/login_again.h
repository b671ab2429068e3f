#pragma once
#include "db/resultset.h"
#include "ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ClickLabel; }

// Re-login: another operator takes over without restarting; the main window's show
// sequence runs again for him.
class Tlogin_again_w : public ui::Form {
    Q_OBJECT
public:
    Tlogin_again_w();

    void FormShow() override;
    void label66Click();
    void speedButton1Click();
    void speedButton2Click();

    ui::ClickLabel* label66;
    QComboBox* Edit1;
    QLineEdit* Edit2;
    QPushButton* speedButton1;
    QPushButton* speedButton2;
    db::ResultSet ADOQuery1;
};

extern Tlogin_again_w* login_again_w;
