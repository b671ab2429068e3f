#include "sales/commission.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "db/aggregates.h"
#include "db/database.h"
#include "db/rows.h"
#include "documents/closedyear.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "inventory/stock.h"
#include "ui/namesofnow.h"

namespace commission {

namespace {

QString t(const QString& table) { return db::checkIdentifier(table); }

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The rate rows a line without code takes its rate from: of each name, model and size (empty and
// missing texts alike) the row of the lowest goods code.
QString ratesCte()
{
    return QStringLiteral("with rates as (select n, x, g, tcl from (select coalesce(goods_name,'') as n, "
                          "coalesce(goods_xinghao,'') as x, coalesce(goods_guige,'') as g, tcl, row_number() over "
                          "(partition by coalesce(goods_name,''), coalesce(goods_xinghao,''), coalesce(goods_guige,'') "
                          "order by goods_bianma) as k from ") +
           t(tab_ywytichengku) + QStringLiteral(") where k=1) ");
}

// The goods of now by code, the connection's own, filled afresh at every run: each code of the
// catalogue or of a rate row, whether the catalogue has its card (card 1), the card's name, model
// and size, the rate of its rate row, and a number no other code has (its card's or rate row's
// row number, told apart by the last bit). A line finds its goods here in one look-up, where it
// looked up the card and the rate row each.
const QString kGoodsNow = QStringLiteral("tichenggoods");
// The cost of each invoice line of gross profit's period (stock::batchCost), by the line's row.
const QString kLineCosts = QStringLiteral("tichengcosts");

void fillGoodsNow()
{
    db::execKept(QStringLiteral("create temp table if not exists ") + kGoodsNow +
                 QStringLiteral("(goods_bianma text primary key, card integer, goods_name text, goods_xinghao text, "
                                "goods_guige text, tcl real, n integer) without rowid"));
    db::execKept(QStringLiteral("delete from temp.") + kGoodsNow);
    db::execKept(QStringLiteral("insert into temp.") + kGoodsNow +
                 QStringLiteral(" select g.goods_bianma,1,g.goods_name,g.goods_xinghao,g.goods_guige,r.tcl,g.rowid*2 from ") + t(tab_goodsku) +
                 QStringLiteral(" g left join ") + t(tab_ywytichengku) +
                 QStringLiteral(" r on r.goods_bianma=g.goods_bianma where g.goods_bianma is not null union all "
                                "select r.goods_bianma,0,null,null,null,r.tcl,r.rowid*2+1 from ") +
                 t(tab_ywytichengku) + QStringLiteral(" r where r.goods_bianma is not null and not exists (select 1 from ") +
                 t(tab_goodsku) + QStringLiteral(" g where g.goods_bianma=r.goods_bianma)"));
}

// The line (alias f) joined to its goods of now (alias k).
QString goodsNowJoin() { return QStringLiteral(" left join temp.") + kGoodsNow + QStringLiteral(" k on k.goods_bianma=f.goods_bianma"); }

// A line's goods as the lists show a line: the name the card has now (the line's own for a code
// the catalogue lacks), with the model and size the line stored; each under its column's name
// where named.
QString shownGoods(bool named = false)
{
    auto as = [named](const char* column) { return named ? QStringLiteral(" as ") + QLatin1String(column) : QString(); };
    return QStringLiteral("case when k.card then k.goods_name else f.goods_name end") + as("goods_name") +
           QStringLiteral(",f.goods_xinghao") + as("goods_xinghao") + QStringLiteral(",f.goods_guige") + as("goods_guige");
}

// The rows of `grouped` (one per goods code, the code in its column `code`) under `columns`, in
// their order, the goods' model and size (goods_xinghao, goods_guige, the greatest of the group's
// lines' in `grouped`) as the card of the code has them now, as the summaries show a goods; the
// lines' for a code the catalogue lacks and for lines without code.
QString withCardModels(const QString& grouped, const QString& code, const QStringList& columns)
{
    QStringList out;
    for (const QString& c : columns)
        out << (c == QLatin1String("goods_xinghao") || c == QLatin1String("goods_guige")
                    ? ui::nameOfNow(ui::NameKind::Goods, QStringLiteral("s.") + code, QStringLiteral("s.") + c, c) +
                          QStringLiteral(" as ") + c
                    : QStringLiteral("s.") + c);
    return QStringLiteral("select ") + out.join(QLatin1Char(',')) + QStringLiteral(" from (") + grouped + QStringLiteral(") s");
}

// The rate of a line: that of the rate row of its code; for a line without code (and only for
// such a line, so the others pay nothing for it), the rate row ratesCte found by its name.
// The most operators with a department that a line's department is told by a CASE over, not
// looked up: a look-up costs about what a dozen of its comparisons do.
constexpr int kDepartmentCases = 16;

const QString kRate = QStringLiteral("coalesce(k.tcl,case when coalesce(f.goods_bianma,'')='' then (select r.tcl from rates r "
                                     "where r.n=coalesce(f.goods_name,'') and r.x=coalesce(f.goods_xinghao,'') "
                                     "and r.g=coalesce(f.goods_guige,'')) end)");


// The summary's columns, in the order the summary table has them, and what a group keeps of
// its lines' values of each: the highest, as max() keeps it (of the goods' code and names only
// once for a code whose lines all show its card), the quantity as sum() adds it, the amounts in
// whole units as money_units takes each line's; the bar code and sub-code stay empty.
enum class Kept { Highest, Goods, Quantity, Amount, Empty };
struct SummaryColumn {
    const char* name;
    Kept kept;
};
constexpr SummaryColumn kSummaryColumns[] = {
    {"fhdate", Kept::Highest},   {"picihao", Kept::Highest},     {"goods_tiaoxingma", Kept::Empty}, {"zi_bianma", Kept::Empty},
    {"goods_bianma", Kept::Goods}, {"goods_name", Kept::Goods},  {"goods_xinghao", Kept::Goods},    {"goods_guige", Kept::Goods},
    {"jldanwei", Kept::Highest}, {"fhquantity", Kept::Quantity}, {"danjia_j", Kept::Highest},       {"danjia_x", Kept::Highest},
    {"danjia_c", Kept::Highest}, {"shjine", Kept::Amount},       {"fhjine", Kept::Amount},          {"jine_c", Kept::Amount},
    {"kh_name", Kept::Highest},  {"yewuyuan", Kept::Highest},    {"bumen", Kept::Highest},          {"tcjine", Kept::Amount}};
constexpr int kColumns = int(std::size(kSummaryColumns));
// The lines the summary is gathered from give the group's key (the goods code, a line without
// code's name, model and size), the number of a code among the goods of now (Null for a line
// without code), whether the goods are a card of now, then the summary's columns.
constexpr int kKeys = 2;
constexpr int kPlace = kKeys;
constexpr int kCard = kPlace + 1;
constexpr int kFirstValue = kCard + 1;
// The places kept side by side; a code of a higher place goes by its key.
constexpr sqlite3_int64 kPlaces = 1 << 22;

QString summaryColumnNames()
{
    QStringList names;
    for (const SummaryColumn& c : kSummaryColumns)
        names << QLatin1String(c.name);
    return names.join(QLatin1Char(','));
}

// Of the columns kept the same way, how many (the highest of each line's, of the goods, amounts).
constexpr int countKept(Kept kept)
{
    int n = 0;
    for (const SummaryColumn& c : kSummaryColumns)
        n += c.kept == kept;
    return n;
}

// A group's values, those every line adds to side by side.
struct ProfitGroup {
    std::array<db::Highest, countKept(Kept::Highest)> perLine;
    std::array<qint64, countKept(Kept::Amount)> units{};
    db::Sum quantity;
    bool goodsOnce = false;  // a code shown from its card: its goods taken from its first line
    std::array<db::Highest, countKept(Kept::Goods)> goods;
};

// The summary of the lines the statement gives, gathered in the order the lines come (none
// sorted) and written to the summary table in the order of their keys, as a statement grouping
// them gives its groups (Null first, then text byte by byte).
void gatherSummary(const QString& lines, const db::Params& params, const QString& table, int decimals)
{
    // Each kind's columns among the values the statement gives.
    std::vector<int> perLine, goods, amounts;
    int quantity = -1;
    for (int c = 0; c < kColumns; ++c) {
        const int value = kFirstValue + c;
        switch (kSummaryColumns[c].kept) {
        case Kept::Highest: perLine.push_back(value); break;
        case Kept::Goods: goods.push_back(value); break;
        case Kept::Quantity: quantity = value; break;
        case Kept::Amount: amounts.push_back(value); break;
        case Kept::Empty: break;
        }
    }
    db::Stepper read(lines, params);
    sqlite3_stmt* st = read.statement();
    std::vector<ProfitGroup> groups;
    std::vector<std::array<std::optional<std::string>, kKeys>> keys;
    // A group is found by its code's number among the goods of now where it has one, else by
    // its whole key.
    std::vector<int> ofGoods;
    std::unordered_map<std::string, int> at;
    std::string key;
    while (read.next()) {
        int* slot = nullptr;
        const sqlite3_int64 place = sqlite3_column_type(st, kPlace) == SQLITE_INTEGER ? sqlite3_column_int64(st, kPlace) : -1;
        if (place >= 0 && place < kPlaces) {
            const auto n = size_t(place);
            if (n >= ofGoods.size())
                ofGoods.resize(n + 1, -1);
            slot = &ofGoods[n];
        } else {
            key.clear();
            for (int k = 0; k < kKeys; ++k) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, k));
                const auto size = uint32_t(sqlite3_column_bytes(st, k));
                key += text ? '1' : '0';
                key.append(reinterpret_cast<const char*>(&size), sizeof size);
                if (text)
                    key.append(text, size);
            }
            slot = &at.try_emplace(key, -1).first->second;
        }
        ProfitGroup* g;
        if (*slot >= 0) {
            // The group's values are read below, a column at a time: fetch them all at once now.
            const char* state = reinterpret_cast<const char*>(&groups[size_t(*slot)]);
            for (size_t b = 0; b < offsetof(ProfitGroup, goods); b += 64)
                __builtin_prefetch(state + b);
        }
        if (*slot < 0) {
            *slot = int(groups.size());
            g = &groups.emplace_back();
            auto& parts = keys.emplace_back();
            for (int k = 0; k < kKeys; ++k)
                if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, k)))
                    parts[k].emplace(text, size_t(sqlite3_column_bytes(st, k)));
            // The lines of a code name it alike; a card of now names every one of them alike.
            for (size_t i = 0; i < goods.size(); ++i)
                g->goods[i].take(sqlite3_column_value(st, goods[i]));
            g->goodsOnce = !parts[0]->empty() && sqlite3_column_int(st, kCard) == 1;
        } else {
            g = &groups[size_t(*slot)];
            if (!g->goodsOnce)
                for (size_t i = 0; i < goods.size(); ++i)
                    g->goods[i].take(sqlite3_column_value(st, goods[i]));
        }
        for (size_t i = 0; i < perLine.size(); ++i)
            g->perLine[i].take(sqlite3_column_value(st, perLine[i]));
        g->quantity.take(sqlite3_column_value(st, quantity));
        for (size_t i = 0; i < amounts.size(); ++i)
            if (sqlite3_column_type(st, amounts[i]) != SQLITE_NULL &&
                __builtin_add_overflow(g->units[i], money::toUnits(sqlite3_column_double(st, amounts[i]), decimals), &g->units[i]))
                throw money::totalOutOfRange();
    }
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].quantity.fits())
            throw money::totalOutOfRange();
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    // An amount goes in as its whole units and is kept as the figure of them, every digit of it.
    QStringList marks;
    for (const SummaryColumn& c : kSummaryColumns)
        marks << (c.kept == Kept::Amount ? QStringLiteral("money_figure(?,%1)").arg(decimals) : QStringLiteral("?"));
    db::Stepper write(QStringLiteral("insert into temp.") + db::checkIdentifier(table) + QLatin1Char('(') + summaryColumnNames() +
                      QStringLiteral(") values(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    sqlite3_stmt* w = write.statement();
    for (size_t i : order) {
        const ProfitGroup& g = groups[i];
        int line = 0, name = 0, amount = 0;
        for (int c = 0; c < kColumns; ++c) {
            switch (kSummaryColumns[c].kept) {
            case Kept::Highest: g.perLine[size_t(line++)].bind(w, c + 1); break;
            case Kept::Goods: g.goods[size_t(name++)].bind(w, c + 1); break;
            case Kept::Quantity: g.quantity.bind(w, c + 1); break;
            case Kept::Amount: sqlite3_bind_int64(w, c + 1, g.units[size_t(amount++)]); break;
            case Kept::Empty: sqlite3_bind_null(w, c + 1); break;
            }
        }
        write.run();
    }
}

}  // namespace

void addMissingRates()
{
    db::exec(QStringLiteral("insert into ") + t(tab_ywytichengku) +
             QStringLiteral("(goods_type_bm,zi_bianma,goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN,goods_type) "
                            "select goods_type_bm,zi_bianma,goods_bianma,goods_name,goods_xinghao,goods_guige,type_typeN,"
                            "goods_type from ") +
             t(tab_goodsku) + QStringLiteral(" g where goods_bianma is not null and not exists (select 1 from ") +
             t(tab_ywytichengku) + QStringLiteral(" r where r.goods_bianma=g.goods_bianma)"));
}

namespace {

// The period each commission table holds the figures of, in a table of the connection's own:
// written in the transaction that fills the table, so a fill that is rolled back, on its own or
// with the transaction it runs in, leaves the period of the figures kept.
const QString kPeriods = QStringLiteral("tichengperiods");

void makePeriods()
{
    db::execKept(QStringLiteral("create temp table if not exists ") + kPeriods +
                 QStringLiteral("(tab text primary key, date_from text, date_to text)"));
}

std::optional<Period> periodOf(const QString& table)
{
    makePeriods();
    const db::ResultSet r =
        db::select(QStringLiteral("select date_from, date_to from temp.") + kPeriods + QStringLiteral(" where tab=?"), {table});
    if (r.recordCount() == 0)
        return std::nullopt;
    const QString format = QStringLiteral("yyyy-MM-dd");
    return Period{QDate::fromString(r.value(0, 0).toString(), format), QDate::fromString(r.value(0, 1).toString(), format)};
}

}  // namespace

std::optional<Period> linesPeriod() { return periodOf(QStringLiteral("tichengmxku")); }
std::optional<Period> summaryPeriod() { return periodOf(QStringLiteral("tichenghzku")); }

void buildLines(const Filter& f)
{
    documents::refuseClosedPeriod(f.from, f.to, {tab_fahuoku_ycl, tab_fahuoku_ccp});
    documents::Where w;
    w.add(QStringLiteral("f.fhdate>=? and f.fhdate<=?"), {day(f.from), day(f.to)});
    if (const QString salesman = f.salesman.trimmed(); !salesman.isEmpty())
        w.add(QStringLiteral("f.yewuyuan like ?") + text::likeEscapeClause(), {text::likeContains(salesman)});
    // The model and size as the goods picker writes them: the line's own or its card's of now.
    const QList<QPair<QString, QString>> goodsTexts = {{QStringLiteral("goods_xinghao"), f.model}, {QStringLiteral("goods_guige"), f.spec}};
    for (const auto& [column, typed] : goodsTexts)
        if (!typed.trimmed().isEmpty())
            w.addGoodsText(column, typed.trimmed(), QStringLiteral("f"));
    const int decimals = appSettings().amountDecimals();
    db::Transaction tx(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("delete from tichengmxku"));
    fillGoodsNow();
    for (const QString& source : {tab_fahuoku_ycl, tab_fahuoku_ccp}) {
        // The goods condition reads a line's own columns: it goes by the line's rowid in its table.
        QString chosen = w.sql;
        db::Params values = w.params;
        if (!f.goods.condition.isEmpty()) {
            chosen += QStringLiteral(" and f.rowid in (select rowid from ") + t(source) + QStringLiteral(" where ") + f.goods.condition + QLatin1Char(')');
            values += f.goods.params;
        }
        db::exec(ratesCte() +
                     QStringLiteral("insert into tichengmxku(fhdate,picihao,goods_name,goods_xinghao,goods_guige,jldanwei,fhjia,"
                                    "fhquantity,fhjine,tcjine,yewuyuan,goods_bianma) select f.fhdate,f.picihao,") +
                     shownGoods() + QStringLiteral(",f.jldanwei,f.fhjia,f.fhquantity,f.fhjine,") +
                     money::sqlRound(QStringLiteral("f.fhjine*") + kRate, decimals) + QStringLiteral(",f.yewuyuan,f.goods_bianma from ") +
                     t(source) + QStringLiteral(" f") + goodsNowJoin() + chosen,
                 values);
    }
    makePeriods();
    db::execKept(QStringLiteral("insert or replace into temp.") + kPeriods + QStringLiteral(" values('tichengmxku',?,?)"),
                 {day(f.from), day(f.to)});
    tx.commit();
}

QString summaryOrder(Grouping g)
{
    switch (g) {
    case Grouping::Salesman:
        return QStringLiteral(" order by yewuyuan");
    case Grouping::SalesmanGoods:
        return QStringLiteral(" order by yewuyuan,goods_name,goods_xinghao,goods_guige");
    case Grouping::Goods:
        break;
    }
    return QStringLiteral(" order by goods_name,goods_xinghao,goods_guige");
}

void buildSummary(Grouping g)
{
    // Each group's commission as its figure (money::figure), every digit of it, in a column of no
    // declared type, which keeps a figure's text as it is.
    const QString sum = money::sqlFigure(QStringLiteral("tcjine"), appSettings().amountDecimals()) + QStringLiteral(" as tcjine");
    // A goods by its code; the lines of one code show one name (the card's of now). A line
    // without code goes by its name, model and size.
    const QString goodsColumns = QStringLiteral("max(goods_name) as goods_name,max(goods_xinghao) as goods_xinghao,"
                                                "max(goods_guige) as goods_guige");
    const QString goodsKeys = QStringLiteral("coalesce(goods_bianma,''),"
                                             "case when coalesce(goods_bianma,'')='' then coalesce(goods_name,'') end,"
                                             "case when coalesce(goods_bianma,'')='' then coalesce(goods_xinghao,'') end,"
                                             "case when coalesce(goods_bianma,'')='' then coalesce(goods_guige,'') end");
    QString columns, keys;
    switch (g) {
    case Grouping::Goods:
        columns = goodsColumns;
        keys = goodsKeys;
        break;
    case Grouping::Salesman:
        columns = keys = QStringLiteral("yewuyuan");
        break;
    case Grouping::SalesmanGoods:
        columns = QStringLiteral("max(yewuyuan) as yewuyuan,") + goodsColumns;
        keys = QStringLiteral("yewuyuan,") + goodsKeys;
        break;
    }
    db::Transaction tx(db::Transaction::Mode::Immediate);
    db::exec(QStringLiteral("drop table if exists tichenghzku"));
    QString grouped = QStringLiteral("select ") + columns + QStringLiteral(",") + sum;
    if (g != Grouping::Salesman) {
        QStringList names{QStringLiteral("goods_name"), QStringLiteral("goods_xinghao"), QStringLiteral("goods_guige"),
                          QStringLiteral("tcjine")};
        if (g == Grouping::SalesmanGoods)
            names.prepend(QStringLiteral("yewuyuan"));
        grouped = withCardModels(grouped + QStringLiteral(",max(goods_bianma) as card_code from tichengmxku group by ") + keys,
                                 QStringLiteral("card_code"), names);
    } else {
        grouped += QStringLiteral(" from tichengmxku group by ") + keys;
    }
    db::exec(QStringLiteral("create table tichenghzku as ") + grouped);
    // The summary holds the period of the lines it was grouped from.
    makePeriods();
    db::execKept(QStringLiteral("delete from temp.") + kPeriods + QStringLiteral(" where tab='tichenghzku'"));
    db::execKept(QStringLiteral("insert into temp.") + kPeriods + QStringLiteral(" select 'tichenghzku',date_from,date_to from temp.") +
                 kPeriods + QStringLiteral(" where tab='tichengmxku'"));
    tx.commit();
}

void buildProfit(const QDate& from, const QDate& to, bool byBatch, ProfitSummary summary)
{
    documents::refuseClosedPeriod(from, to, {tab_fahuoku_ycl});
    const int decimals = appSettings().amountDecimals();
    const QString lines = t(tab_fahuoku_ycl);
    const db::Params range{day(from), day(to)};
    db::Transaction tx(db::Transaction::Mode::Immediate);
    // Both tables are the connection's own (temp), shadowing the file's of their names: rebuilt at
    // every look-up and shown and printed on this connection, they need no durable write.
    db::ownTable(QStringLiteral("shangpinlirunmingxibiao"), QStringLiteral("shangpinlirunmingxibiao"));
    // The purchase price of a line is the cost of its batch (by its key, so a batch typed in
    // another letter case or with blanks is the same batch) and goods (stock::batchCost: what its
    // receipts cost over what they brought in), found per line in the batch index once, into the
    // connection's own table of the period's costs, and joined by the line's row: the goods by
    // its code, whatever it is named now, so goods of one name under two codes keep their own
    // prices; a line without code by its name, model and spec. A line without such a receipt
    // has no cost, so cost, price difference and profit stay Null. The lines go in by date (the
    // dates are text), so the list shows them by date in the order they went in, a page at a time,
    // with no index of its own; under the goods' names of now (the line's own only for a code the
    // catalogue lacks).
    const QString cost = QStringLiteral("c.shjinjia*f.fhquantity");
    fillGoodsNow();
    db::execKept(QStringLiteral("create temp table if not exists ") + kLineCosts +
                 QStringLiteral("(r integer primary key, shjinjia real)"));
    db::execKept(QStringLiteral("delete from temp.") + kLineCosts);
    db::exec(QStringLiteral("insert into temp.") + kLineCosts + QStringLiteral(" select f.rowid,") +
                 stock::batchCost(tab_shouhuoku_ycl, QStringLiteral("f")) + QStringLiteral(" from ") + lines +
                 QStringLiteral(" f where f.danhao like 'XS%' and f.fhdate>=? and f.fhdate<=?"),
             range);
    // The department of a line's salesman: that of the operators of the name (the least of
    // several). Few operators have one: a CASE over them costs a line less than a look-up of its
    // salesman, which many of them, or a name or department that is not plain text (bound as
    // text it would not be the same), still take.
    const QString ofOperators = QStringLiteral("select xingming, min(bumen) as bumen from ") + t(tab_login) +
                                QStringLiteral(" where xingming is not null group by xingming having min(bumen) is not null");
    const db::ResultSet named =
        db::select(QStringLiteral("select xingming, bumen, cast(xingming as blob), cast(bumen as blob), typeof(xingming)='text' and "
                                  "typeof(bumen)='text' from (") +
                   ofOperators + QStringLiteral(") limit ") + QString::number(kDepartmentCases + 1));
    bool looked = named.recordCount() > kDepartmentCases;
    auto plainText = [&named](int r, int c) {
        const QString text = named.value(r, c).toString();
        return !text.isNull() && text.toUtf8() == named.value(r, c + 2).toByteArray();
    };
    for (int r = 0; r < named.recordCount(); ++r)
        looked = looked || named.value(r, 4).toInt() != 1 || !plainText(r, 0) || !plainText(r, 1);
    db::Params departments;
    QString department = QStringLiteral("d.bumen");
    if (!looked) {
        QString whens;
        for (int r = 0; r < named.recordCount(); ++r) {
            whens += QStringLiteral(" when ? then ?");
            departments << named.value(r, 0) << named.value(r, 1);
        }
        department = whens.isEmpty() ? QStringLiteral("null") : QStringLiteral("case f.yewuyuan") + whens + QStringLiteral(" end");
    }
    const QString withs = ratesCte() + (looked ? QStringLiteral(", dept as (") + ofOperators + QStringLiteral(") ") : QString());
    const db::Params lineParams = departments + range;
    // The lines, each column under its name in the lines table: the lines are these rows where
    // they are shown, and the summary groups them straight from here where it is shown.
    const QString lineSelect =
        QStringLiteral("select f.fhdate as fhdate,f.picihao as picihao,f.goods_bianma as goods_bianma,") + shownGoods(true) +
        QStringLiteral(",f.jldanwei as jldanwei,f.fhquantity as fhquantity,c.shjinjia as danjia_j,f.fhjia as danjia_x,"
                       "f.fhjia-c.shjinjia as danjia_c,") +
        money::sqlRound(cost, decimals) + QStringLiteral(" as shjine,f.fhjine as fhjine,") +
        money::sqlRound(QStringLiteral("f.fhjine-") + cost, decimals) +
        QStringLiteral(" as jine_c,") + documents::shownColumn(tab_fahuoku_ycl, QStringLiteral("f"), QStringLiteral("kh_name")) +
        QStringLiteral(" as kh_name,f.yewuyuan as yewuyuan,") + department + QStringLiteral(" as bumen,") +
        money::sqlRound(QStringLiteral("f.fhjine*") + kRate, decimals) +
        QStringLiteral(" as tcjine,f.ck_name as ck_name,f.goods_type as goods_type,f.danhao as danhao,f.ck_bianma as ck_bianma,"
                       "f.kh_bianma as kh_bianma,f.rkdate as rkdate");
    const QString linesFrom =
        QStringLiteral(" from ") + lines + QStringLiteral(" f") + goodsNowJoin() + QStringLiteral(" left join temp.") + kLineCosts + QStringLiteral(" c on c.r=f.rowid") +
        (looked ? QStringLiteral(" left join dept d on d.xingming=f.yewuyuan") : QString()) +
        QStringLiteral(" where f.danhao like 'XS%' and f.fhdate>=? and f.fhdate<=?");
    // Shown as the summary, the lines are not written: the table of lines stays empty.
    if (summary == ProfitSummary::View)
        db::exec(withs + QStringLiteral("insert into shangpinlirunmingxibiao(fhdate,picihao,goods_bianma,goods_name,goods_xinghao,"
                                        "goods_guige,jldanwei,fhquantity,danjia_j,danjia_x,danjia_c,shjine,fhjine,jine_c,kh_name,"
                                        "yewuyuan,bumen,tcjine,ck_name,goods_type,danhao,ck_bianma,kh_bianma,rkdate) ") +
                     lineSelect + linesFrom + QStringLiteral(" order by f.fhdate"),
                 lineParams);
    const QString made =
        db::scalar(QStringLiteral("select type from temp.sqlite_master where name='shangpinliruntotalbiao'")).toString();
    if (!made.isEmpty())
        db::exec(made == QLatin1String("view") ? QStringLiteral("drop view temp.shangpinliruntotalbiao")
                                               : QStringLiteral("drop table temp.shangpinliruntotalbiao"));
    // One row per goods code (and batch key), under its name of now; a line without code by its
    // name, model and spec.
    const QString goodsCode = QStringLiteral("coalesce(goods_bianma,'')");
    const QString goodsNames = QStringLiteral("case when coalesce(goods_bianma,'')='' then coalesce(goods_name,'')||char(1)||"
                                              "coalesce(goods_xinghao,'')||char(1)||coalesce(goods_guige,'') end");
    if (summary == ProfitSummary::Table && !byBatch) {
        // By goods, the groups are gathered from one read of the lines in date order, none
        // sorted: a statement grouping them sorts every line with its thirteen shown columns.
        // By batch a group is about a line, and the statement grouping them costs less.
        QStringList columns{goodsCode, goodsNames, QStringLiteral("case when coalesce(goods_bianma,'')<>'' then n end"),
                            QStringLiteral("card")};
        // A card's model and size, which its lines need not share, name its group.
        for (const SummaryColumn& c : kSummaryColumns)
            columns << (c.kept == Kept::Empty ? QStringLiteral("null")
                        : c.kept == Kept::Goods && QLatin1String(c.name) != QLatin1String("goods_name") &&
                                  QLatin1String(c.name) != QLatin1String("goods_bianma")
                            ? QStringLiteral("case when card then card_%1 else %1 end").arg(QLatin1String(c.name))
                            : QLatin1String(c.name));
        db::exec(QStringLiteral("create temp table shangpinliruntotalbiao(") + summaryColumnNames() + QLatin1Char(')'));
        gatherSummary(withs + QStringLiteral("select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from (") + lineSelect +
                          QStringLiteral(",k.n as n,k.card as card,k.goods_xinghao as card_goods_xinghao,"
                                         "k.goods_guige as card_goods_guige") +
                          linesFrom + QLatin1Char(')'),
                      lineParams, QStringLiteral("shangpinliruntotalbiao"), decimals);
    } else {
        const QString keys = (byBatch ? documents::batchKey(QStringLiteral("picihao")) + QLatin1Char(',') : QString()) + goodsCode +
                             QLatin1Char(',') + goodsNames;
        auto sum = [decimals](const QString& c) { return money::sqlFigure(c, decimals) + QStringLiteral(" as ") + c; };
        // Shown as the lines, the summary is worked out only when read: the rows are the same.
        const bool asView = summary == ProfitSummary::View;
        // The lines hold no bar code and no sub-code: their columns stay empty here too.
        db::exec((asView ? QStringLiteral("create temp view shangpinliruntotalbiao as ")
                         : QStringLiteral("create temp table shangpinliruntotalbiao as ") + withs) +
                     withCardModels(
                     QStringLiteral("select max(fhdate) as fhdate,max(picihao) as picihao,"
                                    "null as goods_tiaoxingma,null as zi_bianma,"
                                    "max(goods_bianma) as goods_bianma,max(goods_name) as goods_name,max(goods_xinghao) as goods_xinghao,"
                                    "max(goods_guige) as goods_guige,max(jldanwei) as jldanwei,sum(fhquantity) as fhquantity,max(danjia_j) as danjia_j,"
                                    "max(danjia_x) as danjia_x,max(danjia_c) as danjia_c,") +
                     sum(QStringLiteral("shjine")) + QStringLiteral(",") + sum(QStringLiteral("fhjine")) + QStringLiteral(",") +
                     sum(QStringLiteral("jine_c")) +
                     QStringLiteral(",max(kh_name) as kh_name,max(yewuyuan) as yewuyuan,max(bumen) as bumen,") +
                     sum(QStringLiteral("tcjine")) + QStringLiteral(" from ") +
                     (asView ? QStringLiteral("shangpinlirunmingxibiao") : QLatin1Char('(') + lineSelect + linesFrom + QLatin1Char(')')) +
                     QStringLiteral(" group by ") + keys,
                     QStringLiteral("goods_bianma"), summaryColumnNames().split(QLatin1Char(','))),
                 asView ? db::Params{} : lineParams);
    }
    tx.commit();
}

}  // namespace commission
