#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// What the statements compute, without widgets: the period, the chosen set's figures per
// account over date ranges (from the ledger's balance engine), the class of every code, and
// sums by code prefix. Amounts are whole cents.
namespace statements {

// The accounting period as the period dialog holds it when a statement runs.
struct Period {
    QDate month;  // a day of the month picker
    QDate first;  // the first day picker
    QDate last;   // the last day picker
    int year() const { return month.year(); }
    QString firstText() const { return first.toString(QStringLiteral("yyyy-MM-dd")); }
    QString lastText() const { return last.toString(QStringLiteral("yyyy-MM-dd")); }
};
Period currentPeriod();

// One account's figures for a range of days.
struct Figures {
    qint64 openDebit = 0, openCredit = 0;  // the openings and every line before the range
    qint64 debit = 0, credit = 0;          // the lines of the range
    bool moved = false;                    // the range has lines of the account
    qint64 closeDebit() const { return openDebit + debit; }
    qint64 closeCredit() const { return openCredit + credit; }
};
// Account code (trimmed) to its figures, in code order.
using ByCode = std::map<QString, Figures>;

// The chosen set's figures of every account that has an opening or a line up to `to`, for the
// days from..to (both included), from the ledger's balance engine.
ByCode figures(const QDate& from, const QDate& to);
// The debits and credits of the set's openings per account (no dates), in open*.
ByCode openings();

// Days from..to, both included, as 'yyyy-MM-dd' text: a bound of a day that no calendar has
// ("2007-02-29") still compares as the text it is.
struct DayRange {
    QString from, to;
};
// The debits and credits of the set's voucher lines in each range, per account with lines in
// it, in one statement; openings are not counted. A range whose end is before its start is empty.
std::vector<ByCode> movements(const QList<DayRange>& ranges);

// The chosen set's chart as a run reads it once: each code (trimmed) with its name and class.
class Chart {
public:
    Chart();
    // The chart's class of the code; for a code the chart lacks, the class of the longest chart
    // code that begins it, else that of its first digit (1 资产类, 2 负债类, 3 权益类, 4 成本类,
    // 5 损益类); empty when none applies.
    QString classOf(const QString& code) const;
    // The chart's name of the code, trimmed; null for a code the chart lacks.
    QString nameOf(const QString& code) const;

private:
    struct Entry {
        QString code, name, cls;
    };
    const Entry* find(QStringView code) const;
    std::vector<Entry> entries_;  // by code
    qsizetype longest_ = 0;
};

// Whether a class is balanced credit minus debit (负债类, 权益类); the others debit minus credit.
bool creditSide(const QString& cls);

// The sum of f over the accounts whose code begins with prefix.
template <class F>
qint64 prefixSum(const ByCode& byCode, const QString& prefix, F f)
{
    qint64 s = 0;
    for (auto it = byCode.lower_bound(prefix); it != byCode.end() && it->first.startsWith(prefix); ++it)
        s += f(it->second);
    return s;
}

}  // namespace statements
