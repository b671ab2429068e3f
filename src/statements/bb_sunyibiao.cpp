/*
 * Lays out the printed profit and loss statement on SheetForm: custom landscape paper, a header
 * with five column captions, and one block of 32 lines with four amounts each. Each Line pairs a
 * caption with a label stem or with none, and block combines the stems with the four suffixes. The
 * bottom that block returns places the supplement beneath the table.
 */
#include "statements/bb_sunyibiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_sunyibiao_w, bb_sunyibiao_w)

namespace {

using Line = statements::SheetForm::Line;

// Continuous form paper, 241 by 280 mm, turned.
report::PageSetup paper()
{
    report::PageSetup p;
    p.size = QPageSize::Custom;
    p.customMm = QSizeF(241, 280);
    p.landscape = true;
    // Only the top and bottom margins are set; the side margins keep PageSetup's defaults.
    p.topMm = p.bottomMm = 8;
    return p;
}

const QList<Line>& lines()
{
    // The function-local static builds the list once, on the first call, and every call returns
    // that same list.
    static const QList<Line> l = {
        {"一、商品销售收入(营业收入或产品销售收入)", "zyywsr"},
        {"减:销售折扣与折让", {}},
        {"商品销售收入净额", {}},
        {"减:商品销售成本(营业成本或产品销售成本)", "zyywcb"},
        {"经营费用(费用或销售费用)", "jyfy"},
        {"商品销售税金及附加(营业或产品销售税金及附加)", "zyywsjjfj"},
        {"二、商品销售利润(经营利润或产品销售利润)", "xslr"},
        {"加:代购代销收入", "dgdx"},
        {"三、主营业务利润", "zyywlr"},
        {"加:其它业务利润", "qtywlr"},
        {"减:管理费用", "glfy"},
        {"财务费用", "cwfy"},
        {"汇兑损失(汇兑净收益以\"-\"号表示)", "hdss"},
        {"四、营业利润(亏损以\"-\"号表示)", "yylr"},
        {"加:投资收益(损失以\"-\"号表示)", "tzsy"},
        {"营业外收入", "yywsr"},
        {"减:营业外支出", "yywzc"},
        {"加:以前年度损益调整(调整损失以\"-\"号表示)", "yqndsytz"},
        {"五、补贴收入", "btsr"},
        {"六、利润总额(亏损以\"-\"号表示)", "lrze"},
        {"减:应交所得税", "yjsds"},
        {"七、净利润(亏损以\"-\"号表示)", "jlr"},
        {"加:盈余公积补亏(23-34行为12月填报)", {}},
        {"年初未分配利润(未补亏损以\"-\"号表示)", {}},
        {"减:提取盈余公积", {}},
        {"其中:公益金", {}},
        {"减:弥补以前年度亏损", {}},
        {"应交特种基金", {}},
        {"转作奖金利润", {}},
        {"归还借款利润", {}},
        {"八、未分配利润(未补亏损以\"-\"号表示)", "wfplr"},
        {"其中:未补亏损", {}}};
    return l;
}

}  // namespace

Tbb_sunyibiao_w::Tbb_sunyibiao_w() : SheetForm(QStringLiteral("bb_sunyibiao_w"), paper())
{
    constexpr double kCaption = 370, kAmount = 140, kRow = 18;
    const double width = QuickRep1.page.contentPx().width();
    // Example: the caption column of 370 plus four amounts of 140 makes 930. The table is indented
    // by half of whatever content width is left over, or starts at the edge (0) when the content
    // is narrower than 930.
    const double x = qMax(0.0, (width - kCaption - 4 * kAmount) / 2);
    header(QStringLiteral("损  益  表"), 88, {x}, kCaption, kAmount,
           {{QStringLiteral("项              目"), QStringLiteral("本  月  数"), QStringLiteral("同  期  数"),
             QStringLiteral("本年累计数"), QStringLiteral("同年累计数")}});
    const double bottom = block(x, kCaption, kAmount, kRow, lines(),
                                {QStringLiteral("_bys"), QStringLiteral("_tqs"), QStringLiteral("_bnljs"), QStringLiteral("_tnljs")});
    // The supplement starts at the bottom that block returned and spans the full content width.
    supplement(bottom, kRow, width);
}
