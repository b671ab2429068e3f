// The fill of a summary's scratch table (fillScratch): the grouping's rows written by its
// statement into the connection's own database of scratch tables, under the names their cards
// bear now (looked up once per code through CardsOfNow, or joined per group), the groups of a code
// no card holds taking the names of their lines afterwards; and the rows of a grouping by cash
// account (byAccount). Calls db/, base/, ui/ (the catalogues and their names of now).
#include "report/summaryscreen.h"

#include <optional>
#include <sqlite3.h>

#include "base/money.h"
#include "db/database.h"
#include "db/reads.h"
#include "report/summaryinternal.h"
#include "ui/namesofnow.h"

namespace summary {

namespace {

// A summary's scratch table holds every group of the period and is dropped again at the next
// query: in a database of its own in memory it is written, read and dropped without a file.
// The connection's temporary database stays on disk, so that a VACUUM's copy is not built in
// memory.
[[maybe_unused]] const bool g_setUp = (db::ownDatabase(QStringLiteral("summaries")), true);

}  // namespace

QString scratchTable(const Kind& kind) { return QStringLiteral("summaries.") + db::checkIdentifier(kind.scratch); }

QString cardNameOfNow(ui::NameKind kind, const QString& code, const QString& stored, const QString& column)
{
    CardsOfNow* cards = CardsOfNow::current();
    if (!cards)
        throw std::logic_error("cardNameOfNow outside a fill");
    const ui::Catalogue& c = ui::cataloguesOf(kind).first();
    const QString shown = column.isEmpty() ? c.name : column;
    const int catalogue = cards->add(*c.table, c.code, {shown}, db::coveringIndexOf(*c.table, {c.code}, {shown}), false);
    // A card of a null name shows the stored one too.
    return QStringLiteral("coalesce(names_of_now(%1,0,%2,%3),%3)").arg(catalogue).arg(code, stored);
}

namespace {

// A catalogue whose names a scratch table shows as its cards have them now.
struct Catalogue {
    ui::NameKind kind;
    QString code;                          // the scratch table's code column
    QList<QPair<QString, QString>> names;  // the scratch table's column, the card's
    const ui::Catalogue& cards() const { return ui::cataloguesOf(kind).first(); }
    const QString& table() const { return *cards().table; }
    const QString& card() const { return cards().code; }
};

// The catalogues: goods, customers, suppliers, warehouses, categories.
QList<Catalogue> catalogues()
{
    return {
        {ui::NameKind::Goods, QStringLiteral("goods_bianma"),
         {{QStringLiteral("goods_name"), QStringLiteral("goods_name")},
          {QStringLiteral("goods_xinghao"), QStringLiteral("goods_xinghao")},
          {QStringLiteral("xinghao"), QStringLiteral("goods_xinghao")},
          {QStringLiteral("goods_guige"), QStringLiteral("goods_guige")}}},
        {ui::NameKind::Customer, QStringLiteral("kh_bianma"), {{QStringLiteral("kh_name"), QStringLiteral("kh_name")}}},
        {ui::NameKind::Supplier, QStringLiteral("gys_bianma"), {{QStringLiteral("gys_name"), QStringLiteral("gys_name")}}},
        {ui::NameKind::Warehouse, QStringLiteral("ck_bianma"), {{QStringLiteral("ck_name"), QStringLiteral("ck_name")}}},
        {ui::NameKind::Category, QStringLiteral("goods_type_bm"), {{QStringLiteral("goods_type"), QStringLiteral("name")}}},
    };
}

// The name columns of a grouping that its cards name: a greatest value (not a key) of a name
// column of a catalogue whose code column is one of the grouping's keys, and shown.
QStringList cardNamed(const Grouping& g)
{
    QStringList named, shown;
    for (const Out& o : g.out)
        shown << aliasOf(o);
    for (const Catalogue& c : catalogues()) {
        if (!g.keys.contains(c.code) || !shown.contains(c.code))
            continue;
        for (const Out& o : g.out)
            for (const auto& [column, from] : c.names)
                if (o.agg == Out::Max && aliasOf(o) == column && !g.keys.contains(o.source) && !named.contains(o.source))
                    named << o.source;
    }
    return named;
}

// The greatest value of a line column over a group's lines of the period, the group named by
// the keys of the row `row` (a table or alias whose columns bear the keys' names): read from each
// source's covering index, which begins with the keys, so the seek reads the group's lines of
// every period (for a read in group order only, which reads that index whole). `sameGroup`, when
// given, tells the group's lines in place of the keys (Rows::sameGroup), read as the planner
// finds best. Its bound values: the period's first and last day once per source.
QString greatestOfGroup(const Kind& kind, const Grouping& g, const QString& column, const QString& row,
                        const std::function<QString(const QString& line, const QString& row)>& sameGroup = {})
{
    const QString date = db::checkIdentifier(kind.dateColumn);
    QStringList where;
    if (!kind.condition.isEmpty())
        where << kind.condition;
    where << date + QStringLiteral(">=?") << date + QStringLiteral("<=?");
    if (sameGroup)
        where << QLatin1Char('(') + sameGroup(QStringLiteral("line"), row) + QLatin1Char(')');
    else
        for (const QString& k : g.keys)
            where << QStringLiteral("%1 is %2.%1").arg(db::checkIdentifier(k), row);
    QStringList branches;
    for (const QString& table : sourcesOf(kind)) {
        const QString index = sameGroup ? QString() : coveringIndexOn(table, kind, g);
        branches << QStringLiteral("select max(%1) as m from %2 as line").arg(db::checkIdentifier(column), db::checkIdentifier(table)) +
                        (index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index)) +
                        QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    }
    return branches.size() == 1 ? QLatin1Char('(') + branches.first() + QLatin1Char(')')
                                : QStringLiteral("(select max(m) from (") + branches.join(QStringLiteral(" union all ")) + QStringLiteral("))");
}

// The name columns a fill takes from a catalogue's lines afterwards (names the statement left
// null): its catalogue's number, and each column with the line column it is the greatest of.
struct LeftToLines {
    int catalogue;
    QString code;
    QList<QPair<QString, QString>> columns;
};

// The grouping's rows of `statement` (its columns: the aliases of g.out, in order) under the
// names of now: where the rows hold a catalogue's code column, each of its name columns of that
// catalogue takes the card's value (trimmed) of the row's code; a code the catalogue lacks keeps
// the name its lines stored. Where the grouping has other keys besides the code, a code names
// many groups: its card is looked up in `cards`, once per distinct code, and the columns in
// `unread` (which the statement leaves null) are added to `later`, to be taken from the lines of
// the groups whose code the catalogue lacks (grouped: the groups of the table's rows can be told
// there). Such a code's names are worked out in the grouping's statement itself (`statement`
// makes it, given them, and told whether it is the outermost select, with nothing around it).
// Else each group is its own code's: its card is sought as the group
// comes, and a code the catalogue lacks seeks its group's lines for the columns in `unread`.
// `everyPerCode`: every catalogue whose code is a key is looked up per code. `bound` becomes the values to
// bind: those of the seeks, then `params` (the statement's).
QString withNamesOfNow(const Kind& kind, const Grouping& g, const std::function<QString(const InPlace&, bool outermost)>& statement,
                       const QStringList& unread, const db::Params& params, bool grouped, bool everyPerCode, CardsOfNow& cards,
                       QList<LeftToLines>& later, db::Params& bound)
{
    bound.clear();
    QStringList columns, sources;
    for (const Out& o : g.out) {
        columns << aliasOf(o);
        sources << o.source;
    }
    QHash<QString, QString> shown;  // a name column: the card's value for it
    InPlace inPlace;                // a name column: the card's value, in the grouping's statement
    QString joins;
    int n = 0;
    // Whether the grouping's groups, as the first lines of its index show them, would outnumber
    // twice a catalogue's cards over all its lines.
    std::optional<GroupsSample> sample;
    auto manyGroups = [&](const QString& table) {
        if (!sample)
            sample = sampleGroups(kind, g, false);
        const qint64 cards = db::scalar(QStringLiteral("select coalesce(max(rowid),0) from ") + db::checkIdentifier(table)).toLongLong();
        return sample->lines > 0 && sample->all * sample->groups > 2 * cards * sample->lines;
    };
    for (const Catalogue& c : catalogues()) {
        if (!columns.contains(c.code))
            continue;
        QStringList read;  // the card's columns
        for (const auto& [column, from] : c.names)
            if (!read.contains(from))
                read << from;
        const QString code = db::checkIdentifier(c.code);
        const QString index = db::coveringIndexOf(c.table(), {c.card()}, read);
        // A code that leads several keys names the groups that come together; one that follows
        // the first key names groups of many leading codes where the groups are many (a card
        // is read once against a seek per group).
        const qsizetype key = g.keys.indexOf(c.code);
        const bool perCode = grouped && key >= 0 && (everyPerCode || (g.keys.size() > 1 && (key == 0 || manyGroups(c.table()))));
        const QString card = QStringLiteral("card%1").arg(n);
        int catalogue = -1;
        LeftToLines left;
        for (const auto& [column, from] : c.names) {
            const qsizetype at = columns.indexOf(column);
            if (at < 0 || shown.contains(column) || inPlace.contains(column))
                continue;
            const bool fromLines = unread.contains(sources[at]);
            if (perCode) {
                if (catalogue < 0)
                    catalogue = cards.add(c.table(), c.card(), read, index);
                if (fromLines)
                    left.columns << qMakePair(column, sources[at]);
                // The code is one of the keys: its value is the group's in the grouping's statement.
                const QString call = QStringLiteral("names_of_now(%1,%2,%3,").arg(catalogue).arg(read.indexOf(from)).arg(code);
                inPlace.insert(column, [call](const QString& value) { return call + value + QLatin1Char(')'); });
                continue;
            }
            QString stored = QStringLiteral("s.") + column;
            if (fromLines) {
                stored = greatestOfGroup(kind, g, sources[at], QStringLiteral("s"));
                for (qsizetype i = 0; i < sourcesOf(kind).size(); ++i)
                    bound << params.value(0) << params.value(1);
            }
            shown.insert(column, ui::joinedName(c.kind, card, stored, from));
            catalogue = -2;  // joined
        }
        if (!left.columns.isEmpty()) {
            left.catalogue = catalogue;
            left.code = c.code;
            later << left;
        }
        if (catalogue == -2) {
            // The card's names read from the index that holds them after the code: one seek a group.
            joins += ui::cardJoin(c.kind, card, QStringLiteral("s.") + code, read);
            ++n;
        }
    }
    bound += params;
    if (shown.isEmpty())
        return statement(inPlace, true);
    QStringList select;
    for (const QString& c : columns)
        select << (shown.contains(c) ? shown.value(c) : QStringLiteral("s.") + c) + QStringLiteral(" as ") + c;
    return QStringLiteral("select ") + select.join(QLatin1Char(',')) + QStringLiteral(" from (") + statement(inPlace, false) +
           QStringLiteral(") s") + joins;
}

}  // namespace

namespace {

// Whether every source's key columns compare as the scratch table's do (binary): a statement
// grouping and ordering by them collated so gives the table's order of its rows.
bool keysCompareAsStored(const Kind& kind, const Grouping& g)
{
    sqlite3* handle = db::sqliteHandle();
    for (const QString& source : sourcesOf(kind))
        for (const QString& key : g.keys) {
            const char* collation = nullptr;
            if (sqlite3_table_column_metadata(handle, "main", source.toUtf8().constData(), key.toUtf8().constData(), nullptr, &collation,
                                              nullptr, nullptr, nullptr) != SQLITE_OK ||
                !collation || sqlite3_stricmp(collation, "BINARY") != 0)
                return false;
        }
    return true;
}

}  // namespace

bool fillScratch(const Kind& kind, const Grouping& g, Read read, const db::Params& params, const Rows& rows)
{
    const QString table = scratchTable(kind);
    const QString create = QStringLiteral("create table ") + table + QStringLiteral(" as ");
    auto written = [&](const QString& select) { return create + (rows.as ? rows.as(select) : select); };
    db::exec(QStringLiteral("drop table if exists ") + table);
    // Read in group order, the names the cards give are not read from the lines: only the groups
    // of a code the catalogue lacks take theirs from their lines afterwards, in the index the
    // statement reads whole. Read by date, the period's lines are few and are read with their
    // names: a seek there would read the group's lines of every year, the index not being bounded
    // by the date.
    const QStringList unread = read == Read::GroupOrder ? cardNamed(g) : QStringList();
    QStringList carried = carriedColumns(g);
    for (const QString& c : unread)
        carried.removeAll(c);
    const NamesCheck check = unread.isEmpty() ? namesCheckFor(kind, g, read) : NamesCheck::EachLine;
    CardsOfNow cards;
    QList<LeftToLines> later;
    db::Params bound;
    // The table holds the groups as grouped, or tells them (Rows::sameGroup).
    const bool grouped = (!rows.as && !rows.columns) || rows.sameGroup;
    // Where the grouping's select is the table's, its rows are written in the order of the keys,
    // which the index read gives them in (the appended sources' groups merged); where
    // Rows::columns makes its select list, of one source only (appended selects are ordered by
    // their columns).
    const bool orderable = !rows.as && (!rows.columns || sourcesOf(kind).size() == 1) && keysCompareAsStored(kind, g);
    bool inOrder = false;
    auto fill = [&](const QStringList& bare, NamesCheck check) {
        later.clear();
        auto statement = [&](const InPlace& inPlace, bool outermost) {
            inOrder = orderable && outermost;
            return statementOf(kind, g, read, bare, check, unread, inPlace, rows.columns, inOrder);
        };
        db::exec(written(withNamesOfNow(kind, g, statement, unread, params, grouped, rows.columns || rows.as, cards, later, bound)), bound);
    };
    bool filled = false;
    if (!carried.isEmpty()) {
        try {
            fill(carried, check);
            filled = true;
        } catch (const db::DbError& e) {
            // Some group's lines differ in a name (the failed statement left no table): each
            // name is then the greatest of the group's.
            if (e.code() != SQLITE_CONSTRAINT_FUNCTION)
                throw;
        }
    }
    if (!filled)
        fill({}, NamesCheck::EachLine);
    // The groups whose code a catalogue lacks take the greatest names of their lines.
    const QString row = db::checkIdentifier(kind.scratch);
    for (const LeftToLines& left : later) {
        if (!cards.metAbsent(left.catalogue))
            continue;
        QStringList sets;
        db::Params values;
        for (const auto& [column, source] : left.columns) {
            sets << db::checkIdentifier(column) + QLatin1Char('=') + greatestOfGroup(kind, g, source, row, rows.sameGroup);
            values += periodParams(kind, params.value(0).toString(), params.value(1).toString());
        }
        values << left.catalogue;
        db::exec(QStringLiteral("update %1 set %2 where card_absent(?,%3)").arg(table, sets.join(QLatin1Char(',')), db::checkIdentifier(left.code)),
                 values);
    }
    return inOrder;
}

Rows byAccount(const QString& name, const QString& number, const QString& amount)
{
    Rows rows;
    rows.as = [=](const QString& grouped) {
        const QString n = db::checkIdentifier(name), z = db::checkIdentifier(number), a = db::checkIdentifier(amount);
        const QString code = QStringLiteral("r.zh_bianma");
        // A code of 0 is none: a row saved without an account stores it so.
        return QStringLiteral("select %1 as %3,%2 as %4,r.%5 as %5,r.zh_bianma as zh_bianma from (select max(%3) as %3,"
                              "max(%4) as %4,%6 as %5,nullif(zh_bianma,0) as zh_bianma from (%7) group by nullif(zh_bianma,0),"
                              "case when nullif(zh_bianma,0) is null then %4 end) r")
            .arg(cardNameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("r.") + n),
                 cardNameOfNow(ui::NameKind::CashAccount, code, QStringLiteral("r.") + z, QStringLiteral("zhanghao")), n,
                 z, a, money::sqlFigure(a, decimalsOf(Format::Amount)), grouped);
    };
    return rows;
}

}  // namespace summary
