/*
 * Describes the sales order entry screen as one EntryKind and hands it to DocumentEntryScreen,
 * which the constructor then adjusts by hiding the unused person box. The description binds header
 * controls to stored columns, names the required fields and their messages, lays out the goods
 * grid, and sets the Enter-key path from customer through delivery date, place and manufacturing
 * unit to salesman. The two picker entries keyed "xsddgl_new_w" hand picked goods and customers
 * back to this screen. maker() supplies the operator name that is stored with an order.
 */
#include "sales/xsddgl_new.h"

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "db/database.h"

using namespace documents;

REGISTER_FORM(Txsddgl_new_w, xsddgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "xsddgl_new_w") { takePickedGoods(xsddgl_new_w); }
PICKER_ENTRY(danweiliebiao_w, "xsddgl_new_w") { takePickedSupplier(xsddgl_new_w); }

MENU_SHOWS("销售订单", xsddgl_new_w);

namespace {

// Built once, by the constructor below; every field set here configures the shared entry screen.
EntryKind salesOrderKind()
{
    using F = ui::FieldKind;
    EntryKind k;
    k.doc = &documents::salesOrder();
    k.name = QStringLiteral("xsddgl_new_w");
    k.caption = QStringLiteral("销售订单");
    k.size = QSize(668, 439);
    k.listForm = QStringLiteral("xsddgl_w");
    k.listCaption = QStringLiteral("销售订单");
    k.printForm = QStringLiteral("bb_xsdinghuodan1_w");
    k.printTitle = QStringLiteral("销售订单");
    k.banner = QStringLiteral("销售订单");
    k.gridCaption = QStringLiteral("销售订单明细:");
    k.headerFields = {
        {QStringLiteral("客户"), F::Combo, QStringLiteral("ComboBox1"), 180},
        {QStringLiteral("交货日期"), F::Date, QStringLiteral("DateTimePicker2")},
        {QStringLiteral("交货地点"), F::Combo, QStringLiteral("ComboBox2"), 120},
        {QStringLiteral("制造单位"), F::Combo, QStringLiteral("ComboBox3"), 120},
        {QStringLiteral("业务员"), F::Combo, QStringLiteral("ComboBox4"), 100},
        {QStringLiteral("入库员"), F::Combo, QStringLiteral("ComboBox11"), 100},
        {QStringLiteral("摘要"), F::Text, QStringLiteral("Edit3"), 0, 2},
        {QStringLiteral("操作员:"), F::Label, QStringLiteral("Label9")},
    };
    k.headerColumns = 3;
    // Each coded list pairs a name box with the label that keeps its code: customers in
    // ComboBox1/Label_gysbm, departments in ComboBox3/Label_zzdwbm, and warehouseList() for the
    // delivery place, which the bindings below store as ck_name and ck_bianma.
    k.codedLists = {{QStringLiteral("ComboBox1"), QStringLiteral("Label_gysbm"), ui::NameKind::Customer},
                    warehouseList(),
                    {QStringLiteral("ComboBox3"), QStringLiteral("Label_zzdwbm"), ui::NameKind::Department}};
    // Stored column first, control second; the hidden ComboBox11 is still bound to rukuyuan, so
    // its value is still saved and loaded.
    k.bindings = {{QStringLiteral("kh_name"), QStringLiteral("ComboBox1")},
                  {QStringLiteral("kh_bianma"), QStringLiteral("Label_gysbm")},
                  {QStringLiteral("ck_name"), QStringLiteral("ComboBox2")},
                  {QStringLiteral("ck_bianma"), QStringLiteral("Label_ckbm")},
                  {QStringLiteral("zz_name"), QStringLiteral("ComboBox3")},
                  {QStringLiteral("zz_bianma"), QStringLiteral("Label_zzdwbm")},
                  {QStringLiteral("xiadanren"), QStringLiteral("ComboBox4")},
                  {QStringLiteral("rukuyuan"), QStringLiteral("ComboBox11")},
                  {QStringLiteral("zhaiyao"), QStringLiteral("Edit3")},
                  {QStringLiteral("fhdate"), QStringLiteral("DateTimePicker2")}};
    // Each check gives the control, the message for an empty value, and the message for a name
    // that is not in its list; an empty message leaves that case unchecked.
    k.checks = {{QStringLiteral("ComboBox1"), QStringLiteral("客户不能为空。"), {}},
                {QStringLiteral("ComboBox2"), QStringLiteral("交货地点不能为空。"), {}},
                // The manufacturing unit may stay empty; a name given is one department's.
                {QStringLiteral("ComboBox3"), {}, QStringLiteral("制造单位不在部门目录中。")},
                {QStringLiteral("ComboBox4"), QStringLiteral("业务员不能为空。"), {}}};
    k.creatorControl = QStringLiteral("Label9");
    // The delivery date and the hidden ComboBox11 are not in this list.
    k.clearedOnNew = {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox4"),
                      QStringLiteral("ComboBox3"), QStringLiteral("Edit3")};
    // Worked example from the message: XD20500216012 is prefix XD, then 2050, 02, 16 as year,
    // month and day, then sequence 012.
    k.numberFormatMessage = QStringLiteral("有效销售订单单号的组成:前缀-XD 后缀-11位数字(年+月+日+订单序号)。\n"
                                           "范例:XD20500216012 年月日必须为日期参数,订单序号取值范围001-999。");
    k.ownerRule = false;
    k.lineDeleteNotice = false;
    k.askDeleteWhenEmpty = true;
    k.barcodeLookup = false;
    k.pickerPriceColumn = QStringLiteral("xiaoshou_l_price");
    k.partyCaption = QStringLiteral("客户");
    k.partyListLabel = QStringLiteral("客户列表");
    k.partyKind = 2;
    k.afterSupplierPicker = QStringLiteral("DateTimePicker2");
    k.masters = {{QStringLiteral("制造单位"), QStringLiteral("bumennamegl_w")},
                 {QStringLiteral("客户"), QStringLiteral("khgl_w")},
                 {QStringLiteral("员工"), QStringLiteral("caozuoyuangl_w")},
                 {QStringLiteral("仓库"), QStringLiteral("cangkunamegl_w")},
                 {QStringLiteral("商品目录"), QStringLiteral("goodsGl_w")}};
    using G = GridColumnLayout;
    // The amount sits in grid column 15 here, while the invoice grid keeps it in column 13.
    k.grid = {{3, QStringLiteral("品名"), 153},          {4, QStringLiteral("型号"), 76},
              {5, QStringLiteral("规格"), 76},           {9, QStringLiteral("批次号"), 64},
              {10, QStringLiteral("单位"), 28},          {11, QStringLiteral("单价"), 60, G::Price},
              {12, QStringLiteral("数量"), 66, G::Quantity}, {15, QStringLiteral("金额"), 76, G::Amount}};
    // Enter moves through the grid fields in this order: goods name, batch, price, quantity.
    k.enterOrder = {QStringLiteral("goods_name"), QStringLiteral("picihao"), QStringLiteral("fhjia"), QStringLiteral("fhquantity")};
    k.afterBarcode = QStringLiteral("goods_tiaoxingma");
    k.enterWalk = {{QStringLiteral("ComboBox1"), QStringLiteral("DateTimePicker2")},
                   {QStringLiteral("DateTimePicker2"), QStringLiteral("ComboBox2"), false},
                   {QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3")},
                   {QStringLiteral("ComboBox3"), QStringLiteral("ComboBox4")}};
    // The salesman box lists only staff who hold the 业务员 role.
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("业务员")})}};
    return k;
}

}  // namespace

Txsddgl_new_w::Txsddgl_new_w() : DocumentEntryScreen(salesOrderKind())
{
    // The second person box is kept for the stored value; nothing offers it.
    control<QWidget>(QStringLiteral("ComboBox11"))->hide();
    // The caption is hidden as well, so no label is left showing beside an empty space.
    panel()->caption(QStringLiteral("ComboBox11"))->hide();
}

// Returns the logged-in operator's name as it reads at the time of saving.
QString Txsddgl_new_w::maker() const { return current_xingming; }
