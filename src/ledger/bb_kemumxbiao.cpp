/*
 * Prints the chart of accounts by code, name, parent code and class, with rq printing the date
 * through printDate's default arguments.
 */
#include "ledger/bb_kemumxbiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_kemumxbiao_w, bb_kemumxbiao_w)

Tbb_kemumxbiao_w::Tbb_kemumxbiao_w() : ReportForm(QStringLiteral("bb_kemumxbiao_w"))
{
    tabular(QStringLiteral("科目明细表"), 60,
            {{QStringLiteral("科目代码"), QStringLiteral("ID_T"), 120},
             {QStringLiteral("科目名称"), QStringLiteral("name"), 220},
             {QStringLiteral("上级编码"), QStringLiteral("ID_S"), 120},
             {QStringLiteral("科目类别"), QStringLiteral("type"), 100}});
    rq->onPrint = report::printDate();
}
