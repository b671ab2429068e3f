#pragma once
#include "ui/form.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The permission dialog: the master list on the left, the chosen operator's grants on the
// right, the move buttons between. Only the administrator role saves; the operator's new
// rights count from his next login.
class Tquanxianset_w : public ui::Form {
    Q_OBJECT
public:
    Tquanxianset_w();

    void FormShow() override;
    void ComboBox1Change();    // another operator chosen: load his grants
    void SpeedButton1Click();  // ">"
    void SpeedButton2Click();  // "<"
    void SpeedButton3Click();  // ">>"
    void SpeedButton4Click();  // "<<"
    void Button1Click();       // "确定(&O)": save
    // The staff number of the chosen operator (0 when none is chosen).
    qint64 chosenNumber() const;
    QStringList grantedLines() const;

    QComboBox* ComboBox1;  // operators by name; each item carries its staff number
    QLabel* Label3;        // the chosen staff number, not shown
    QListWidget* ListBox1; // master list
    QListWidget* ListBox2; // granted
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern Tquanxianset_w* quanxianset_w;
