/*
 * Builds the purchase-order summary as a SummaryScreen set up by a Kind: order lines of
 * tab_cgdinghuoku with a positive shquantity, dated by shdate, grouped by supplier, by goods or by
 * both. A supplier filter and a goods filter each pair a name box with a picker button. The
 * grouping chosen decides which filters filterFor applies and which one ComboBox1Click clears.
 * Picks come back through the PICKER_ENTRY blocks keyed by kKey, which push the chosen code into
 * the matching filter. FormShow clears everything, refills both lists and then queries.
 */
#include "purchasing/cgddgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "documents/doclist.h"
#include "masterdata/pinmingliebiao.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgshgl_total.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgddgl_total_w, cgddgl_total_w)

MENU_SHOWS("采购订单汇总表", cgddgl_total_w);

using namespace summary;

namespace {

// The pickers opened here and the PICKER_ENTRY blocks below must use this same key, or a pick
// never reaches this screen.
const QString kKey = QStringLiteral("cgddgl_total");

Kind orderKind()
{
    const QString head = QStringLiteral("采购订单汇总表");
    Kind k;
    k.name = QStringLiteral("cgddgl_total_w");
    k.caption = head;
    k.scratch = QStringLiteral("cgddtotalbiao");
    k.source = [] { return tab_cgdinghuoku; };
    k.dateColumn = QStringLiteral("shdate");  // the expected arrival
    // Only lines with a quantity above zero are summed; conditionColumns names the one column this
    // condition reads.
    k.condition = QStringLiteral("shquantity>0");
    k.conditionColumns = {QStringLiteral("shquantity")};
    // The supplier grouping reuses the shared purchasing layout but retitles its third grid column
    // to the order amount; the goods grouping widens its second column to 120.
    Grouping supplier = purchasing::bySupplier(head);
    supplier.grid[2].title = QStringLiteral("订单金额");
    Grouping goods = purchasing::byGoods(head);
    goods.grid[1].width = 120;
    // The order of k.filters fixes the slots used everywhere below: supplier is filter(0) and
    // goods is filter(1).
    k.groupings = {supplier, goods, purchasing::bySupplierAndGoods(head)};
    // The goods box finds every goods whose name contains the text typed.
    k.filters = {{QStringLiteral("Label2"), QStringLiteral("供应商"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("gysbm"), ui::NameKind::Supplier, ui::Typed::Named},
                 {QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox3"), QStringLiteral("Button1"),
                  QStringLiteral("pmbm"), ui::NameKind::Goods, ui::Typed::Containing}};
    // Button2 is the clear button; clearClicked routes it to Button2Click.
    k.clearButton = QStringLiteral("Button2");
    k.periodMenu = QStringLiteral("PopupMenu2");
    k.menuItemsNamed = true;
    return k;
}

}  // namespace

Tcgddgl_total_w::Tcgddgl_total_w() : SummaryScreen(orderKind())
{
    // These members alias the widgets the base class built for each filter slot, so the form names
    // stay reachable.
    ComboBox2 = filter(0).box;
    gysbm = filter(0).codeLabel;
    ComboBox3 = filter(1).box;
    pmbm = filter(1).codeLabel;
    // Raw materials are entered as goods ("商品"), so both kinds are listed.
    filter(1).code->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));
}

void Tcgddgl_total_w::FormShow()
{
    // Clear first, so the first query runs with no supplier or goods chosen and today's period,
    // after both lists are refilled.
    Button2Click();
    Label2Click();
    Label1Click();
    query();
}

void Tcgddgl_total_w::ComboBox1Click()
{
    const QString g = ComboBox1->currentText();
    // Switching to the supplier grouping drops the goods choice, and switching to goods drops the
    // supplier choice, because filterFor ignores the other box in those groupings; the combined
    // grouping keeps both.
    if (g == QStringLiteral("按供应商"))
        filter(1).code->clear();
    else if (g == QStringLiteral("按商品"))
        filter(0).code->clear();
}

void Tcgddgl_total_w::Label2Click() { filter(0).code->refill(); }

void Tcgddgl_total_w::Button4Click()
{
    openSupplierPicker(kKey);
    ComboBox2->setFocus();
}

void Tcgddgl_total_w::Label1Click() { filter(1).code->refill(); }

void Tcgddgl_total_w::Button1Click()
{
    picker::show(QStringLiteral("pinmingliebiao_w"), kKey);
    ComboBox3->setFocus();
}

void Tcgddgl_total_w::Button2Click()
{
    // Index 0 is the first grouping, by supplier.
    ComboBox1->setCurrentIndex(0);
    filter(0).code->clear();
    filter(1).code->clear();
    setToday();
}

Filter Tcgddgl_total_w::filterFor(const Grouping& g) const
{
    // The supplier and the goods the boxes choose; a name of no entry matches nothing.
    Filter f;
    // "按商品" applies only the goods box and "按供应商" only the supplier box; any other grouping text,
    // such as the combined one, applies both.
    if (g.text != QStringLiteral("按商品"))
        f.chosen(QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), filter(0).code);
    if (g.text != QStringLiteral("按供应商"))
        f.chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), filter(1).code);
    return f;
}

PICKER_ENTRY(danweiliebiao_w, "cgddgl_total")
{
    // The supplier list's chosen code goes into slot 0, the supplier box.
    cgddgl_total_w->filter(0).code->pick(danweiliebiao_w->chosenCode());
}

PICKER_ENTRY(pinmingliebiao_w, "cgddgl_total")
{
    // The goods list's current goods_bianma goes into slot 1, the goods box.
    cgddgl_total_w->filter(1).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
}
