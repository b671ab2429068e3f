// The summary screen (SummaryScreen): its period, grouping list and filter rows with their
// pickers, "查询" that fills the scratch table and shows it through the screen's filter, the grid's
// layout of a grouping, "打印" through the grouping's report form and "导出Excel"; and the tool
// button "时段". The statement, the fill, the cards of now and the filter live beside it in
// summary*.cpp and cardsofnow.cpp. Calls db/, base/, ui/, excel/ (the export dialog) and report/.
#include "report/summaryscreen.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "base/settings.h"
#include "db/schema.h"
#include "excel/toExcel.h"
#include "report/reportform.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

namespace summary {

QToolButton* periodButton(QWidget* parent, const QString& menuName, bool itemsNamed)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("SpeedButton4"));
    button->setText(QStringLiteral("时段"));
    auto* menu = new QMenu(button);
    menu->setObjectName(menuName);
    const QStringList spans = {QStringLiteral("今天"),     QStringLiteral("本周"),     QStringLiteral("上周"),
                               QStringLiteral("本期"),     QStringLiteral("本期上旬"), QStringLiteral("本期中旬"),
                               QStringLiteral("本期下旬"), QStringLiteral("上期"),     QStringLiteral("本年"),
                               QStringLiteral("上年")};
    for (int i = 0; i < spans.size(); ++i) {
        QAction* a = menu->addAction(spans[i]);  // captions only: the items do nothing
        if (itemsNamed)
            a->setObjectName(QStringLiteral("MenuItem%1").arg(i + 1));
    }
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

SummaryScreen::SummaryScreen(Kind kind) : ui::Form(kind.name, kind.caption), kind_(std::move(kind))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* top = new QGridLayout;

    auto* period = new QHBoxLayout;
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, this));
    SpeedButton4 = periodButton(this, kind_.periodMenu, kind_.menuItemsNamed);
    periodMenu = SpeedButton4->menu();
    period->addWidget(DateTimePicker1);
    period->addWidget(ui::label(QStringLiteral("至"), this));
    period->addWidget(DateTimePicker2);
    period->addWidget(SpeedButton4);
    period->addStretch();
    top->addLayout(period, 0, 0);

    auto* choices = new QHBoxLayout;
    groupingLabel = new ui::ClickLabel(QStringLiteral("汇总字"), kind_.groupingLabel, this);
    ComboBox1 = ui::comboBox(kind_.groupingBox, this, false);
    for (const Grouping& g : kind_.groupings)
        ComboBox1->addItem(g.text);
    // Never narrower than its longest grouping, however many filters share the row.
    ComboBox1->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    choices->addWidget(groupingLabel);
    choices->addWidget(ComboBox1);
    for (const FilterSlot& s : kind_.filters) {
        FilterRow row;
        row.label = new ui::ClickLabel(s.labelText, s.labelName, this);
        row.box = ui::comboBox(s.boxName, this);
        row.box->setMinimumWidth(150);
        row.button = ui::button(QStringLiteral("..."), s.buttonName, this);
        row.button->setFixedWidth(26);
        row.codeLabel = ui::label(QString(), this, s.codeName);
        row.codeLabel->setVisible(false);
        row.code = new ui::NameCode(row.box, row.codeLabel, s.kind, s.typed);
        choices->addWidget(row.label);
        choices->addWidget(row.box);
        choices->addWidget(row.button);
        const int slot = filters_.size();
        filters_ << row;
        ui::onEnter(row.box, [this] { query(); });
        connect(row.label, &ui::ClickLabel::clicked, this, [this, slot] { captionClicked(slot); });
        ui::onClick(row.button, [this, slot] { pickClicked(slot); });
    }
    if (!kind_.clearButton.isEmpty()) {
        clearButton = ui::button(QStringLiteral("清"), kind_.clearButton, this);
        ui::onClick(clearButton, [this] { clearClicked(); });
        choices->addWidget(clearButton);
    }
    choices->addStretch();
    top->addLayout(choices, 1, 0);

    BitBtn1 = ui::button(QStringLiteral("查询"), QStringLiteral("BitBtn1"), this);
    BitBtn26 = ui::button(QStringLiteral("打印"), QStringLiteral("BitBtn26"), this);
    top->addWidget(BitBtn1, 0, 1);
    top->addWidget(BitBtn26, 1, 1);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);

    BitBtn2 = ui::button(QStringLiteral("导出Excel"), QStringLiteral("BitBtn2"), this);
    BitBtn51 = ui::button(QStringLiteral("关闭"), QStringLiteral("BitBtn51"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn2);
    bottom->addStretch();
    bottom->addWidget(BitBtn51);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { groupingChosen(); }));
    connect(groupingLabel, &ui::ClickLabel::clicked, this, [this] { captionClicked(0); });
    setToday();
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { query(); });
    ui::onEnter(ComboBox1, [this] { query(); });
    ui::onClick(BitBtn1, [this] { query(); });
    ui::onClick(BitBtn26, [this] { print(); });
    ui::onClick(BitBtn2, [this] { exportExcel(); });
    ui::onClick(BitBtn51, [this] { close(); });
    resize(820, 520);
}

const Grouping& SummaryScreen::grouping() const
{
    const QString g = ComboBox1->currentText().trimmed();
    for (const Grouping& x : kind_.groupings)
        if (x.text == g)
            return x;
    return kind_.groupings.at(kind_.defaultGrouping);
}

QString SummaryScreen::from() const { return DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")); }
QString SummaryScreen::to() const { return DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd")); }
QString SummaryScreen::periodText() const { return summary_heading.period(); }

void SummaryScreen::setToday()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

void SummaryScreen::query()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    DBGrid1->lookUp([this] { read(); });
}

void SummaryScreen::read()
{
    const Grouping& g = grouping();
    db::refuseClosedPeriod(DateTimePicker1->date(), DateTimePicker2->date(),
                                  kind_.sources ? kind_.sources() : QStringList{kind_.source()});
    {
        // When the new table cannot be built the old one stays, but the grid is emptied
        // (DataGrid::lookUp). The table is the connection's own, in memory: results shown and
        // printed from it need no durable write.
        db::Transaction t;
        shownInOrder_ = false;
        fill(g, readFor(kind_, g, from(), to()), periodParams(kind_, from(), to()));
        t.commit();
    }
    const Filter f = filterFor(g);
    summary_where = f.where;
    summary_params = f.params;
    // Rows written in the order the grouping is shown in are read as written: equal rows too keep
    // the order a sort of them gives, which is the order they were written in.
    summary_order = shownInOrder_ ? QStringLiteral(" order by rowid") : QStringLiteral(" order by ") + g.order;
    summary_grouping = g.text;
    summary_heading = report::Heading::of(DateTimePicker1, DateTimePicker2);
    // A new grouping's columns are measured once, over the new rows.
    const ui::DataGrid::LayoutHold hold(DBGrid1);
    layoutGrid(g);
    DBGrid1->open(QStringLiteral("select * from ") + scratchTable(kind_) + summary_where + summary_order, summary_params);
}

void SummaryScreen::fill(const Grouping& g, Read read, const db::Params& params)
{
    shownInOrder_ = fillScratch(kind_, g, read, params) && g.order == g.keys.join(QLatin1Char(','));
}

void SummaryScreen::layoutGrid(const Grouping& g)
{
    // A query of the grouping shown keeps its layout: laying out a grid column by column redraws
    // its headers at every step. The masks come from the settings, which can change in between.
    const Settings& settings = appSettings();
    const QString layout = QStringList{g.text, settings.quantityFormat, settings.priceFormat, settings.amountFormat}.join(QLatin1Char('\n'));
    if (layout == laidOut_)
        return;
    // Laid out once, when all columns are set: each setting alone would measure every column.
    const ui::DataGrid::LayoutHold hold(DBGrid1);
    DBGrid1->clearLayout();
    for (int i = 0; i < g.grid.size(); ++i) {
        const Col& c = g.grid[i];
        ui::GridColumn column = DBGrid1->column(i);
        column.title(c.title).width(c.width).titleCentered();
        if (c.format != Format::None)
            column.format(formatText(c.format));
        if (c.hidden)
            column.hide();
        if (c.foot == Col::Count)
            column.footerCount();
        else if (c.foot == Col::Sum)
            column.footerSum(formatText(c.footFormat));
    }
    DBGrid1->setFrozenColumns(g.frozen);
    laidOut_ = layout;
}

void SummaryScreen::print()
{
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    query();
    printRows(false);
}

void SummaryScreen::printRows(bool asShown)
{
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The rows as shown are those of the last query's grouping, whatever the list reads now.
    const Grouping* chosen = &grouping();
    for (const Grouping& x : kind_.groupings)
        if (asShown && x.text == summary_grouping)
            chosen = &x;
    const Grouping& g = *chosen;
    if (g.report.isEmpty())
        return;  // a grouping without a report prints nothing
    auto* form = qobject_cast<report::ReportForm*>(app::form(g.report));
    if (!form)
        throw std::runtime_error(QStringLiteral("%1 不存在。").arg(g.report).toStdString());
    // Headed by the period of the query that made the rows, whatever the boxes show by now.
    form->rq->text = periodText();
    form->bt->text = g.title;
    if (asShown)
        form->open(QStringLiteral("select * from ") + scratchTable(kind_) + summary_where + summary_order, summary_params);
    else
        form->open(QStringLiteral("select * from ") + scratchTable(kind_) + QStringLiteral(" order by ") + g.order);
    form->preview();
}

void SummaryScreen::exportExcel()
{
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

}  // namespace summary
