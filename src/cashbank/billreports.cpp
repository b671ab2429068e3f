/*
 * Lays out three cashier print forms as columns over table fields: the cheque books bought (bank,
 * account, purchase day, first and last numbers), the acceptance bills still held, and a bill
 * ledger of day, summary and amount. Each form is registered under its own name. printBillLedger
 * reuses the ledger form for any table: it sets the form's two period captions, then opens the
 * rows and previews them.
 */
#include "cashbank/billreports.h"

#include "base/forms.h"
#include "report/figures.h"

using cashbank::amountColumn;
using cashbank::textColumn;

REGISTER_FORM(Tbb_zhipiaogmmxbiao_w, bb_zhipiaogmmxbiao_w)
REGISTER_FORM(Tbb_shengyuchengduishow_w, bb_shengyuchengduishow_w)
REGISTER_FORM(Tbb_chengduihuipiaobiao_w, bb_chengduihuipiaobiao_w)

Tbb_zhipiaogmmxbiao_w::Tbb_zhipiaogmmxbiao_w() : ReportForm(QStringLiteral("bb_zhipiaogmmxbiao_w"), QStringLiteral("支票购买明细表"))
{
    tabular(QStringLiteral("支票购买明细表"), 80,
            {textColumn(QStringLiteral("开户行"), QStringLiteral("kaihuhang"), 140),
             textColumn(QStringLiteral("帐号"), QStringLiteral("zhanghao"), 150),
             {QStringLiteral("购买日期"), QStringLiteral("gmdate"), 80},
             textColumn(QStringLiteral("支票起始号"), QStringLiteral("qshao"), 110),
             textColumn(QStringLiteral("支票终止号"), QStringLiteral("zzhao"), 110)});
}

Tbb_shengyuchengduishow_w::Tbb_shengyuchengduishow_w()
    : CashierReport(QStringLiteral("bb_shengyuchengduishow_w"), QStringLiteral("剩余承兑汇票明细表"),
                    {textColumn(QStringLiteral("承兑号"), QStringLiteral("chengduibm"), 110),
                     textColumn(QStringLiteral("来源单位"), QStringLiteral("dw_name"), 180),
                     {QStringLiteral("到期日期"), QStringLiteral("dqdate"), 80},
                     {QStringLiteral("金额"), QStringLiteral("jiefang"), 90, Qt::AlignRight, report::amountMask(), true},
                     textColumn(QStringLiteral("出票银行"), QStringLiteral("cpyinhang"), 100)},
                    false)
{
    // The held-bills list has no period, so the caption qs starts out blank here; on the ledger
    // form, printBillLedger fills that caption with the start day.
    qs->text.clear();
}

Tbb_chengduihuipiaobiao_w::Tbb_chengduihuipiaobiao_w()
    : CashierReport(QStringLiteral("bb_chengduihuipiaobiao_w"), QStringLiteral("承兑汇票明细表"),
                    {{QStringLiteral("日    期"), QStringLiteral("fsdate"), 80},
                     {QStringLiteral("摘                         要"), QStringLiteral("zhaiyao"), 300},
                     {QStringLiteral("金       额"), QStringLiteral("jiefang"), 100, Qt::AlignRight, report::amountMask()}},
                    false)
{
}

namespace cashbank {

void printBillLedger(const QString& table, const QDate& from, const QDate& to)
{
    bb_chengduihuipiaobiao_w->qs->text = QStringLiteral("起始日期:") + from.toString(QStringLiteral("yyyy-MM-dd"));
    bb_chengduihuipiaobiao_w->zz->text = QStringLiteral("终止日期:") + to.toString(QStringLiteral("yyyy-MM-dd"));
    // The table name is checked as an identifier before it enters the SQL. Rows come in ID order,
    // so a table filled heading, lines and subtotal in turn prints in that order.
    bb_chengduihuipiaobiao_w->open(QStringLiteral("select * from %1 order by ID").arg(db::checkIdentifier(table)));
    bb_chengduihuipiaobiao_w->preview();
}

}  // namespace cashbank
