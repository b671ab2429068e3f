#pragma once
#include "documents/documents.h"
#include "ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace ui {
class DataGrid;
class NameCode;
}

// Rules about operators that do not depend on a screen.
namespace operators {
// The staff number offered for a new operator: one above the highest below 999 (1 when there
// is none), passing over 999 and any number a stored row names: an operator's, or the records
// of one deleted (address book, reminders, staff events, vouchers, permission rows), which a
// new operator given the number would take over.
qint64 proposedStaffNumber();
// Why an operator whose number is `own` (-1: a new one) cannot take `number`: a stored row names
// it ("工号已被使用。"); empty when he can.
QString staffNumberRefusal(qint64 number, qint64 own);
// The staff number of the operator row `rowid`; -1 when there is none.
qint64 numberOfRow(qint64 rowid);
// A renumbered operator's records follow him: every stored row naming `from` names `to`.
void carryStaffNumber(qint64 from, qint64 to);
// The logged-in operator holds the administrator role.
bool isAdministrator();
// The logged-in operator's staff number; -1 when it is not a number.
qint64 loggedInNumber();
// Whether a row other than `exceptRowid` holds the administrator role.
bool administratorElsewhere(qint64 exceptRowid);
// The staff number of the (first) operator with the administrator role; empty when none has it.
QString administratorNumber();
// Whether `name` would give the row `rowid` (-1: a new operator) a name another operator has,
// compared as text::sameName does. A row that keeps its own name is not refused, so operators
// who already share a name can still be edited.
bool nameTaken(const QString& name, qint64 rowid);
// The columns of stored rows, live, archived and of every account set, that name an operator by
// his name: a document's maker (as documents own by it), the staff a trade document names
// (salesman, buyer, order taker, handler, receiver; the commission and the gross profit give the
// salesman his department, the purchase summary the buyer his staff number, all by the name),
// the salesman of money received, the handler of the cash journals, the buyer, holder and
// reimburser of a cheque, a contract's preparer and signer on our side and the owner of a staff
// event or reminder. Never the operators' own table.
QVector<documents::CodeColumn> nameColumns();
// Why the row `rowid` (-1: a new operator) cannot take `name` ("该姓名已被使用。"), empty when
// it can: a stored row names it (blanks at its ends aside) where the program wrote it for an operator, as the maker a
// document's rights go by, a voucher's maker without staff number, a cheque book's buyer, or
// beside another staff number (a voucher's maker, a staff record's owner), and it is not the
// row's own name now. A name rows bear only as typed staff (a salesman, a handler, a signer)
// reserves nothing: the operator given it takes those rows. A renamed operator takes his along
// (carryName), so a name they still bear is another's.
QString makerNameRefusal(const QString& name, qint64 rowid);
// A renamed operator's rows stay his: the name `from` (stored with blanks at its ends too, as
// the rights read a maker) becomes `to` in every column of nameColumns() (a voucher's maker and a staff record's owner only where the row names staff
// number `number` or none). The one rename of an operator's name.
void carryName(const QString& from, const QString& to, qint64 number);
}  // namespace operators

// The operator list: search, add, edit, delete and print operators. The list shows no
// password: the column is never read into it.
class Tcaozuoyuangl_w : public ui::Form {
    Q_OBJECT
public:
    Tcaozuoyuangl_w();

    void FormShow() override;
    // Entry mode: add, edit and delete visible, double-click edits. Query mode hides them.
    void setEntryMode(bool entry);
    void ComboBox5Change();  // the search field changed
    void find();
    void Button2Click();     // "新增(&A)"
    void Button3Click();     // "修改(&E)"
    void Button12Click();    // "删除(&D)"
    void Button4Click();     // "打印(&P)"

    // Write the card into a new row (leaving: nothing asked after) / into the row the card loaded,
    // said (the card's save calls them). False when nothing was stored.
    bool appendsave(bool leaving = false);
    bool editsave();
    // The row identity of the list's current row (-1 when there is none).
    qint64 currentRowid() const;
    // Copies the stored row into the card (staff number, name, role, department, résumé, photo).
    void fillCard(qint64 rowid);

    QComboBox* ComboBox5;  // search field
    QLabel* Label2;        // the search field's name
    QComboBox* ComboBox1;  // search value
    QComboBox* ComboBox_bm;  // search value of 部门: the departments
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;  // 查询
    QPushButton* Button2;  // 新增
    QPushButton* Button3;  // 修改
    QPushButton* Button12; // 删除
    QPushButton* Button4;  // 打印
    QPushButton* Button5;  // 关闭

private:
    bool changeOperator(qint64 rowid);  // the card into that row; false when none was written
    ui::NameCode* department_;  // ComboBox_bm's gate
};

extern Tcaozuoyuangl_w* caozuoyuangl_w;
