#pragma once
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

#include "db/database.h"
#include "report/reportform.h"
#include "ui/form.h"
#include "ui/namecode.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; class LoadedRecord; }

namespace documents {

// A table of money movements with one party each (payments to suppliers, receipts from
// customers): one row per movement, keyed by ID, with its date, amount, party code and the
// code of the cash or bank account that paid or took the money.
struct MoneyList {
    QString name, caption;
    const QString* table = nullptr;  // the table-name global, read at each use
    QString dateColumn, amountColumn, partyColumn;
    QString dateItem, partyItem;     // the search field's items for the date and the party
    QString partyPanel, partyBox, partyButton, partyCode;  // object names of the party panel
    // Object names of 查询, 复位, 新增, 修改, 删除, 打印, 导出Excel (empty: none) and 关闭.
    QStringList buttons;
    QList<QPair<QString, int>> columns;  // captions and widths, by position
    QStringList hidden;                  // fields the grid hides
    QString printTitle;
    ui::NameKind partyKind = ui::NameKind::Supplier;  // what the party box names
    QString partyNameColumn, accountNameColumn;  // the names a movement stored beside the codes
};

// The list of such movements: a date range, by party or by account; in entry mode it adds,
// changes and deletes them through the screen's dialog. The date range applies whatever
// panel is shown. A movement added since the last query stays in the list until the next.
class MoneyListScreen : public ui::Form {
    Q_OBJECT
public:
    explicit MoneyListScreen(MoneyList kind);

    void FormShow() override;
    // Entry mode shows "新增", "修改" and "删除" and edits on double-click; query mode hides them.
    void setEntryMode(bool entry);
    bool entryMode() const { return entry_; }
    void reset();             // "复位(&T)"
    void ComboBox1Change();   // the search field chose its panel
    void find();              // "查询(&F)"
    void addClick();          // "新增(&A)"
    void editClick();         // "修改(&E)"
    void deleteClick();       // "删除(&D)"
    void printClick();        // "打印(&P)"
    void exportClick();       // "导出Excel"
    qint64 currentId() const;
    void fillAccountList();
    void fillPartyList();
    void chooseParty(const QString& code);  // the party picker's choice (none: the box emptied)

    QComboBox* ComboBox1;    // search field
    QWidget* Panel_date;
    QWidget* Panel_party;
    QWidget* Panel_zh;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* partyBox;
    QPushButton* partyButton;  // "..."
    QLabel* partyCode;
    QComboBox* ComboBox_zh;
    QLabel* Label_zh;
    QPushButton* findButton;
    QPushButton* resetButton;
    QPushButton* addButton;
    QPushButton* editButton;
    QPushButton* deleteButton;
    QPushButton* printButton;
    QPushButton* excelButton = nullptr;
    QPushButton* closeButton;
    ui::DataGrid* DBGrid1;

protected:
    // Called by the screen's dialog: the movement just stored; the movement the dialog loaded
    // written by update (true when it wrote a row: said), whatever row the list shows now.
    void added(qint64 id);
    bool changed(ui::LoadedRecord& dialog, const std::function<bool(qint64)>& update);
    // What differs: the party list (name, code), the picker, the dialog, the delete, the print.
    virtual void openPartyPicker() = 0;
    virtual void openAdd() = 0;
    virtual void openEdit(qint64 id) = 0;
    virtual void removeRow(qint64 id) = 0;
    virtual report::ReportForm* printForm() const = 0;

    MoneyList kind_;

private:
    // The movements under the names their parties bear now, as the list and its print show
    // them; a condition on a bare column reads what the rows store.
    QString rows() const;
    void search();  // the look-up of find, the period in order
    void openList();
    // The condition of the rows listed: the last query's, and the rows added since.
    QString listed(db::Params& params) const;
    // Refuses, saying why, a movement dated in a year carried over: it is neither changed nor deleted.
    bool closedRowRefused(qint64 id);
    QString where_;           // the filter's condition, values bound
    db::Params params_;
    report::Heading queried_;  // the period of where_
    QList<qint64> appended_;  // added since the last query: shown until the next one
    ui::NameCode* party_;
    ui::NameCode* account_;
    bool entry_ = false;
};

}  // namespace documents
