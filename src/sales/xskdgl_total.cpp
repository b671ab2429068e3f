#include "sales/xskdgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/namecode.h"

REGISTER_FORM(Txsddgl_total_w, xsddgl_total_w)
REGISTER_FORM(Txskdgl_total_w, xskdgl_total_w)
REGISTER_FORM(Txsthgl_total_w, xsthgl_total_w)

MENU_SHOWS("销售订单汇总表", xsddgl_total_w);
MENU_SHOWS("销售开单汇总表", xskdgl_total_w);
MENU_SHOWS("商品出库汇总表", xskdgl_total_w);
MENU_SHOWS("销售退货汇总表", xsthgl_total_w);

using namespace summary;

namespace {

const Format Q = Format::Quantity;
const Format A = Format::Amount;

// Widths that differ between the members: customer code and name by customer, the name by
// customer and goods.
struct Widths {
    int customerCode = 88, customerName = 130, bothName = 138;
};

QList<Out> goodsOut()
{
    return {maxOf(QStringLiteral("goods_bianma")), maxOf(QStringLiteral("goods_name")),
            maxOf(QStringLiteral("goods_xinghao"), QStringLiteral("xinghao")), maxOf(QStringLiteral("goods_guige")),
            maxOf(QStringLiteral("jldanwei")), sumOf(QStringLiteral("fhquantity"), Q), sumOf(QStringLiteral("fhjine"), A)};
}

QList<Col> goodsGrid()
{
    return {col(QStringLiteral("型号"), 80), col(QStringLiteral("规格"), 80), col(QStringLiteral("单位"), 50),
            sumCol(QStringLiteral("数量"), 90, Q, A), sumCol(QStringLiteral("金额"), 90, A)};
}

Kind salesKind(const QString& name, const QString& caption, const QString& scratch, const Widths& w)
{
    Kind k;
    k.name = name;
    k.caption = caption;
    k.scratch = scratch;
    k.dateColumn = QStringLiteral("fhdate");
    // The order table holds orders only; lines of no quantity count nowhere.
    k.condition = QStringLiteral("fhquantity<>0");
    k.conditionColumns = {QStringLiteral("fhquantity")};

    Grouping goods{QStringLiteral("按商品"), {QStringLiteral("goods_bianma")}, goodsOut(), QStringLiteral("goods_bianma"),
                   {hidden(QStringLiteral("编号")), countCol(QStringLiteral("品名"), 120)},
                   0, QStringLiteral("bb_scjhcpmxbiao_w"), caption + QStringLiteral("(按商品)")};
    goods.grid << goodsGrid();
    Grouping customer{QStringLiteral("按客户"), {QStringLiteral("kh_bianma")},
                      {maxOf(QStringLiteral("kh_bianma")), maxOf(QStringLiteral("kh_name")), sumOf(QStringLiteral("fhjine"), A)},
                      QStringLiteral("kh_bianma"),
                      {col(QStringLiteral("客户编号"), w.customerCode), countCol(QStringLiteral("客户名称"), w.customerName),
                       sumCol(QStringLiteral("金额"), 90, A, Q)},
                      0, QString(), QString()};
    QList<Out> out = {maxOf(QStringLiteral("kh_bianma")), maxOf(QStringLiteral("kh_name"))};
    out << goodsOut();
    // Grouped by the two codes themselves, never by their texts glued together.
    Grouping both{QStringLiteral("按客户+商品"), {QStringLiteral("kh_bianma"), QStringLiteral("goods_bianma")}, out,
                  QStringLiteral("kh_bianma,goods_bianma"),
                  {hidden(QStringLiteral("客户编号")), countCol(QStringLiteral("客户名称"), w.bothName),
                   hidden(QStringLiteral("商品编号")), col(QStringLiteral("品名"), 120)},
                  0, QStringLiteral("bb_xskdkhandcpbiao_w"), caption + QStringLiteral("(按客户+商品)")};
    both.grid << goodsGrid();
    k.groupings = {goods, customer, both};
    k.groupingBox = QStringLiteral("ComboBox3");
    // Both boxes find every entry whose name contains the text typed.
    k.filters = {{QStringLiteral("Label1"), QStringLiteral("客户名称"), QStringLiteral("ComboBox1"), QStringLiteral("Button1"),
                  QStringLiteral("Label_khbm"), ui::NameKind::Customer, ui::Typed::Containing},
                 {QStringLiteral("Label2"), QStringLiteral("品名"), QStringLiteral("ComboBox2"), QStringLiteral("Button2"),
                  QStringLiteral("Label_pmbm"), ui::NameKind::Goods, ui::Typed::Containing}};
    k.clearButton = QStringLiteral("Button3");
    return k;
}

// Invoices and returns: the lines of both issue tables, read as one. A goods item's lines lie in
// the table of its kind, so a grouping by goods appends the tables' groups.
void readIssues(Kind& k, const documents::DocKind& doc, const QString& specialPrefix)
{
    k.sources = [] { return QStringList{tab_fahuoku_ycl, tab_fahuoku_ccp}; };
    k.sourceKey = QStringLiteral("goods_bianma");
    // The kind's documents by their number, its special ones too, whatever the sign their lines
    // were stored with; lines of no quantity count in neither.
    documents::DocKind special = doc;
    special.prefix = specialPrefix;
    k.condition = QStringLiteral("(%1 or %2) and fhquantity<>0").arg(doc.numberCondition(), special.numberCondition());
    k.conditionColumns = {QStringLiteral("danhao"), QStringLiteral("fhquantity")};
}

Kind orderSummary()
{
    Kind k = salesKind(QStringLiteral("xsddgl_total_w"), QStringLiteral("销售订单汇总表"), QStringLiteral("xsddtotalbiao"), {});
    k.source = [] { return tab_xsdinghuoku; };
    return k;
}

Kind invoiceSummary()
{
    Kind k = salesKind(QStringLiteral("xskdgl_total_w"), QStringLiteral("销售开单汇总表"), QStringLiteral("xskdtotalbiao"), {});
    readIssues(k, documents::invoice(), QStringLiteral("HS"));
    return k;
}

Kind returnSummary()
{
    Kind k = salesKind(QStringLiteral("xsthgl_total_w"), QStringLiteral("销售退货汇总表"), QStringLiteral("xsthtotalbiao"),
                       {98, 160, 162});
    readIssues(k, documents::salesReturn(), QStringLiteral("HT"));
    k.sign = -1;  // returned quantities and amounts shown positive
    return k;
}

const QStringList kGoods = {QStringLiteral("商品")};

}  // namespace

SalesSummaryScreen::SalesSummaryScreen(Kind kind, QString key, const QStringList& goodsKinds, int goodsPicker)
    : SummaryScreen(std::move(kind)), key_(std::move(key)), goodsPicker_(goodsPicker)
{
    customerBox = filter(0).box;
    goodsBox = filter(1).box;
    filter(1).code->narrowTo(QStringLiteral("type_typeN"), goodsKinds);
}

void SalesSummaryScreen::FormShow()
{
    khlist();
    pmlist();
    Button3Click();
    query();
}

void SalesSummaryScreen::khlist() { filter(0).code->refill(); }

void SalesSummaryScreen::pmlist() { filter(1).code->refill(); }

void SalesSummaryScreen::Button3Click()
{
    ComboBox1->setCurrentIndex(0);
    setToday();
    filter(0).code->clear();
    filter(1).code->clear();
}

void SalesSummaryScreen::captionClicked(int slot)
{
    // The order summary's captions refill their lists.
    if (kind().name != QStringLiteral("xsddgl_total_w"))
        return;
    if (slot == 0)
        khlist();
    else if (slot == 1)
        pmlist();
}

void SalesSummaryScreen::pickClicked(int slot)
{
    if (slot == 0)
        picker::show(QStringLiteral("danweiliebiao_w"), key_, QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
    else
        picker::show(QStringLiteral("pinmingliebiao_w"), key_, QString(), QString(), goodsPicker_);
    filter(slot).box->setFocus();
}

Filter SalesSummaryScreen::filterFor(const Grouping& g) const
{
    // The customers and the goods the boxes choose, by their codes; a text typed chooses every
    // entry whose name contains it.
    Filter f;
    if (g.text != QStringLiteral("按商品"))
        f.chosen(QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), filter(0).code);
    if (g.text != QStringLiteral("按客户"))
        f.chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), filter(1).code);
    return f;
}

Txsddgl_total_w::Txsddgl_total_w() : SalesSummaryScreen(orderSummary(), QStringLiteral("xsddgl_total"), kGoods, 2) {}

// Finished goods are entered as goods ("商品"), so the invoice summary lists both kinds.
Txskdgl_total_w::Txskdgl_total_w()
    : SalesSummaryScreen(invoiceSummary(), QStringLiteral("xskdgl_total"),
                         documents::kindsOf(documents::GoodsKind::Product), 1)
{
}

Txsthgl_total_w::Txsthgl_total_w() : SalesSummaryScreen(returnSummary(), QStringLiteral("xsthgl_total"), kGoods, 2) {}

// What the pickers choose in the summaries: the entry of the code picked.
namespace {
void chooseCustomer(SummaryScreen* s) { s->filter(0).code->pick(danweiliebiao_w->chosenCode()); }
void chooseGoods(SummaryScreen* s) { s->filter(1).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma"))); }
}  // namespace

PICKER_ENTRY(danweiliebiao_w, "xsddgl_total") { chooseCustomer(xsddgl_total_w); }
PICKER_ENTRY(danweiliebiao_w, "xskdgl_total") { chooseCustomer(xskdgl_total_w); }
PICKER_ENTRY(danweiliebiao_w, "xsthgl_total") { chooseCustomer(xsthgl_total_w); }
PICKER_ENTRY(pinmingliebiao_w, "xsddgl_total") { chooseGoods(xsddgl_total_w); }
PICKER_ENTRY(pinmingliebiao_w, "xskdgl_total") { chooseGoods(xskdgl_total_w); }
PICKER_ENTRY(pinmingliebiao_w, "xsthgl_total") { chooseGoods(xsthgl_total_w); }
