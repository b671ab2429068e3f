#pragma once
#include "sales/commission.h"
#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
namespace ui { class DataGrid; class NameCode; }

namespace sales {

// The commission detail and summary share: the period with "时段", the salesman box, the goods
// filters with the product picker "...", "查询(&F)", "打印(&P)", "关闭(&C)", the popup "复位"
// and the grid. A screen states its own controls, its query and its print.
class CommissionScreen : public ui::Form {
    Q_OBJECT
public:
    CommissionScreen(const QString& name, const QString& caption);

    void FormShow() override;
    virtual void query() = 0;   // "查询(&F)"
    virtual void print() = 0;   // "打印(&P)"
    virtual void reset();       // popup "复位": today, the boxes emptied
    void fillSalesmen();        // the label "业务员"
    // The filters as typed, with the period.
    commission::Filter filter() const;
    QString periodFrom() const;  // "起始:" + from
    QString periodTo() const;    // "终止:" + to
    // The printed period of the figures printed: "起始:" + from + " 终止:" + to of the range the
    // printed table was built for (commission::linesPeriod, commission::summaryPeriod), the
    // boxes' before any.
    QString printedPeriod(const std::optional<commission::Period>& built) const;
    // The product picker's choice: the goods by its code, its name, model and size shown.
    void choosePicked();

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QToolButton* SpeedButton4;
    QComboBox* ComboBox5;  // salesman
    QComboBox* ComboBox2;  // name
    QComboBox* ComboBox3;  // model
    QComboBox* ComboBox4;  // size
    QLabel* Label_pmbm;    // the chosen goods' code (hidden)
    ui::NameCode* goods;   // the name box's goods
    QPushButton* Button7;  // "..."
    QPushButton* Button2;  // 查询(&F)
    QPushButton* Button4;  // 打印(&P)
    QPushButton* Button5;  // 关闭(&C)
    ui::DataGrid* DBGrid1;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    QGridLayout* filters;  // the screen adds its own controls here
};

}  // namespace sales
