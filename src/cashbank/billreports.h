#pragma once
#include "cashbank/cashier.h"

// The print forms of the cheque books and the acceptance bills.
class Tbb_zhipiaogmmxbiao_w : public report::ReportForm {  // 支票购买明细表: the books bought
    Q_OBJECT
public:
    Tbb_zhipiaogmmxbiao_w();
};
class Tbb_shengyuchengduishow_w : public cashbank::CashierReport {  // 剩余承兑汇票明细表
    Q_OBJECT
public:
    Tbb_shengyuchengduishow_w();
};
class Tbb_chengduihuipiaobiao_w : public cashbank::CashierReport {  // 承兑汇票明细表: a bill ledger
    Q_OBJECT
public:
    Tbb_chengduihuipiaobiao_w();
};

extern Tbb_zhipiaogmmxbiao_w* bb_zhipiaogmmxbiao_w;
extern Tbb_shengyuchengduishow_w* bb_shengyuchengduishow_w;
extern Tbb_chengduihuipiaobiao_w* bb_chengduihuipiaobiao_w;

namespace cashbank {
// Previews a bill ledger table under its period ("起始日期:" / "终止日期:" + "yyyy-MM-dd").
void printBillLedger(const QString& table, const QDate& from, const QDate& to);
}  // namespace cashbank
