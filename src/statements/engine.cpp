/*
 * Reads the period from the period dialog and gathers per-account figures in three ways. figures
 * uses the ledger's balance engine, openings reads the openings table, and movements runs one
 * grouped query over the voucher lines with one set of conditional sums per range. Chart loads the
 * chart once and answers class and name lookups by binary search. Codes are trimmed everywhere,
 * and the figures of codes that trim to the same text are added together.
 */
#include "statements/engine.h"

#include <QDateEdit>
#include <algorithm>
#include <sqlite3.h>

#include "base/globals.h"
#include "base/money.h"
#include "db/database.h"
#include "db/rows.h"
#include "ledger/balances.h"
#include "ledger/chart.h"
#include "ledger/pingzhenDateset.h"

namespace statements {

Period currentPeriod()
{
    // The values follow Period's field order: month picker, first day, last day.
    return {pingzhenDateset_w->DateTimePicker1->date(), pingzhenDateset_w->DateTimePicker2->date(),
            pingzhenDateset_w->DateTimePicker3->date()};
}

namespace {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

ByCode fromLedger(const ledger::balances::Period& p)
{
    ByCode out;
    for (const ledger::balances::Figures& f : ledger::balances::figures(p)) {
        Figures& m = out[f.code.trimmed()];
        m.openDebit += f.openingDebit;
        m.openCredit += f.openingCredit;
        m.debit += f.periodDebit;
        m.credit += f.periodCredit;
        // moved stays true once any merged row has a period line.
        m.moved = m.moved || f.periodDebit != 0 || f.periodCredit != 0;
    }
    return out;
}

}  // namespace

ByCode figures(const QDate& from, const QDate& to) { return fromLedger({from, to, 0}); }

ByCode openings()
{
    // The openings table alone, per side: no voucher line needs reading.
    ByCode out;
    const db::ResultSet rows = db::select(QStringLiteral("select kemudm, %1, %2 from %3 group by kemudm")
                                              .arg(money::sqlUnits(QStringLiteral("jiefang"), 2),
                                                   money::sqlUnits(QStringLiteral("daifang"), 2),
                                                   db::checkIdentifier(tab_gocomeqichuku)));
    // The query groups by the stored code, so codes that differ only by surrounding spaces come
    // back as separate rows and are merged here after trimming.
    for (const auto& row : rows.rows()) {
        Figures& f = out[row.value(0).toString().trimmed()];
        f.openDebit += row.value(1).toLongLong();
        f.openCredit += row.value(2).toLongLong();
    }
    return out;
}

std::vector<ByCode> movements(const QList<DayRange>& ranges)
{
    std::vector<ByCode> out(ranges.size());
    QList<DayRange> live;
    QList<int> index;
    // A range whose from is after its to is left out. The comparison is on text, which orders
    // 'yyyy-MM-dd' like dates, and the range's slot in out stays an empty map.
    for (int i = 0; i < ranges.size(); ++i)
        if (ranges[i].from <= ranges[i].to) {
            live << ranges[i];
            index << i;
        }
    if (live.isEmpty())
        return out;
    // The where clause covers low..high, the span of all live ranges, while each range's own
    // bounds are tested inside its sums.
    QString low = live.first().from, high = live.first().to;
    for (const DayRange& r : live) {
        low = qMin(low, r.from);
        high = qMax(high, r.to);
    }
    // One range is the statement's own bounds: its lines need no test of their date.
    const bool one = live.size() == 1;
    QStringList sums;
    db::Params params;
    for (const DayRange& r : live) {
        const QString in = one ? QStringLiteral("%1") : QStringLiteral("case when pzdate>=? and pzdate<=? then %1 end");
        sums << money::sqlUnits(in.arg(QStringLiteral("jiefang")), 2) << money::sqlUnits(in.arg(QStringLiteral("daifang")), 2)
             << QStringLiteral("count(%1)").arg(in.arg(QStringLiteral("1")));
        // There are six ? per range, following the three sums in order: from and to for the debit,
        // the credit and the count.
        if (!one)
            params << r.from << r.to << r.from << r.to << r.from << r.to;
    }
    // The where bounds follow all per-range params, matching their place at the end of the
    // statement.
    params << low << high;
    db::Stepper rows(QStringLiteral("select kemudm, %1 from %2 where pzdate>=? and pzdate<=? group by kemudm")
                         .arg(sums.join(','), db::checkIdentifier(tab_pingzhenku)),
                     params);
    sqlite3_stmt* st = rows.statement();
    while (rows.next()) {
        const QString code = rows.text(0).trimmed();
        for (int k = 0; k < live.size(); ++k) {
            // Column 0 is the code; for live range k, the debit is at 3k+1, the credit at 3k+2 and
            // the line count at 3k+3. A zero count means the account has no line in that range, so
            // no entry is made for it.
            if (sqlite3_column_int64(st, 3 * k + 3) == 0)
                continue;
            // index[k] maps live range k back to its slot in ranges.
            Figures& f = out[index[k]][code];
            f.debit += sqlite3_column_int64(st, 3 * k + 1);
            f.credit += sqlite3_column_int64(st, 3 * k + 2);
            f.moved = true;
        }
    }
    return out;
}

Chart::Chart()
{
    db::Stepper rows(QStringLiteral("select ID_T, name, type from %1").arg(db::checkIdentifier(tab_kemuku)));
    while (rows.next()) {
        entries_.push_back({rows.text(0).trimmed(), rows.text(1).trimmed(), rows.text(2).trimmed()});
        // longest_ caps the prefix lengths that classOf tries.
        longest_ = qMax(longest_, entries_.back().code.size());
    }
    // A code the chart holds twice once trimmed: the last read answers.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.code < b.code; });
}

const Chart::Entry* Chart::find(QStringView code) const
{
    const auto it = std::upper_bound(entries_.begin(), entries_.end(), code,
                                     [](QStringView c, const Entry& e) { return c < QStringView(e.code); });
    // upper_bound stops just past the last entry equal to code, so prev(it) is the last of any
    // duplicates in stable-sort order.
    return it != entries_.begin() && std::prev(it)->code == code ? &*std::prev(it) : nullptr;
}

QString Chart::classOf(const QString& code) const
{
    // Longest prefix first: for 5502011 with only 5502 in the chart, lengths 7, 6 and 5 find
    // nothing and length 4 gives 5502's class.
    for (qsizetype n = qMin(code.size(), longest_); n > 0; --n) {
        // An entry without a class (Null) leaves it to a shorter code.
        const Entry* e = find(QStringView(code).left(n));
        if (e && !e->cls.isNull())
            return e->cls;
    }
    const QStringList& classes = ledger::accountClasses();
    // The first-digit fallback maps digit 1 to the first entry of ledger::accountClasses. A 0, a
    // non-digit or a digit past the end of the list gives an empty string.
    const int digit = code.isEmpty() ? -1 : code.at(0).digitValue();
    return digit >= 1 && digit <= classes.size() ? classes[digit - 1] : QString();
}

QString Chart::nameOf(const QString& code) const
{
    const Entry* e = find(code);
    return e ? e->name : QString();
}

bool creditSide(const QString& cls) { return ledger::normalSide(cls) == QStringLiteral("贷"); }

}  // namespace statements
