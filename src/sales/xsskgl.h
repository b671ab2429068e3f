#pragma once
#include <QDate>
#include <QVariant>

#include "documents/moneylist.h"

class QMenu;

// Money received from customers, one row of shoukuanmingxiku each.
namespace receipts {

struct Receipt {
    QString skzhaiyao;   // summary
    QString kh_name;
    QDate skdate;
    double skjine = 0;   // may be negative
    QString skzhu;       // account name
    QString skzhao;      // account number
    QString sklx;        // receipt type: shown, written by nothing
    QString skfs;        // receipt method
    qint64 kh_bianma = 0;
    QString yewuyuan;    // salesman
    qint64 zh_bianma = 0;
    QVariant keptAmount; // the stored amount the dialog left unchanged: stored as it is (money::toStore)
};

// Stores a new receipt (amount rounded to the settings' decimals); returns its ID. Neither add
// nor update takes a day of a year carried over (documents::closedDayRefusal). An update writes
// what the receipt dialog shows and keeps the stored receipt type; true when it wrote a row.
qint64 add(const Receipt& r);
bool update(qint64 id, const Receipt& r);
void remove(qint64 id);
Receipt load(qint64 id);

}  // namespace receipts

// The receipt list "销售收款": receipts of a date range, by customer or account; in entry mode
// it adds, changes and deletes them through the receipt dialog.
class Txsskgl_w : public documents::MoneyListScreen {
    Q_OBJECT
public:
    Txsskgl_w();

    void FormShow() override;
    void popupReset();  // popup "复位": today, no customer, no account

    // Called by the receipt dialog: store the receipt as a new row, or into the receipt the
    // dialog loaded (said; false when no row was written).
    void appendsave(const receipts::Receipt& r);
    bool editsave(const receipts::Receipt& r);

    QWidget* Panel_kh;
    QComboBox* ComboBox_kh;
    QPushButton* Button3;  // "..."
    QLabel* Label_kh;
    QPushButton* Button2;  // 新增(&A)
    QPushButton* Button5;  // 修改(&E)
    QPushButton* Button6;  // 删除(&D)
    QMenu* PopupMenu1;

protected:
    void openPartyPicker() override;
    void openAdd() override;
    void openEdit(qint64 id) override;
    void removeRow(qint64 id) override;
    report::ReportForm* printForm() const override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

extern Txsskgl_w* xsskgl_w;
