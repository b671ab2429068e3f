/*
 * Builds the purchase return entry screen from the shared movementKind, switching the document,
 * captions, checks and staff list to returns. The menu item shows it, and picker entries keyed
 * "cgthgl_new_w" pass choices to the shared take helpers. The constructor hides the second
 * person's box and its caption, while the box keeps its binding.
 */
#include "purchasing/cgthgl_new.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "purchasing/cgshgl_new.h"
#include "ui/widgets.h"

using namespace documents;
using namespace purchasing;

REGISTER_FORM(Tcgthgl_new_w, cgthgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "cgthgl_new_w") { takePickedGoods(cgthgl_new_w); }
PICKER_ENTRY(danweiliebiao_w, "cgthgl_new_w") { takePickedSupplier(cgthgl_new_w); }

// The purchasing and the warehouse menus share the item.
MENU_SHOWS("采购退货", cgthgl_new_w);

namespace {

EntryKind returnKind()
{
    EntryKind k = movementKind();
    k.doc = &documents::returns();
    k.name = QStringLiteral("cgthgl_new_w");
    k.caption = QStringLiteral("采购退货");
    k.banner = QStringLiteral("采购退货");
    k.gridCaption = QStringLiteral("采购退货单明细:");
    k.listForm = QStringLiteral("cgthgl_w");
    k.listCaption = QStringLiteral("采购退货");
    k.printForm = QStringLiteral("bb_tuihuodan1_w");
    // Index 2 is movementKind's ComboBox4 field, so only its caption changes here.
    k.headerFields[2].caption = QStringLiteral("退货员");
    // A supplier or warehouse typed without choosing it counts only when it is an entry.
    k.checks = {{QStringLiteral("ComboBox1"), QStringLiteral("供应商不能为空。"), {}},
                {QStringLiteral("ComboBox2"), QStringLiteral("仓库名不能为空。"), {}},
                {QStringLiteral("ComboBox4"), QStringLiteral("退货员不能为空。"), {}}};
    k.numberFormatMessage = QStringLiteral("有效退货单号的组成:前缀-RT 后缀-11位数字(年+月+日+退货序号)。\n"
                                           "范例:RT20500216012 年月日必须为日期参数,退货序号取值范围001-999。");
    k.fifoMessage = QStringLiteral("批次号不能为空。");
    // ComboBox2 is named as the fifoWarehouse control, which the receipt screen leaves unset.
    k.fifoWarehouse = QStringLiteral("ComboBox2");
    k.repeatItemName = QStringLiteral("N13");
    k.barcodeItemName = QStringLiteral("N22");
    // The Enter walk skips ComboBox11, which the constructor hides.
    k.enterWalk = {{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2")},
                   {QStringLiteral("ComboBox2"), QStringLiteral("ComboBox4")},
                   {QStringLiteral("ComboBox4"), QStringLiteral("Edit3")}};
    // The person box lists staff in the roles 库管员 or 业务员.
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("库管员"), QStringLiteral("业务员")})}};
    return k;
}

}  // namespace

Tcgthgl_new_w::Tcgthgl_new_w() : DocumentEntryScreen(returnKind())
{
    // The second person is kept as loaded but not shown.
    control<QWidget>(QStringLiteral("ComboBox11"))->hide();
    // The caption lookup may return null, so it is checked before hiding.
    if (auto* caption = panel()->caption(QStringLiteral("ComboBox11")))
        caption->hide();
}
