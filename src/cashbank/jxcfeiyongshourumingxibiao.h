#pragma once
#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Expenses and other income: the journal's payment and receipt rows of a period
// ("费用收入明细表"), or their totals per type name ("费用收入汇总表"); the caption is the mode.
class Tjxcfeiyongshourumingxibiao_w : public ui::Form {
    Q_OBJECT
public:
    Tjxcfeiyongshourumingxibiao_w();

    void FormShow() override;
    void setMode(const QString& caption);  // the caption, size and summary field; reset; query
    bool summaryMode() const;
    void find();
    void reset();                 // "复位"
    void combobox_typeClick();    // a kind chosen: the names of its types
    void Button3Click();          // "打印(&P)"
    void exportClick();           // "导出Excel"

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QPushButton* SpeedButton4;    // "时段"
    QComboBox* combobox_type;
    QComboBox* ComboBox_name;
    QLabel* Label_zy;
    QLineEdit* Edit1;
    QPushButton* Button2;
    QPushButton* Button3;
    QComboBox* ComboBox1;         // sort
    QPushButton* Button4;
    ui::DataGrid* DBGrid1;
    QAction* N3;
    QAction* N11;
    QAction* Exce1;
    QAction* N1;

private:
    void applySize();
    void read();  // the look-up of find, the period in order
    QString where_;
    db::Params params_;
    report::Heading queried_;  // the period of the last query
};

extern Tjxcfeiyongshourumingxibiao_w* jxcfeiyongshourumingxibiao_w;
