/*
 * Registers the sales invoice list and the sales return list as two IssueListScreen instances.
 * Each one is built from an IssueListKind that sets its date title, result template, entry screen,
 * number prefix, note form and picker keys. The menu actions show each list modally after
 * unchecking CheckBox1. The picker entries send picked goods and picked categories to whichever
 * list owns the key, and each constructor adds print items for one note or for several.
 */
#include "sales/xskdgl.h"

#include <QCheckBox>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "documents/documents.h"

REGISTER_FORM(Txskdgl_w, xskdgl_w)
REGISTER_FORM(Txsthgl_w, xsthgl_w)

// The report items show the list without loading on double-click.
MENU_ACTION("销售开单明细表", "商品出库明细表")
{
    xskdgl_w->CheckBox1->setChecked(false);
    ui::showModal(*xskdgl_w);
}

MENU_ACTION("销售退货明细表")
{
    xsthgl_w->CheckBox1->setChecked(false);
    ui::showModal(*xsthgl_w);
}

// These keys must match the pickerKey and categoryKey values set in the two kinds below; if one
// side is renamed without the other, picks no longer reach the list.
PICKER_ENTRY(pinmingliebiao_w, "sxskdgl_w") { xskdgl_w->takeGoods(); }
PICKER_ENTRY(goodstypegl_w, "fxskdgl_w") { xskdgl_w->takeCategory(); }
PICKER_ENTRY(pinmingliebiao_w, "sxsthgl_w") { xsthgl_w->takeGoods(); }
PICKER_ENTRY(goodstypegl_w, "fxsthgl_w") { xsthgl_w->takeCategory(); }

namespace {

sales::IssueListKind invoiceListKind()
{
    sales::IssueListKind k;
    k.dateTitle = QStringLiteral("开单日期");
    k.resultTemplate = QStringLiteral("xiaoshoukaidanku");
    k.entryScreen = QStringLiteral("xskdgl_new_w");
    k.defaultPrefix = QStringLiteral("XS");
    k.noteForm = QStringLiteral("bb_xiaoshoudan1_w");
    k.pickerKey = QStringLiteral("sxskdgl_w");
    k.categoryKey = QStringLiteral("fxskdgl_w");
    k.document = [] { return &documents::invoice(); };
    // The two lists pass different button names to listControls: Button9 and Button3 here, Button3
    // and Button6 for returns.
    k.controls = sales::listControls(QStringLiteral("Button9"), QStringLiteral("Button3"), QStringLiteral("N2"));
    return k;
}

sales::IssueListKind returnListKind()
{
    sales::IssueListKind k;
    // Sets the kind to returns; the remaining fields only replace invoice names with their return
    // counterparts.
    k.returns = true;
    k.dateTitle = QStringLiteral("退货日期");
    k.resultTemplate = QStringLiteral("xiaoshouthkaidanku");
    k.entryScreen = QStringLiteral("xsthgl_new_w");
    k.defaultPrefix = QStringLiteral("XT");
    k.noteForm = QStringLiteral("bb_xiaoshouthdan1_w");
    k.pickerKey = QStringLiteral("sxsthgl_w");
    k.categoryKey = QStringLiteral("fxsthgl_w");
    k.document = [] { return &documents::salesReturn(); };
    k.controls = sales::listControls(QStringLiteral("Button3"), QStringLiteral("Button6"), QStringLiteral("N2"));
    return k;
}

}  // namespace

Txskdgl_w::Txskdgl_w() : IssueListScreen(QStringLiteral("xskdgl_w"), QStringLiteral("销售开单"), invoiceListKind())
{
    // printNotes(true) prints the single note and printNotes(false) prints several; the actions
    // are named N4 and N3 on both lists.
    addPrintItem(QStringLiteral("打印发货单(单笔)"), QStringLiteral("N4"), [this] { printNotes(true); });
    addPrintItem(QStringLiteral("打印发货单(多笔)"), QStringLiteral("N3"), [this] { printNotes(false); });
}

Txsthgl_w::Txsthgl_w() : IssueListScreen(QStringLiteral("xsthgl_w"), QStringLiteral("销售退货"), returnListKind())
{
    addPrintItem(QStringLiteral("打印单笔退货单"), QStringLiteral("N4"), [this] { printNotes(true); });
    addPrintItem(QStringLiteral("打印多笔退货单"), QStringLiteral("N3"), [this] { printNotes(false); });
}
