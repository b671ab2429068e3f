// A grouping's statement (selectStatement, carriedStatement): how it reads the lines (the covering
// index in group order, or by date over the period), how it groups, sums and appends its sources,
// and how it makes sure a group's lines agree on the names it shows as they stand (the SQL
// functions names_agree and names_checked, or a seek of a group's ends). Calls db/ and base/.
#include "report/summaryscreen.h"

#include <sqlite3.h>

#include "base/money.h"
#include "base/settings.h"
#include "db/aggregates.h"
#include "db/database.h"
#include "db/reads.h"
#include "report/summaryinternal.h"

namespace summary {

namespace {

// names_agree(a, b, ...): an aggregate that is 1 where every line of the group holds the values
// of its first line (db::FirstValues); at the first line that differs the statement stops with
// SQLITE_CONSTRAINT_FUNCTION.
void namesAgreeStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    auto* f = static_cast<db::FirstValues*>(sqlite3_aggregate_context(context, sizeof(db::FirstValues)));
    if (!f)
        return sqlite3_result_error_nomem(context);
    f->take(context, argc, argv);
}

void namesAgreeFinal(sqlite3_context* context)
{
    if (auto* f = static_cast<db::FirstValues*>(sqlite3_aggregate_context(context, 0)))
        f->release();
    sqlite3_result_int(context, 1);
}

// names_checked(agree): 1 where agree is true; else stops the statement as names_agree does.
void namesCheckedStep(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_int(argv[0]) != 0)
        sqlite3_result_int(context, 1);
    else
        db::FirstValues::stop(context);
}

void setUpNamesChecks(sqlite3* handle)
{
    sqlite3_create_function_v2(handle, "names_agree", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               nullptr, namesAgreeStep, namesAgreeFinal, nullptr);
    sqlite3_create_function_v2(handle, "names_checked", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               namesCheckedStep, nullptr, nullptr, nullptr);
}

[[maybe_unused]] const bool g_setUp = (db::onOpen(setUpNamesChecks), true);

}  // namespace

int decimalsOf(Format f)
{
    const Settings& s = appSettings();
    switch (f) {
    case Format::Quantity: return s.quantityDecimals();
    case Format::Price: return s.priceDecimals();
    default: return s.amountDecimals();
    }
}

QString aliasOf(const Out& o) { return db::checkIdentifier(o.alias.isEmpty() ? o.source : o.alias); }

QStringList sourcesOf(const Kind& kind) { return kind.sources ? kind.sources() : QStringList{kind.source()}; }

namespace {

// A max output over a group's lines: a key column and a column in `bare` (on which the statement
// makes sure the group's lines agree) are shown as they stand.
QString maxText(const Grouping& g, const Out& o, const QStringList& bare)
{
    const QString source = db::checkIdentifier(o.source);
    return g.keys.contains(o.source) || bare.contains(o.source) ? source : QStringLiteral("max(%1)").arg(source);
}

// An output's value as the statement selects it; a sum checks that the group's lines agree on
// the columns `agreeing`.
QString outValue(const Kind& kind, const Grouping& g, const Out& o, const QStringList& bare, const QStringList& agreeing = {})
{
    const QString source = db::checkIdentifier(o.source);
    QString e;
    switch (o.agg) {
    case Out::Max: e = maxText(g, o, bare); break;
    case Out::Min: e = QStringLiteral("min(%1)").arg(source); break;
    case Out::Avg: e = QStringLiteral("avg(%1)").arg(source); break;
    case Out::Sum:
        e = money::sqlFigure(kind.sign < 0 ? QStringLiteral("-") + source : source, decimalsOf(o.exact), agreeing);
        break;
    }
    return e;
}

// Every column a grouping reads of a line: its keys, the columns it shows or sums and those
// the condition reads, each once.
QStringList columnsRead(const Kind& kind, const Grouping& g)
{
    QStringList columns = g.keys;
    for (const Out& o : g.out)
        columns << o.source;
    columns << kind.conditionColumns;
    columns.removeDuplicates();
    return columns;
}

// The lines a statement reads of a source: the kind's condition and the period.
QString whereOf(const Kind& kind)
{
    const QString date = db::checkIdentifier(kind.dateColumn);
    const QString where = kind.condition.isEmpty() ? QString() : kind.condition + QStringLiteral(" and ");
    return where + date + QStringLiteral(">=? and ") + date + QStringLiteral("<=?");
}

// The index of a source whose columns begin with the keys and then the carried columns: the one
// a group's first and last lines are sought in (NamesCheck::Ends). Empty when it has none.
QString endsIndexOn(const QString& source, const Grouping& g)
{
    const QStringList lead = g.keys + carriedColumns(g);
    return db::coveringIndexOf(source, lead, lead);
}

}  // namespace

QString dateIndexOn(const QString& source, const Kind& kind, const Grouping& g)
{
    return db::coveringIndexOf(source, {kind.dateColumn}, columnsRead(kind, g));
}

Read readFor(const Kind& kind, const Grouping& g, const QString& from, const QString& to)
{
    // A mean of doubles hangs on the order its values are added in, in its last bit: such a
    // grouping keeps to one order, so that a period gives the same rows whatever its length.
    for (const Out& o : g.out)
        if (o.agg == Out::Avg)
            return Read::GroupOrder;
    const QStringList sources = sourcesOf(kind);
    for (const QString& table : sources)
        if (dateIndexOn(table, kind, g).isEmpty())
            return Read::GroupOrder;
    return db::fewDays(sources, kind.dateColumn, from, to, kDateOrderShare) ? Read::DateOrder : Read::GroupOrder;
}

QString coveringIndex(const Kind& kind, const Grouping& g)
{
    return coveringIndexOn(kind.source(), kind, g);
}

QString coveringIndexOn(const QString& source, const Kind& kind, const Grouping& g)
{
    const QStringList columns = columnsRead(kind, g);
    const QStringList carried = carriedColumns(g);
    if (!carried.isEmpty()) {
        const QString index = db::coveringIndexOf(source, g.keys + carried + QStringList{kind.dateColumn}, columns);
        if (!index.isEmpty())
            return index;
    }
    return db::coveringIndexOf(source, g.keys + QStringList{kind.dateColumn}, columns);
}

QStringList carriedColumns(const Grouping& g)
{
    QStringList aggregated;  // the columns of a min or a mean: a price, whose max is a figure
    for (const Out& o : g.out)
        if (o.agg == Out::Min || o.agg == Out::Avg)
            aggregated << o.source;
    QStringList carried;
    for (const Out& o : g.out)
        if (o.agg == Out::Max && !g.keys.contains(o.source) && !aggregated.contains(o.source) && !carried.contains(o.source))
            carried << o.source;
    return carried;
}

db::Params periodParams(const Kind& kind, const QString& from, const QString& to)
{
    db::Params p;
    const qsizetype n = kind.sources ? kind.sources().size() : 1;
    for (qsizetype i = 0; i < n; ++i)
        p << from << to;
    return p;
}

namespace {

// The having clause that stops the statement where a group of `table`'s lines differ in one of
// the `bare` columns, by `check`; `ends` is the source's endsIndexOn for Ends. The groups are
// those of the lines named `line`.
QString namesHaving(const QString& table, const QStringList& keys, const QStringList& bare, NamesCheck check, const QString& ends)
{
    if (check == NamesCheck::EachLine || ends.isEmpty())
        return QStringLiteral(" having names_agree(%1)").arg(bare.join(QLatin1Char(',')));
    QStringList same, ascending, descending;
    for (const QString& k : keys)
        same << QStringLiteral("%1 is line.%1").arg(k);
    for (const QString& c : keys + bare) {
        ascending << c;
        descending << c + QStringLiteral(" desc");
    }
    const QString seek = QStringLiteral("(select %1 from %2 indexed by %3 where %4 order by %5 limit 1)")
                             .arg(bare.join(QLatin1Char(',')), db::checkIdentifier(table), db::checkIdentifier(ends),
                                  same.join(QStringLiteral(" and ")));
    return QStringLiteral(" having names_checked(%1 is %2)")
        .arg(seek.arg(ascending.join(QLatin1Char(','))), seek.arg(descending.join(QLatin1Char(','))));
}

}  // namespace

QString statementOf(const Kind& kind, const Grouping& g, Read read, const QStringList& bare, NamesCheck check,
                    const QStringList& unread, const InPlace& inPlace, const Rows::Columns& columns, bool ordered)
{
    // A name the statement leaves to the cards reads nothing of the lines: it is null here.
    auto unreadOut = [&](const Out& o) { return o.agg == Out::Max && unread.contains(o.source); };
    // The select list out of each column's value.
    auto selected = [&](const QList<QPair<QString, QString>>& values) {
        QList<QPair<QString, QString>> shown;
        for (const auto& [alias, value] : values)
            shown << qMakePair(alias, inPlace.contains(alias) ? inPlace.value(alias)(value) : value);
        if (columns)
            return columns(shown).join(QLatin1Char(','));
        QStringList list;
        for (const auto& [alias, value] : shown)
            list << value + QStringLiteral(" as ") + alias;
        return list.join(QLatin1Char(','));
    };
    QStringList keys, agree, sorted, linesSorted;
    for (const QString& k : g.keys) {
        keys << db::checkIdentifier(k);
        sorted << db::checkIdentifier(k) + (ordered ? QStringLiteral(" collate binary") : QString());
        linesSorted << QStringLiteral("line.") + sorted.last();
    }
    for (const QString& c : bare)
        agree << db::checkIdentifier(c);
    if (read == Read::DateOrder)
        check = NamesCheck::EachLine;  // the period's lines are few
    // Checked on each line, the names are checked by the grouping's first exact sum, which runs on
    // every line anyway: an aggregate costs about as much a group as a line, and a grouping of
    // many small groups pays for a second one on each. A grouping without a sum checks them by
    // names_agree.
    qsizetype checkedBy = -1;
    if (check == NamesCheck::EachLine && !agree.isEmpty())
        for (qsizetype i = 0; i < g.out.size() && checkedBy < 0; ++i)
            if (g.out[i].agg == Out::Sum)
                checkedBy = i;
    auto agreeingIn = [&](qsizetype out) { return out == checkedBy ? agree : QStringList(); };
    QList<QPair<QString, QString>> values;
    for (qsizetype i = 0; i < g.out.size(); ++i) {
        const Out& o = g.out[i];
        values << qMakePair(aliasOf(o), unreadOut(o) ? QStringLiteral("null") : outValue(kind, g, o, bare, agreeingIn(i)));
    }
    const QString outs = selected(values);
    // Ordered, the groups are formed and given in the same order as the ORDER BY asks them:
    // SQLite then sorts nothing, and merges the appended sources' groups. The ORDER BY of one
    // select names the lines' keys, as its GROUP BY does: a name alone would be the select's
    // column of that name, which Rows::columns may make of something else; that of appended
    // selects names their columns.
    const QString groupByKeys = QStringLiteral(" group by ") + sorted.join(QLatin1Char(','));
    auto orderBy = [&](const QStringList& by) { return ordered ? QStringLiteral(" order by ") + by.join(QLatin1Char(',')) : QString(); };
    const QStringList sources = sourcesOf(kind);
    // Each source's index of the names, looked up once: the grouping and the lines both name it.
    QHash<QString, QString> ends;
    if (check == NamesCheck::Ends && !agree.isEmpty())
        for (const QString& table : sources)
            ends.insert(table, endsIndexOn(table, g));
    auto endsOf = [&](const QString& table) { return ends.value(table); };
    // A source's lines grouped, with the check of their names.
    auto groupBy = [&](const QString& table) {
        return groupByKeys + (agree.isEmpty() || checkedBy >= 0 ? QString() : namesHaving(table, keys, agree, check, endsOf(table)));
    };
    const QString where = whereOf(kind);
    // Named, the index is read however young or old the file and whatever its statistics: the
    // planner, left alone, sorted a young file's rows in a temporary tree.
    auto lines = [&](const QString& table) {
        const QString index = read == Read::DateOrder ? dateIndexOn(table, kind, g) : coveringIndexOn(table, kind, g);
        return db::checkIdentifier(table) + QStringLiteral(" as line") +
               (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index)) +
               QStringLiteral(" where ") + where;
    };
    if (sources.size() == 1 || appendsSources(kind, g)) {
        // Each source's groups are whole: they are appended, never grouped again.
        QStringList branches;
        for (const QString& table : sources)
            branches << QStringLiteral("select ") + outs + QStringLiteral(" from ") + lines(table) + groupBy(table);
        return branches.join(QStringLiteral(" union all ")) + orderBy(branches.size() == 1 ? linesSorted : sorted);
    }
    if (read == Read::DateOrder) {
        // The period's lines of every source, grouped together in one sort.
        QStringList columns;
        for (const QString& c : columnsRead(kind, g))
            columns << db::checkIdentifier(c);
        const QString select = QStringLiteral("select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from ");
        QStringList branches;
        for (const QString& table : sources)
            branches << select + lines(table);
        return QStringLiteral("select ") + outs + QStringLiteral(" from (") + branches.join(QStringLiteral(" union all ")) +
               QStringLiteral(") line") + groupBy(QString()) + orderBy(linesSorted);
    }
    // Each source is grouped on its own, in the order of its covering index, and the groups of
    // all sources are added up: only the groups are sorted, never the lines. A name is the
    // greatest of the sources' names of the group.
    QStringList inner = keys;
    QList<QPair<QString, QString>> outer;
    for (int i = 0; i < g.out.size(); ++i) {
        const Out& o = g.out[i];
        const QString source = db::checkIdentifier(o.source);
        const QString part = QStringLiteral("p%1").arg(i);
        const QString alias = aliasOf(o);
        switch (o.agg) {
        case Out::Max:
            if (unreadOut(o)) {
                outer << qMakePair(alias, QStringLiteral("null"));
                break;
            }
            inner << maxText(g, o, bare) + QStringLiteral(" as ") + part;
            outer << qMakePair(alias, QStringLiteral("max(%1)").arg(part));
            break;
        case Out::Min:
            inner << QStringLiteral("min(%1) as %2").arg(source, part);
            outer << qMakePair(alias, QStringLiteral("min(%1)").arg(part));
            break;
        case Out::Avg:
            inner << QStringLiteral("sum(%1) as %2, count(%1) as %2n").arg(source, part);
            outer << qMakePair(alias, QStringLiteral("(sum(%1)/sum(%1n))").arg(part));
            break;
        case Out::Sum:
            inner << money::sqlUnits(kind.sign < 0 ? QStringLiteral("-") + source : source, decimalsOf(o.exact), agreeingIn(i)) +
                         QStringLiteral(" as ") + part;
            outer << qMakePair(alias, money::sqlFigureOfUnits(part, decimalsOf(o.exact)));
            break;
        }
    }
    QStringList branches;
    for (const QString& table : sources)
        branches << QStringLiteral("select ") + inner.join(QLatin1Char(',')) + QStringLiteral(" from ") + lines(table) + groupBy(table);
    return QStringLiteral("select ") + selected(outer) + QStringLiteral(" from (") + branches.join(QStringLiteral(" union all ")) +
           QStringLiteral(") line") + groupByKeys + orderBy(linesSorted);
}

QString selectStatement(const Kind& kind, const Grouping& g, Read read) { return statementOf(kind, g, read, {}); }

QString carriedStatement(const Kind& kind, const Grouping& g, Read read, NamesCheck check)
{
    const QStringList carried = carriedColumns(g);
    return carried.isEmpty() ? QString() : statementOf(kind, g, read, carried, check);
}

GroupsSample sampleGroups(const Kind& kind, const Grouping& g, bool ends)
{
    QStringList keys;
    for (const QString& k : g.keys)
        keys << db::checkIdentifier(k);
    const QString joined = keys.join(QLatin1Char(','));
    const QStringList sources = sourcesOf(kind);
    GroupsSample sample;
    for (const QString& source : sources)
        sample.all += db::scalar(QStringLiteral("select coalesce(max(rowid),0) from ") + db::checkIdentifier(source)).toLongLong();
    if (sample.all < 4 * kEndsSample)
        return sample;
    for (const QString& source : sources) {
        const QString table = db::checkIdentifier(source);
        const QString index = coveringIndexOn(source, kind, g);
        if (index.isEmpty() || (ends && endsIndexOn(source, g).isEmpty()))
            return GroupsSample{sample.all};
        const db::ResultSet r = db::select(
            QStringLiteral("select coalesce(sum(n),0), count(*) from (select count(*) as n from "
                           "(select %1 from %2 indexed by %3 order by %1 limit %4) group by %1)")
                .arg(joined, table, db::checkIdentifier(index), QString::number(kEndsSample)));
        sample.lines += r.value(0, 0).toLongLong();
        sample.groups += r.value(0, 1).toLongLong();
    }
    return sample;
}

NamesCheck namesCheckFor(const Kind& kind, const Grouping& g, Read read)
{
    const QStringList carried = carriedColumns(g);
    if (carried.isEmpty() || read != Read::GroupOrder)
        return NamesCheck::EachLine;
    // The first lines of each source's index in group order, and their groups: what each check
    // would cost over them. A few thousand lines cost next to nothing either way.
    const GroupsSample s = sampleGroups(kind, g, true);
    return s.groups > 0 && s.lines * carried.size() >= kEndsCheckNames * s.groups ? NamesCheck::Ends : NamesCheck::EachLine;
}

bool appendsSources(const Kind& kind, const Grouping& g)
{
    return !kind.sourceKey.isEmpty() && g.keys.contains(kind.sourceKey);
}

}  // namespace summary
