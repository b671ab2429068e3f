/*
 * Describes the printed account balance table to ListForm with six columns, each giving a caption,
 * a row field and its print label. The code column from kemudm is left-aligned and 90 wide, the
 * name column is 180 wide, and the four amounts qichu, jiefang, daifang and qimo are 105 each
 * through amountColumn.
 */
#include "statements/bb_kmyeb.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_kmyeb_w, bb_kmyeb_w)

using statements::amountColumn;

Tbb_kmyeb_w::Tbb_kmyeb_w()
    : ListForm(QStringLiteral("bb_kmyeb_w"), QStringLiteral("科目余额表"),
               {{QStringLiteral("科目编码"), QStringLiteral("kemudm"), 90, Qt::AlignLeft, {}, false, {}, QStringLiteral("QRDBText7")},
                statements::nameColumn(QStringLiteral("QRDBText8"), 180),
                amountColumn(QStringLiteral("期初余额"), QStringLiteral("qichu"), QStringLiteral("QRDBText12"), 105),
                amountColumn(QStringLiteral("借方发生额"), QStringLiteral("jiefang"), QStringLiteral("QRDBText9"), 105),
                amountColumn(QStringLiteral("贷方发生额"), QStringLiteral("daifang"), QStringLiteral("QRDBText10"), 105),
                amountColumn(QStringLiteral("期末余额"), QStringLiteral("qimo"), QStringLiteral("QRDBText11"), 105)})
{
}
