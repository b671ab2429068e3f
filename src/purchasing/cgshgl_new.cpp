/*
 * Builds the purchase receipt entry screen from a declarative EntryKind. movementKind supplies the
 * header fields, bindings and goods grid that receipts and returns share. receiptKind adds the
 * receipt document, captions, required-field checks, the Enter-key walk and the staff lists. The
 * menu item sets New mode and the captions, then shows the screen modally. Pickers keyed with the
 * screen's name hand their choice to takePickedGoods or takePickedSupplier.
 */
#include "purchasing/cgshgl_new.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "base/globals.h"
#include "ui/widgets.h"

using namespace documents;
using namespace purchasing;

REGISTER_FORM(Tcgshgl_new_w, cgshgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "cgshgl_new_w") { takePickedGoods(cgshgl_new_w); }
PICKER_ENTRY(danweiliebiao_w, "cgshgl_new_w") { takePickedSupplier(cgshgl_new_w); }

// Every opening from the menu, the toolbar button "采购" and the receipt pictures starts a new
// receipt.
MENU_ACTION("采购收货")
{
    // The mode is set before the show, so FormShow sees New and prefills ComboBox11.
    cgshgl_new_w->setMode(documents::DocumentEntryScreen::Mode::New);
    cgshgl_new_w->setWindowTitle(QStringLiteral("采购收货"));
    // findChild's result is dereferenced without a check, so the screen must contain widgets named
    // Label8 and Label15.
    cgshgl_new_w->findChild<QLabel*>(QStringLiteral("Label8"))->setText(QStringLiteral("采购收货单明细"));
    cgshgl_new_w->findChild<QLabel*>(QStringLiteral("Label15"))->setText(QStringLiteral("采购收货"));
    ui::showModal(*cgshgl_new_w);
}

namespace purchasing {

EntryKind movementKind()
{
    using F = ui::FieldKind;
    EntryKind k;
    k.size = QSize(670, 439);
    // The returns screen relabels headerFields[2] by its index, so this entry must stay third
    // (ComboBox4) for that to keep working.
    k.headerFields = {
        {QStringLiteral("供应商"), F::Combo, QStringLiteral("ComboBox1"), 180},
        {QStringLiteral("仓库"), F::Combo, QStringLiteral("ComboBox2"), 120},
        {QStringLiteral("采购员"), F::Combo, QStringLiteral("ComboBox4"), 100},
        {QStringLiteral("入库员"), F::Combo, QStringLiteral("ComboBox11"), 100},
        {QStringLiteral("摘要"), F::Text, QStringLiteral("Edit3"), 0, 3},
        {QStringLiteral("操作员:"), F::Label, QStringLiteral("Label9")},
    };
    k.headerColumns = 4;
    k.codedLists = {supplierList(), warehouseList()};
    k.bindings = partyBindings();
    // The stored-column-to-control pairs for the buyer, the second person, the creator and the
    // Edit3 text are appended after the shared party bindings.
    k.bindings += QVector<Binding>{{QStringLiteral("caigouyuan"), QStringLiteral("ComboBox4")},
                   {QStringLiteral("rukuyuan"), QStringLiteral("ComboBox11")},
                   {QStringLiteral("caozuoyuan"), QStringLiteral("Label9")},
                   {QStringLiteral("zhaiyao"), QStringLiteral("Edit3")}};
    k.creatorControl = QStringLiteral("Label9");
    k.clearedOnNew = {QStringLiteral("ComboBox1"), QStringLiteral("Edit3")};
    // The header boxes are emptied only when the screen opens in New mode, so a loaded document
    // keeps its values.
    k.clearOnlyInNewMode = true;
    k.editRefused = QStringLiteral("你无权修改此单。");
    k.tidyNulls = true;
    using G = GridColumnLayout;
    k.grid = {{3, QStringLiteral("品名"), 153},          {4, QStringLiteral("型号"), 76},
              {5, QStringLiteral("规格"), 76},           {9, QStringLiteral("批次号"), 64},
              {10, QStringLiteral("单位"), 28},          {11, QStringLiteral("单价"), 60, G::Price},
              {12, QStringLiteral("数量"), 66, G::Quantity}, {13, QStringLiteral("金额"), 76, G::Amount}};
    k.enterOrder = {QStringLiteral("goods_name"), QStringLiteral("picihao"), QStringLiteral("shjinjia"), QStringLiteral("shquantity")};
    k.afterBarcode = QStringLiteral("picihao");
    k.afterSupplierPicker = QStringLiteral("ComboBox2");
    return k;
}

}  // namespace purchasing

namespace {

EntryKind receiptKind()
{
    // This starts from a copy of the shared receipt/return layout, and each assignment below
    // overrides or adds one receipt setting.
    EntryKind k = movementKind();
    k.doc = &documents::receipt();
    k.name = QStringLiteral("cgshgl_new_w");
    k.caption = QStringLiteral("商品入库");
    k.banner = QStringLiteral("商品入库");
    k.gridCaption = QStringLiteral("商品入库单明细:");
    k.listForm = QStringLiteral("cgshgl_w");
    k.listCaption = QStringLiteral("采购收货");
    k.printForm = QStringLiteral("bb_shouhuodan1_w");
    k.printTitle = QStringLiteral("材料入库单");
    // Each of these three header boxes must be non-empty, and its message is shown otherwise.
    k.checks = {{QStringLiteral("ComboBox1"), QStringLiteral("供应商不能为空值。"), {}},
                {QStringLiteral("ComboBox2"), QStringLiteral("仓库名不能为空值。"), {}},
                {QStringLiteral("ComboBox4"), QStringLiteral("采购员不能为空值。"), {}}};
    k.sequenceMaxLength = 3;
    k.fifoMessage = QStringLiteral("批次号不能为空值。");
    k.copyPreviousLine = true;
    k.repeatItemName = QStringLiteral("N15");
    k.barcodeItemName = QStringLiteral("N25");
    // Each pair moves focus from the first control to the second on Enter, ending in the grid
    // DBGrid1.
    k.enterWalk = {{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2")},
                   {QStringLiteral("ComboBox2"), QStringLiteral("ComboBox4")},
                   {QStringLiteral("ComboBox4"), QStringLiteral("ComboBox11")},
                   {QStringLiteral("ComboBox11"), QStringLiteral("Edit3"), false},
                   {QStringLiteral("Edit3"), QStringLiteral("DBGrid1"), false}};
    // The buyer box lists staff in the roles 采购员 or 业务员, and ComboBox11 lists staff in the roles
    // 库管员 or 领料员.
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("采购员"), QStringLiteral("业务员")})},
               {QStringLiteral("ComboBox11"), staffOfRoles({QStringLiteral("库管员"), QStringLiteral("领料员")})}};
    return k;
}

}  // namespace

Tcgshgl_new_w::Tcgshgl_new_w() : DocumentEntryScreen(receiptKind()) {}

void Tcgshgl_new_w::FormShow()
{
    // Only new receipts get the current user's name as the second person, so a loaded receipt
    // keeps the name it stored.
    if (mode() == Mode::New)
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentText(current_xingming);
    DocumentEntryScreen::FormShow();
}
