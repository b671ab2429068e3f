#pragma once
#include "cashbank/cashier.h"
#include "ui/form.h"

class QPushButton;
namespace ui { class DataGrid; }

// The cash and bank journal. Its caption is its mode: "银行存取款" (deposits, withdrawals,
// transfers), "费用支出" (payments) or "其它收入" (receipts); it lists every kind, but adds,
// changes and deletes only the kinds of its mode.
class TjxccnRijigl_w : public ui::Form {
    Q_OBJECT
public:
    TjxccnRijigl_w();

    void FormShow() override;
    void setMode(const QString& mode);  // the caption (and the tab's)
    QString mode() const { return windowTitle(); }
    void find();
    void titleClick(const QString& field);
    void Button1Click();     // "新增(&A)"
    void Button2Click();     // "修改(&E)", double-click
    void Button3Click();     // "删除(&D)"
    void Button4Click();     // "打印(&P)"
    void Button7Click();     // "复位(&R)"
    void Button8Click();     // "流水帐明细(&L)"
    // Whether the mode may change or delete a row of the kind.
    bool modeAllows(const QString& state) const;
    // Loads the current row (or both rows of its pair) into the entry dialog; false when its
    // kind has no tab.
    bool showRecordContent();
    qint64 currentId() const;
    // The entry dialog's saves: a new row shown in the list until the next query.
    void appended(qint64 id);
    void appendedPair(const QString& key);
    void refresh();

    cashbank::JournalFilter* filter;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button8;
    QPushButton* Button7;
    QPushButton* Button5;

    QString journal_where_clause;
    db::Params journal_where_params;
    QString journal_sort_field;

private:
    void openList();
    // The condition of the rows listed: the last query's, and the rows added since.
    QString listed(db::Params& params) const;
    void showCount();  // "记录数:" and the rows under the summary
    QString titleSort_;
    QList<qint64> appended_;
    report::Heading queried_;  // the period of journal_where_clause
};

extern TjxccnRijigl_w* jxccnRijigl_w;
