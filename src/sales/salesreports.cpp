/*
 * Builds the five sales receipt and commission print forms, each laid out once in its constructor
 * as a titled list of columns given as heading, field and width. Amount, price and quantity
 * columns go through report::figureColumn with the matching mask, and the receipt detail form
 * merges two bank fields into one printed column.
 */
#include "sales/salesreports.h"

#include "base/forms.h"
#include "report/figures.h"

// Each registration pairs a form class with the global pointer of the same name declared in the
// header, which is how callers reach these forms.
REGISTER_FORM(Tbb_xsskmxb_w, bb_xsskmxb_w)
REGISTER_FORM(Tbb_xssktotal_kh_w, bb_xssktotal_kh_w)
REGISTER_FORM(Tbb_xssktotal_zh_w, bb_xssktotal_zh_w)
REGISTER_FORM(Tbb_ywtcmxb_w, bb_ywtcmxb_w)
REGISTER_FORM(Tbb_ywtchzb_w, bb_ywtchzb_w)

namespace {

using report::Column;

}  // namespace

Tbb_xsskmxb_w::Tbb_xsskmxb_w() : ReportForm(QStringLiteral("bb_xsskmxb_w"))
{
    // The account column is bound to skzhu but prints skzhu and skzhao joined by a space, so a
    // bank of "A" and an account of "123" print as "A 123"; wholeEnd names skzhao, the second of
    // the two fields.
    Column account{QStringLiteral("开户行及帐号"), QStringLiteral("skzhu"), 190};
    account.onPrint = report::join({QStringLiteral("skzhu"), QStringLiteral("skzhao")}, QStringLiteral(" "));
    account.wholeEnd = QStringLiteral("skzhao");
    // The receipt detail's amount column leaves figureColumn's last argument at its default, as
    // the two receipt summaries below do.
    tabular(QStringLiteral("销售收款明细表"), 85,
            {{QStringLiteral("日期"), QStringLiteral("skdate"), 80},
             {QStringLiteral("摘要"), QStringLiteral("skzhaiyao"), 150},
             {QStringLiteral("客户"), QStringLiteral("kh_name"), 180},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("skjine"), 90, report::amountMask()), account});
}

Tbb_xssktotal_kh_w::Tbb_xssktotal_kh_w() : ReportForm(QStringLiteral("bb_xssktotal_kh_w"))
{
    tabular(QStringLiteral("销售收款汇总表(按客户)"), 85,
            {{QStringLiteral("编码"), QStringLiteral("kh_bianma"), 81},
             {QStringLiteral("单位名称"), QStringLiteral("kh_name"), 191},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("skjine"), 100, report::amountMask())});
}

Tbb_xssktotal_zh_w::Tbb_xssktotal_zh_w() : ReportForm(QStringLiteral("bb_xssktotal_zh_w"))
{
    tabular(QStringLiteral("销售收款汇总表(按帐号)"), 85,
            {{QStringLiteral("开户行"), QStringLiteral("skzhu"), 110},
             {QStringLiteral("银行帐号"), QStringLiteral("skzhao"), 179},
             report::figureColumn(QStringLiteral("金额"), QStringLiteral("skjine"), 118, report::amountMask())});
}

Tbb_ywtcmxb_w::Tbb_ywtcmxb_w() : ReportForm(QStringLiteral("bb_ywtcmxb_w"))
{
    // Every figure column of the commission detail passes false as the last argument, unlike the
    // receipt forms.
    tabular(QStringLiteral("业务提成明细表"), 85,
            {{QStringLiteral("日期"), QStringLiteral("fhdate"), 70},
             {QStringLiteral("品名"), QStringLiteral("goods_name"), 110},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 60},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 60},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 36},
             report::figureColumn(QStringLiteral("单价"), QStringLiteral("fhjia"), 56, report::priceMask(), false),
             report::figureColumn(QStringLiteral("数量"), QStringLiteral("fhquantity"), 56, report::quantityMask(), false),
             report::figureColumn(QStringLiteral("发货金额"), QStringLiteral("fhjine"), 70, report::amountMask(), false),
             report::figureColumn(QStringLiteral("提成金额"), QStringLiteral("tcjine"), 70, report::amountMask(), false)});
}

Tbb_ywtchzb_w::Tbb_ywtchzb_w() : ReportForm(QStringLiteral("bb_ywtchzb_w"))
{
    // The salesperson column follows the commission amount, so each summed goods row ends with the
    // person it is credited to.
    tabular(QStringLiteral("业务提成汇总表"), 85,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 160},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 100},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 100},
             report::figureColumn(QStringLiteral("提成金额"), QStringLiteral("tcjine"), 90, report::amountMask(), false),
             {QStringLiteral("业务员"), QStringLiteral("yewuyuan"), 80}});
}
