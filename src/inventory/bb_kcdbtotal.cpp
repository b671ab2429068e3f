/*
 * Builds the two transfer summary forms from one shared column list: six goods columns, ending
 * with a quantity and a summed amount, then one or two warehouse columns. The by-source form also
 * swaps the names of two header labels. It keeps pointers to the warehouse head and field so the
 * caller can retitle them.
 */
#include "inventory/bb_kcdbtotal.h"

#include "base/forms.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_kcdbtotal_dcc_w, bb_kcdbtotal_dcc_w)
REGISTER_FORM(Tbb_kcdbtotal_dccandr_w, bb_kcdbtotal_dccandr_w)

namespace {

using report::Column;

// The goods columns of both forms, then the warehouse columns.
QList<Column> columns(const QList<Column>& warehouses)
{
    const Qt::Alignment right = Qt::AlignRight;
    // The goods name column is named QRDBText7 explicitly. Only the amount column carries the sum
    // flag.
    QList<Column> c = {{QStringLiteral("品名"), QStringLiteral("goods_name"), 140, Qt::AlignLeft, {}, false, {}, QStringLiteral("QRDBText7")},
                       {QStringLiteral("型号"), QStringLiteral("xinghao"), 75},
                       {QStringLiteral("规格"), QStringLiteral("goods_guige"), 75},
                       {QStringLiteral("单位"), QStringLiteral("jldanwei"), 40},
                       {QStringLiteral("数量"), QStringLiteral("shquantity"), 70, right, report::quantityMask()},
                       {QStringLiteral("金额"), QStringLiteral("shjine"), 80, right, report::amountMask(), true}};
    // Warehouse columns come after the six goods columns, so they are always the last columns of
    // either form.
    return c << warehouses;
}

}  // namespace

Tbb_kcdbtotal_dcc_w::Tbb_kcdbtotal_dcc_w() : ReportForm(QStringLiteral("bb_kcdbtotal_dcc_w"))
{
    Column warehouse{QStringLiteral("调出仓"), QStringLiteral("yck_name"), 90};
    warehouse.name = QStringLiteral("QRDBText1");
    tabular(QStringLiteral("库存调拨汇总表(按调出仓+商品)"), 85, columns({warehouse}));
    // The warehouse's head keeps the name the callers know; the quantity's head takes its place.
    report::Element* quantityHead = element(QStringLiteral("QRLabel5"));
    // This lookup happens before any rename. After the renames, element("QRLabel7") would return
    // the quantity's head instead.
    QRLabel5 = element(QStringLiteral("QRLabel7"));
    // Both renames are needed together; after only one of them, two elements would carry the same
    // name.
    quantityHead->name = QStringLiteral("QRLabel7");
    QRLabel5->name = QStringLiteral("QRLabel5");
    // This lookup finds the warehouse field because its column was named QRDBText1 before
    // tabular() ran.
    QRDBText1 = element(QStringLiteral("QRDBText1"));
}

Tbb_kcdbtotal_dccandr_w::Tbb_kcdbtotal_dccandr_w() : ReportForm(QStringLiteral("bb_kcdbtotal_dccandr_w"))
{
    // No names are swapped here. The source warehouse field gets the name QRDBText1 through its
    // column, and the target warehouse column keeps no set name.
    tabular(QStringLiteral("库存调拨汇总表(按调出仓+调入仓+商品)"), 85,
            columns({{QStringLiteral("调出仓"), QStringLiteral("yck_name"), 80, Qt::AlignLeft, {}, false, {}, QStringLiteral("QRDBText1")},
                     {QStringLiteral("调入仓"), QStringLiteral("mck_name"), 80}}));
}
