/*
 * Payment summary screen: sums fkjine of the payment table over a period, grouped by supplier or
 * by account. One filter box serves both groupings. ComboBox1Click retitles its caption, and
 * Label2Click sets the NameCode's kind from that caption, so the caption text decides between
 * supplier and cash account. filterFor and fill both branch on the grouping text "按帐户"; the
 * account grouping fills its scratch table through byAccount instead of the base fill.
 */
#include "purchasing/cgfkgl_total.h"

#include <QComboBox>
#include <QLabel>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgshgl_total.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgfkgl_total_w, cgfkgl_total_w)

MENU_SHOWS("采购付款汇总表", cgfkgl_total_w);

using namespace summary;

namespace {

const Format A = Format::Amount;

Kind paymentKind()
{
    Kind k;
    k.name = QStringLiteral("cgfkgl_total_w");
    k.caption = QStringLiteral("采购付款汇总表");
    k.scratch = QStringLiteral("cgfktotalbiao");
    k.source = [] { return tab_fukuanmingxiku; };
    k.dateColumn = QStringLiteral("fkdate");  // every kind of payment counts
    // Groups by gys_bianma and outputs the highest code, the highest name and the amount sum, one
    // per grid column.
    Grouping supplier{QStringLiteral("按供应商"), {QStringLiteral("gys_bianma")},
                      {maxOf(QStringLiteral("gys_bianma")), maxOf(QStringLiteral("gys_name")), sumOf(QStringLiteral("fkjine"), A)},
                      QStringLiteral("gys_bianma"),
                      {col(QStringLiteral("编号"), 88), countCol(QStringLiteral("供应商名称"), 220),
                       sumCol(QStringLiteral("金额"), 108, A)},
                      0, QStringLiteral("bb_cgfktotal_gys_w"), QStringLiteral("采购付款汇总表(按供应商)")};
    // By the account code the lines stored (byAccount); lines of no code by the number they stored.
    Grouping account{QStringLiteral("按帐户"), {QStringLiteral("zh_bianma"), QStringLiteral("fkzhao")},
                     {maxOf(QStringLiteral("fkzhu")), maxOf(QStringLiteral("fkzhao")), sumOf(QStringLiteral("fkjine"), A),
                      maxOf(QStringLiteral("zh_bianma"))},
                     QStringLiteral("fkzhao,zh_bianma"),
                     {col(QStringLiteral("开户行"), 100), countCol(QStringLiteral("银行帐号"), 160),
                      sumCol(QStringLiteral("金额"), 90, A), hidden(QStringLiteral("帐户编码"))},
                     0, QStringLiteral("bb_cgfktotal_zh_w"), QStringLiteral("采购付款汇总表(按帐号)")};
    // The supplier grouping comes first, so index 0 in FormShow selects it.
    k.groupings = {supplier, account};
    k.groupingLabel = QStringLiteral("Label1");
    // The single filter takes no Typed argument, unlike the filters of the other summaries.
    k.filters = {{QStringLiteral("Label2"), QStringLiteral("供应商"), QStringLiteral("ComboBox2"), QStringLiteral("Button4"),
                  QStringLiteral("bianma"), ui::NameKind::Supplier}};
    return k;
}

}  // namespace

Tcgfkgl_total_w::Tcgfkgl_total_w() : SummaryScreen(paymentKind())
{
    Label2 = filter(0).label;
    ComboBox2 = filter(0).box;
    bianma = filter(0).codeLabel;
}

// The period stays as it was last used.
void Tcgfkgl_total_w::FormShow()
{
    // The grouping resets to the first one on every show, and ComboBox1Click is called directly so
    // the caption and the box kind match before the query.
    ComboBox1->setCurrentIndex(0);
    ComboBox1Click();
    query();
}

void Tcgfkgl_total_w::ComboBox1Click()
{
    // The caption must be set before Label2Click, which reads it to choose the box kind.
    Label2->setText(ComboBox1->currentText() == QStringLiteral("按帐户") ? QStringLiteral("帐户") : QStringLiteral("供应商"));
    Label2Click();
    // The choice is cleared because a code picked as one kind means something else under the
    // other.
    filter(0).code->clear();
}

// The box names a supplier or, by the account grouping, a cash account: an entry picked, or
// every entry bearing the whole name typed.
void Tcgfkgl_total_w::Label2Click()
{
    ui::NameCode* box = filter(0).code;
    box->setKind(Label2->text() == QStringLiteral("供应商") ? ui::NameKind::Supplier : ui::NameKind::CashAccount);
    box->refill();
}

void Tcgfkgl_total_w::Button4Click()
{
    // Only the supplier caption opens a picker, keyed to the PICKER_ENTRY at the end of this file.
    if (Label2->text() == QStringLiteral("供应商"))
        openSupplierPicker(QStringLiteral("cgfkgl_total"));
    else
        caller_form_name = QStringLiteral("cgfkgl_total");
}

Filter Tcgfkgl_total_w::filterFor(const Grouping& g) const
{
    // The account grouping filters by zh_bianma and fkzhu, any other grouping by gys_bianma and
    // gys_name.
    const bool account = g.text == QStringLiteral("按帐户");
    return account ? Filter().chosen(QStringLiteral("zh_bianma"), QStringLiteral("fkzhu"), filter(0).code)
                   : Filter().chosen(QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), filter(0).code);
}

void Tcgfkgl_total_w::fill(const Grouping& g, Read read, const db::Params& params)
{
    // The account grouping fills its scratch table through byAccount over the account name, number
    // and amount columns; other groupings use the base fill.
    if (g.text == QStringLiteral("按帐户"))
        fillScratch(kind(), g, read, params, byAccount(QStringLiteral("fkzhu"), QStringLiteral("fkzhao"), QStringLiteral("fkjine")));
    else
        SummaryScreen::fill(g, read, params);
}

PICKER_ENTRY(danweiliebiao_w, "cgfkgl_total")
{
    // The supplier list's chosen code goes into the one filter box.
    cgfkgl_total_w->filter(0).code->pick(danweiliebiao_w->chosenCode());
}
