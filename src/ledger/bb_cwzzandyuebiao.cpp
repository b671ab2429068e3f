/*
 * Builds the printed general ledger and balance table: account code and name, then a debit and a
 * credit column for each of four amount groups.
 */
#include "ledger/bb_cwzzandyuebiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_cwzzandyuebiao_w, bb_cwzzandyuebiao_w)

Tbb_cwzzandyuebiao_w::Tbb_cwzzandyuebiao_w() : ReportForm(QStringLiteral("bb_cwzzandyuebiao_w"))
{
    QList<report::Column> columns{{QStringLiteral("科目代码"), QStringLiteral("kemudm"), 70},
                                  {QStringLiteral("科目名称"), QStringLiteral("name"), 120}};
    const QStringList groups{QStringLiteral("期初余额"), QStringLiteral("本期发生"), QStringLiteral("期末余额"),
                             QStringLiteral("累计发生")};
    const QStringList fields{QStringLiteral("jiefang_qc"), QStringLiteral("daifang_qc"), QStringLiteral("jiefang_bq"),
                             QStringLiteral("daifang_bq"), QStringLiteral("jiefang_qm"), QStringLiteral("daifang_qm"),
                             QStringLiteral("jiefangtotal_bq"), QStringLiteral("daifangtotal_bq")};
    // Fields come in debit-credit pairs in the order of groups, so field i falls in group i/2 and
    // is a credit when i is odd. For example, i=5 gives 期末余额|贷方 over daifang_qm. A field added out
    // of pair shifts every later caption.
    for (int i = 0; i < fields.size(); ++i) {
        report::Column c{groups[i / 2] + (i % 2 ? QStringLiteral("|贷方") : QStringLiteral("|借方")), fields[i], 70,
                         Qt::AlignRight, QStringLiteral("0.00")};
        c.onPrint = report::zeroBlank();
        columns << c;
    }
    tabular(QStringLiteral("总账及余额表"), 60, columns);
}
