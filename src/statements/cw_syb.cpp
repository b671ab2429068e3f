/*
 * Builds the four-column profit and loss statement. profitColumns turns the period into four day
 * ranges, movements sums all four in one query, and profitColumn turns each column's prefix sums
 * into line amounts. Those amounts reach bb_sunyibiao_w as labels named line stem plus column
 * suffix, e.g. "xslr_bys".
 */
#include "statements/cw_syb.h"

#include "base/forms.h"
#include "statements/bb_sunyibiao.h"
#include "statements/engine.h"

REGISTER_FORM(Tcw_syb_w, cw_syb_w)

namespace statements {

QList<ProfitColumn> profitColumns(int year, const QString& first, const QString& last)
{
    // The year is zero-padded to four digits so it matches the 'yyyy-MM-dd' layout of the day
    // texts.
    const QString y = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    const QString y1 = QStringLiteral("%1").arg(year - 1, 4, 10, QLatin1Char('0'));
    // mid(4) drops the year of the day text and keeps "-MM-dd". For year 2024 and
    // 2024-03-01..2024-03-31: _tqs is 2023-03-01..2023-03-31, _bnljs is 2024-01-01..2024-03-31,
    // and _tnljs is 2023-01-01..2023-03-31.
    return {{QStringLiteral("_bys"), first, last},
            {QStringLiteral("_tqs"), y1 + first.mid(4), y1 + last.mid(4)},
            {QStringLiteral("_bnljs"), y + QStringLiteral("-01-01"), last},
            {QStringLiteral("_tnljs"), y1 + QStringLiteral("-01-01"), y1 + last.mid(4)}};
}

QHash<QString, qint64> profitColumn(const std::function<qint64(const QString&, Side)>& sum)
{
    auto d = [&](const char* code) { return sum(QLatin1String(code), Side::Debit); };
    auto c = [&](const char* code) { return sum(QLatin1String(code), Side::Credit); };
    auto cd = [&](const char* code) { return sum(QLatin1String(code), Side::CreditLessDebit); };
    // Derived lines read lines assigned above them (xslr, zyywlr, yylr, lrze, jlr, wfplr), so the
    // order of assignments matters; QHash::operator[] reads an unset key as 0.
    QHash<QString, qint64> a;
    a["zyywsr"] = d("5101");
    a["zyywcb"] = c("5401");
    a["jyfy"] = c("5501");
    a["zyywsjjfj"] = c("5402");
    a["xslr"] = a["zyywsr"] - a["zyywcb"] - a["jyfy"] - a["zyywsjjfj"];
    a["dgdx"] = d("1002011");
    a["zyywlr"] = a["xslr"] + a["dgdx"];
    a["qtywlr"] = d("5102") + d("5405");
    a["glfy"] = d("5502");
    a["cwfy"] = d("5503");
    a["hdss"] = d("1002011");
    a["yylr"] = a["zyywlr"] + a["qtywlr"] - a["glfy"] - a["cwfy"] - a["hdss"];
    a["tzsy"] = d("5201");
    a["yywsr"] = d("5301");
    a["yywzc"] = d("5601");
    a["yqndsytz"] = cd("5801");
    a["btsr"] = cd("5702");
    a["lrze"] = a["yylr"] + a["tzsy"] + a["yywsr"] - a["yywzc"] + a["yqndsytz"] + a["btsr"];
    a["yjsds"] = c("217105");
    a["jlr"] = a["lrze"] - a["yjsds"];
    a["wfplr"] = a["jlr"];
    return a;
}

}  // namespace statements

using namespace statements;

Tcw_syb_w::Tcw_syb_w() : ui::Form(QStringLiteral("cw_syb_w"), QStringLiteral("cw_syb_w")) {}

void Tcw_syb_w::cw_syb()
{
    const Period p = currentPeriod();
    const QList<ProfitColumn> columns = profitColumns(p.year(), p.firstText(), p.lastText());
    QList<DayRange> ranges;
    for (const ProfitColumn& col : columns)
        ranges.append({col.from, col.to});
    const std::vector<ByCode> moved = movements(ranges);
    QHash<QString, qint64> labels;
    for (int i = 0; i < columns.size(); ++i) {
        const ProfitColumn& col = columns[i];
        // movements returns one map per range at the range's own index, so moved[i] belongs to
        // columns[i]. A range it leaves out gives an empty map and zero amounts.
        const ByCode& byCode = moved[i];
        const QHash<QString, qint64> amounts = profitColumn([&](const QString& code, Side side) {
            return prefixSum(byCode, code, [side](const Figures& f) {
                // CreditLessDebit can be negative: credits of 300 and debits of 500 give -200.
                return side == Side::Debit ? f.debit : side == Side::Credit ? f.credit : f.credit - f.debit;
            });
        });
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            labels.insert(it.key() + col.suffix, it.value());
    }
    bb_sunyibiao_w->setDate(p.last);
    bb_sunyibiao_w->setAmounts(labels);
}
