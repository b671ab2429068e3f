#include "inventory/kcdbgl_total.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/money.h"
#include "base/settings.h"
#include "db/reads.h"
#include "documents/documents.h"
#include "documents/doclist.h"
#include "inventory/bb_kcdbtotal.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/namecode.h"

REGISTER_FORM(Tkcdbgl_total_w, kcdbgl_total_w)

MENU_SHOWS("库存调拨汇总表", kcdbgl_total_w);

PICKER_ENTRY(pinmingliebiao_w, "kcdbgl_total")
{
    kcdbgl_total_w->filter(2).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
}

using namespace summary;

namespace {

const QString kBySource = QStringLiteral("按调出仓+商品");
const QString kByTarget = QStringLiteral("按调入仓+商品");
const QString kByBoth = QStringLiteral("按调出仓+调入仓+商品");
const QString kHead = QStringLiteral("库存调拨汇总表");

QList<Out> goodsOut()
{
    return {maxOf(QStringLiteral("goods_bianma")),  maxOf(QStringLiteral("goods_name")),
            maxOf(QStringLiteral("goods_xinghao"), QStringLiteral("xinghao")), maxOf(QStringLiteral("goods_guige")),
            maxOf(QStringLiteral("jldanwei")),      sumOf(QStringLiteral("shquantity"), Format::Quantity),
            sumOf(QStringLiteral("shjine"), Format::Amount)};
}

// The lines are grouped in the order of their covering index by the warehouse names and codes
// they store and the goods code (groups of the warehouse keys' parts); the same statement shows
// them by the warehouse keys and the goods code (fill).
QStringList sideColumns(bool source, bool target)
{
    QStringList c;
    if (source)
        c << QStringLiteral("yck_name") << QStringLiteral("dc_ck_bianma");
    if (target)
        c << QStringLiteral("mck_name") << QStringLiteral("ck_bianma");
    return c;
}

Grouping grouping(const QString& text, bool source, bool target, QList<Col> warehouseCols, const QString& report)
{
    const QStringList sides = sideColumns(source, target);
    QList<Out> out;
    for (const QString& c : sides)
        out << maxOf(c);
    out << goodsOut();
    QStringList order;
    if (source)
        order << QStringLiteral("yck_name");
    if (target)
        order << QStringLiteral("mck_name");
    QList<Col> grid = warehouseCols;
    grid << hidden(QStringLiteral("编码"));
    const bool counted = grid.size() == 2;  // one warehouse: the goods column counts
    grid << (counted ? countCol(QStringLiteral("品名"), 160) : col(QStringLiteral("品名"), 160));
    grid << col(QStringLiteral("型号"), 80) << col(QStringLiteral("规格"), 80) << col(QStringLiteral("单位"), 36)
         << sumCol(QStringLiteral("数量"), counted ? 80 : 78, Format::Quantity)
         << sumCol(QStringLiteral("金额"), counted ? 90 : 87, Format::Amount);
    if (source)
        grid << hidden(QStringLiteral("调出仓编码"));
    if (target)
        grid << hidden(QStringLiteral("调入仓编码"));
    return {text, sides + QStringList{QStringLiteral("goods_bianma")}, out, (order << QStringLiteral("goods_bianma")).join(QLatin1Char(',')),
            grid, 0, report, kHead + QStringLiteral("(") + text + QStringLiteral(")")};
}

Kind transferKind()
{
    Kind k;
    k.name = QStringLiteral("kcdbgl_total_w");
    k.caption = kHead;
    k.scratch = QStringLiteral("kcdbtotalbiao");
    k.source = [] { return tab_kcdbku; };
    k.dateColumn = QStringLiteral("shdate");
    k.groupings = {grouping(kBySource, true, false, {col(QStringLiteral("调出仓"), 62)}, QStringLiteral("bb_kcdbtotal_dcc_w")),
                   grouping(kByTarget, false, true, {col(QStringLiteral("调入仓"), 62)}, QStringLiteral("bb_kcdbtotal_dcc_w")),
                   grouping(kByBoth, true, true, {col(QStringLiteral("调出仓"), 62), countCol(QStringLiteral("调入仓"), 62)},
                            QStringLiteral("bb_kcdbtotal_dccandr_w"))};
    k.defaultGrouping = 2;  // no grouping chosen: both warehouses and goods
    // Each box finds every entry whose name contains the text typed.
    k.filters = {{QStringLiteral("Label_dcc"), QStringLiteral("调出仓"), QStringLiteral("ComboBox2"),
                  QStringLiteral("Button_dcc"), QStringLiteral("dccbm"), ui::NameKind::Warehouse, ui::Typed::Containing},
                 {QStringLiteral("Label_drc"), QStringLiteral("调入仓"), QStringLiteral("ComboBox4"),
                  QStringLiteral("Button_drc"), QStringLiteral("drcbm"), ui::NameKind::Warehouse, ui::Typed::Containing},
                 {QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox3"), QStringLiteral("Button1"),
                  QStringLiteral("pmbm"), ui::NameKind::Goods, ui::Typed::Containing}};
    k.clearButton = QStringLiteral("Button2");
    return k;
}

}  // namespace

Tkcdbgl_total_w::Tkcdbgl_total_w() : SummaryScreen(transferKind())
{
    ComboBox2 = filter(0).box;
    ComboBox4 = filter(1).box;
    ComboBox3 = filter(2).box;
    pmbm = filter(2).codeLabel;
    sourceCode = filter(0).code;
    targetCode = filter(1).code;
    goodsCode = filter(2).code;
    goodsCode->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));
    // Only the goods has a picker.
    filter(0).button->hide();
    filter(1).button->hide();
}

void Tkcdbgl_total_w::FormShow()
{
    fillGoods();
    fillWarehouses();
    Button2Click();
    query();
}

void Tkcdbgl_total_w::fillWarehouses()
{
    sourceCode->refill();
    targetCode->refill();
}

void Tkcdbgl_total_w::fillGoods() { goodsCode->refill(); }

void Tkcdbgl_total_w::Button2Click()
{
    ComboBox1->setCurrentIndex(-1);
    setToday();
    for (int i = 0; i < 3; ++i)
        filter(i).code->clear();
}

void Tkcdbgl_total_w::Button1Click()
{
    picker::show(QStringLiteral("pinmingliebiao_w"), QStringLiteral("kcdbgl_total"));
    ComboBox3->setFocus();
}

Filter Tkcdbgl_total_w::filterFor(const Grouping& g) const
{
    // A box names the entries whose codes the rows are chosen by, a warehouse deleted since by the
    // name its rows show; a name of no entry matches nothing.
    Filter f;
    if (g.text != kByTarget)
        f.chosen(QStringLiteral("yck_key"), QStringLiteral("yck_name"), sourceCode);
    if (g.text != kBySource)
        f.chosen(QStringLiteral("mck_key"), QStringLiteral("mck_name"), targetCode);
    return f.chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), goodsCode);
}

namespace {

// The lines to a group, as the first lines of the index show them, from which the groups of a
// period are gathered by the keys without its pairs being read: sorting a group again costs
// about what reading sixteen lines in the index does.
constexpr qint64 kLinesToGather = 16;

// A warehouse side of a grouping: the name and the code its lines store, and the scratch table's
// column of its key.
struct Side {
    QString name, code, key;
};

QList<Side> sidesOf(const Grouping& g)
{
    QList<Side> sides;
    if (g.keys.contains(QStringLiteral("yck_name")))
        sides << Side{QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma"), QStringLiteral("yck_key")};
    if (g.keys.contains(QStringLiteral("mck_name")))
        sides << Side{QStringLiteral("mck_name"), QStringLiteral("ck_bianma"), QStringLiteral("mck_key")};
    return sides;
}

// The name and code pairs `pairs` (a select of two columns) on a side as n and c, each with its
// key k: what its name and code tell without the goods (documents::warehouseKey with no goods
// code).
QString keyedPairs(const QString& pairs, const Side& side)
{
    return QStringLiteral("select %1 as k,w.%2 as n,w.%3 as c from (select p.*,null as goods_bianma from (%4) p) w")
        .arg(documents::warehouseKey(QStringLiteral("w"), side.name, side.code), db::checkIdentifier(side.name),
             db::checkIdentifier(side.code), pairs);
}

// One row of what the pairs `pairs` on a side tell (after the side's number in the grouping,
// `number`): 2*count(*)-count(distinct k)-count(k) of their keys, above 0 where two pairs share a
// key or a pair's key is not known; the pairs whose warehouse's name now (documents::warehouseName) is not
// the name they store, byte for byte; and the pairs whose name of now does not come after that
// of the pair before them, the pairs in the order of their index (as ORDER BY sorts the lines'
// keys), the names as ORDER BY sorts them.
QString pairFacts(const QString& pairs, const Side& side, qsizetype number)
{
    return QStringLiteral(
               "select %1,2*count(*)-count(distinct k)-count(k),coalesce(sum(not now is n collate binary),0),"
               "coalesce(sum(r>1 and not coalesce(b collate binary<now,b is null and now is not null)),0) "
               "from (select k,n,now,row_number() over o as r,lag(now) over o as b from (select x.*,%2 as now from (%3) x) "
               "window o as (order by n collate binary,c collate binary))")
        .arg(number)
        .arg(documents::warehouseName(QStringLiteral("x.k"), QStringLiteral("x.n")), keyedPairs(pairs, side));
}

// The name and code pairs the lines of `table` store on a side, of every date: the index that
// begins with them is sought pair by pair (a few seeks a warehouse) instead of read whole.
QString everyPair(const QString& table, const Side& side)
{
    const QString index = db::coveringIndexOf(table, {side.name, side.code}, {side.name, side.code});
    if (index.isEmpty())
        return QStringLiteral("select distinct %1,%2 from %3").arg(side.name, side.code, db::checkIdentifier(table));
    // min() of an index column behind equal earlier ones is one seek, past the nulls.
    const QString from = db::checkIdentifier(table) + QStringLiteral(" indexed by ") + db::checkIdentifier(index);
    const QString name = db::checkIdentifier(side.name), code = db::checkIdentifier(side.code);
    return QStringLiteral(
               "with recursive names(v) as (select min(%2) from %1 union all select (select min(%2) from %1 where %2>names.v) "
               "from names where v is not null), "
               "codes(v,c) as (select v,(select min(%3) from %1 where %2=names.v) from names where v is not null union all "
               "select v,(select min(%3) from %1 where %2=codes.v and %3>codes.c) from codes where c is not null), "
               "unnamed(c) as (select min(%3) from %1 where %2 is null union all "
               "select (select min(%3) from %1 where %2 is null and %3>unnamed.c) from unnamed where c is not null) "
               "select v as %2,c as %3 from codes where c is not null "
               "union all select v,null from names where v is not null and exists(select 1 from %1 where %2=names.v and %3 is null) "
               "union all select null,c from unnamed where c is not null "
               "union all select null,null where exists(select 1 from %1 where %2 is null and %3 is null)")
        .arg(from, name, code);
}

// What the name and code pairs of a fill's lines tell of how its rows are written.
struct Pairs {
    // Some warehouse key is shared by two of the pairs on a side, or is not known without the
    // goods: the groups of the lines by the pairs are then gathered by the keys.
    bool shared = true;
    // Else, on each side: some pair's warehouse bears now another name than the one it stores
    // (where none does, the rows show the names their lines store, which are those of now).
    QList<bool> renamed;
    // And on every side the names of now follow each other as the pairs do in the lines' index,
    // no two alike: the rows come in the order they are shown in.
    bool ordered = false;
};

// What the pairs of `select` (the pairs of each side, in the sides' order) tell.
Pairs pairsFrom(const QString& select, const db::Params& params, qsizetype sides)
{
    const db::ResultSet facts = db::select(select + QStringLiteral(" order by 1"), params);
    Pairs p;
    for (int i = 0; i < sides; ++i)
        if (facts.value(i, 1).toLongLong() != 0)
            return p;
    p.shared = false;
    p.ordered = true;
    for (int i = 0; i < sides; ++i) {
        p.renamed << (facts.value(i, 2).toLongLong() != 0);
        p.ordered = p.ordered && facts.value(i, 3).toLongLong() == 0;
    }
    return p;
}

// What the name and code pairs the period's lines store tell of how the fill writes its rows
// (Pairs). Where the pairs of every date share no key, neither do the period's, and the period's
// lines are not read; nor are they where the lines are many to a group (kLinesToGather), the
// groups being gathered then.
Pairs pairsOf(const Kind& kind, const Grouping& g, Read read, const db::Params& params, const QList<Side>& sides)
{
    const QString source = kind.source();
    QStringList every;
    for (const Side& s : sides)
        every << pairFacts(everyPair(source, s), s, every.size());
    // The pairs of every date are few: what they tell, shared keys and names of now alike, is
    // read in one statement, of which the names count only where no key is shared.
    const Pairs ofEvery = pairsFrom(every.join(QStringLiteral(" union all ")), {}, sides.size());
    if (!ofEvery.shared)
        return ofEvery;
    // Many lines to a group: gathering the groups costs less than reading the period's lines once
    // more for their pairs.
    const GroupsSample sample = sampleGroups(kind, g, false);
    if (sample.lines > 0 && sample.lines >= kLinesToGather * sample.groups)
        return Pairs{};
    // The period's pairs, read from the index the fill reads, the pairs being its first columns.
    const QString index = read == Read::DateOrder ? dateIndexOn(source, kind, g) : coveringIndexOn(source, kind, g);
    const QString date = db::checkIdentifier(kind.dateColumn);
    QStringList stored, facts;
    for (const Side& s : sides) {
        stored << s.name << s.code;
        facts << pairFacts(QStringLiteral("select distinct %1,%2 from pairs").arg(s.name, s.code), s, facts.size());
    }
    const QString columns = stored.join(QLatin1Char(','));
    return pairsFrom(QStringLiteral("with pairs as (select %1 from %2%3 where %4>=? and %4<=? group by %1) %5")
                         .arg(columns, db::checkIdentifier(source),
                              index.isEmpty() ? QString() : QStringLiteral(" indexed by ") + db::checkIdentifier(index), date,
                              facts.join(QStringLiteral(" union all "))),
                     params, sides.size());
}

// The rows written from the grouping's rows `rows` (grouped by the names and codes the lines
// store and the goods code, the goods under the names of now) where some key is shared
// (Pairs::shared): the rows of one key are gathered, each side by its warehouse key
// (documents::warehouseKey, by its name where none is known, worked out once a row) and shown by
// the name its warehouse bears now, the goods by its code.
QString gatheredRows(const QString& rows, const QList<Side>& sides)
{
    QStringList keyed, shown, keys, groups;
    for (const Side& s : sides) {
        const QString key = QStringLiteral("s.") + s.key;
        keyed << documents::warehouseKey(QStringLiteral("r"), s.name, s.code) + QStringLiteral(" as ") + s.key;
        shown << documents::warehouseName(key, QStringLiteral("max(s.") + s.name + QLatin1Char(')')) + QStringLiteral(" as ") + s.name;
        keys << key;
        groups << key << QStringLiteral("case when %1 is null then s.%2 end").arg(key, s.name);
    }
    auto carried = [](const QString& column) { return QStringLiteral("max(s.%1) as %1").arg(column); };
    const Settings& settings = appSettings();
    auto sum = [](const QString& column, int decimals) {
        return money::sqlFigure(QStringLiteral("s.") + column, decimals) + QStringLiteral(" as ") + column;
    };
    QStringList columns = shown;
    columns << QStringLiteral("s.goods_bianma as goods_bianma") << carried(QStringLiteral("goods_name")) << carried(QStringLiteral("xinghao"))
            << carried(QStringLiteral("goods_guige")) << carried(QStringLiteral("jldanwei"))
            << sum(QStringLiteral("shquantity"), settings.quantityDecimals()) << sum(QStringLiteral("shjine"), settings.amountDecimals()) << keys;
    return QStringLiteral("with s as materialized (select r.*,") + keyed.join(QLatin1Char(',')) + QStringLiteral(" from (") + rows +
           QStringLiteral(") r) select ") + columns.join(QLatin1Char(',')) + QStringLiteral(" from s group by ") +
           groups.join(QLatin1Char(',')) + QStringLiteral(",s.goods_bianma");
}

// The rows as the statement that groups the lines writes them, where no key is shared
// (Pairs::shared), in the order they come: each side by its warehouse key, worked out there once a
// group, and shown by the name its warehouse bears now (each warehouse's card sought once; the
// name the lines store where no pair's warehouse bears another now, `renamed` telling each
// side's), the goods by its code.
QStringList keyedColumns(const Rows::Values& values, const QList<Side>& sides, const QList<bool>& renamed)
{
    QStringList columns, keys;
    for (const auto& [column, value] : values) {
        const auto side = std::find_if(sides.begin(), sides.end(), [&](const Side& s) { return s.name == column || s.code == column; });
        if (side == sides.end())
            columns << value + QStringLiteral(" as ") + column;
        else if (side->name == column && !renamed.value(side - sides.begin(), true))
            columns << QStringLiteral("+") + value + QStringLiteral(" as ") + column;  // of no affinity, as a name of now is
        else if (side->name == column)
            columns << cardNameOfNow(ui::NameKind::Warehouse, documents::warehouseKey(QStringLiteral("line"), side->name, side->code),
                                     value) +
                           QStringLiteral(" as ") + column;
    }
    for (const Side& s : sides)
        keys << documents::warehouseKey(QStringLiteral("line"), s.name, s.code) + QStringLiteral(" as ") + s.key;
    return columns + keys;
}

// Whether the line `line` is one of the group the row `row` shows: its goods code, and on each
// side its warehouse key, or where none is known, the name it stores.
QString sameGroup(const QString& line, const QString& row, const QList<Side>& sides)
{
    QStringList same{QStringLiteral("%1.goods_bianma is %2.goods_bianma").arg(line, row)};
    for (const Side& s : sides)
        same << QStringLiteral("%1 is %2.%3").arg(documents::warehouseKey(line, s.name, s.code), row, s.key)
             << QStringLiteral("(%1.%3 is not null or %2.%4 is %1.%4)").arg(row, line, s.key, s.name);
    return same.join(QStringLiteral(" and "));
}

}  // namespace

void Tkcdbgl_total_w::fill(const Grouping& g, Read read, const db::Params& params)
{
    const QList<Side> sides = sidesOf(g);
    const Pairs pairs = pairsOf(kind(), g, read, params, sides);
    Rows rows;
    if (pairs.shared)
        rows.as = [&](const QString& grouped) { return gatheredRows(grouped, sides); };
    else
        rows.columns = [&](const Rows::Values& values) { return keyedColumns(values, sides, pairs.renamed); };
    rows.sameGroup = [&](const QString& line, const QString& row) { return sameGroup(line, row, sides); };
    // Written in the order of the pairs, the rows come in the order of their names of now where
    // these follow the pairs' order.
    shownInOrder_ = fillScratch(kind(), g, read, params, rows) && pairs.ordered;
}

void Tkcdbgl_total_w::print()
{
    const bool bySource = grouping().text == kBySource;
    bb_kcdbtotal_dcc_w->QRLabel5->text = bySource ? QStringLiteral("调出仓") : QStringLiteral("调入仓");
    bb_kcdbtotal_dcc_w->QRDBText1->field = bySource ? QStringLiteral("yck_name") : QStringLiteral("mck_name");
    SummaryScreen::print();
}
