/*
 * Lays out the printed balance sheet on A3 as two blocks side by side: assets on the left,
 * liabilities and owners' equity on the right. Each line carries a start-of-year amount (_nc) and
 * a period-end amount (_qm). The right block is padded so its grand total sits on the same row as
 * 资产总计. Each block also passes SheetForm a list of stems (gptz; yjsj and qtyjk) as its last
 * argument. The supplement goes under the right block.
 */
#include "statements/bb_zichanfuzhaibiao.h"

#include "base/forms.h"

REGISTER_FORM(Tbb_zichanfuzhaibiao_w, bb_zichanfuzhaibiao_w)

namespace {

using Line = statements::SheetForm::Line;

report::PageSetup a3()
{
    report::PageSetup p;
    p.size = QPageSize::A3;
    return p;
}

const QList<Line>& assets()
{
    static const QList<Line> l = {
        {"流动资产:", {}}, {"货币资金", "hbzj"}, {"短期投资", "dqtz"}, {"应收票据", "yspj"}, {"应收帐款", "yszk1"},
        {"减:坏帐准备", "hzzb"}, {"应收帐款净额", "yszkje"}, {"预付帐款", "yfzk1"}, {"其他应收款", "qtysk"},
        {"存货", "ch"}, {"待转其他业务支出", {}}, {"待摊费用", "dtfy"}, {"待处理流动资产净损失", "dclldzcjss"},
        {"一年内到期的长期债券投资", "cqzqtz"}, {"其他流动资产", {}}, {"流动资产合计", "ldzchj"}, {"长期投资:", "gptz"},
        {"长期投资", {}}, {"固定资产:", {}}, {"固定资产原价", "gdzc"}, {"减:累计折旧", "ljzj"}, {"固定资产净值", "gdzcjz"},
        {"固定资产清理", "gdzcql"}, {"在建工程", "zjgc"}, {"待处理固定资产净损失", "gdzcjss"}, {"固定资产合计", "gdzchj"},
        {"无形及递延资产", {}}, {"无形资产", "wxzc"}, {"递延资产", "dyzc"}, {"无形及递延资产合计", "wxjdyzchj"},
        {"其他长期资产:", {}}, {"其他长期资产", {}}, {"递延税项", {}}, {"递延税款借额", {}}, {"资产总计", "zczj"}};
    return l;
}

// The total stands on the row of 资产总计; the rows between stay empty.
QList<Line> liabilities()
{
    QList<Line> l = {
        {"流动负债:", {}}, {"短期借款", "dqjk"}, {"应付票据", "yfpj"}, {"应付帐款", "yfzk2"}, {"预收帐款", "yszk2"},
        {"其他应付款", "qtyfk"}, {"应付工资", "yfgz"}, {"应付福利费", "yfflf"}, {"未交税金", "yjsj"}, {"未付利润", "wfplr"},
        {"其他未交款", "qtyjk"}, {"预提费用", "ytfy"}, {"一年内到期的长期负债", {}}, {"其他流动负债", {}},
        {"流动负债合计", "ldfzhj"}, {"长期负债:", {}}, {"长期借款", "cqjk"}, {"应付债券", "yfzq"}, {"长期应付款", "cqyfk"},
        {"其他长期负债", {}}, {"其他长期合计", "qtcqhj"}, {"递延税项", {}}, {"递延税款贷项", {}}, {"所有者权益:", {}},
        {"实收资本", "sszb"}, {"资本公积", "ssgj"}, {"盈余公积", "yygj"}, {"未分配利润", "wfplr1"},
        {"所有者权益合计", "syzqyhj"}};
    // Assets has 35 lines and the liability list 29. Five empty lines bring it to 34, so the
    // appended total becomes row 35, level with 资产总计.
    while (l.size() < assets().size() - 1)
        l.append(Line{});
    l.append(Line{"负债及所有者权益总计", "fzjsyzqyhj"});
    return l;
}

}  // namespace

Tbb_zichanfuzhaibiao_w::Tbb_zichanfuzhaibiao_w() : SheetForm(QStringLiteral("bb_zichanfuzhaibiao_w"), a3())
{
    constexpr double kCaption = 250, kAmount = 125, kRow = 24;
    const double width = QuickRep1.page.contentPx().width();
    const double blockWidth = kCaption + 2 * kAmount;
    // Each block is 250 + 2 × 125 = 500 wide. The gap is whatever content width exceeds 1000, so
    // the right block ends at the content's right edge; narrower content gives a gap of 0 and the
    // blocks touch.
    const double gap = qMax(0.0, width - 2 * blockWidth);
    const QList<double> x = {0, blockWidth + gap};
    header(QStringLiteral("资产负债表"), 92, x, kCaption, kAmount,
           {{QStringLiteral("资           产"), QStringLiteral("年 初 数"), QStringLiteral("期 末 数")},
            {QStringLiteral("负债及所有者权益"), QStringLiteral("年 初 数"), QStringLiteral("期 末 数")}});
    const QStringList suffixes = {QStringLiteral("_nc"), QStringLiteral("_qm")};
    // The bottom of the asset block is not kept: both blocks have 35 rows of height 24, so the
    // right block's bottom serves for both.
    block(x[0], kCaption, kAmount, kRow, assets(), suffixes, {QStringLiteral("gptz")});
    const double bottom =
        block(x[1], kCaption, kAmount, kRow, liabilities(), suffixes, {QStringLiteral("yjsj"), QStringLiteral("qtyjk")});
    supplement(bottom, kRow, width);
}
