#pragma once
#include "cashbank/bills.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
namespace ui { class ClickLabel; class LoadedRecord; class NameCode; }

// One event of an acceptance bill: a bill received (its number typed), or paid out,
// discounted or matured (its number picked from the bills still held). The save button's
// caption is the mode.
class Tchengduigl_lr_w : public ui::Form {
    Q_OBJECT
public:
    Tchengduigl_lr_w();

    void FormShow() override;
    bool adding() const;
    bills::Kind kind() const;
    void kindClicked();          // the kind's fields enabled
    void Label3Click();          // the bank list again
    void N1Click();              // the bank remembered
    void N2Click();              // the bank forgotten
    void Button3Click();         // "...": the bills still held
    void Button8Click();         // "...": the party picker
    void Button4Click();         // "贴现.到期窗口(&W)"
    void Button1Click();         // save
    // The save: a new event, or the event loaded written. Leaving (the closing question's Yes),
    // nothing more is asked. False when nothing was stored.
    bool store(bool leaving = false);
    void partyChosen(const QString& code);  // the picker's party
    // The party of a bill held, picked from those held: the register row's own entry by its
    // code, shown under its name of now.
    void heldBillParty(const bills::RowParty& p);
    // The row of ID into the fields (changing it).
    void showRecordContent(qint64 id);

    QGroupBox* GroupBox2;
    QRadioButton* RadioButton7;  // 收到
    QRadioButton* RadioButton1;  // 付出
    QRadioButton* RadioButton3;  // 贴现
    QRadioButton* RadioButton2;  // 到期
    QLineEdit* Edit3;
    QPushButton* Button3;
    QLineEdit* Edit2;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    ui::ClickLabel* Label3;
    QComboBox* ComboBox1;
    QMenu* PopupMenu1;
    QLineEdit* Edit1;
    QPushButton* Button8;
    QLabel* dw_bianma;
    QLineEdit* Edit4;
    QRadioButton* RadioButton_n;
    QRadioButton* RadioButton_w;
    QPushButton* Button4;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label_ycdh;
    ui::LoadedRecord* loaded;  // the event the dialog changes, and the work typed into it

private:
    void summaryFollows();
    bool check(bool ok, const QString& message, QWidget* focus);
    bool check(const QString& refusal, QWidget* focus);  // empty: nothing to refuse
    ui::NameCode* party;  // Edit1's party: any party, or an outside unit by its name alone
};

extern Tchengduigl_lr_w* chengduigl_lr_w;
