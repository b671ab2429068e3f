/*
 * Sets up two printed reports: the opening balances of the cashier accounts, and the money
 * movement list with its amount sum and printing date. Each constructor lays out one table and
 * prepares its date label. The caller supplies the query.
 */
#include "ledger/bb_chunazhanghuyuebiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_chunazhanghuyuebiao_w, bb_chunazhanghuyuebiao_w)
REGISTER_FORM(Tbb_liushuiszjlb_w, bb_liushuiszjlb_w)

namespace {
constexpr double kHeaderHeight = 80;

// Builds a plain column whose printed text goes through report::trimmed(); both reports use it for
// their text fields.
report::Column trimmedColumn(const QString& caption, const QString& field, int width)
{
    report::Column c{caption, field, width};
    c.onPrint = report::trimmed();
    return c;
}
}  // namespace

Tbb_chunazhanghuyuebiao_w::Tbb_chunazhanghuyuebiao_w()
    : ReportForm(QStringLiteral("bb_chunazhanghuyuebiao_w"), QStringLiteral("出纳帐户期初余额表"))
{
    tabular(QStringLiteral("出纳帐户期初余额表"), kHeaderHeight,
            {{QStringLiteral("帐户编码"), QStringLiteral("bianma"), 90},
             trimmedColumn(QStringLiteral("开户行"), QStringLiteral("kaihuhang"), 150),
             trimmedColumn(QStringLiteral("帐号"), QStringLiteral("zhanghao"), 180),
             {QStringLiteral("借贷方向"), QStringLiteral("fangxiang"), 70},
             {QStringLiteral("余额"), QStringLiteral("jine"), 110, Qt::AlignRight, QStringLiteral("0.00")}});
    // Cleared so the label stays blank until the caller sets the date.
    rq->text.clear();
}

Tbb_liushuiszjlb_w::Tbb_liushuiszjlb_w()
    : ReportForm(QStringLiteral("bb_liushuiszjlb_w"), QStringLiteral("流水收支记录明细表"))
{
    report::Column amount{QStringLiteral("金额"), QStringLiteral("jine"), 110, Qt::AlignRight, QStringLiteral("0.00")};
    amount.sum = true;
    tabular(QStringLiteral("流水收支记录明细表"), kHeaderHeight,
            {trimmedColumn(QStringLiteral("往来单位"), QStringLiteral("who"), 200), {QStringLiteral("发生日期"), QStringLiteral("fsdate"), 90},
             amount, trimmedColumn(QStringLiteral("帐户类型"), QStringLiteral("zh_name"), 150)});
    // QRLabel8 is the same element as rq, published under the name callers use.
    QRLabel8 = rq;
    QRLabel8->text.clear();
    QRLabel8->onPrint = report::printDate(report::DateText::Iso, QStringLiteral("打印日期:"));
}
