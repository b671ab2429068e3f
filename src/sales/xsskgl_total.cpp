/*
 * Builds the sales receipt summary on SummaryScreen from the description in receiptKind: the
 * receipt detail table, its date column skdate, and two groupings, by customer and by account,
 * each with its aggregates, grid columns and print form. One filter box serves both groupings.
 * ComboBox1Click relabels it, Label2Click switches its list between customers and cash accounts,
 * and the chosen code is then cleared. filterFor matches the chosen entry against the grouping's
 * own code and name columns. The account grouping fills its scratch table through byAccount, while
 * the customer picker writes its choice back into the filter box.
 */
#include "sales/xsskgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "masterdata/danweiliebiao.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Txsskgl_total_w, xsskgl_total_w)

MENU_SHOWS("销售收款汇总表", xsskgl_total_w);

using namespace summary;

namespace {

const Format A = Format::Amount;

Kind receiptKind()
{
    Kind k;
    k.name = QStringLiteral("xsskgl_total_w");
    k.caption = QStringLiteral("销售收款汇总表");
    k.scratch = QStringLiteral("xssktotalbiao");
    k.source = [] { return tab_shoukuanmingxiku; };
    k.dateColumn = QStringLiteral("skdate");
    // Rows are grouped by kh_bianma and skjine is summed per customer; taking the max of the code
    // and name gives each group one value for them.
    Grouping customer{QStringLiteral("按客户"), {QStringLiteral("kh_bianma")},
                      {maxOf(QStringLiteral("kh_bianma")), maxOf(QStringLiteral("kh_name")), sumOf(QStringLiteral("skjine"), A)},
                      QStringLiteral("kh_bianma"),
                      {col(QStringLiteral("编号"), 88), countCol(QStringLiteral("客户名称"), 220),
                       sumCol(QStringLiteral("金额"), 108, A)},
                      0, QStringLiteral("bb_xssktotal_kh_w"), QStringLiteral("销售收款汇总表(按客户)")};
    // By the account code the lines stored (byAccount); lines of no code by the number they stored.
    Grouping account{QStringLiteral("按帐户"), {QStringLiteral("zh_bianma"), QStringLiteral("skzhao")},
                     {maxOf(QStringLiteral("skzhu")), maxOf(QStringLiteral("skzhao")), sumOf(QStringLiteral("skjine"), A),
                      maxOf(QStringLiteral("zh_bianma"))},
                     QStringLiteral("skzhao,zh_bianma"),
                     {col(QStringLiteral("开户行"), 100), countCol(QStringLiteral("银行帐号"), 160),
                      sumCol(QStringLiteral("金额"), 90, A), hidden(QStringLiteral("帐户编码"))},
                     0, QStringLiteral("bb_xssktotal_zh_w"), QStringLiteral("销售收款汇总表(按帐号)")};
    k.groupings = {customer, account};
    k.groupingLabel = QStringLiteral("Label1");
    k.filters = {{QStringLiteral("Label2"), QStringLiteral("客户"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("bianma"), ui::NameKind::Customer}};
    return k;
}

}  // namespace

Txsskgl_total_w::Txsskgl_total_w() : SummaryScreen(receiptKind())
{
    // These members are the widgets of the one filter declared in receiptKind, kept under the
    // names the handlers below use.
    Label2 = filter(0).label;
    ComboBox2 = filter(0).box;
    bianma = filter(0).codeLabel;
}

// The period stays as it was last used.
void Txsskgl_total_w::FormShow()
{
    ComboBox1->setCurrentIndex(0);
    // The click handler is run by hand so that the caption and name list follow the grouping now
    // selected, and the old choice is dropped before the query runs.
    ComboBox1Click();
    query();
}

void Txsskgl_total_w::ComboBox1Click()
{
    Label2->setText(ComboBox1->currentText() == QStringLiteral("按帐户") ? QStringLiteral("帐户") : QStringLiteral("客户"));
    Label2Click();
    // The code is cleared after the kind changes. A customer code left behind would otherwise be
    // matched against zh_bianma under the account grouping (see filterFor).
    filter(0).code->clear();
}

// The box names a customer or, by the account grouping, a cash account: an entry picked, or
// every entry bearing the whole name typed.
void Txsskgl_total_w::Label2Click()
{
    ui::NameCode* box = filter(0).code;
    box->setKind(Label2->text() == QStringLiteral("客户") ? ui::NameKind::Customer : ui::NameKind::CashAccount);
    box->refill();
}

void Txsskgl_total_w::Button4Click()
{
    caller_form_name = QStringLiteral("xsskgl_total");
    // Under the 帐户 caption the button only sets caller_form_name and opens nothing.
    if (Label2->text() == QStringLiteral("客户"))
        picker::show(*danweiliebiao_w, QStringLiteral("xsskgl_total"), QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
}

Filter Txsskgl_total_w::filterFor(const Grouping& g) const
{
    // The grouping is recognised by its text, which must stay equal to the caption given in
    // receiptKind. "按帐户" selects the columns zh_bianma and skzhu; any other text selects the
    // customer columns.
    const bool account = g.text == QStringLiteral("按帐户");
    return account ? Filter().chosen(QStringLiteral("zh_bianma"), QStringLiteral("skzhu"), filter(0).code)
                   : Filter().chosen(QStringLiteral("kh_bianma"), QStringLiteral("kh_name"), filter(0).code);
}

void Txsskgl_total_w::fill(const Grouping& g, Read read, const db::Params& params)
{
    // Only the account grouping needs byAccount, built from the bank column skzhu, the number
    // skzhao and the amount skjine. The customer grouping keeps the base fill driven by its
    // aggregates.
    if (g.text == QStringLiteral("按帐户"))
        fillScratch(kind(), g, read, params, byAccount(QStringLiteral("skzhu"), QStringLiteral("skzhao"), QStringLiteral("skjine")));
    else
        SummaryScreen::fill(g, read, params);
}

PICKER_ENTRY(danweiliebiao_w, "xsskgl_total")
{
    // The picker opens only under the 客户 caption, so the code it returns always lands in the box
    // while that box lists customers.
    xsskgl_total_w->filter(0).code->pick(danweiliebiao_w->chosenCode());
}
