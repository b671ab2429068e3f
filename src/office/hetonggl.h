#pragma once
#include <QDate>
#include <QVariant>
#include <optional>

#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; }

// The contract register: one row of hetongku per contract, known by its number.
namespace contracts {

struct Contract {
    QString htbianma;      // number, upper case
    QString htname;
    QString yifang;        // party B
    QString httype;        // the type's name
    double htjine = 0;
    QVariant keptAmount;   // the stored amount the card left unchanged: stored as it is (money::toStore)
    QDate qddate;          // signed
    qint64 jhgq = 0;       // planned duration
    QDate qsdate;          // planned start
    QDate zzdate;          // planned end
    QString dotype;        // execution state
    QString qcren;         // prepared by
    QString qzren;         // signed by
    QString wf_kaihuhang;
    QString wf_zhanghao;
    std::optional<qint64> sjgq;  // actual duration, may be empty
    QString yf_qzren;
    QString yf_tele;
    QString yf_address;
    QString yf_kaihuhang;
    QString yf_zhanghao;
    QDate yf_startdate;    // a null date is stored as NULL
    QDate yf_enddate;
    QString htmemo;
    QString wjm;           // a file name kept only as a path
};

// The stored document: the bytes, or a null QByteArray variant for none.
using Document = QVariant;
Document noDocument();

// Adds a contract with its document; returns the refusal ("合同编号不能重复。") or "" and
// sets *rowid. A number is taken while a contract or receipts and payments (those of a deleted
// contract stay) name it; it is checked under the write lock.
QString add(const Contract& c, const Document& document, qint64* rowid = nullptr);
// Changes the contract of the row (its number may change, not to a number taken as above); its
// receipts and payments take the new number and name in the same transaction. A row deleted
// meanwhile is refused (ui::recordDeletedMessage()) and nothing changes.
QString update(qint64 rowid, const Contract& c, const Document& document);
void remove(qint64 rowid);
Contract load(qint64 rowid, Document* document = nullptr);

// The list's statement without its condition: the columns in their order, then the row's key.
QString listSelect();

// The number search of the list's "金额" and "工期": the bounds as numbers, or false.
bool parseRange(const QString& low, const QString& high, double* from, double* to);

}  // namespace contracts

// The contract list: searches by one of ten fields, adds, changes and deletes contracts
// through the card, and opens the receipts, payments and settlement screen.
class Thetonggl_w : public ui::Form {
    Q_OBJECT
public:
    Thetonggl_w();

    void FormShow() override;  // reset, then find: today's contracts
    void N1Click();            // "复位": the search as at the start, not requeried
    void ComboBox5Click();     // the search field chose its panel
    void find();               // "查询(&F)"
    void Button2Click();       // "新增(&A)"
    void Button3Click();       // "修改(&E)", double-click
    void Button12Click();      // "删除(&D)"
    void N6Click();            // "阅读文件"
    // Loads the current row into the card without showing it; false when there is none.
    bool showRecordContent();
    qint64 currentRowid() const;
    // Shows the list again after a save, on the row saved.
    void afterSave(qint64 rowid);

    QComboBox* ComboBox5;   // search field
    QWidget* Panel_date;
    QWidget* Panel_cb;
    QWidget* Panel_je;
    QWidget* Panel_text;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLabel* Label_cb;
    QComboBox* ComboBox1;
    QLabel* Label_je;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLabel* Label_text;
    QLineEdit* Edit3;
    QPushButton* Button1;   // 查询(&F)
    QPushButton* Button4;   // 复位(&S)
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button12;
    QPushButton* Button6;   // 打印(&P)
    QPushButton* Button8;   // 关闭(&C)
    ui::DataGrid* DBGrid1;
    QMenu* PopupMenu1;
    QAction* N2;  // 收款情况
    QAction* N3;  // 付款情况
    QAction* N5;  // 结算查询
    QAction* N6;  // 阅读文件
    QAction* N1;  // 复位
};

extern Thetonggl_w* hetonggl_w;
