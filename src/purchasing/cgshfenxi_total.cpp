/*
 * Purchase analysis screen: reads received lines of tab_shouhuoku_ycl over a period and reports
 * price figures grouped by goods, or by supplier and goods. Lines with zero quantity and year-end
 * opening receipts are left out. Both groupings use priceAnalysisOut's outputs over shjinjia,
 * shquantity and shjine, with priceAnalysisGrid's columns after their key columns. The goods
 * filter always applies and the supplier filter only in the combined grouping. Goods and supplier
 * picks return through the PICKER_ENTRY blocks keyed by kKey.
 */
#include "purchasing/cgshfenxi_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "documents/doclist.h"
#include "documents/documents.h"
#include "masterdata/pinmingliebiao.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgshgl_total.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgshfenxi_total_w, cgshfenxi_total_w)

MENU_SHOWS("采购情况分析", cgshfenxi_total_w);

using namespace summary;

namespace {

// The pickers opened here and the PICKER_ENTRY blocks below must share this key.
const QString kKey = QStringLiteral("cgshfenxi_total");

QList<Out> priceOut()
{
    // The price, quantity and amount columns of a receipt line feed the shared price-analysis
    // outputs.
    return priceAnalysisOut(QStringLiteral("shjinjia"), QStringLiteral("shquantity"), QStringLiteral("shjine"));
}

Kind analysisKind()
{
    Kind k;
    k.name = QStringLiteral("cgshfenxi_total_w");
    k.caption = QStringLiteral("采购统计分析");
    k.scratch = QStringLiteral("cgshfenxibiao");
    k.source = [] { return tab_shouhuoku_ycl; };
    k.dateColumn = QStringLiteral("shdate");
    // A year-end's opening receipt is stock carried over, no purchase.
    k.condition = documents::receipt().numberCondition() + QStringLiteral(" and shquantity<>0 and ") +
                  documents::notOpeningReceipt();
    // Lists the two columns the condition reads, danhao and shquantity.
    k.conditionColumns = {QStringLiteral("danhao"), QStringLiteral("shquantity")};

    // Grouped by goods_bianma; a hidden code column and a counted goods column come first, and the
    // price columns are appended next.
    Grouping goods{QStringLiteral("按商品"), {QStringLiteral("goods_bianma")}, priceOut(), QStringLiteral("goods_bianma"),
                   {hidden(QStringLiteral("编号")), countCol(QStringLiteral("商品"), 120)},
                   3, QStringLiteral("bb_cgfenxibiao1_w"), QStringLiteral("采购统计分析汇总表(按商品)")};
    goods.grid << priceAnalysisGrid();
    // The combined grouping outputs the supplier's code and name first, followed by the same price
    // outputs the goods grouping uses.
    QList<Out> out = {maxOf(QStringLiteral("gys_bianma")), maxOf(QStringLiteral("gys_name"))};
    out << priceOut();
    // Grouped by the two codes themselves, never by their texts glued together.
    Grouping both{QStringLiteral("按供应商+商品"), {QStringLiteral("gys_bianma"), QStringLiteral("goods_bianma")}, out,
                  QStringLiteral("gys_bianma,goods_bianma"),
                  {hidden(QStringLiteral("供应商编号")), countCol(QStringLiteral("供应商名称"), 130),
                   hidden(QStringLiteral("货品编号")), col(QStringLiteral("品名"), 120)},
                  4, QStringLiteral("bb_cgfenxibiao2_w"), QStringLiteral("采购统计分析汇总表(按供应商+商品)")};
    both.grid << priceAnalysisGrid();
    k.groupings = {goods, both};
    k.groupingLabel = QStringLiteral("kh_bianma");
    // The supplier box finds every supplier whose name contains the text typed.
    k.filters = {{QStringLiteral("cp_bianma"), QStringLiteral("品名"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("pmbm"), ui::NameKind::Goods, ui::Typed::Named},
                 {QStringLiteral("Label1"), QStringLiteral("供应商"), QStringLiteral("ComboBox3"), QStringLiteral("Button2"),
                  QStringLiteral("Label_gysbm"), ui::NameKind::Supplier, ui::Typed::Containing}};
    k.clearButton = QStringLiteral("Button1");
    return k;
}

}  // namespace

Tcgshfenxi_total_w::Tcgshfenxi_total_w() : SummaryScreen(analysisKind())
{
    // These members alias the widgets the base class built for each filter slot.
    ComboBox2 = filter(0).box;
    pmbm = filter(0).codeLabel;
    ComboBox3 = filter(1).box;
    Label_gysbm = filter(1).codeLabel;
    // Raw materials are entered as goods ("商品"), so both kinds are listed.
    filter(0).code->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));
}

void Tcgshfenxi_total_w::FormShow()
{
    // Both lists are refilled before the clear, and the first query runs with no filters and
    // today's period.
    gyslist();
    pmlist();
    Button1Click();
    query();
}

void Tcgshfenxi_total_w::gyslist() { filter(1).code->refill(); }

void Tcgshfenxi_total_w::pmlist() { filter(0).code->refill(); }

void Tcgshfenxi_total_w::Button1Click()
{
    ComboBox1->setCurrentIndex(-1);  // no choice counts as "按商品"
    filter(0).code->clear();
    filter(1).code->clear();
    setToday();
}

void Tcgshfenxi_total_w::Button4Click()
{
    // Focus goes back to the goods box once the picker is shown.
    picker::show(QStringLiteral("pinmingliebiao_w"), kKey);
    ComboBox2->setFocus();
}

void Tcgshfenxi_total_w::Button2Click()
{
    openSupplierPicker(kKey);
    ComboBox3->setFocus();
}

void Tcgshfenxi_total_w::print() { printRows(true); }

Filter Tcgshfenxi_total_w::filterFor(const Grouping& g) const
{
    // The goods and the suppliers the boxes choose, by their codes; a name of no entry matches
    // nothing.
    Filter f;
    // The goods choice narrows both groupings; the supplier choice is added only for "按供应商+商品".
    f.chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), filter(0).code);
    if (g.text == QStringLiteral("按供应商+商品"))
        f.chosen(QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), filter(1).code);
    return f;
}

// The goods box shows name, model and size (规格) run together; the code goes with them.
PICKER_ENTRY(pinmingliebiao_w, "cgshfenxi_total")
{
    // Name, model and size are joined with no separator into the text the goods box shows.
    const QString text = pinmingliebiao_w->currentText(QStringLiteral("goods_name")) +
                         pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")) +
                         pinmingliebiao_w->currentText(QStringLiteral("goods_guige"));
    // The goods box receives the picked code together with the joined text.
    cgshfenxi_total_w->filter(0).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")), text);
}

PICKER_ENTRY(danweiliebiao_w, "cgshfenxi_total")
{
    // The supplier list's chosen code goes into slot 1, the supplier box.
    cgshfenxi_total_w->filter(1).code->pick(danweiliebiao_w->chosenCode());
}
