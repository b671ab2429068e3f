#pragma once
#include <QDate>
#include <QObject>
#include <optional>

#include "cashbank/journal.h"
#include "report/reportform.h"
#include "ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui { class DataGrid; class NameCode; }

// What the cashier screens share: the journal's filter bar, the period screens and the print
// forms of the cashier's lists.
namespace cashbank {

// What the two bank-and-cash entry dialogs (the cashier's and the set's) share: the list of
// settlement ways, the read-only boxes of account number and code, and emptying a choice.
const QStringList& settlementMethods();
QLineEdit* readOnlyEdit(const QString& name, QWidget* parent);
void clearCombo(QComboBox* c);

// The journal's filter bar: the search-field chooser with one visible panel at a time (hidden
// panels still filter), "查询(&F)", and the kind filter. Enter in the fields asks for a search.
class JournalFilter : public QObject {
    Q_OBJECT
public:
    // Builds the controls as children of parent; bar1 and bar2 receive them.
    // partyKey: the key under which this bar's screen registered its party picker entry.
    JournalFilter(QWidget* parent, QHBoxLayout* bar1, QHBoxLayout* bar2, const QString& partyKey);
    journal::Filter filter(const QString& sort = QString()) const;
    void reset();            // "复位(&R)": dates today, amounts, summary and account emptied
    void Label1Click();      // the account list again
    void ComboBox1Click();   // the chooser shows its panel
    void showAccountPanel(); // the chooser on "帐户", its box focused
    void choosePartyClick(); // "...": the party picker
    QDate from() const;
    QDate to() const;

    QComboBox* ComboBox1;
    QWidget* Panel_date;
    QWidget* Panel_zh;
    QWidget* Panel_zy;
    QWidget* Panel_je;
    QWidget* Panel_dwmc;
    QWidget* Panel_sort;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_zh;
    QLabel* Label_zh;
    QLabel* Label_zhbm;
    QLineEdit* Edit_zy;
    QLineEdit* Edit_je1;
    QLineEdit* Edit_je2;
    QComboBox* ComboBox_dwmc;
    QPushButton* Button10;
    QLabel* Label_dwbm;
    QComboBox* ComboBox_sort;
    QComboBox* ComboBox5;
    QPushButton* findButton;
    ui::NameCode* account;
    ui::NameCode* party;

    // Whether the period runs forward; a start after the end is refused (ui::periodInOrder).
    bool periodInOrder() const;
    // Whether a search may run: the period runs forward, and the account box names one account
    // or none (a name several accounts bear is refused in its box, shown).
    bool searchable();

Q_SIGNALS:
    void search();

private:
    QString partyKey_;
};

// The journal's grid: date, summary, account, number, amounts with their sums, method, kind,
// type; the other columns hidden; the row count under the summary.
void layoutJournalGrid(ui::DataGrid* grid);
// The amount columns of a cashier grid as the amount setting has them when called (a screen
// calls it at each query, so a changed setting shows from the next one on): the setting's
// decimals, a zero showing nothing unless `zeroShown`, and their totals summed at those decimals.
void showAmounts(ui::DataGrid* grid, const QStringList& fields, bool zeroShown = false);

// A report screen over a period: "起始"/"终止" dates and "查询(&F)" at the top, optionally an
// account box (its code in Label_zhbm, its number in Label_zh), "打印(&P)" and "关闭(&C)" at
// the foot, and the grid, disabled until the first query.
class PeriodScreen : public ui::Form {
    Q_OBJECT
public:
    PeriodScreen(const QString& name, const QString& caption, bool accountBox, const QString& queryName);
    void FormShow() override;
    // The query of the period, once it runs forward (ui::periodInOrder).
    void find();
    virtual void query() = 0;
    virtual void print() = 0;
    // The account box is filled with an account's name; false (with the refusal) when no
    // account has it.
    bool accountChosen();
    QString from() const;
    QString to() const;
    QString accountLine(const QString& name) const;  // "帐户:" + name + " 帐号:" + number
    // Nothing shown until the next query: the rows were another operator's, or of the data before.
    void startAfresh() override;

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_zh = nullptr;
    QLabel* Label_zh = nullptr;
    QLabel* Label_zhbm = nullptr;
    QPushButton* queryButton;
    QPushButton* Button4;
    QPushButton* Button5;
    ui::DataGrid* DBGrid1;

protected:
    // A query that showed its rows keeps their period and account (the account line) for the
    // print of those rows.
    void queried();
    ui::NameCode* account_ = nullptr;
    report::Heading queried_;
};

// A print form of the cashier: a title, "起始:"/"终止:" labels `qs` and `zz`, optionally an
// account label `zhm`, and one ruled line per row; amounts blank when zero.
class CashierReport : public report::ReportForm {
    Q_OBJECT
public:
    CashierReport(const QString& name, const QString& title, const QList<report::Column>& columns,
                  bool accountLine);
    // As ReportForm::open, the amounts (the columns with a mask, and their totals) set to print
    // at the decimals they are stored at: `amountDecimals`, or the amount setting as it is now.
    void open(const QString& sql, const db::Params& params = {});
    std::optional<int> amountDecimals;  // the finance bank ledger prints its cents
    report::Element* QRLabel1;  // the title
    report::Element* qs;
    report::Element* zz;
    report::Element* zhm = nullptr;

private:
    QList<report::Element*> amounts_, totals_;
};

// An item of a screen's context menu (the screen shows its actions as that menu), named.
QAction* popupItem(QWidget* screen, const QString& name, const QString& text);

// A report column of an amount, blank when zero (a CashierReport prints it at the decimals of its amounts).
report::Column amountColumn(const QString& caption, const QString& field, int width = 80);
// A report column of text printed trimmed.
report::Column textColumn(const QString& caption, const QString& field, int width);

}  // namespace cashbank
