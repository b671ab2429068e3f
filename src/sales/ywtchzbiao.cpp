/*
 * Builds the commission summary on CommissionScreen, with ComboBox6 choosing the grouping by
 * goods, by salesman, or by both. ComboBox6Change enables the filters of the chosen grouping and
 * empties the others. query rebuilds the commission lines and the summary table tichenghzku in one
 * transaction behind a wait notice. It then lays out the grid columns for the grouping and opens
 * the groups whose commission is above zero, in the grouping's order. print previews the same rows
 * on bb_ywtchzb_w, but only for the salesman-and-goods grouping. Button1 resets the filters, and
 * Enter in the grouping or salesman box runs the query.
 */
#include "sales/ywtchzbiao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "masterdata/pinmingliebiao.h"
#include "report/summaryscreen.h"
#include "sales/salesreports.h"
#include "db/database.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tywtchzbiao_w, ywtchzbiao_w)

MENU_SHOWS("业务提成汇总", ywtchzbiao_w);

namespace {

// The groups of a commission above zero; a group's figure past what a number holds is its text,
// whose sign the cast reads.
const QString kShownGroups = QStringLiteral("select * from tichenghzku where cast(tcjine as real)>0");

}  // namespace

Tywtchzbiao_w::Tywtchzbiao_w() : CommissionScreen(QStringLiteral("ywtchzbiao_w"), QStringLiteral("业务提成汇总表"))
{
    ComboBox6 = ui::comboBox(QStringLiteral("ComboBox6"), this, false);
    ComboBox6->addItems({QStringLiteral("按品名"), QStringLiteral("按业务员"), QStringLiteral("按业务员+品名")});
    // With index -1 no grouping is shown at first, and grouping() then answers Goods for the empty
    // text.
    ComboBox6->setCurrentIndex(-1);
    Button1 = ui::button(QStringLiteral("复位(&E)"), QStringLiteral("Button1"), this);
    filters->addWidget(ui::label(QStringLiteral("汇总字"), this), 1, 7);
    filters->addWidget(ComboBox6, 1, 8);
    filters->addWidget(Button1, 0, 8);
    // The salesman box starts disabled, matching the Goods grouping that an empty choice maps to.
    ComboBox5->setEnabled(false);
    connect(ComboBox6, &QComboBox::activated, this, ui::handler([this] { ComboBox6Change(); }));
    for (QWidget* w : {static_cast<QWidget*>(ComboBox6), static_cast<QWidget*>(ComboBox5)})
        ui::onEnter(w, [this] { query(); });
    ui::onClick(Button1, [this] { reset(); });
}

void Tywtchzbiao_w::ComboBox6Change()
{
    const QString g = ComboBox6->currentText();
    // Everything is disabled first and only the chosen grouping's filters are re-enabled, so a
    // text outside the three entries leaves all five disabled.
    for (QWidget* w : {static_cast<QWidget*>(Button7), static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox3),
                       static_cast<QWidget*>(ComboBox4), static_cast<QWidget*>(ComboBox5)})
        w->setEnabled(false);
    const bool goods = g == QStringLiteral("按品名") || g == QStringLiteral("按业务员+品名");
    const bool salesman = g == QStringLiteral("按业务员") || g == QStringLiteral("按业务员+品名");
    for (QWidget* w : {static_cast<QWidget*>(Button7), static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(ComboBox3),
                       static_cast<QWidget*>(ComboBox4)})
        w->setEnabled(goods);
    ComboBox5->setEnabled(salesman);
    // Example: choosing 按业务员 enables only ComboBox5 and empties ComboBox2 to ComboBox4. Under
    // 按业务员+品名 the goods boxes are enabled but still emptied, while the salesman text is kept.
    if (g == QStringLiteral("按品名"))
        ComboBox5->setEditText(QString());
    else
        for (QComboBox* b : {ComboBox2, ComboBox3, ComboBox4})
            b->setEditText(QString());
}

commission::Grouping Tywtchzbiao_w::grouping() const
{
    const QString g = ComboBox6->currentText();
    // Any other text, including the empty text shown at start, falls through to Goods.
    if (g == QStringLiteral("按业务员"))
        return commission::Grouping::Salesman;
    if (g == QStringLiteral("按业务员+品名"))
        return commission::Grouping::SalesmanGoods;
    return commission::Grouping::Goods;
}

void Tywtchzbiao_w::query()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const commission::Grouping g = grouping();
    // Lines and summary are rebuilt together behind the wait notice: a cancel keeps both tables
    // and the rows shown before.
    const commission::Filter f = filter();
    // built stays false when the notice is cancelled. The early return then skips the new layout
    // and the reopen, so the previous rows stay in the grid.
    bool built = false;
    DBGrid1->lookUp([&] {
        built = ui::completes(QStringLiteral("正在查询,请稍候..."), [&f, g] {
            // Both tables are written in one transaction that is committed only after buildSummary
            // returns.
            db::Transaction tx(db::Transaction::Mode::Immediate);
            commission::buildLines(f);
            commission::buildSummary(g);
            tx.commit();
        });
    });
    if (!built)
        return;
    // The columns are laid out once, with the rows, not again at every setting.
    ui::DataGrid::LayoutHold hold(DBGrid1);
    DBGrid1->clearLayout();
    QList<QPair<QString, int>> columns;
    // Columns are titled by position, so their order must follow tichenghzku. Goods gives 品名, 型号,
    // 规格, 提成金额 (4 columns); Salesman gives 业务员, 提成金额 (2); SalesmanGoods gives all five.
    if (g != commission::Grouping::Goods)
        columns << qMakePair(QStringLiteral("业务员"), 54);
    if (g != commission::Grouping::Salesman)
        columns << qMakePair(QStringLiteral("品名"), 140) << qMakePair(QStringLiteral("型号"), 90)
                << qMakePair(QStringLiteral("规格"), 90);
    columns << qMakePair(QStringLiteral("提成金额"), 90);
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered();
    const QString amount = summary::formatText(summary::Format::Amount);
    // The amount column is found by its name tcjine. It gets the amount format, and its footer
    // shows the sum in the same format.
    DBGrid1->column(QStringLiteral("tcjine")).format(amount).footerSum(amount);
    DBGrid1->open(kShownGroups + commission::summaryOrder(g));
}

// Only the grouping by salesman and goods prints.
void Tywtchzbiao_w::print()
{
    // print does not rebuild the tables. It previews what the last query left in tichenghzku,
    // titled with the period summaryPeriod reports; the date pickers are only checked for order.
    if (ComboBox6->currentText() != QStringLiteral("按业务员+品名") || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    bb_ywtchzb_w->rq->text = printedPeriod(commission::summaryPeriod());
    bb_ywtchzb_w->open(kShownGroups + QStringLiteral(" order by yewuyuan"));
    bb_ywtchzb_w->preview();
}

PICKER_ENTRY(pinmingliebiao_w, "ywtchzbiao_w")
{
    // The goods picker returns here when opened for this screen, and
    // CommissionScreen::choosePicked takes the choice.
    ywtchzbiao_w->choosePicked();
}
