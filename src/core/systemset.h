#pragma once
#include "ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// The company-wide options. The dialog's controls are the one settings store of the run:
// the main window loads the stored row into them at every showing, and screens read them,
// through the accessors below, at the moment they need a value, so a change counts from the
// next use on. Some options live only in memory for the run; some are fixed.
class Tsystemset_w : public ui::Form {
    Q_OBJECT
public:
    Tsystemset_w();

    void FormShow() override;
    // Loads the stored row into the controls and sets province_code. A missing row or a code
    // length that is not a whole number fails before any control changes.
    void loadSettings();
    void speedButton1Click();  // "确定(&O)": save, rerun the main window's show sequence
    void speedButton2Click();  // "取消(&C)"
    void Button4Click();       // "中文输入法设置"

    // Display formats: "0", or "0." followed by 1 to 8 zeros.
    static QString formatForDecimals(int decimals);
    static int decimalsOfFormat(const QString& format);  // characters after the first two, 0..8

    // Stored options.
    QString quantityFormat() const;  // 数量
    QString priceFormat() const;     // 单价
    QString amountFormat() const;    // 金额
    int quantityDecimals() const;
    int priceDecimals() const;
    int amountDecimals() const;
    int categoryCodeLength() const;  // characters of the category code in a goods code, 2..3
    int goodsSerialLength() const;   // digits of the serial of a goods code, 3..5
    int partySerialLength() const;   // digits of the serial of a supplier or customer code, 3..5
    QString goodsCodePrefix() const;   // 材料编码前缀
    QString productCodePrefix() const; // 产品编码前缀
    QString province() const;          // default region of new suppliers and customers
    bool rememberSalePrice() const;    // sale price per goods and customer
    // Options of this run only.
    bool firstInFirstOut() const;      // issues check batch numbers before saving
    bool posInput() const;             // grids show the barcode column first
    // Fixed options.
    QString customerCodePrefix() const;  // "1"
    QString supplierCodePrefix() const;  // "2"
    bool batchByNumber() const;          // first-in-first-out by batch number
    bool followBatchNumbers() const;     // 遵循批次号录入原则
    bool linkNameModelSpec() const;      // 品名.型号.规格关联
    bool nameEntryDefaultButton() const; // 品名录入默认按钮选择
    bool goodsWithPictures() const;      // 品名目录是否含图片

    QTabWidget* PageControl1;
    QLineEdit* Edit4;  // 程序名称 (the title login sets)
    QComboBox* ComboBox2;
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
