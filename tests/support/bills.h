#pragma once
#include <QDate>

#include "cashbank/bills.h"

namespace testing {

// Bill HP1 of 300 from 客户甲, received on day.
bills::Entry receivedBill(const QDate& day);
// 100 of the bill discounted on its day into 工行 (account 1002001, number 6222, which the
// caller's accounts hold).
bills::Entry discountOf(const bills::Entry& received);

}  // namespace testing
