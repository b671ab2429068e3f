#pragma once
#include <QDate>

#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; class NameCode; }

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
};

// Stores a new payment (amount rounded to the settings' decimals); returns its ID.
qint64 add(const Payment& p);
void update(qint64 id, const Payment& p);
void remove(qint64 id);
Payment load(qint64 id);

}  // namespace payments

// The payment list: payments of a date range, by supplier or account; in entry mode it adds,
// changes and deletes them through the payment dialog.
class Tcgfkgl_w : public ui::Form {
    Q_OBJECT
public:
    Tcgfkgl_w();

    void FormShow() override;
    // Entry mode shows "新增", "修改" and "删除" and edits on double-click; query mode hides them.
    void setEntryMode(bool entry);
    bool entryMode() const { return entry_; }
    void reset();             // "复位(&T)"
    void ComboBox1Change();   // the search field chose its panel
    void find();              // "查询(&F)"
    void Button3Click();      // "新增(&A)"
    void Button5Click();      // "修改(&E)"
    void Button6Click();      // "删除(&D)"
    void printClick();        // "打印(&P)"
    void exportClick();       // "导出Excel"

    // Called by the payment dialog: store the payment as a new row, or into the current row.
    void appendsave(const payments::Payment& p);
    void editsave(const payments::Payment& p);
    qint64 currentId() const;
    void fillAccountList();
    void fillSupplierList();
    void chooseSupplier(const QString& name, const QString& code);  // the party picker's choice

    QComboBox* ComboBox1;    // search field
    QWidget* Panel_date;
    QWidget* Panel_gys;
    QWidget* Panel_zh;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_gys;
    QPushButton* Button_gys;  // "..."
    QLabel* Label_gys;
    QComboBox* ComboBox_zh;
    QLabel* Label_zh;
    QPushButton* Button1;     // 查询(&F)
    QPushButton* Button2;     // 复位(&T)
    QPushButton* Button3;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button4;     // 打印(&P)
    QPushButton* Button7;     // 导出Excel
    QPushButton* Button8;     // 关闭(&C)
    ui::DataGrid* DBGrid1;

private:
    void openList();
    QString where_;           // the filter's condition, values bound
    QVariantList params_;
    QList<qint64> appended_;  // added since the last query: shown until the next one
    ui::NameCode* supplier_;
    ui::NameCode* account_;
    bool entry_ = false;
};

extern Tcgfkgl_w* cgfkgl_w;
