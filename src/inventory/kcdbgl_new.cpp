/*
 * Defines the stock transfer document kind and the entry screen built on it. inventory::transfer
 * builds the DocKind once, on its first call, and returns the same object each time; the list
 * screen and the EntryKind here both use it. transferKind describes the entry as data: header
 * fields, checks, column-to-control bindings, grid layout, Enter order and staff lists.
 * DocumentEntryScreen acts on that data. The subclass only presets the receiver on a new transfer
 * and fills in the printed heading.
 */
#include "inventory/kcdbgl_new.h"

#include <QComboBox>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "inventory/bb_kcdbdan1.h"

using namespace documents;

REGISTER_FORM(Tkcdbgl_new_w, kcdbgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "kcdbgl_new_w") { takePickedGoods(kcdbgl_new_w); }

MENU_SHOWS("库存调拨", kcdbgl_new_w);

namespace inventory {

namespace {

DocKind makeTransfer()
{
    DocKind k;
    k.prefix = QStringLiteral("DB");
    k.table = &tab_kcdbku;
    k.workTemplate = QStringLiteral("kcdbluruku");
    k.printTemplate = QStringLiteral("kcdbdanku");
    k.dateColumn = QStringLiteral("shdate");
    // The header columns include both warehouse codes: dc_ck_bianma is the source's code and
    // ck_bianma is the target's. Each header column is paired with a control in bindings below.
    k.headerColumns = {QStringLiteral("ck_bianma"),  QStringLiteral("yck_name"),   QStringLiteral("mck_name"),
                       QStringLiteral("caozuoyuan"), QStringLiteral("jingbanren"), QStringLiteral("rukuyuan"),
                       QStringLiteral("zhaiyao"),    QStringLiteral("dc_ck_bianma")};
    k.lineColumns = {QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"),    QStringLiteral("goods_tiaoxingma"),
                     QStringLiteral("zi_bianma"),     QStringLiteral("a1"),            QStringLiteral("a2"),
                     QStringLiteral("goods_bianma"),  QStringLiteral("goods_name"),    QStringLiteral("goods_xinghao"),
                     QStringLiteral("goods_guige"),   QStringLiteral("shquantity"),    QStringLiteral("jldanwei"),
                     QStringLiteral("shjinjia"),      QStringLiteral("shjine"),        QStringLiteral("picihao")};
    // Remarks are cut by characters, not bytes, at 200.
    k.remarkCut = DocKind::RemarkCut::Characters;
    k.remarkLimit = 200;
    k.recordsPurchasePrice = true;
    return k;
}

}  // namespace

const DocKind& transfer()
{
    // The function-local static is built on the first call only, so the pointer stored in k.doc
    // stays valid for the whole run.
    static const DocKind k = makeTransfer();
    return k;
}

}  // namespace inventory

namespace {

// Several parts of this file refer to these two names: the header fields, checks, bindings, Enter
// walk, FIFO setting and fillPrint.
const QString kSource = QStringLiteral("ComboBox1");
const QString kTarget = QStringLiteral("ComboBox2");

EntryKind transferKind()
{
    using F = ui::FieldKind;
    EntryKind k;
    k.doc = &inventory::transfer();
    k.name = QStringLiteral("kcdbgl_new_w");
    k.caption = QStringLiteral("库存调拨");
    k.size = QSize(670, 439);
    k.banner = QStringLiteral("库存调拨");
    k.gridCaption = QStringLiteral("库存调拨单明细:");
    k.listForm = QStringLiteral("kcdbgl_w");
    k.listCaption = QStringLiteral("库存调拨");
    k.printForm = QStringLiteral("bb_kcdbdan1_w");
    k.printTitle = QStringLiteral("库存调拨单");
    k.headerFields = {
        {QStringLiteral("调出仓库"), F::Combo, kSource, 120},
        {QStringLiteral("调入仓库"), F::Combo, kTarget, 120},
        {QStringLiteral("经办人"), F::Combo, QStringLiteral("ComboBox4"), 100},
        {QStringLiteral("入库员"), F::Combo, QStringLiteral("ComboBox11"), 100},
        {QStringLiteral("摘要"), F::Text, QStringLiteral("Edit3"), 0, 3},
        {QStringLiteral("操作员:"), F::Label, QStringLiteral("Label9")},
    };
    k.headerColumns = 4;
    // Both boxes must name warehouses; each one's code is stored.
    k.codedLists = {{kSource, QStringLiteral("Label_dcckbm"), ui::NameKind::Warehouse}, warehouseList()};
    k.checks = {{kSource, QStringLiteral("调出仓库名不能为空值。"), {}},
                {kTarget, QStringLiteral("调入仓库名不能为空值。"), {}},
                {kTarget, QStringLiteral("调出仓库名不能等于调入仓库名。"), {},
                 [](const DocumentEntryScreen& s) {
                     // The warehouses chosen, by their codes.
                     return controlValue(s.control<QWidget>(QStringLiteral("Label_dcckbm")))
                            == controlValue(s.control<QWidget>(QStringLiteral("Label_ckbm")));
                 }},
                {QStringLiteral("ComboBox4"), QStringLiteral("经办人不能为空值。"), {}}};
    k.bindings = {{QStringLiteral("yck_name"), kSource},
                  {QStringLiteral("mck_name"), kTarget},
                  {QStringLiteral("ck_bianma"), QStringLiteral("Label_ckbm")},
                  {QStringLiteral("dc_ck_bianma"), QStringLiteral("Label_dcckbm")},
                  {QStringLiteral("jingbanren"), QStringLiteral("ComboBox4")},
                  {QStringLiteral("rukuyuan"), QStringLiteral("ComboBox11")},
                  {QStringLiteral("caozuoyuan"), QStringLiteral("Label9")},
                  {QStringLiteral("zhaiyao"), QStringLiteral("Edit3")}};
    k.creatorControl = QStringLiteral("Label9");
    k.clearedOnNew = {kSource, QStringLiteral("Edit3")};
    k.editRefused = QStringLiteral("你无权修改此单。");
    k.deleteRefused = QStringLiteral("你无权删除此单。");
    // The FIFO setting names the source box as its warehouse, the side goods leave from; its
    // message asks for a batch number.
    k.fifoMessage = QStringLiteral("批次号不能为空。");
    k.fifoWarehouse = kSource;
    k.tidyNulls = true;
    k.copyPreviousLine = true;
    k.partyPickerButton = false;
    // The printed sheet names the handler as its buyer column.
    k.printLines = QStringLiteral("k.jingbanren as caigouyuan");
    using G = GridColumnLayout;
    k.grid = {{3, QStringLiteral("品名"), 153},          {4, QStringLiteral("型号"), 76},
              {5, QStringLiteral("规格"), 76},           {9, QStringLiteral("批次号"), 64},
              {10, QStringLiteral("单位"), 28},          {11, QStringLiteral("单价"), 60, G::Price},
              {12, QStringLiteral("数量"), 66, G::Quantity}, {13, QStringLiteral("金额"), 76, G::Amount}};
    // Enter moves through a line from goods name to batch number, price and quantity; after a
    // barcode entry the batch number comes next.
    k.enterOrder = {QStringLiteral("goods_name"), QStringLiteral("picihao"), QStringLiteral("shjinjia"), QStringLiteral("shquantity")};
    k.afterBarcode = QStringLiteral("picihao");
    k.enterWalk = {{kSource, kTarget},
                   {kTarget, QStringLiteral("ComboBox4")},
                   {QStringLiteral("ComboBox4"), QStringLiteral("ComboBox11")},
                   {QStringLiteral("ComboBox11"), QStringLiteral("Edit3"), false}};
    // The handler is chosen from staff with the role 库管员 or 业务员, and the receiver from staff with
    // the role 库管员 or 领料员.
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("库管员"), QStringLiteral("业务员")})},
               {QStringLiteral("ComboBox11"), staffOfRoles({QStringLiteral("库管员"), QStringLiteral("领料员")})}};
    return k;
}

}  // namespace

Tkcdbgl_new_w::Tkcdbgl_new_w() : DocumentEntryScreen(transferKind()) {}

void Tkcdbgl_new_w::FormShow()
{
    // Only a new transfer presets the receiver to the current user's name; an existing transfer
    // keeps the receiver it was saved with.
    if (mode() == Mode::New)
        control<QComboBox>(QStringLiteral("ComboBox11"))->setCurrentText(current_xingming);
    DocumentEntryScreen::FormShow();
}

void Tkcdbgl_new_w::fillPrint(const QString&, bool)
{
    // Both arguments are unused. The heading takes the two warehouses' printed names and the
    // handler's value from ComboBox4.
    bb_kcdbdan1_w->ckjc->text = QStringLiteral("调出库:") + printedName(kSource) + QStringLiteral("  调入库:") + printedName(kTarget);
    bb_kcdbdan1_w->QRLabel16->text =
        QStringLiteral("经办人:") + controlValue(control<QWidget>(QStringLiteral("ComboBox4"))).toString();
}
