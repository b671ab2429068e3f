#pragma once
#include "base/settings.h"
#include "ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
namespace ui { class NameCode; }

// The settings dialog: shows the run's settings (base/settings.h) and saves them. Screens read
// the settings object, never these controls.
class Tsystemset_w : public ui::Form {
    Q_OBJECT
public:
    Tsystemset_w();

    void FormShow() override;
    // Loads the stored row into the controls and sets province_code. A missing row or a code
    // length that is not a whole number fails before any control changes.
    void loadSettings();
    // "确定(&O)": save, rerun the main window's show sequence. Refused, with nothing saved and
    // the dialog as typed, unless each code prefix is one letter and the two differ, no stored
    // figure lies beyond the limit of decimals raised for its sort, and none holds more decimals
    // than a setting lowered for its sort (the message names one and where it stands). Decimals
    // change only while no other screen holds typed work ("请先保存或放弃正在录入的单据。").
    void speedButton1Click();
    bool checkPrefixes();
    bool checkStoredFigures();
    void speedButton2Click();  // "取消(&C)"
    void Button4Click();       // "中文输入法设置"

    // Fills the controls from the run's settings; the dialog's values become the settings
    // only through "确定(&O)" (options of the run count as soon as they are switched).
    void showSettings();
    Settings fromControls() const;

    QTabWidget* PageControl1;
    QLineEdit* Edit4;  // 程序名称 (the title login sets)
    QComboBox* ComboBox2;
    ui::NameCode* province;  // ComboBox2: a region of the catalogue, stored by its name
    QSpinBox* SpinEdit_sl;
    QSpinBox* SpinEdit_dj;
    QSpinBox* SpinEdit_je;
    QLineEdit* Edit_sl;
    QLineEdit* Edit_dj;
    QLineEdit* Edit_je;
    QCheckBox* CheckBox2;
    QSpinBox* SpinEdit_cllbbmws;
    QSpinBox* SpinEdit_clbmws;
    QSpinBox* SpinEdit_dwxhws;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QCheckBox* CheckBox_xjxc;
    QRadioButton* Radiobutton_tm;
    QCheckBox* CheckBox5;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLineEdit* Edit_khqz;
    QLineEdit* Edit_gysqz;
    QLineEdit* Edit_qtdwqz;
    QRadioButton* RadioButton_pch;
    QRadioButton* RadioButton_rkrq;
    QCheckBox* CheckBox_pch;
    QCheckBox* CheckBox_pmsfgl;
    QCheckBox* CheckBox_pmanxz;
    QCheckBox* CheckBox_yntp;
    QPushButton* Button4;
    QPushButton* speedButton1;
    QPushButton* speedButton2;
};

extern Tsystemset_w* systemset_w;
