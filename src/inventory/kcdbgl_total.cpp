#include "inventory/kcdbgl_total.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/money.h"
#include "base/settings.h"
#include "documents/documents.h"
#include "documents/doclist.h"
#include "inventory/bb_kcdbtotal.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/namecode.h"

REGISTER_FORM(Tkcdbgl_total_w, kcdbgl_total_w)

MENU_SHOWS("库存调拨汇总表", kcdbgl_total_w);

PICKER_ENTRY(pinmingliebiao_w, "kcdbgl_total")
{
    kcdbgl_total_w->filter(2).code->choose(pinmingliebiao_w->currentText(QStringLiteral("goods_name")),
                                           pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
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

// The lines are first grouped in the order of their covering index by the warehouse names and
// codes they store and the goods code (groups of the warehouse keys' parts), then gathered by the
// warehouse keys and the goods code (scratchFilled).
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
    k.filters = {{QStringLiteral("Label_dcc"), QStringLiteral("调出仓"), QStringLiteral("ComboBox2"),
                  QStringLiteral("Button_dcc"), QStringLiteral("dccbm")},
                 {QStringLiteral("Label_drc"), QStringLiteral("调入仓"), QStringLiteral("ComboBox4"),
                  QStringLiteral("Button_drc"), QStringLiteral("drcbm")},
                 {QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox3"), QStringLiteral("Button1"),
                  QStringLiteral("pmbm")}};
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
    const QString sql = QStringLiteral("select ck_name, ck_bianma from %1 order by ck_bianma").arg(db::checkIdentifier(tab_cangkunameku));
    fillList(0, sql);
    fillList(1, sql);
}

void Tkcdbgl_total_w::fillGoods()
{
    fillList(2, QStringLiteral("select goods_name, goods_bianma from %1 where %2 order by goods_bianma")
                    .arg(db::checkIdentifier(tab_goodsku), documents::kindCondition(documents::GoodsKind::Material)));
}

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
    // A box names the entry whose code the rows are chosen by; a name of no entry matches nothing.
    Filter f;
    if (g.text != kByTarget)
        f.chosen(QStringLiteral("yck_key"), sourceCode);
    if (g.text != kBySource)
        f.chosen(QStringLiteral("mck_key"), targetCode);
    return f.chosen(QStringLiteral("goods_bianma"), goodsCode);
}

void Tkcdbgl_total_w::scratchFilled(const Grouping& g)
{
    const bool source = g.keys.contains(QStringLiteral("yck_name")), target = g.keys.contains(QStringLiteral("mck_name"));
    const QString scratch = scratchTable(kind());
    const QString lines = QStringLiteral("kcdbtotallines"), sides = QStringLiteral("kcdbtotalsides");
    db::exec(QStringLiteral("drop table if exists summaries.") + lines);
    db::exec(QStringLiteral("drop table if exists summaries.") + sides);
    db::exec(QStringLiteral("alter table ") + scratch + QStringLiteral(" rename to ") + lines);
    // The warehouses the groups store (a few), each keyed once by what its name and code tell
    // without the goods (goods_bianma null: no receipt of a goods is looked at).
    const QStringList stored = sideColumns(source, target);
    QStringList sideKeys, sideNames, joined, keys, names;
    auto side = [&](const QString& nameColumn, const QString& codeColumn, const QString& key) {
        const QString known = documents::warehouseKey(QStringLiteral("w"), nameColumn, codeColumn);
        sideKeys << known + QStringLiteral(" as ") + key;
        sideNames << documents::warehouseName(known, QStringLiteral("w.") + nameColumn) + QStringLiteral(" as shown_") + nameColumn;
        // A group whose warehouse is known so takes its key; another one goes by its goods as well.
        joined << QStringLiteral("coalesce(m.%1,%2) as %1").arg(key, documents::warehouseKey(QStringLiteral("l"), nameColumn, codeColumn))
               << QStringLiteral("m.shown_") + nameColumn;
        keys << key;
        names << nameColumn;
    };
    if (source)
        side(QStringLiteral("yck_name"), QStringLiteral("dc_ck_bianma"), QStringLiteral("yck_key"));
    if (target)
        side(QStringLiteral("mck_name"), QStringLiteral("ck_bianma"), QStringLiteral("mck_key"));
    db::exec(QStringLiteral("create table summaries.") + sides + QStringLiteral(" as select w.*,") + (sideKeys + sideNames).join(QLatin1Char(',')) +
             QStringLiteral(" from (select distinct ") + stored.join(QLatin1Char(',')) + QStringLiteral(",null as goods_bianma from summaries.") +
             lines + QStringLiteral(") w"));
    // Where each of them has a key of its own, a group of the lines is a group of the keys: the
    // groups are only named anew. Else the groups of one key are gathered.
    const QString keyList = keys.join(QLatin1Char(','));
    const bool gather = db::scalar(QStringLiteral("select exists(select 1 from summaries.%1 where %2) or "
                                                  "(select count(*) from summaries.%1)<>(select count(*) from (select 1 from summaries.%1 group by %3))")
                                       .arg(sides, keys.join(QStringLiteral(" is null or ")) + QStringLiteral(" is null"), keyList))
                            .toBool();
    auto agg = [gather](const QString& column) {
        return gather ? QStringLiteral("max(s.") + column + QLatin1Char(')') : QStringLiteral("s.") + column;
    };
    // Each side by its warehouse key (by its name where none is known), shown by the name its
    // warehouse bears now; the goods by its code.
    QStringList match, shown, groups;
    for (const QString& c : stored)
        match << QStringLiteral("m.%1 is l.%1").arg(c);
    for (int i = 0; i < keys.size(); ++i) {
        shown << (gather ? documents::warehouseName(QStringLiteral("s.") + keys[i], agg(names[i])) : QStringLiteral("s.shown_") + names[i]) +
                     QStringLiteral(" as ") + names[i];
        groups << QStringLiteral("s.") + keys[i] << QStringLiteral("case when s.%1 is null then s.%2 end").arg(keys[i], names[i]);
    }
    // The goods names are those of now already (fillScratch).
    auto goods = [&](const QString& alias) { return agg(alias) + QStringLiteral(" as ") + alias; };
    const Settings& settings = appSettings();
    auto sum = [&](const QString& column, int decimals) {
        return (gather ? money::sqlSum(QStringLiteral("s.") + column, decimals) : QStringLiteral("s.") + column) + QStringLiteral(" as ") + column;
    };
    // Gathered, each key is worked out once for each group of the lines.
    db::exec(QStringLiteral("create table ") + scratch + QStringLiteral(" as with s as ") +
             (gather ? QStringLiteral("materialized") : QStringLiteral("not materialized")) + QStringLiteral(" (select l.*,") +
             joined.join(QLatin1Char(',')) + QStringLiteral(" from summaries.") + lines + QStringLiteral(" l join summaries.") + sides +
             QStringLiteral(" m on ") + match.join(QStringLiteral(" and ")) + QStringLiteral(") select ") + shown.join(QLatin1Char(',')) +
             QStringLiteral(",s.goods_bianma as goods_bianma,") + goods(QStringLiteral("goods_name")) + QLatin1Char(',') +
             goods(QStringLiteral("xinghao")) + QLatin1Char(',') + goods(QStringLiteral("goods_guige")) + QLatin1Char(',') + agg(QStringLiteral("jldanwei")) +
             QStringLiteral(" as jldanwei,") + sum(QStringLiteral("shquantity"), settings.quantityDecimals()) + QLatin1Char(',') +
             sum(QStringLiteral("shjine"), settings.amountDecimals()) + QLatin1Char(',') + QStringLiteral("s.") +
             keys.join(QStringLiteral(",s.")) + QStringLiteral(" from s") + (gather ? QStringLiteral(" group by ") + groups.join(QLatin1Char(',')) + QStringLiteral(",s.goods_bianma") : QString()));
    db::exec(QStringLiteral("drop table summaries.") + lines);
    db::exec(QStringLiteral("drop table summaries.") + sides);
}

void Tkcdbgl_total_w::print()
{
    const bool bySource = grouping().text == kBySource;
    bb_kcdbtotal_dcc_w->QRLabel5->text = bySource ? QStringLiteral("调出仓") : QStringLiteral("调入仓");
    bb_kcdbtotal_dcc_w->QRDBText1->field = bySource ? QStringLiteral("yck_name") : QStringLiteral("mck_name");
    SummaryScreen::print();
}
