#include "inventory/kcdbgl_total.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/text.h"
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

// By one warehouse (yck_name or mck_name) and goods, grouped by the two columns themselves.
Grouping byWarehouse(const QString& text, const QString& column, const QString& title)
{
    QList<Out> out = {maxOf(column)};
    out << goodsOut();
    return {text, {column, QStringLiteral("goods_bianma")}, out, column + QStringLiteral(",goods_bianma"),
            {col(title, 62), hidden(QStringLiteral("编码")), countCol(QStringLiteral("品名"), 160),
             col(QStringLiteral("型号"), 80), col(QStringLiteral("规格"), 80), col(QStringLiteral("单位"), 36),
             sumCol(QStringLiteral("数量"), 80, Format::Quantity), sumCol(QStringLiteral("金额"), 90, Format::Amount)},
            0, QStringLiteral("bb_kcdbtotal_dcc_w"), kHead + QStringLiteral("(") + text + QStringLiteral(")")};
}

Grouping byBoth()
{
    QList<Out> out = {maxOf(QStringLiteral("yck_name")), maxOf(QStringLiteral("mck_name"))};
    out << goodsOut();
    return {kByBoth, {QStringLiteral("yck_name"), QStringLiteral("mck_name"), QStringLiteral("goods_bianma")}, out,
            QStringLiteral("yck_name,mck_name,goods_bianma"),
            {col(QStringLiteral("调出仓"), 62), countCol(QStringLiteral("调入仓"), 62), hidden(QStringLiteral("编码")),
             col(QStringLiteral("品名"), 160), col(QStringLiteral("型号"), 80), col(QStringLiteral("规格"), 80),
             col(QStringLiteral("单位"), 36), sumCol(QStringLiteral("数量"), 78, Format::Quantity),
             sumCol(QStringLiteral("金额"), 87, Format::Amount)},
            0, QStringLiteral("bb_kcdbtotal_dccandr_w"), kHead + QStringLiteral("(按调出仓+调入仓+商品)")};
}

Kind transferKind()
{
    Kind k;
    k.name = QStringLiteral("kcdbgl_total_w");
    k.caption = kHead;
    k.scratch = QStringLiteral("kcdbtotalbiao");
    k.source = [] { return tab_kcdbku; };
    k.dateColumn = QStringLiteral("shdate");
    k.groupings = {byWarehouse(kBySource, QStringLiteral("yck_name"), QStringLiteral("调出仓")),
                   byWarehouse(kByTarget, QStringLiteral("mck_name"), QStringLiteral("调入仓")), byBoth()};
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
    QStringList conditions;
    db::Params params;
    auto contains = [&](const QString& column, const QComboBox* box) {
        const QString typed = box->currentText().trimmed();
        if (typed.isEmpty())
            return;
        conditions << column + QStringLiteral(" like ?") + text::likeEscapeClause();
        params << text::likeContains(typed);
    };
    if (g.text != kByTarget)
        contains(QStringLiteral("yck_name"), ComboBox2);
    if (g.text != kBySource)
        contains(QStringLiteral("mck_name"), ComboBox4);
    contains(QStringLiteral("goods_name"), ComboBox3);
    if (conditions.isEmpty())
        return {};
    return {QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")), params};
}

void Tkcdbgl_total_w::print()
{
    const bool bySource = grouping().text == kBySource;
    bb_kcdbtotal_dcc_w->QRLabel5->text = bySource ? QStringLiteral("调出仓") : QStringLiteral("调入仓");
    bb_kcdbtotal_dcc_w->QRDBText1->field = bySource ? QStringLiteral("yck_name") : QStringLiteral("mck_name");
    SummaryScreen::print();
}
