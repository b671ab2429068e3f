#pragma once
#include "cashbank/cashier.h"

// The print forms of the cashier's lists.
class Tbb_cnzjrbb_w : public cashbank::CashierReport {  // 资金日报表: journal rows
    Q_OBJECT
public:
    Tbb_cnzjrbb_w();
};
class Tbb_cnzhmxb_w : public cashbank::CashierReport {  // 帐户明细表: one account's rows
    Q_OBJECT
public:
    Tbb_cnzhmxb_w();
};
class Tbb_cnzhhzb_w : public cashbank::CashierReport {  // 帐户汇总表: totals per account
    Q_OBJECT
public:
    Tbb_cnzhhzb_w();
};
class Tbb_xjjczbb_sk_w : public cashbank::CashierReport {  // a running-balance journal
    Q_OBJECT
public:
    Tbb_xjjczbb_sk_w();
};
class Tbb_fysrmxb_w : public cashbank::CashierReport {  // 费用收入明细表
    Q_OBJECT
public:
    Tbb_fysrmxb_w();
};
class Tbb_fysrhzb_w : public cashbank::CashierReport {  // 费用收入汇总表
    Q_OBJECT
public:
    Tbb_fysrhzb_w();
};

extern Tbb_cnzjrbb_w* bb_cnzjrbb_w;
extern Tbb_cnzhmxb_w* bb_cnzhmxb_w;
extern Tbb_cnzhhzb_w* bb_cnzhhzb_w;
extern Tbb_xjjczbb_sk_w* bb_xjjczbb_sk_w;
extern Tbb_fysrmxb_w* bb_fysrmxb_w;
extern Tbb_fysrhzb_w* bb_fysrhzb_w;

namespace cashbank {
// Previews the journal rows of a query through bb_cnzjrbb_w, under the dates of the query's period.
void printJournal(const report::Heading& queried, const QString& where, const db::Params& params, const QString& orderBy);
// Previews a running-balance table (the one the screen's grid shows) through bb_xjjczbb_sk_w,
// its amounts at `decimals` (the amount setting unless told).
void printRunningBalance(const QString& table, const QString& title, const QString& start, const QString& end, const QString& account,
                         std::optional<int> decimals = std::nullopt);
}  // namespace cashbank
