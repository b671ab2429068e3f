/*
 * Prints the opening balance of each account: code, name, the centred debit-or-credit side, and
 * the amount to two decimals.
 */
#include "ledger/bb_kemuyuebiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_kemuyuebiao_w, bb_kemuyuebiao_w)

Tbb_kemuyuebiao_w::Tbb_kemuyuebiao_w() : ReportForm(QStringLiteral("bb_kemuyuebiao_w"))
{
    tabular(QStringLiteral("科目期初余额表"), 60,
            {{QStringLiteral("科目代码"), QStringLiteral("kemudm"), 100},
             {QStringLiteral("科目名称"), QStringLiteral("name"), 220},
             {QStringLiteral("借贷方向"), QStringLiteral("fangxiang"), 70, Qt::AlignHCenter},
             {QStringLiteral("余额"), QStringLiteral("jine"), 110, Qt::AlignRight, QStringLiteral("0.00")}});
}
