#include "sales/xsthgl_new.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "sales/xskdgl_new.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

using namespace documents;
using namespace sales;

REGISTER_FORM(Txsthgl_new_w, xsthgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "xsthgl_new_w") { takePickedGoods(xsthgl_new_w); }
PICKER_ENTRY(danweiliebiao_w, "xsthgl_new_w") { takePickedSupplier(xsthgl_new_w); }

// The sales and the warehouse menus share the item.
MENU_ACTION("销售退货")
{
    xsthgl_new_w->Label14->setText(QStringLiteral("[正常]"));
    xsthgl_new_w->Label14->setStyleSheet(QStringLiteral("color: yellow"));
    ui::showModal(*xsthgl_new_w);
}

namespace {

EntryKind returnKind()
{
    EntryKind k = issueKind();
    k.doc = &documents::salesReturn();
    k.name = QStringLiteral("xsthgl_new_w");
    k.caption = QStringLiteral("销售退货");
    k.banner = QStringLiteral("销售退货");
    k.gridCaption = QStringLiteral("销售退货明细:");
    k.listForm = QStringLiteral("xsthgl_w");
    k.listCaption = QStringLiteral("销售退货");
    k.printForm = QStringLiteral("bb_xiaoshouthdan1_w");
    k.printTitle = QStringLiteral("退货单");
    k.specialPrefix = QStringLiteral("HT");
    k.sequenceMaxLength = 3;
    k.fifoWarehouse.clear();  // the goods come back into the warehouse
    // Any party takes goods back: the box and the party picker ("全部") list customers, suppliers
    // and other parties in their one code space.
    k.partyKind = 4;
    k.codedLists[0].kind = ui::NameKind::Party;
    k.pickerPriceColumn = QStringLiteral("xiaoshou_l_price");
    k.numberFormatMessage = QStringLiteral("有效销售退货单号的组成:前缀-XT 后缀-11位数字(年+月+日+退货序号)。\n"
                                           "范例:XT20500216012 年月日必须为日期参数,退货序号取值范围001-999。");
    return k;
}

}  // namespace

Txsthgl_new_w::Txsthgl_new_w() : DocumentEntryScreen(returnKind())
{
    control<QWidget>(QStringLiteral("ComboBox11"))->hide();
    panel()->caption(QStringLiteral("ComboBox11"))->hide();
    Edit2->setReadOnly(false);
    QAction* check = PopupMenu1->addAction(QStringLiteral("校验退货有效性"));
    check->setObjectName(QStringLiteral("N4"));
    connect(check, &QAction::triggered, this, ui::handler([this] { checkReturns(); }));
}

void Txsthgl_new_w::afterGridLayout()
{
    // The barcode column follows the POS setting at every layout but the one its popup item
    // asks for (that layout runs inside the item's signal).
    if (sender() != barcodeItem && barcodeItem->isChecked() != appSettings().posInput) {
        barcodeItem->setChecked(appSettings().posInput);
        showDbgridTitleCaption();
        return;
    }
    DBGrid1->column(8).title(QStringLiteral("退货日期"));
    showReceiptDateColumn(this, false);
}

bool Txsthgl_new_w::checkReturns()
{
    if (!zhenglilsku())
        return false;
    for (int row = 0; row < DBGrid1->rowCount(); ++row) {
        auto text = [&](const char* c) { return DBGrid1->value(row, QLatin1String(c)).toString().trimmed(); };
        // The goods by its code and the batch, in every issue table: a renamed goods is still
        // the goods sold, another goods of the same name is not.
        qint64 found = 0;
        for (const QString& table : documents::salesReturn().tableNames())
            found += db::scalar(QStringLiteral("select count(*) from %1 f where %2=? and %3=%4")
                                    .arg(table, documents::goodsKey(QStringLiteral("f")), documents::batchKey(QStringLiteral("f.picihao")),
                                         documents::batchKey(QStringLiteral("?"))),
                                {text("goods_bianma"), text("picihao")})
                         .toLongLong();
        if (found == 0) {
            DBGrid1->setCurrentRow(row);
            ui::messages().error(QStringLiteral("退货记录无效,请核实。"));
            return false;
        }
    }
    return true;
}
