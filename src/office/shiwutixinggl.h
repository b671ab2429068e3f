#pragma once
#include <QDateTime>

#include "ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;
namespace ui { class DataGrid; }

// Each operator's reminders in shiwutixingku: a time, a text and a handled mark.
namespace reminders {

inline const QString kHandled = QStringLiteral("√");

struct Reminder {
    QString xingming;
    QDateTime txdate;   // stored as 'yyyy-MM-dd HH:mm:ss'
    bool handled = false;
    QString zhaiyao;
};

// Adds a reminder of the logged-in operator.
qint64 add(const Reminder& r);
// Changes a reminder of the logged-in operator; false when it is not his.
bool update(qint64 id, const Reminder& r);
void remove(qint64 id);
// How many reminders of the logged-in operator are not handled, whatever their time.
qint64 unhandledCount();

}  // namespace reminders

// The reminder list: the operator's own reminders of a time window, by keyword and state.
// While it is open a timer shows the notice when any of his reminders is unhandled.
class Tshiwutixinggl_w : public ui::Form {
    Q_OBJECT
public:
    Tshiwutixinggl_w();

    void FormShow() override;  // "复位", find, the timer on
    void N1Click();            // "复位"
    void ComboBox1Click();
    void find();
    void Timer1Timer();        // the check behind the notice
    void Button2Click();       // "新增(&A)"
    void Button3Click();       // "修改(&E)", double-click
    void Button4Click();       // "删除(&D)"
    void showRecordContent();
    // Called by the dialog's save: a new reminder, or the reminder the dialog loaded; false
    // when nothing was stored.
    bool appendsave();
    bool editsave();
    qint64 currentId() const;

    QString shiwutixing_where;
    QLabel* Label1;            // "你有事务要处理..."
    QComboBox* ComboBox1;
    QWidget* Panel_date;
    QWidget* Panel_gjz;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker3;
    QDateEdit* DateTimePicker2;
    QTimeEdit* DateTimePicker4;
    QLabel* Label2;
    QLineEdit* Edit1;          // keyword
    QPushButton* Button1;      // 查询(&F)
    ui::DataGrid* DBGrid1;
    QRadioButton* RadioButton1;  // 已处理
    QRadioButton* RadioButton2;  // 未处理
    QRadioButton* RadioButton3;  // 全部
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QTimer* Timer1;

protected:
    void hideEvent(QHideEvent* e) override;  // the notice hidden, the timer off

private:
};

extern Tshiwutixinggl_w* shiwutixinggl_w;
