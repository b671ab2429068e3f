/*
 * Describes the printed trial balance to ListForm: a left-aligned code column from kemudm, 120
 * wide, then the name column, then the debit and credit amounts from jiefang and daifang.
 * nameColumn and amountColumn are used at their default widths.
 */
#include "statements/bb_ssphb.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_ssphb_w, bb_ssphb_w)

using statements::amountColumn;

Tbb_ssphb_w::Tbb_ssphb_w()
    : ListForm(QStringLiteral("bb_ssphb_w"), QStringLiteral("科目试算平衡表"),
               {{QStringLiteral("科目编码"), QStringLiteral("kemudm"), 120, Qt::AlignLeft, {}, false, {}, QStringLiteral("QRDBText1")},
                statements::nameColumn(QStringLiteral("QRDBText2")),
                amountColumn(QStringLiteral("借方发生额"), QStringLiteral("jiefang"), QStringLiteral("QRDBText3")),
                amountColumn(QStringLiteral("贷方发生额"), QStringLiteral("daifang"), QStringLiteral("QRDBText4"))})
{
}
