/*
 * Lays out the printed detail ledger: date, voucher word and number, summary, debit, credit,
 * direction and closing balance.
 */
#include "ledger/bb_cwmingxizhang.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_cwmingxizhang_w, bb_cwmingxizhang_w)

Tbb_cwmingxizhang_w::Tbb_cwmingxizhang_w() : ReportForm(QStringLiteral("bb_cwmingxizhang_w"))
{
    // Debit, credit and balance share one layout: width 80, right-aligned, two decimals, and the
    // zeroBlank print hook.
    auto amount = [](const QString& caption, const QString& field) {
        report::Column c{caption, field, 80, Qt::AlignRight, QStringLiteral("0.00")};
        c.onPrint = report::zeroBlank();
        return c;
    };
    tabular(QStringLiteral("明细账"), 60,
            {{QStringLiteral("日期"), QStringLiteral("fsdate"), 75},
             {QStringLiteral("凭证字"), QStringLiteral("pingzhenzihao"), 45},
             {QStringLiteral("凭证号"), QStringLiteral("pingzhenbianhao"), 45},
             {QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 180},
             amount(QStringLiteral("借方"), QStringLiteral("jiefang")),
             amount(QStringLiteral("贷方"), QStringLiteral("daifang")),
             {QStringLiteral("方向"), QStringLiteral("fangxiang"), 35, Qt::AlignHCenter},
             amount(QStringLiteral("余额"), QStringLiteral("qimo"))});
}
