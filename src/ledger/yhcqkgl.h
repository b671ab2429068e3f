#pragma once
#include <QDate>

#include "db/database.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
namespace ui { class NameCode; class DataGrid; }

// The finance cashier journal of the chosen set for a period, filtered by account, kind and
// summary. Its caption is its mode: "出纳日记帐" (no account), "银行存款明细帐" (a bank account)
// or "现金明细帐" (the account "现金"); the entry dialog offers its tabs by it.
class Tyhcqkgl_w : public ui::Form {
    Q_OBJECT
public:
    Tyhcqkgl_w();

    void FormShow() override;
    void find();
    void Label4Click();          // the account list again
    void ComboBox4Click();       // the account choice (also when the text changes)
    void Button4Click();         // "新增(&A)"
    void Button3Click();         // "修改(&E)", double click
    void showRecordContent();
    void PopupMenu1Popup();      // N2's caption and state
    void N11Click();             // "帐户设置"
    void N2Click();              // the running balance
    void N1Click();              // "阅览货币资金余额"
    void N7Click();              // "删除"
    void N4Click();              // "复位"
    void Button7Click();         // the running balance of the chosen account
    qint64 currentId() const;
    // The dialog's saves: the new rows stay listed until the next query.
    void appended(qint64 id);
    void appendedPair(const QString& key);
    void refresh();              // the same rows again (an edited or deleted row)
    bool bankMode() const;
    bool cashMode() const;

    QToolButton* SpeedButton4;   // 时段
    QMenu* periodMenu;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QLabel* Label4;
    QComboBox* ComboBox4;
    QComboBox* ComboBox5;
    QLineEdit* Edit6;
    QToolButton* ToolButton1;    // 菜单
    QPushButton* Button9;
    QPushButton* Button4;
    QPushButton* Button3;
    ui::DataGrid* DBGrid1;
    QComboBox* ComboBox3;
    QPushButton* Button5;
    QLineEdit* Edit5;            // hidden: the chosen account's code
    QLineEdit* Edit7;            // hidden: its number
    QPushButton* Button7;        // hidden
    QMenu* PopupMenu1;
    QAction* N11;
    QAction* N2;
    QAction* N1;
    QAction* N7;
    QAction* N4;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void openList();
    void showCount();
    ui::NameCode* account_;
    QString where_;
    db::Params params_;
    QString orderBy_;
    QList<qint64> appended_;
};

extern Tyhcqkgl_w* yhcqkgl_w;
// The kind of the entry dialog's last shown tab: "sk", "fk", "ck", "qk" or "zz".
inline QString journal_entry_mode = QStringLiteral("sk");
