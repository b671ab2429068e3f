#include "purchasing/cgddgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "masterdata/pinmingliebiao.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgshgl_total.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgddgl_total_w, cgddgl_total_w)

MENU_SHOWS("采购订单汇总表", cgddgl_total_w);

using namespace summary;

namespace {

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
    k.condition = QStringLiteral("shquantity>0");
    k.conditionColumns = {QStringLiteral("shquantity")};
    Grouping supplier = purchasing::bySupplier(head);
    supplier.grid[2].title = QStringLiteral("订单金额");
    Grouping goods = purchasing::byGoods(head);
    goods.grid[1].width = 120;
    k.groupings = {supplier, goods, purchasing::bySupplierAndGoods(head)};
    k.filters = {{QStringLiteral("Label2"), QStringLiteral("供应商"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("gysbm")},
                 {QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox3"), QStringLiteral("Button1"),
                  QStringLiteral("pmbm")}};
    k.clearButton = QStringLiteral("Button2");
    k.periodMenu = QStringLiteral("PopupMenu2");
    k.menuItemsNamed = true;
    return k;
}

}  // namespace

Tcgddgl_total_w::Tcgddgl_total_w() : SummaryScreen(orderKind())
{
    ComboBox2 = filter(0).box;
    gysbm = filter(0).codeLabel;
    ComboBox3 = filter(1).box;
    pmbm = filter(1).codeLabel;
}

void Tcgddgl_total_w::FormShow()
{
    Button2Click();
    Label2Click();
    Label1Click();
    query();
}

void Tcgddgl_total_w::ComboBox1Click()
{
    const QString g = ComboBox1->currentText();
    if (g == QStringLiteral("按供应商"))
        filter(1).code->clear();
    else if (g == QStringLiteral("按商品"))
        filter(0).code->clear();
}

void Tcgddgl_total_w::Label2Click() { fillList(0, purchasing::supplierListSql()); }

void Tcgddgl_total_w::Button4Click()
{
    openSupplierPicker(kKey);
    ComboBox2->setFocus();
}

// Raw materials are entered as goods ("商品"), so both kinds are listed.
void Tcgddgl_total_w::Label1Click()
{
    fillList(1, purchasing::goodsListSql({QStringLiteral("原材料"), QStringLiteral("商品")}));
}

void Tcgddgl_total_w::Button1Click()
{
    picker::show(QStringLiteral("pinmingliebiao_w"), kKey);
    ComboBox3->setFocus();
}

void Tcgddgl_total_w::Button2Click()
{
    ComboBox1->setCurrentIndex(0);
    filter(0).code->clear();
    filter(1).code->clear();
    setToday();
}

Filter Tcgddgl_total_w::filterFor(const Grouping& g) const
{
    // The supplier and the goods the boxes choose; a name of no entry matches nothing.
    Filter f;
    if (g.text != QStringLiteral("按商品"))
        f.chosen(QStringLiteral("gys_bianma"), filter(0).code, true);
    if (g.text != QStringLiteral("按供应商"))
        f.chosen(QStringLiteral("goods_bianma"), filter(1).code);
    return f;
}

PICKER_ENTRY(danweiliebiao_w, "cgddgl_total")
{
    cgddgl_total_w->filter(0).code->choose(danweiliebiao_w->chosenName(), danweiliebiao_w->chosenCode());
}

PICKER_ENTRY(pinmingliebiao_w, "cgddgl_total")
{
    cgddgl_total_w->filter(1).code->choose(pinmingliebiao_w->currentText(QStringLiteral("goods_name")),
                                           pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
}
