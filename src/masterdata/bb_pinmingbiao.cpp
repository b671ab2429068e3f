#include "masterdata/bb_pinmingbiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_pinmingbiao_w, bb_pinmingbiao_w)

Tbb_pinmingbiao_w::Tbb_pinmingbiao_w() : ReportForm(QStringLiteral("bb_pinmingbiao_w"))
{
    // The name, model and spec print whole, as on the document notes (on more lines of their
    // place, then smaller), so two goods of one long name never print alike.
    tabular(QStringLiteral("商品明细表"), 60,
            {{QStringLiteral("品名"), QStringLiteral("goods_name"), 190, Qt::AlignLeft, {}, false, report::trimmed()},
             {QStringLiteral("型号"), QStringLiteral("goods_xinghao"), 100, Qt::AlignLeft, {}, false, report::trimmed()},
             {QStringLiteral("规格"), QStringLiteral("goods_guige"), 100, Qt::AlignLeft, {}, false, report::trimmed()},
             {QStringLiteral("单位"), QStringLiteral("jldanwei"), 50},
             {QStringLiteral("分类"), QStringLiteral("goods_type"), 90},
             {QStringLiteral("编码"), QStringLiteral("goods_bianma"), 90}});
    rq->onPrint = report::printDate();
}
