/*
 * Sets up the operator list report as one table of staff number, name, role and department, whose
 * columns name the fields of the rows it is opened on.
 */
#include "core/bb_caozuoyuanmxb.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_caozuoyuanmxb_w, bb_caozuoyuanmxb_w)

Tbb_caozuoyuanmxb_w::Tbb_caozuoyuanmxb_w() : ReportForm(QStringLiteral("bb_caozuoyuanmxb_w"))
{
    tabular(QStringLiteral("操作员明细表"), 60,
            {{QStringLiteral("工号"), QStringLiteral("gonghao"), 80},
             {QStringLiteral("姓名"), QStringLiteral("xingming"), 140},
             {QStringLiteral("角色"), QStringLiteral("juese"), 120},
             {QStringLiteral("部门"), QStringLiteral("bumen"), 160}});
    rq->text.clear();
}
