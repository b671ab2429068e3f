#pragma once
#include "cashbank/cashier.h"
#include "cashbank/receivables.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace ui { class DataGrid; class NameCode; }

// Receivables and payables: each party's balance as of the end date ("汇总") or the movements
// between the two dates ("明细"); the callers set the caption and the mode together, a
// double-click switches the mode alone (a balance row opens that party's movements).
class Tjxcgocomemingxibiao_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcgocomemingxibiao_w();

    void FormShow() override;
    // Shows the screen under a caption and in a mode (the main window's items).
    void showAs(const QString& caption, receivables::Mode mode);
    receivables::Mode mode() const;
    void setMode(receivables::Mode mode);
    void find();              // "查询(&F)": derives both tables and shows the mode's rows
    void Label4Click();       // the party list again
    void Button7Click();      // "...": the party picker
    void N1Click();           // "复位"
    void DBGrid1DblClick();
    void Button3Click();      // "打印(&P)"
    void exportClick();       // "导出Excel"

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox2;     // party name
    QLabel* Label_dwbm;       // its code (hidden)
    QPushButton* Button7;
    QPushButton* Button2;
    QPushButton* Button3;
    QToolButton* SpeedButton4;  // "时段"
    QComboBox* ComboBox1;     // sort
    QRadioButton* RadioButton1;  // 汇总
    QRadioButton* RadioButton2;  // 明细
    QPushButton* Button4;
    ui::DataGrid* DBGrid1;
    QAction* N3;
    QAction* N11;
    QAction* Exce1;
    QAction* N1;
    ui::NameCode* party;

private:
    void layoutGrid(receivables::Mode mode);
    receivables::View last_;  // the rows shown and what their print reads
    report::Heading queried_;  // their period
};

extern Tjxcgocomemingxibiao_w* jxcgocomemingxibiao_w;

// The print forms: the movements and the balances.
class Tbb_ysyfmxb_w : public cashbank::CashierReport {
    Q_OBJECT
public:
    Tbb_ysyfmxb_w();
};
class Tbb_ysyfhzb_w : public cashbank::CashierReport {
    Q_OBJECT
public:
    Tbb_ysyfhzb_w();
};

extern Tbb_ysyfmxb_w* bb_ysyfmxb_w;
extern Tbb_ysyfhzb_w* bb_ysyfhzb_w;
