/*
 * Sets up the purchase return list in the same way as the receipt list. It is a MovementListScreen
 * configured by returnKind, whose returns flag switches the shared list code to its return paths.
 * The menu items show it with CheckBox1 unchecked, picker entries keyed with partyKey and
 * pickerKey write choices back, and three print items call printNotes and printDetail.
 */
#include "purchasing/cgthgl.h"

#include <QCheckBox>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "documents/documents.h"
#include "ui/datagrid.h"

REGISTER_FORM(Tcgthgl_w, cgthgl_w)

MENU_ACTION("采购退货查询", "采购退货明细表")
{
    cgthgl_w->CheckBox1->setChecked(false);
    ui::showModal(*cgthgl_w);
}

PICKER_ENTRY(danweiliebiao_w, "cgthgl_gys") { cgthgl_w->takeSupplier(); }
PICKER_ENTRY(pinmingliebiao_w, "bbcgthgl_w") { cgthgl_w->takeGoods(); }
PICKER_ENTRY(goodstypegl_w, "bbcgthgl_w") { cgthgl_w->takeCategory(); }

namespace {
purchasing::MovementListKind returnKind()
{
    purchasing::MovementListKind k;
    k.prefix = QStringLiteral("RT");
    // This flag changes the Enter keys, the filters, the query, the ordering, the grid columns and
    // the printing in MovementListScreen.
    k.returns = true;
    k.dateTitle = QStringLiteral("退货日期");
    k.detailTitle = QStringLiteral("采购退货明细表");
    k.pickerKey = QStringLiteral("bbcgthgl_w");
    k.partyKey = QStringLiteral("cgthgl_gys");
    k.entryScreen = QStringLiteral("cgthgl_new_w");
    k.noteForm = QStringLiteral("bb_tuihuodan1_w");
    k.document = [] { return &documents::returns(); };
    return k;
}
}  // namespace

Tcgthgl_w::Tcgthgl_w() : MovementListScreen(QStringLiteral("cgthgl_w"), QStringLiteral("采购退货"), returnKind())
{
    addPrintItem(QStringLiteral("打印采购退货单(单笔)"), QStringLiteral("N1"), [this] { printNotes(true); });
    addPrintItem(QStringLiteral("打印采购退货单(多笔)"), QStringLiteral("N2"), [this] { printNotes(false); });
    addPrintItem(QStringLiteral("打印采购退货明细表"), QStringLiteral("N3"), [this] { printDetail(); });
}
