/*
 * Defines the goods-line summaries for purchase receipts and returns. It holds the grouping
 * builders shared with other summaries, the Kind that points a SummaryScreen at the receipt-line
 * table, and the screen that drives the two filter boxes. The grouping chosen in ComboBox1 decides
 * what the first box names (through ComboBox1Click and Label2Click) and how filterFor turns both
 * boxes into conditions. Pickers opened with the screen's key come back through the PICKER_ENTRY
 * handlers at the end. The return summary is the same class built with sign -1, its own key and no
 * regrouping on clear.
 */
#include "purchasing/cgshgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "documents/documents.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/pinmingliebiao.h"
#include "masterdata/danweiliebiao.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgshgl_total_w, cgshgl_total_w)
REGISTER_FORM(Tcgthgl_total_w, cgthgl_total_w)

MENU_SHOWS("采购收货汇总表", cgshgl_total_w);
// This item opens the same receipt summary as the one above.
MENU_SHOWS("商品入库汇总表", cgshgl_total_w);
MENU_SHOWS("采购退货汇总表", cgthgl_total_w);

using namespace summary;

namespace purchasing {

namespace {
// These are short names for the quantity and amount formats used in the sums.
const Format Q = Format::Quantity;
const Format A = Format::Amount;
}  // namespace

// In every grouping here, the outputs and the displayed columns match one for one in count and
// order, so add or remove them in pairs. For example, the head "采购收货汇总表" gives the printed title
// "采购收货汇总表(按供应商)".
Grouping bySupplier(const QString& head)
{
    // Only the code is grouped, so the name goes through maxOf, and the amount is summed per code.
    return {QStringLiteral("按供应商"), {QStringLiteral("gys_bianma")},
            {maxOf(QStringLiteral("gys_bianma")), maxOf(QStringLiteral("gys_name")), sumOf(QStringLiteral("shjine"), A)},
            QStringLiteral("gys_bianma"),
            {col(QStringLiteral("供应商编号"), 98), countCol(QStringLiteral("供应商名称"), 220),
             sumCol(QStringLiteral("采购货款"), 108, A)},
            0, QStringLiteral("bb_cgshtotal_gys_w"), head + QStringLiteral("(按供应商)")};
}

// This adds a summed quantity beside the amount, so there are four outputs and four columns.
Grouping byCategory(const QString& head)
{
    return {QStringLiteral("按商品类别"), {QStringLiteral("goods_type_bm")},
            {maxOf(QStringLiteral("goods_type_bm")), maxOf(QStringLiteral("goods_type")),
             sumOf(QStringLiteral("shquantity"), Q), sumOf(QStringLiteral("shjine"), A)},
            QStringLiteral("goods_type_bm"),
            {col(QStringLiteral("类别编号"), 98), countCol(QStringLiteral("类别名称"), 120),
             sumCol(QStringLiteral("数量"), 90, Q), sumCol(QStringLiteral("金额"), 90, A)},
            0, QStringLiteral("bb_cgshtotal_cllb_w"), head + QStringLiteral("(按商品类别)")};
}

namespace {
// These are the seven goods outputs (code, name, model, spec, unit, quantity, amount), shared by
// byGoods and bySupplierAndGoods.
QList<Out> goodsOut()
{
    return {maxOf(QStringLiteral("goods_bianma")), maxOf(QStringLiteral("goods_name")),
            maxOf(QStringLiteral("goods_xinghao"), QStringLiteral("xinghao")), maxOf(QStringLiteral("goods_guige")),
            maxOf(QStringLiteral("jldanwei")), sumOf(QStringLiteral("shquantity"), Q), sumOf(QStringLiteral("shjine"), A)};
}
}  // namespace

Grouping byGoods(const QString& head)
{
    return {QStringLiteral("按商品"), {QStringLiteral("goods_bianma")}, goodsOut(), QStringLiteral("goods_bianma"),
            {col(QStringLiteral("编号"), 88), countCol(QStringLiteral("品名"), 160), col(QStringLiteral("型号"), 80),
             col(QStringLiteral("规格"), 80), col(QStringLiteral("单位"), 50), sumCol(QStringLiteral("数量"), 90, Q),
             sumCol(QStringLiteral("金额"), 90, A)},
            0, QStringLiteral("bb_cgshtotal_cl_w"), head + QStringLiteral("(按商品)")};
}

Grouping byWarehouse(const QString& head)
{
    return {QStringLiteral("按仓库"), {QStringLiteral("ck_bianma")},
            {maxOf(QStringLiteral("ck_bianma")), maxOf(QStringLiteral("ck_name")), sumOf(QStringLiteral("shjine"), A)},
            QStringLiteral("ck_bianma"),
            {col(QStringLiteral("仓库编号"), 98), countCol(QStringLiteral("仓库名称"), 120),
             sumCol(QStringLiteral("金额"), 90, A)},
            0, QStringLiteral("bb_cgshtotal_ck_w"), head + QStringLiteral("(按仓库)")};
}

// The buyer is grouped by the stored name alone, with no code column, which is why filterFor
// matches a buyer by the name as typed.
Grouping byBuyer(const QString& head)
{
    return {QStringLiteral("按业务员"), {QStringLiteral("caigouyuan")},
            {maxOf(QStringLiteral("caigouyuan")), sumOf(QStringLiteral("shjine"), A)},
            QStringLiteral("caigouyuan"),
            {countCol(QStringLiteral("业务员名称"), 90), sumCol(QStringLiteral("金额"), 90, A)},
            0, QStringLiteral("bb_cgshtotal_ywy_w"), head + QStringLiteral("(按业务员)")};
}

Grouping bySupplierAndGoods(const QString& head)
{
    // The two supplier outputs come first and the seven goods outputs follow, which gives the nine
    // columns below.
    QList<Out> out = {maxOf(QStringLiteral("gys_bianma")), maxOf(QStringLiteral("gys_name"))};
    out << goodsOut();
    // Grouped by the two columns themselves: glued into one text, "AB"+"C" and "A"+"BC" would meet.
    return {QStringLiteral("按供应商+商品"), {QStringLiteral("gys_bianma"), QStringLiteral("goods_bianma")}, out,
            QStringLiteral("gys_bianma,goods_bianma"),
            {hidden(QStringLiteral("供应商编号")), countCol(QStringLiteral("供应商"), 162), hidden(QStringLiteral("编号")),
             col(QStringLiteral("品名"), 120), col(QStringLiteral("型号"), 80), col(QStringLiteral("规格"), 80),
             col(QStringLiteral("单位"), 36), sumCol(QStringLiteral("数量"), 80, Q), sumCol(QStringLiteral("金额"), 90, A)},
            0, QStringLiteral("bb_cgshtotal_clandgys_w"), head + QStringLiteral("(按供应商+商品)")};
}

QString supplierListSql()
{
    // The table name passes through db::checkIdentifier before it is joined into the SQL text, and
    // the rows come ordered by gys_bianma.
    return QStringLiteral("select gys_name, gys_bianma from ") + db::checkIdentifier(tab_gongyingshangku) +
           QStringLiteral(" order by gys_bianma");
}

}  // namespace purchasing

namespace {

// sign is 1 for the receipt summary and -1 for the return summary; it chooses the document whose
// numbers are counted and is passed on in the Kind.
Kind lineKind(const QString& name, const QString& caption, const QString& scratch, int sign, const QString& head)
{
    using namespace purchasing;
    Kind k;
    k.name = name;
    k.caption = caption;
    k.scratch = scratch;
    // The lambda reads the table global each time a query runs, not once at construction.
    k.source = [] { return tab_shouhuoku_ycl; };
    k.dateColumn = QStringLiteral("shdate");
    // Receipts and returns share the table; each summary counts its own kind's documents (lines
    // of no quantity count in neither). A year-end's opening receipt is stock carried over, no
    // purchase.
    k.condition = (sign > 0 ? documents::receipt() : documents::returns()).numberCondition() +
                  QStringLiteral(" and shquantity<>0 and ") + documents::notOpeningReceipt();
    // These list the columns that the condition text reads.
    k.conditionColumns = {QStringLiteral("danhao"), QStringLiteral("shquantity")};
    k.sign = sign;
    k.groupings = {bySupplier(head), byCategory(head), byGoods(head), byWarehouse(head), byBuyer(head),
                   bySupplierAndGoods(head)};
    k.groupingLabel = QStringLiteral("Label3");
    // The first box names what the grouping groups by (a supplier, category, warehouse or buyer).
    // Both find by "contains" where the whole table is asked for by supplier and goods.
    k.filters = {{QStringLiteral("Label2"), QStringLiteral("供应商"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("gysbm"), ui::NameKind::Supplier, ui::Typed::Containing},
                 {QStringLiteral("Label1"), QStringLiteral("品名"), QStringLiteral("ComboBox3"), QStringLiteral("Button1"),
                  QStringLiteral("pmbm"), ui::NameKind::Goods, ui::Typed::Containing}};
    k.clearButton = QStringLiteral("Button2");
    return k;
}

}  // namespace

Tcgshgl_total_w::Tcgshgl_total_w()
    : Tcgshgl_total_w(lineKind(QStringLiteral("cgshgl_total_w"), QStringLiteral("采购收货汇总表"),
                               QStringLiteral("cgshtotalbiao"), 1, QStringLiteral("采购收货汇总表")),
                      QStringLiteral("cgshgl_total"), true)
{
}

// The widget pointers come from the filters SummaryScreen built from kind.filters, and the goods
// box is limited to entries whose type_typeN is 商品.
Tcgshgl_total_w::Tcgshgl_total_w(Kind kind, QString pickerKey, bool regroupOnClear)
    : SummaryScreen(std::move(kind)), key_(std::move(pickerKey)), regroupOnClear_(regroupOnClear)
{
    Label2 = filter(0).label;
    ComboBox2 = filter(0).box;
    gysbm = filter(0).codeLabel;
    ComboBox3 = filter(1).box;
    pmbm = filter(1).codeLabel;
    filter(1).code->narrowTo(QStringLiteral("type_typeN"), {QStringLiteral("商品")});
}

// The steps run in order: the first grouping is chosen, the goods list is filled, everything is
// cleared, and then the first box is refilled to match its caption before querying. The return
// summary does not regroup on clear, so it relies on this Label2Click.
void Tcgshgl_total_w::FormShow()
{
    ComboBox1->setCurrentIndex(0);
    Label1Click();
    Button2Click();
    // The filter box lists the entries its caption names, whatever the caption reads.
    Label2Click();
    query();
}

void Tcgshgl_total_w::ComboBox1Click()
{
    // For example, "按仓库" gives the caption "仓库" and "按商品类别" gives "商品类别" by dropping the first
    // character, while both goods groupings show "供应商" because the first box then filters
    // suppliers.
    const QString g = ComboBox1->currentText();
    Label2->setText(g == QStringLiteral("按商品") || g == QStringLiteral("按供应商+商品") ? QStringLiteral("供应商")
                                                                                        : g.mid(1));
    Label2Click();
    // The chosen code is cleared after the refill, so a code of the previous kind is not carried
    // into the new grouping's filter.
    filter(0).code->clear();
}

void Tcgshgl_total_w::Label2Click()
{
    // The box names entries of the kind its caption says; a buyer by the staff of the buying roles.
    const QString what = Label2->text();
    ui::NameCode* box = filter(0).code;
    // Any earlier narrowing is reset first; otherwise a buyer's role limit would stay on the list
    // when the caption becomes supplier or category.
    box->narrowTo(QString(), {});
    if (what == QStringLiteral("商品类别")) {
        box->setKind(ui::NameKind::Category);
    } else if (what == QStringLiteral("仓库")) {
        box->setKind(ui::NameKind::Warehouse);
    } else if (what == QStringLiteral("业务员")) {
        box->setKind(ui::NameKind::Staff);
        box->narrowTo(QStringLiteral("juese"), {QStringLiteral("采购员"), QStringLiteral("业务员")});
    } else {
        box->setKind(ui::NameKind::Supplier);
    }
    box->refill();
}

// The supplier and category pickers are opened with key_, which the PICKER_ENTRY handlers at the
// end match to route the choice back to this screen.
void Tcgshgl_total_w::Button4Click()
{
    const QString what = Label2->text();
    if (what == QStringLiteral("供应商"))
        openSupplierPicker(key_);
    else if (what == QStringLiteral("商品类别"))
        picker::show(QStringLiteral("goodstypegl_w"), key_, QStringLiteral("商品分类"));
    else
        caller_form_name = key_;
    ComboBox2->setFocus();
}

void Tcgshgl_total_w::Label1Click() { filter(1).code->refill(); }

void Tcgshgl_total_w::Button1Click()
{
    picker::show(QStringLiteral("pinmingliebiao_w"), key_);
    ComboBox3->setFocus();
}

// The grouping is reset to the first one, and only the receipt summary recomputes captions from
// it. Both boxes are then emptied and the period is set to today.
void Tcgshgl_total_w::Button2Click()
{
    ComboBox1->setCurrentIndex(0);
    if (regroupOnClear_)
        ComboBox1Click();
    filter(0).code->clear();
    filter(1).code->clear();
    setToday();
}

// For example, under 按供应商 a typed name chooses the suppliers bearing exactly that name, while
// under 按供应商+商品 both boxes choose by containment. Unnamed groupings fall through to the buyer
// case.
Filter Tcgshgl_total_w::filterFor(const Grouping& g) const
{
    // The entries the boxes choose, by their codes: a name typed chooses every entry bearing it,
    // or containing it where the grouping is by supplier and goods or by goods. A buyer is
    // stored by name: the name as typed.
    ui::NameCode* box = filter(0).code;
    ui::NameCode* goods = filter(1).code;
    const QString supplierCode = QStringLiteral("gys_bianma"), supplierName = QStringLiteral("gys_name");
    const QString goodsCode = QStringLiteral("goods_bianma"), goodsName = QStringLiteral("goods_name");
    Filter f;
    if (g.text == QStringLiteral("按供应商+商品"))
        return f.chosen(supplierCode, supplierName, box, ui::Typed::Containing).chosen(goodsCode, goodsName, goods, ui::Typed::Containing);
    if (g.text == QStringLiteral("按商品"))
        return f.chosen(goodsCode, goodsName, goods, ui::Typed::Containing);
    if (g.text == QStringLiteral("按供应商"))
        return f.chosen(supplierCode, supplierName, box, ui::Typed::Named);
    if (g.text == QStringLiteral("按商品类别"))
        return f.chosen(QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), box, ui::Typed::Named);
    if (g.text == QStringLiteral("按仓库"))
        return f.chosen(QStringLiteral("ck_bianma"), QStringLiteral("ck_name"), box, ui::Typed::Named);
    // An empty buyer box adds no condition, so every buyer is counted.
    return box->name().isEmpty() ? f : f.add(QStringLiteral("caigouyuan=?"), {box->name()});
}

// The return summary uses the negative sign, its own scratch name and picker key, and does not
// regroup when cleared.
Tcgthgl_total_w::Tcgthgl_total_w()
    : Tcgshgl_total_w(lineKind(QStringLiteral("cgthgl_total_w"), QStringLiteral("采购退货汇总表"),
                               QStringLiteral("cgthtotalbiao"), -1, QStringLiteral("采购退货汇总表")),
                      QStringLiteral("cgthgl_total"), false)
{
}

// What the pickers write into the receipt and return summaries.
namespace {
// The goods box takes the goods_bianma of the picker's current row.
void chooseGoods(Tcgshgl_total_w* s) { s->filter(1).code->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma"))); }
void chooseSupplier(Tcgshgl_total_w* s) { s->filter(0).code->pick(danweiliebiao_w->chosenCode()); }
}  // namespace

// Each key equals the key_ one of the two screens was built with, so the choice lands on the
// screen that opened the picker.
PICKER_ENTRY(danweiliebiao_w, "cgshgl_total") { chooseSupplier(cgshgl_total_w); }
PICKER_ENTRY(danweiliebiao_w, "cgthgl_total") { chooseSupplier(cgthgl_total_w); }
PICKER_ENTRY(pinmingliebiao_w, "cgshgl_total") { chooseGoods(cgshgl_total_w); }
PICKER_ENTRY(pinmingliebiao_w, "cgthgl_total") { chooseGoods(cgthgl_total_w); }
PICKER_ENTRY(goodstypegl_w, "cgshgl_total")
{
    // The category choice is written into the first box's NameCode.
    goodstypegl_w->writeChoice(cgshgl_total_w->filter(0).code);
}
