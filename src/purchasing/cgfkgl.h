#pragma once
#include <QDate>
#include <QVariant>

#include "documents/moneylist.h"


// Payments to suppliers, one row of fukuanmingxiku each.
namespace payments {

struct Payment {
    QString fkzhaiyao;   // summary
    QString gys_name;
    QDate fkdate;
    double fkjine = 0;
    QString fkzhu;       // account name
    QString fkzhao;      // account number
    QString fklx;        // payment type
    QString fkfs;        // payment method
    qint64 gys_bianma = 0;
    qint64 zh_bianma = 0;
    QVariant keptAmount; // the stored amount the dialog left unchanged: stored as it is (money::toStore)
};

// Stores a new payment (amount rounded to the settings' decimals); returns its ID. Neither add
// nor update takes a day of a year carried over (documents::closedDayRefusal).
qint64 add(const Payment& p);
bool update(qint64 id, const Payment& p);  // true when it wrote a row
void remove(qint64 id);
Payment load(qint64 id);

}  // namespace payments

// The payment list: payments of a date range, by supplier or account; in entry mode it adds,
// changes and deletes them through the payment dialog.
class Tcgfkgl_w : public documents::MoneyListScreen {
    Q_OBJECT
public:
    Tcgfkgl_w();

    void Button3Click() { addClick(); }     // "新增(&A)"
    void Button5Click() { editClick(); }    // "修改(&E)"
    void Button6Click() { deleteClick(); }  // "删除(&D)"

    // Called by the payment dialog: store the payment as a new row, or into the payment the
    // dialog loaded (said; false when no row was written).
    void appendsave(const payments::Payment& p);
    bool editsave(const payments::Payment& p);
    void fillSupplierList() { fillPartyList(); }

    QWidget* Panel_gys;
    QComboBox* ComboBox_gys;
    QPushButton* Button_gys;  // "..."
    QLabel* Label_gys;

protected:
    void openPartyPicker() override;
    void openAdd() override;
    void openEdit(qint64 id) override;
    void removeRow(qint64 id) override;
    report::ReportForm* printForm() const override;
};

extern Tcgfkgl_w* cgfkgl_w;
