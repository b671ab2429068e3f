/*
 * Builds sample bill entries for tests: a received bill, and a discount copied from it that keeps
 * its number, dates, bank and party but changes kind, amount and posting.
 */
#include "support/bills.h"

namespace testing {

bills::Entry receivedBill(const QDate& day)
{
    bills::Entry e;
    e.fsdate = e.dqdate = day;
    e.number = QStringLiteral("HP1");
    e.amount = 300;
    e.bank = QStringLiteral("工行承兑");
    e.party = QStringLiteral("客户甲");
    return e;
}

bills::Entry discountOf(const bills::Entry& received)
{
    bills::Entry e = received;
    e.kind = bills::Kind::Discounted;
    e.amount = 100;
    e.posting = {QStringLiteral("1002001"), QStringLiteral("工行"), QStringLiteral("6222"), 100};
    return e;
}

}  // namespace testing
