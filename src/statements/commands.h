#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <utility>

// The main window's statement commands ("账务处理"): each runs its builder on the period of the
// period dialog and previews its report form.
namespace statements::menu {

// Balance sheet: figures for the start of the year and the period's last day, then the preview
// of bb_zichanfuzhaibiao_w.
void N_cwbb_zcfzbClick();
// Profit and loss: the four columns of the period, then the preview of bb_sunyibiao_w.
void N_cwbb_sybClick();
// Account balances: the operator's table for the period, shown by bb_kmyeb_w with the period
// in `qs` ("起始日期:" + first day) and `zz` ("终止日期:" + last day).
void N_cwbb_kmyebClick();
// Trial balance: the operator's table for the period, shown by bb_ssphb_w.
void showTrialBalance();

// The monthly profit table of the month of the period's month picker: per item the month's
// figure and the figure from 1 June of that year to the month's end (none before June), as the
// 38 columns of lirunbiao in their order, name and value in cents.
QVector<std::pair<QString, qint64>> monthlyProfit(const QDate& month);
// Computes the figures of the period's month and writes them into every row of lirunbiao, in
// one statement.
void lirunbiao();
// Runs lirunbiao and nothing else.
void N_cwbb_sccbbClick();

}  // namespace statements::menu
