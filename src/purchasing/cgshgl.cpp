/*
 * Sets up the purchase receipt list screen. It registers the form, adds the menu items that open
 * it, and adds the picker entries through which the supplier, goods and category pickers write
 * back. The list itself is a MovementListScreen configured by receiptKind. Three print items route
 * to printNotes for one or for several notes and to printDetail, and exportExcel sets
 * caller_form_name before handing over to the base export.
 */
#include "purchasing/cgshgl.h"

#include <QCheckBox>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "documents/documents.h"
#include "ui/datagrid.h"

REGISTER_FORM(Tcgshgl_w, cgshgl_w)

MENU_ACTION("采购收货查询")
{
    // The query item changes the caption when it shows the list.
    cgshgl_w->showAs(QStringLiteral("采购收货"), false);
}

// The report items leave the caption as it is.
MENU_ACTION("采购收货明细表", "商品入库明细表")
{
    // CheckBox1 is unchecked before the modal show.
    cgshgl_w->CheckBox1->setChecked(false);
    ui::showModal(*cgshgl_w);
}

// The keys "cgshgl_gys" and "bbcgshgl_w" equal partyKey and pickerKey in receiptKind, so pickers
// opened from this list come back to these three handlers.
PICKER_ENTRY(danweiliebiao_w, "cgshgl_gys") { cgshgl_w->takeSupplier(); }
PICKER_ENTRY(pinmingliebiao_w, "bbcgshgl_w") { cgshgl_w->takeGoods(); }
PICKER_ENTRY(goodstypegl_w, "bbcgshgl_w") { cgshgl_w->takeCategory(); }

namespace {
purchasing::MovementListKind receiptKind()
{
    purchasing::MovementListKind k;
    // The prefix and document go to DocumentListScreen and buildWhere, and returns is left unset,
    // so the shared list code takes its receipt paths.
    k.prefix = QStringLiteral("RR");
    k.dateTitle = QStringLiteral("入库日期");
    k.detailTitle = QStringLiteral("采购收货明细表");
    k.pickerKey = QStringLiteral("bbcgshgl_w");
    k.partyKey = QStringLiteral("cgshgl_gys");
    k.entryScreen = QStringLiteral("cgshgl_new_w");
    k.noteForm = QStringLiteral("bb_shouhuodan1_w");
    k.document = [] { return &documents::receipt(); };
    return k;
}
}  // namespace

Tcgshgl_w::Tcgshgl_w() : MovementListScreen(QStringLiteral("cgshgl_w"), QStringLiteral("材料入库"), receiptKind())
{
    addPrintItem(QStringLiteral("打印材料入库单(单笔)"), QStringLiteral("N1"), [this] { printNotes(true); });
    addPrintItem(QStringLiteral("打印材料入库单(多笔)"), QStringLiteral("N2"), [this] { printNotes(false); });
    addPrintItem(QStringLiteral("打印材料入库明细表"), QStringLiteral("N3"), [this] { printDetail(); });
}

// The name is set before delegating, so it is already in place when the base export runs.
void Tcgshgl_w::exportExcel()
{
    caller_form_name = QStringLiteral("Ecgshgl_w");
    MovementListScreen::exportExcel();
}
