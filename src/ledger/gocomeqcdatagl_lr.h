#pragma once
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace ui { class LoadedRecord; class NameCode; }

// "期初数据" dialog: one receivable or payable opening; the name list holds the kind's leaf
// accounts, each with its code; "..." picks one from the leaf-account picker.
class Tgocomeqcdatagl_lr_w : public ui::Form {
    Q_OBJECT
public:
    Tgocomeqcdatagl_lr_w();

    void FormShow() override;
    void Button3Click();  // "...": the leaf accounts of the kind
    void Button1Click();  // save: the checks, then add or change
    // The checks, then the opening added, or the one loaded changed; true when stored. Leaving
    // (the save asked for on a way out): the dialog neither offers a next opening nor closes.
    bool store(bool leaving = false);
    // The box names the leaf accounts under the prefix (listed, each under its code, as the
    // dialog shows).
    void fillNames(const QString& prefix);
    // Checks the side ("借" or "贷"); any other leaves both unchecked, and the save then takes the
    // side of the account's class.
    void showSide(const QString& side);
    bool adding() const;

    QComboBox* ComboBox5;  // 名称
    QPushButton* Button3;
    QLineEdit* Edit2;      // 编码 (not typed into)
    QDateEdit* DateTimePicker1;
    QRadioButton* RadioButton3;  // 借
    QRadioButton* RadioButton4;  // 贷
    QLineEdit* Edit1;      // 余额
    QPushButton* Button1;
    QPushButton* Button2;
    ui::NameCode* nameCode;
    ui::LoadedRecord* loaded;  // the opening being changed (its code), and the work typed into it
};

extern Tgocomeqcdatagl_lr_w* gocomeqcdatagl_lr_w;
