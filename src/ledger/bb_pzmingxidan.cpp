/*
 * Prints the voucher list from pzmingxidan, where each row carries up to five numbered line slots.
 * query() unfolds these slots into one record per line.
 */
#include "ledger/bb_pzmingxidan.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_pzmingxidan_w, bb_pzmingxidan_w)

namespace {

// Debit and credit columns: right-aligned, two decimals, summed, with the zeroBlank print hook.
report::Column money(const QString& caption, const QString& field)
{
    report::Column c{caption, field, 90, Qt::AlignRight, QStringLiteral("0.00"), true};
    c.onPrint = report::zeroBlank();
    return c;
}

}  // namespace

Tbb_pzmingxidan_w::Tbb_pzmingxidan_w() : ReportForm(QStringLiteral("bb_pzmingxidan_w"))
{
    // A voucher is its date, word and number: vouchers of one number in two months or of two
    // words print apart.
    tabular(QStringLiteral("凭证列表"), 60,
            {{QStringLiteral("日期"), QStringLiteral("pzdate"), 75},
             {QStringLiteral("凭证字"), QStringLiteral("pingzhenzihao"), 45},
             {QStringLiteral("凭证号"), QStringLiteral("pingzhenhao"), 45},
             {QStringLiteral("摘要"), QStringLiteral("zhaiyao"), 170},
             {QStringLiteral("科目"), QStringLiteral("kemu"), 200},
             money(QStringLiteral("借方"), QStringLiteral("jiefang")),
             money(QStringLiteral("贷方"), QStringLiteral("daifang"))});
}

QString Tbb_pzmingxidan_w::query()
{
    QStringList parts;
    // Each slot n reads its own zhaiyaoN, kemuN, jiefangN and daifangN under common names, and
    // slots with no kemuN are skipped. Ordering by id and slot keeps a row's lines together: a row
    // with kemu1 and kemu3 filled gives records for slots 1 and 3, in that order.
    for (int n = 1; n <= 5; ++n)
        parts << QStringLiteral("select id, %1 as slot, pzdate, pingzhenzihao, pingzhenhao, zhaiyao%1 as zhaiyao, kemu%1 as kemu, "
                                "jiefang%1 as jiefang, daifang%1 as daifang from pzmingxidan where kemu%1 is not null")
                     .arg(n);
    return parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by id, slot");
}
