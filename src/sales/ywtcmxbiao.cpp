/*
 * Builds the commission detail on CommissionScreen: the rows of tichengmxku whose tcjine is above
 * zero, sorted by the 排序 choice through order(). query rebuilds the lines for the current filter
 * behind a wait notice and reopens the grid with that select. print previews the same select on
 * bb_ywtcmxb_w without rebuilding. A hidden Button1 opens the summary screen with this screen's
 * two dates.
 */
#include "sales/ywtcmxbiao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "masterdata/pinmingliebiao.h"
#include "report/summaryscreen.h"
#include "sales/salesreports.h"
#include "sales/ywtchzbiao.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/popupgate.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tywtcmxbiao_w, ywtcmxbiao_w)

MENU_SHOWS("业务提成明细", ywtcmxbiao_w);

Tywtcmxbiao_w::Tywtcmxbiao_w() : CommissionScreen(QStringLiteral("ywtcmxbiao_w"), QStringLiteral("业务提成明细表"))
{
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("日期"), QStringLiteral("业务员"), QStringLiteral("提成金额")});
    Button1 = ui::button(QStringLiteral("业务提成汇总表"), QStringLiteral("Button1"), this);
    Button1->setVisible(false);
    ui::gateLike(Button1, QStringLiteral("业务提成汇总"));
    filters->addWidget(ui::label(QStringLiteral("排序"), this), 1, 7);
    filters->addWidget(ComboBox1, 1, 8);
    ui::onEnter(ComboBox1, [this] { query(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    // Titles and widths are set by position, so these 11 entries must follow the column order of
    // tichengmxku. Column 1 (批次) is hidden afterwards, and goods_bianma is hidden by name.
    const QList<QPair<QString, int>> columns = {
        {QStringLiteral("日期"), 63}, {QStringLiteral("批次"), 70},   {QStringLiteral("品名"), 90},
        {QStringLiteral("型号"), 60}, {QStringLiteral("规格"), 60},   {QStringLiteral("单位"), 30},
        {QStringLiteral("单价"), 42}, {QStringLiteral("数量"), 50},   {QStringLiteral("发货金额"), 64},
        {QStringLiteral("提成金额"), 60}, {QStringLiteral("业务员"), 54}};
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered();
    DBGrid1->column(1).hide();
    DBGrid1->column(QStringLiteral("goods_bianma")).hide();
    const QString amount = summary::formatText(summary::Format::Amount);
    DBGrid1->column(QStringLiteral("tcjine")).format(amount).footerSum(amount);
}

void Tywtcmxbiao_w::reset()
{
    CommissionScreen::reset();
    // The sort box is emptied as well, so order() falls back to fhdate after a reset.
    ComboBox1->setEditText(QString());
}

QString Tywtcmxbiao_w::order() const
{
    // The text is trimmed first. 提成金额 sorts by tcjine and 业务员 by yewuyuan; 日期, an empty box or any
    // other text sorts by fhdate.
    const QString o = ComboBox1->currentText().trimmed();
    if (o == QStringLiteral("提成金额"))
        return QStringLiteral(" order by tcjine");
    if (o == QStringLiteral("业务员"))
        return QStringLiteral(" order by yewuyuan");
    return QStringLiteral(" order by fhdate");
}

void Tywtcmxbiao_w::query()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // A long range rebuilds behind the wait notice; a cancel keeps the lines shown before.
    const commission::Filter f = filter();
    // built stays false on a cancel, so the grid is not reopened and keeps the lines shown before.
    bool built = false;
    DBGrid1->lookUp([&] { built = ui::completes(QStringLiteral("正在查询,请稍候..."), [&f] { commission::buildLines(f); }); });
    if (!built)
        return;
    DBGrid1->open(QStringLiteral("select * from tichengmxku where tcjine>0") + order());
}

void Tywtcmxbiao_w::print()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The printed period comes from linesPeriod, i.e. from the last build, not from the date
    // pickers, which are only checked for order.
    bb_ywtcmxb_w->rq->text = printedPeriod(commission::linesPeriod());
    bb_ywtcmxb_w->open(QStringLiteral("select * from tichengmxku where tcjine>0") + order());
    bb_ywtcmxb_w->preview();
}

void Tywtcmxbiao_w::Button1Click()
{
    // Both dates are copied before the summary is shown modally, so it opens with this screen's
    // period; it runs no query here.
    ywtchzbiao_w->DateTimePicker1->setDate(DateTimePicker1->date());
    ywtchzbiao_w->DateTimePicker2->setDate(DateTimePicker2->date());
    ui::showModal(*ywtchzbiao_w);
}

PICKER_ENTRY(pinmingliebiao_w, "ywtcmxbiao_w")
{
    ywtcmxbiao_w->choosePicked();
}
