#pragma once
#include <QDate>
#include <QVariant>
#include <optional>

#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace ui { class DataGrid; }

// Money received or paid under contracts, one row of hetongsfkuanmxku each, and the
// settlement of a period (hetongjiesuanku).
namespace contractmoney {

inline const QString kReceipt = QStringLiteral("收款");
inline const QString kPayment = QStringLiteral("付款");

// What a row copies from its contract when it is entered.
struct ContractCopy {
    QString htname;
    QString yifang;
    double htze = 0;
};

struct Entry {
    QString htbianma;
    ContractCopy contract;
    QDate sfdate;
    double jine = 0;
    QString sftype;  // kReceipt or kPayment
    QVariant keptAmount;  // the stored amount the card left unchanged: stored as it is (money::toStore)
};

// The contract of a number in the register (trimmed, upper-cased), or none.
std::optional<ContractCopy> lookup(const QString& number);
qint64 add(const Entry& e);
// Writes the card's figures over a stored row; the row keeps its kind (e.sftype is not read).
// True when it wrote a row.
bool update(qint64 id, const Entry& e);
void remove(qint64 id);

// Rebuilds hetongjiesuanku from the rows dated from..to: one row per contract number with the
// copied name, party, kind ("收款" when it has a receipt) and total, and receipts and payments
// summed together. One statement; the old rows go in the same transaction.
void settle(const QDate& from, const QDate& to);

}  // namespace contractmoney

// The receipts, payments and settlement screen. Its caption is its mode: "合同管理_收款"
// lists and enters receipts, any other caption payments.
class Thetonggl_sfkuan_w : public ui::Form {
    Q_OBJECT
public:
    enum class Page { Receipts, Payments, Settlement };
    Thetonggl_sfkuan_w();

    // Shows the screen modally on a page, with that page's caption; the settlement page runs
    // the settlement at once.
    void openPage(Page page);
    bool receiptsMode() const;

    void ComboBox5Click();   // receipts search field
    void ComboBox1Click();   // payments search field
    void ComboBox2Click();   // settlement search field
    void find();             // the receipts or payments query of the current mode
    void settlement();       // "查询(&F)" of the settlement page
    void Button2Click();     // "新增(&A)"
    void Button3Click();     // "修改(&E)", double-click
    void Button12Click();    // "删除(&D)"
    void Button8Click();     // "复位(&S)"
    // Called by the card: store a new row, or the row the card loaded (said; false when no row
    // was written).
    void appendsave(const contractmoney::Entry& e);
    bool editsave(const contractmoney::Entry& e);
    qint64 currentId() const;
    ui::DataGrid* currentGrid() const;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QComboBox* ComboBox5;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QWidget* Panel_date1;
    QWidget* Panel_date2;
    QWidget* Panel_date3;
    QWidget* Panel_text1;
    QWidget* Panel_text2;
    QWidget* Panel_text3;
    QLabel* Label_text1;
    QLabel* Label_text2;
    QLabel* Label_text3;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QDateEdit* DateTimePicker5;
    QDateEdit* DateTimePicker6;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    ui::DataGrid* DBGrid1;   // receipts
    ui::DataGrid* DBGrid2;   // payments
    ui::DataGrid* DBGrid3;   // settlement
    QPushButton* Button8;    // 复位(&S)
    QPushButton* Button13;   // 关闭(&C)

private:
    void switchPanels(QComboBox* field, QWidget* datePanel, QWidget* textPanel, QLabel* textLabel);
    void follow(QDateEdit* changed);
    // Whether the current row is of the shown page's kind; says so when it is not.
    bool ownKind(const QString& action) const;
    // Both grids: the query of the current mode as the boxes stand, and the rows of its kind
    // added since the last query.
    void list();
    QList<qint64> added_;
    bool following_ = false;
};

extern Thetonggl_sfkuan_w* hetonggl_sfkuan_w;
