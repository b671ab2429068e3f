#pragma once
#include <QDate>

#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui { class DataGrid; }

// Staff events: dated notes in yuangongdtku, each owned by the operator who wrote it.
namespace staffevents {

struct Event {
    QString xingming;
    QString bumen;
    QDate gzdate;
    QString memo;
};

// Adds an event of the logged-in operator.
qint64 add(const Event& e);
// Changes an event of the logged-in operator; false when it is not his.
bool update(qint64 id, const Event& e);
void remove(qint64 id);

}  // namespace staffevents

// The staff-event list: every operator's events by date, staff number, name or department;
// only the owner changes an event, anyone deletes one.
class Tyuangongdtylgl_w : public ui::Form {
    Q_OBJECT
public:
    Tyuangongdtylgl_w();

    void FormShow() override;  // "复位", then find
    void N1Click();            // "复位": the keyword emptied
    void ComboBox1Click();     // the search field chooser
    void find();
    void Button2Click();       // "新增(&A)"
    void Button3Click();       // "修改(&E)", double-click
    void Button4Click();       // "删除(&D)"
    void showRecordContent();  // the current row into the dialog
    // Called by the dialog's save.
    // Called by the dialog's save: a new event, or the event the dialog loaded; false when
    // nothing was stored.
    bool appendsave();
    bool editsave();
    qint64 currentId() const;

    QString yuangongdt_where;  // the last query's condition, as shown in the hint
    QComboBox* ComboBox1;      // search field
    QWidget* Panel_date;
    QWidget* Panel_gjz;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLabel* Label2;
    QComboBox* ComboBox2;      // keyword
    QPushButton* Button1;      // 查询(&F)
    ui::DataGrid* DBGrid1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
};

extern Tyuangongdtylgl_w* yuangongdtylgl_w;
