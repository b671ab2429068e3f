/*
 * Builds the cashier's six print reports, each a CashierReport given its form name, title, columns
 * and a final flag. That flag is true only for the account-detail and running-balance reports.
 * Columns come from plain (caption, field, width), cashbank's textColumn and amountColumn, or a
 * literal right-aligned column with report::amountMask. Two helpers in cashbank fill the headings
 * of the day report and the running-balance report, open each one's query and then preview it, in
 * that order.
 */
#include "cashbank/reports.h"

#include "base/forms.h"
#include "base/globals.h"
#include "cashbank/balances.h"
#include "cashbank/journal.h"
#include "db/database.h"
#include "report/figures.h"

using cashbank::amountColumn;
using cashbank::textColumn;

// The helpers below reach two of these forms through the globals named here.
REGISTER_FORM(Tbb_cnzjrbb_w, bb_cnzjrbb_w)
REGISTER_FORM(Tbb_cnzhmxb_w, bb_cnzhmxb_w)
REGISTER_FORM(Tbb_cnzhhzb_w, bb_cnzhhzb_w)
REGISTER_FORM(Tbb_xjjczbb_sk_w, bb_xjjczbb_sk_w)
REGISTER_FORM(Tbb_fysrmxb_w, bb_fysrmxb_w)
REGISTER_FORM(Tbb_fysrhzb_w, bb_fysrhzb_w)

namespace {
// Leaves alignment and mask to report::Column's defaults; it is used for dates and short type
// flags.
report::Column plain(const QString& caption, const QString& field, int width) { return {caption, field, width}; }
}  // namespace

// printJournal fills this report, so its fields are read from the columns journal::shownColumns
// selects from the journal table.
Tbb_cnzjrbb_w::Tbb_cnzjrbb_w()
    : CashierReport(QStringLiteral("bb_cnzjrbb_w"), QStringLiteral("资金日报表"),
                    {plain(QStringLiteral("日期"), QStringLiteral("fsdate"), 70), textColumn(QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 150),
                     textColumn(QStringLiteral("帐户"), QStringLiteral("name"), 80), textColumn(QStringLiteral("帐号"), QStringLiteral("zhanghao"), 110),
                     amountColumn(QStringLiteral("借方金额"), QStringLiteral("jiefang")), amountColumn(QStringLiteral("贷方金额"), QStringLiteral("daifang")),
                     plain(QStringLiteral("类型"), QStringLiteral("state"), 40)},
                    false)
{
}

Tbb_cnzhmxb_w::Tbb_cnzhmxb_w()
    : CashierReport(QStringLiteral("bb_cnzhmxb_w"), QStringLiteral("帐户明细表"),
                    {plain(QStringLiteral("日期"), QStringLiteral("fsdate"), 70), textColumn(QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 220),
                     amountColumn(QStringLiteral("借方金额"), QStringLiteral("jiefang"), 100),
                     amountColumn(QStringLiteral("贷方金额"), QStringLiteral("daifang"), 100), plain(QStringLiteral("类型"), QStringLiteral("state"), 50)},
                    true)
{
}

// The amount columns here are spelled out with alignment and amountMask instead of using
// amountColumn.
Tbb_cnzhhzb_w::Tbb_cnzhhzb_w()
    : CashierReport(QStringLiteral("bb_cnzhhzb_w"), QStringLiteral("帐户汇总表"),
                    {textColumn(QStringLiteral("帐户"), QStringLiteral("name"), 150), textColumn(QStringLiteral("帐号"), QStringLiteral("zhanghao"), 160),
                     {QStringLiteral("借方金额"), QStringLiteral("jiefang"), 110, Qt::AlignRight, report::amountMask()},
                     {QStringLiteral("贷方金额"), QStringLiteral("daifang"), 110, Qt::AlignRight, report::amountMask()}},
                    false)
{
}

// printRunningBalance opens this report with select * over whatever table it is given, so that
// table must hold every field named here, yue included.
Tbb_xjjczbb_sk_w::Tbb_xjjczbb_sk_w()
    : CashierReport(QStringLiteral("bb_xjjczbb_sk_w"), QStringLiteral("现金银行流水账"),
                    {plain(QStringLiteral("日期"), QStringLiteral("fsdate"), 75), textColumn(QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 200),
                     amountColumn(QStringLiteral("借方金额"), QStringLiteral("jiefang"), 95),
                     amountColumn(QStringLiteral("贷方金额"), QStringLiteral("daifang"), 95), plain(QStringLiteral("方向"), QStringLiteral("fangxiang"), 40),
                     amountColumn(QStringLiteral("余额"), QStringLiteral("yue"), 95)},
                    true)
{
}

// srfytype holds the income or expense type name shown beside each amount.
Tbb_fysrmxb_w::Tbb_fysrmxb_w()
    : CashierReport(QStringLiteral("bb_fysrmxb_w"), QStringLiteral("费用收入明细表"),
                    {plain(QStringLiteral("日期"), QStringLiteral("fsdate"), 70), textColumn(QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 180),
                     amountColumn(QStringLiteral("借方金额"), QStringLiteral("jiefang")), amountColumn(QStringLiteral("贷方金额"), QStringLiteral("daifang")),
                     plain(QStringLiteral("费用收入名称"), QStringLiteral("srfytype"), 110), plain(QStringLiteral("类型"), QStringLiteral("state"), 40)},
                    false)
{
}

Tbb_fysrhzb_w::Tbb_fysrhzb_w()
    : CashierReport(QStringLiteral("bb_fysrhzb_w"), QStringLiteral("费用收入汇总表"),
                    {plain(QStringLiteral("收支类型"), QStringLiteral("state"), 80), plain(QStringLiteral("费用收入名称"), QStringLiteral("srfytype"), 160),
                     amountColumn(QStringLiteral("借方金额"), QStringLiteral("jiefang"), 110),
                     amountColumn(QStringLiteral("贷方金额"), QStringLiteral("daifang"), 110)},
                    false)
{
}

namespace cashbank {

// where is appended right after the table name and orderBy after " order by ", both unchanged. For
// example, where " where fsdate>=?" and orderBy "fsdate" give "select … from <journal> where
// fsdate>=? order by fsdate", with params binding the placeholder.
void printJournal(const report::Heading& queried, const QString& where, const db::Params& params, const QString& orderBy)
{
    bb_cnzjrbb_w->qs->text = QStringLiteral("起始:") + queried.fromText();
    bb_cnzjrbb_w->zz->text = QStringLiteral("终止:") + queried.toText();
    // Only the table name goes through checkIdentifier; where and orderBy are caller-built SQL.
    bb_cnzjrbb_w->open(QStringLiteral("select ") + journal::shownColumns() + QStringLiteral(" from ") +
                           db::checkIdentifier(tab_jxcchunaliushuizhangku) + where +
                           QStringLiteral(" order by ") + orderBy,
                       params);
    // Preview comes after open, so it shows the rows just queried.
    bb_cnzjrbb_w->preview();
}

// Unlike printJournal, this helper takes no filter: every row of table prints, and the range and
// account arrive as ready text for the heading.
void printRunningBalance(const QString& table, const QString& title, const QString& start, const QString& end, const QString& account,
                         std::optional<int> decimals)
{
    // An empty optional is passed to the form as it is.
    bb_xjjczbb_sk_w->amountDecimals = decimals;
    bb_xjjczbb_sk_w->QRLabel1->text = title;
    bb_xjjczbb_sk_w->qs->text = start;
    bb_xjjczbb_sk_w->zz->text = end;
    bb_xjjczbb_sk_w->zhm->text = account;
    // Rows print in ID order, the order the running-balance rows carry in the table.
    bb_xjjczbb_sk_w->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(table)));
    bb_xjjczbb_sk_w->preview();
}

}  // namespace cashbank
