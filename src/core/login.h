#pragma once
#include "db/resultset.h"
#include "ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui { class ClickLabel; }

// The login form: the program's main form. Its show handler sets up the table names, the
// connection and the skin and lists the operators; a successful login opens the main window.
class Tlogin_w : public ui::Form {
    Q_OBJECT
public:
    Tlogin_w();

    void FormShow() override;
    bool FormCloseQuery() override;  // "确定要退出系统吗？"

    void label12Click();     // refill the operator list
    void Edit1KeyPress();    // Enter in the staff-number box
    void SpeedButton1Click();// the login check
    void SpeedButton2Click();// close (asks first)

    ui::ClickLabel* label12;
    QComboBox* Edit1;
    QLineEdit* Edit2;
    QPushButton* speedButton1;
    QPushButton* speedButton2;
    db::ResultSet ADOQuery1;
};

extern Tlogin_w* login_w;

// Shared by the login and the re-login dialog.
namespace login {
// The operator list: every staff number, in order.
QStringList operatorNumbers();
// The staff number typed: decimal digits only; false when the text is anything else.
bool parseStaffNumber(const QString& typed, qint64* number);
// The staff number typed and its operator row, with the refusals and focus moves of the login;
// row receives the operator's row. False when refused; a failing database throws.
bool checkNumber(QComboBox* number, db::ResultSet& row);
// The staff number, the operator row and the password, with the refusals and focus moves of
// both login dialogs; row receives the operator's row. False when refused.
bool checkOperator(QComboBox* number, QLineEdit* password, db::ResultSet& row);
// Fills the operator globals from a row of the operator table.
void setOperatorGlobals(const QString& typedNumber, const db::ResultSet& row);
// "确定要退出系统吗？": Yes ends the program (every modal loop with it) and returns true.
bool confirmExit();
}  // namespace login
