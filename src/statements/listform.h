#pragma once
#include "report/reportform.h"

namespace statements {

// The printed form of a statement table (trial balance, account balances): the title, the
// period as two labels `qs` ("起始日期:…") and `zz` ("终止日期:…") set by the caller, and one
// ruled line per row, the account name trimmed and every amount "0.00" with 0 left blank.
class ListForm : public report::ReportForm {
    Q_OBJECT
public:
    ListForm(const QString& name, const QString& title, QList<report::Column> columns);

    // Opens the rows of a statement result table in report order (by sort, then as written):
    // the columns the form prints.
    void openTable(const QString& table);
    // openTable, then the preview.
    void showTable(const QString& table);

    report::Element* qs = nullptr;
    report::Element* zz = nullptr;

private:
    QString fields_;  // "kemudm,kemumc,…": the printed columns
};

// A column of such a form: an amount ("0.00", 0 blank) or the trimmed account name.
report::Column amountColumn(const QString& caption, const QString& field, const QString& name, int width = 110);
report::Column nameColumn(const QString& name, int width = 200);

}  // namespace statements
