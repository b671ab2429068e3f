#pragma once
#include "ledger/bankledger.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace ui { class LoadedRecord; class NameCode; }

// "固定资产": one card on four pages. The save button's caption is the mode.
class Tgdzcgl_lr_w : public ui::Form {
    Q_OBJECT
public:
    Tgdzcgl_lr_w();

    void FormShow() override;
    // The combos of the lookups and departments again (also a click on their captions).
    void Label2Click();   // 固定资产类别
    void Label6Click();   // 增加方式
    void Label3Click();   // 使用状况
    void Label28Click();  // 折旧方法
    void Label19Click();  // 所属部门
    void pickAccount(const QString& key);  // the "..." buttons
    void Button1Click();  // save
    // The same; leaving (the closing question's Yes), nothing more is asked. False when nothing
    // was stored.
    bool store(bool leaving = false);
    bool adding() const;
    // The card's fields as typed; the control of a column.
    bankledger::Card card() const;
    QWidget* control(const QString& column) const;
    void clear();
    void fill(const db::ResultSet& row);
    ui::LoadedRecord* loaded;  // the card being changed, and the work typed into it

    QTabWidget* PageControl1;
    QLineEdit* E_zckpbh;
    QLineEdit* E_gdzcbh;
    QLineEdit* E_gdzcmc;
    QComboBox* E_gdzclb;
    QLineEdit* E_xh;
    QLineEdit* E_gg;
    QComboBox* E_gdzckm;
    QComboBox* E_ljzjkm;
    QLineEdit* E_gys;
    QLineEdit* E_zzs;
    QLineEdit* E_cd;
    QComboBox* E_zjfs;
    QComboBox* E_syzk;
    QLineEdit* E_cfwz;
    QDateEdit* DateTimePicker1;
    QComboBox* E_zjff;
    QLineEdit* E_rzyz;
    QLineEdit* E_ljzj;
    QLineEdit* E_jz;
    QLineEdit* E_yjjczl;
    QLineEdit* E_yjjcz;
    QLineEdit* E_yjsyyf;
    QLineEdit* E_yjtyf;
    QLineEdit* E_yzjl;
    QLineEdit* E_yzje;
    QRadioButton* byCost;
    QRadioButton* byNet;
    QComboBox* E_ssbm;
    ui::NameCode* department;  // E_ssbm's gate: the department stored is the one chosen
    QLineEdit* E_szbl;
    QComboBox* E_dyzjkm;
    QPushButton* Button4;
    QPushButton* Button3;
    QPushButton* Button5;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern Tgdzcgl_lr_w* gdzcgl_lr_w;
