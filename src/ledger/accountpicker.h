#pragma once
#include "ui/form.h"

class QLineEdit;
class QPushButton;
namespace ui { class DataGrid; }

namespace ledger {

// The two account pickers ("选择科目"): a search text ("科目关键字") that lists the accounts whose
// code begins with it (a whole number) or whose name contains it, the list in code order, and
// "查询(&F)", "确定(&O)", "关闭(&C)". The search text stays from one opening to the next.
class AccountPicker : public ui::Form {
    Q_OBJECT
public:
    explicit AccountPicker(const QString& name);

    // Lists the accounts of the search text.
    void find();
    // Acceptance of the highlighted account (a double click).
    virtual void DBGrid1DblClick() = 0;

    QLineEdit* Edit1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button6;  // 查询(&F)
    QPushButton* Button2;  // 确定(&O)
    QPushButton* Button1;  // 关闭(&C)

protected:
    // The table listed: the chosen set's chart, or the leaf table.
    virtual QString table() const = 0;
};

}  // namespace ledger
