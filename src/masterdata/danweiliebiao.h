#pragma once
#include "ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class DataGrid; }

// The shared party picker. The caller stores its key in caller_form_name, checks the kind of
// party to list and shows the picker; accepting a row runs the caller's entry (registered with
// PICKER_ENTRY(danweiliebiao_w, "key")), which writes chosenName() and chosenCode() into it.
class Tdanweiliebiao_w : public ui::Form {
    Q_OBJECT
public:
    Tdanweiliebiao_w();

    void FormShow() override;
    // Rebuilds alldanweiku from the checked kind and lists the parties matching the keyword:
    // a keyword of decimal digits matches codes containing it, anything else names.
    void Find();
    // Writes the current party into the caller whose key is stored and closes; nothing while
    // the list is empty.
    void DBGrid1DblClick();

    // The current party: its name trimmed, its code as plain decimal text.
    QString chosenName() const;
    QString chosenCode() const;

    QRadioButton* RadioButton1;  // 供应商
    QRadioButton* RadioButton2;  // 客户
    QRadioButton* RadioButton3;  // 其它
    QRadioButton* RadioButton4;  // 全部
    ui::DataGrid* DBGrid1;
    QLineEdit* Edit1;            // keyword
    QPushButton* speedButton1;   // 查询
    QPushButton* Button1;        // 关闭
    QLabel* Label1;              // set by some callers, never shown
};

extern Tdanweiliebiao_w* danweiliebiao_w;

// Rebuilds the shared list of parties alldanweiku (bianma, name) from the kinds asked for.
void fillAllParties(bool suppliers, bool customers, bool others);

// Opens the party picker on its suppliers under the caller's key.
void openSupplierPicker(const QString& key);
