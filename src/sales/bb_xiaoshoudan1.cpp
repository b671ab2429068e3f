/*
 * Builds the printed delivery note and return note from one shared layout. Each constructor passes
 * its own title, date caption and remark caption to buildSalesNote. buildSalesNote fills the note
 * head with the customer, date and total fields and hands buildNote the nine line columns and
 * three signature rows. The two notes differ only in those three texts and the names they are
 * registered under.
 */
#include "sales/bb_xiaoshoudan1.h"

#include "base/forms.h"
#include "documents/note.h"
#include "report/figures.h"

REGISTER_FORM(Tbb_xiaoshoudan1_w, bb_xiaoshoudan1_w)
REGISTER_FORM(Tbb_xiaoshouthdan1_w, bb_xiaoshouthdan1_w)

namespace {

void buildSalesNote(report::ReportForm& form, const QString& title, const QString& dateCaption, const QString& remarkCaption)
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    documents::NoteHead head;
    head.partyCaption = QStringLiteral("客户名称:");
    head.partyField = QStringLiteral("kh_name");
    head.dateField = QStringLiteral("fhdate");
    // The head's total reads the same field, fhjine, that the amount column shows per line.
    head.totalField = QStringLiteral("fhjine");
    head.remarkCaption = remarkCaption;
    // Each column is caption, field, x and width, then optional alignment, mask and a trailing
    // flag that only quantity and amount set. Columns leave a small gap, e.g. 品名 ends at 5+81=86
    // and 型号 starts at 93. Each signature row is caption, caption x, field, field x.
    documents::buildNote(form, title, dateCaption,
                         {{QStringLiteral("品名"), QStringLiteral("goods_name"), 5, 81},
                          {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 93, 71},
                          {QStringLiteral("规格"), QStringLiteral("goods_guige"), 173, 69},
                          {QStringLiteral("批次号"), QStringLiteral("picihao"), 253, 55},
                          {QStringLiteral("单位"), QStringLiteral("jldanwei"), 315, 39},
                          {QStringLiteral("单价"), QStringLiteral("fhjia"), 360, 50, right, report::plainPriceMask()},
                          {QStringLiteral("数量"), QStringLiteral("fhquantity"), 415, 60, right, report::plainQuantityMask(), true},
                          {QStringLiteral("金额"), QStringLiteral("fhjine"), 480, 70, right, report::amountMask(), true},
                          {QStringLiteral("备注"), QStringLiteral("memo"), 560, 120}},
                         {{QStringLiteral("业务员:"), 11, QStringLiteral("yewuyuan"), 62},
                          {QStringLiteral("出库:"), 250, QStringLiteral("rukuyuan"), 290},
                          {QStringLiteral("库管员:"), 480, QStringLiteral("caozuoyuan"), 533}},
                         head);
}

}  // namespace

Tbb_xiaoshoudan1_w::Tbb_xiaoshoudan1_w() : ReportForm(QStringLiteral("bb_xiaoshoudan1_w"))
{
    buildSalesNote(*this, QStringLiteral("发货单"), QStringLiteral("发货日期:"), QStringLiteral("摘要:"));
}

Tbb_xiaoshouthdan1_w::Tbb_xiaoshouthdan1_w() : ReportForm(QStringLiteral("bb_xiaoshouthdan1_w"))
{
    buildSalesNote(*this, QStringLiteral("退货单"), QStringLiteral("退货日期:"), QStringLiteral("备注:"));
}
