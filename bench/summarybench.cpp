#include "summarybench.h"

#include <QComboBox>
#include <QDateEdit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sched.h>

#include "db/database.h"
#include "generator.h"
#include "ui/datagrid.h"

namespace bench {

namespace {

QString aliasOf(const summary::Out& o) { return o.alias.isEmpty() ? o.source : o.alias; }

// The rows of one statement that the other lacks, both ways: {extra, missing}.
std::pair<qlonglong, qlonglong> differ(const QString& a, const QString& b, const db::Params& pa, const db::Params& pb)
{
    const QString sql = QStringLiteral("select count(*) from (select * from (%1) except select * from (%2))");
    return {db::scalar(sql.arg(a, b), pa + pb).toLongLong(), db::scalar(sql.arg(b, a), pb + pa).toLongLong()};
}

// While it lives, this thread and the processes it starts (they inherit it) run on the one CPU
// it runs on: the machine's CPUs differ in speed from one minute to the next, and a figure and
// its baseline are then taken on the same one.
class OneCpu {
public:
    OneCpu()
    {
        const int cpu = sched_getcpu();
        if (cpu < 0 || sched_getaffinity(0, sizeof before_, &before_) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        pinned_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCpu()
    {
        if (pinned_)
            sched_setaffinity(0, sizeof before_, &before_);
    }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;

private:
    cpu_set_t before_;
    bool pinned_ = false;
};

}  // namespace

QString plainStatement(const summary::Kind& kind, const summary::Grouping& g, summary::Read read, bool withNames)
{
    using summary::Out;
    // No names (unless asked for), and the keys are selected as they are.
    const QStringList names = summary::carriedColumns(g);
    summary::Grouping plain = g;
    plain.out.clear();
    for (const Out& o : g.out)
        if (o.agg != Out::Max || !((!withNames && names.contains(o.source)) || g.keys.contains(o.source)))
            plain.out << o;
    const QString keys = g.keys.join(QLatin1Char(','));
    const QString sign = kind.sign < 0 ? QStringLiteral("-") : QString();
    QStringList ofLines, ofGroups, columns = g.keys;
    for (const Out& o : plain.out) {
        const QString a = aliasOf(o);
        columns << o.source;
        switch (o.agg) {
        case Out::Max: ofLines << QStringLiteral("max(%1) as %2").arg(o.source, a); ofGroups << QStringLiteral("max(%1) as %1").arg(a); break;
        case Out::Min: ofLines << QStringLiteral("min(%1) as %2").arg(o.source, a); ofGroups << QStringLiteral("min(%1) as %1").arg(a); break;
        case Out::Avg:
            ofLines << QStringLiteral("avg(%1) as %2").arg(o.source, a);
            ofGroups << QStringLiteral("sum(%1*%1_n)/sum(%1_n) as %1").arg(a);
            break;
        case Out::Sum: ofLines << QStringLiteral("sum(%1%2) as %3").arg(sign, o.source, a); ofGroups << QStringLiteral("sum(%1) as %1").arg(a); break;
        }
    }
    columns.removeDuplicates();
    const QString where = (kind.condition.isEmpty() ? QString() : kind.condition + QStringLiteral(" and ")) +
                          QStringLiteral("%1>=? and %1<=?").arg(kind.dateColumn);
    const QStringList sources = kind.sources ? kind.sources() : QStringList{kind.source()};
    auto lines = [&](const QString& table) {
        // The index the program reads for the grouping: it holds the plain statement's columns too.
        const QString index = read == summary::Read::DateOrder ? summary::dateIndexOn(table, kind, g)
                                                               : summary::coveringIndexOn(table, kind, g);
        return table + (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + index) + QStringLiteral(" where ") + where;
    };
    const QString groupBy = QStringLiteral(" group by ") + keys;
    QStringList branches;
    if (sources.size() == 1 || summary::appendsSources(kind, g)) {
        for (const QString& t : sources)
            branches << QStringLiteral("select %1,%2 from %3%4").arg(keys, ofLines.join(QLatin1Char(',')), lines(t), groupBy);
        return branches.join(QStringLiteral(" union all "));
    }
    if (read == summary::Read::DateOrder) {
        for (const QString& t : sources)
            branches << QStringLiteral("select %1 from %2").arg(columns.join(QLatin1Char(',')), lines(t));
        return QStringLiteral("select %1,%2 from (%3)%4").arg(keys, ofLines.join(QLatin1Char(',')),
                                                             branches.join(QStringLiteral(" union all ")), groupBy);
    }
    QString inner = ofLines.join(QLatin1Char(','));
    for (const Out& o : plain.out)
        if (o.agg == Out::Avg)
            inner += QStringLiteral(",count(%1) as %2_n").arg(o.source, aliasOf(o));
    for (const QString& t : sources)
        branches << QStringLiteral("select %1,%2 from %3%4").arg(keys, inner, lines(t), groupBy);
    return QStringLiteral("select %1,%2 from (%3)%4").arg(keys, ofGroups.join(QLatin1Char(',')),
                                                         branches.join(QStringLiteral(" union all ")), groupBy);
}

void printSummaryHeading()
{
    std::printf("%-18s %-14s %-7s %9s %9s %9s %9s %7s %7s %7s %7s %7s  %s\n", "screen", "grouping", "period", "screen", "program",
                "plain", "shown", "scr/prg", "scr/pl", "prg/pl", "scr/sh", "rows", "read");
}

bool summaryFigures(summary::SummaryScreen* s, const summary::Grouping& g, const QDate& from, const QDate& to,
                    const char* period, const SummaryLimits& limits, int runs)
{
    const QString what = s->objectName() + QLatin1Char(' ') + g.text + QLatin1Char(' ') + QString::fromLatin1(period);
    bool ok = true;
    s->DateTimePicker1->setDate(from);
    s->DateTimePicker2->setDate(to);
    s->ComboBox1->setCurrentText(g.text);
    for (int i = 0; i < s->kind().filters.size(); ++i)
        s->filter(i).box->setEditText(QString());
    // The statement the screen ran: the read depends on the period.
    const summary::Kind& kind = s->kind();
    const summary::Read read = summary::readFor(kind, g, s->from(), s->to());
    const QString statement = summary::selectStatement(kind, g, read);
    const db::Params params = summary::periodParams(kind, s->from(), s->to());
    auto same = [&](const QString& other, const char* how) {
        const auto [extra, missing] = differ(statement, other, params, params);
        if (extra || missing) {
            ok = false;
            std::printf("%s: %lld rows differ from %s and %lld are missing\n", qPrintable(what), extra, how, missing);
        }
    };
    if (read != summary::Read::GroupOrder)
        same(summary::selectStatement(kind, g, summary::Read::GroupOrder), "the group-ordered read");
    // The names shown as they stand give the program's rows: the data set's groups each keep one
    // set of names.
    const summary::NamesCheck check = summary::namesCheckFor(kind, g, read);
    const QString carried = summary::carriedStatement(kind, g, read, check);
    if (!carried.isEmpty()) {
        try {
            same(carried, "the names shown as they stand");
        } catch (const db::DbError& e) {
            ok = false;
            std::printf("%s: the names shown as they stand stop: %s\n", qPrintable(what), e.what());
        }
    }
    if (summary::appendsSources(kind, g)) {
        summary::Kind merged = kind;
        merged.sourceKey.clear();
        same(summary::selectStatement(merged, g, read), "the groups added up");
    }

    // The plain statement: as many groups and the same totals.
    const QString plain = plainStatement(kind, g, read);
    QStringList totals{QStringLiteral("count(*)")};
    for (const summary::Out& o : g.out)
        if (o.agg == summary::Out::Sum)
            totals << QStringLiteral("sum(%1)").arg(aliasOf(o));
    const QString totalsOf = QStringLiteral("select ") + totals.join(QLatin1Char(',')) + QStringLiteral(" from (%1)");
    const db::ResultSet mine = db::select(totalsOf.arg(statement), params);
    const db::ResultSet theirs = db::select(totalsOf.arg(plain), params);
    for (int c = 0; c < totals.size(); ++c) {
        const double a = mine.value(0, c).toDouble(), b = theirs.value(0, c).toDouble();
        if (std::abs(a - b) > 0.005) {
            ok = false;
            std::printf("%s: %s is %.2f, the plain statement's %.2f\n", qPrintable(what), qPrintable(totals[c]), a, b);
        }
    }

    // The screen, the program's filling of its scratch table and the plain statement stepped raw
    // on the same connection in turns:
    // the machine's speed drifts from one second to the next, so each run's three figures are
    // taken together and the ratios are the medians of each run's own. Each is taken warm
    // (warmed): a short figure right after another process ran on the CPU is mostly its caches.
    // The plain statement of the rows shown: the names as its lines store them, which are the
    // names of now on the data set (checked below against the screen's rows).
    const QString shownPlain = plainStatement(kind, g, read, true);
    const OneCpu pinned;
    QVector<double> screens, programs, raws, shownRaws, screenRatios, programRatios, shownRatios;
    for (int r = 0; r < runs; ++r) {
        screens << warmed([&] {
            s->query();
            showAll(s->DBGrid1);
        });
        programs << warmed([&] {
            db::Transaction t;
            summary::fillScratch(kind, g, read, params);
            t.commit();
        });
        raws << warmed([&] { stepRaw(plain, params); });
        shownRaws << warmed([&] { stepRaw(shownPlain, params); });
        screenRatios << screens.last() / raws.last();
        programRatios << programs.last() / raws.last();
        shownRatios << screens.last() / shownRaws.last();
    }
    // The rows the program wrote last, the names and keys as text, the rest as amounts, against
    // the plain statement's.
    const QStringList names = summary::carriedColumns(g);
    QStringList texts = g.keys, numbers;
    for (const summary::Out& o : g.out) {
        const QString a = aliasOf(o);
        if (!texts.contains(a))
            (o.agg == summary::Out::Max && names.contains(o.source) ? texts : numbers) << a;
    }
    const QString columnsShown = (texts + numbers).join(QLatin1Char(','));
    const QString shownDiffer =
        linesDiffer(rawLines(QStringLiteral("select %1 from %2").arg(columnsShown, summary::scratchTable(kind)), {}, int(texts.size())),
                    rawLines(QStringLiteral("select %1 from (%2)").arg(columnsShown, shownPlain), params, int(texts.size())));
    if (!shownDiffer.isEmpty()) {
        ok = false;
        std::printf("%s: the rows shown differ from the plain statement's: %s\n", qPrintable(what), qPrintable(shownDiffer));
    }
    const double screen = middle(screens), program = middle(programs), raw = middle(raws), shownRaw = middle(shownRaws);
    const double screenRatio = middle(screenRatios), programRatio = middle(programRatios), shownRatio = middle(shownRatios);
    // The limit holds against the plain statement of the same result, the rows the screen shows,
    // names included (the figure without names is printed beside it: what the names cost).
    bool over = shownRatio > limits.screenRatio && screen > shownRaw + limits.fixedMs;
    // Over the ratio by no more than the screen's fixed cost (its scratch table, grid and
    // footers: a millisecond or two): said on the line, and left.
    const bool fixedCost = !over && shownRatio > limits.screenRatio;
    over = over || (limits.ms > 0 && screen > limits.ms);
    ok = ok && !over;
    std::printf("%-18s %-14s %-7s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f %7.2f %7.2f %7d  %s%s%s%s\n", qPrintable(s->objectName()),
                qPrintable(g.text), period, screen, program, raw, shownRaw, screen / program, screenRatio, programRatio, shownRatio,
                s->DBGrid1->rowCount(), read == summary::Read::DateOrder ? "by date" : "group order",
                carried.isEmpty() ? "" : check == summary::NamesCheck::Ends ? ", names at the ends" : ", names on each line",
                fixedCost ? ", over the ratio by the screen's fixed cost alone" : "", over ? "  OVER" : "");
    std::fflush(stdout);
    return ok;
}

}  // namespace bench
