/*
 * Runs the goods gross profit screen. The period, the grouping choice and the goods filters drive
 * commission::buildProfit, which rebuilds the profit rows behind a wait notice; the grid then
 * reads the summary or the detail table, filtered and ordered. The hidden radio pair holds the
 * mode: the two menu actions set it before showing, FormShow clears the filters and queries, and a
 * grid double-click flips the mode and queries again. The product picker writes its choice into
 * the goods, model and size boxes, and the context menu offers reset and the commission screens.
 */
#include "sales/shangpinliruntotalbiao.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/text.h"
#include "documents/doclist.h"
#include "masterdata/pinmingliebiao.h"
#include "report/summaryscreen.h"
#include "sales/commission.h"
#include "sales/tichengset.h"
#include "sales/ywtchzbiao.h"
#include "sales/ywtcmxbiao.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/popupgate.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tshangpinliruntotalbiao_w, shangpinliruntotalbiao_w)

MENU_ACTION("商品毛利明细")
{
    // setSummary only ticks a radio button; the caption changes through RadioButton1's toggled
    // connection.
    shangpinliruntotalbiao_w->setSummary(false);
    ui::showModal(*shangpinliruntotalbiao_w);
}

MENU_ACTION("商品毛利汇总")
{
    shangpinliruntotalbiao_w->setSummary(true);
    ui::showModal(*shangpinliruntotalbiao_w);
}

Tshangpinliruntotalbiao_w::Tshangpinliruntotalbiao_w()
    : ui::Form(QStringLiteral("shangpinliruntotalbiao_w"), QStringLiteral("商品利润汇总表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ui::FieldPanel panel(this,
                         {{QStringLiteral("起始"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1")},
                          {QStringLiteral("终止"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2")},
                          {QStringLiteral("汇总字"), ui::FieldKind::List, QStringLiteral("ComboBox6"), 110},
                          {QStringLiteral("批次"), ui::FieldKind::Combo, QStringLiteral("ComboBox5"), 100},
                          {QStringLiteral("品名"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 120},
                          {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 90},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 90}},
                         4);
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    ComboBox6 = panel.get<QComboBox>(QStringLiteral("ComboBox6"));
    // Index -1 leaves the grouping blank, which query treats as by goods name, since only the
    // exact text "按批次+品名" selects batches.
    ComboBox6->addItems({QStringLiteral("按品名"), QStringLiteral("按批次+品名")});
    ComboBox6->setCurrentIndex(-1);
    ComboBox5 = panel.get<QComboBox>(QStringLiteral("ComboBox5"));
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    // No code label is given; goods->condition alone turns a picked goods or the typed text into
    // SQL.
    goods = new ui::NameCode(ComboBox2, nullptr, ui::NameKind::Goods, ui::Typed::Containing);
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    // ComboBox1 sits outside the panel and is hidden. query still reads its text for the order, so
    // while it is blank the mode's default order applies.
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("品名"), QStringLiteral("利润"), QStringLiteral("日期"), QStringLiteral("业务员"),
                         QStringLiteral("部门")});
    ComboBox1->setVisible(false);
    RadioButton1 = new QRadioButton(QStringLiteral("汇总"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("明细"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Both mode radios stay hidden; the menu actions and the grid double-click set them through
    // setSummary.
    RadioButton1->setVisible(false);
    RadioButton2->setVisible(false);
    // Summary is the starting mode, matching the form's initial caption.
    RadioButton1->setChecked(true);
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), this);
    Button7->setFixedWidth(26);
    // The picker button goes on row 1, in the first column past those the panel has filled.
    panel.layout()->addWidget(Button7, 1, panel.layout()->columnCount());
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("复位(&R)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    Button6 = ui::button(QStringLiteral("Excel导出"), QStringLiteral("Button6"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });

    auto* box = new QVBoxLayout(this);
    box->addLayout(panel.layout());
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button2, Button3, Button4, Button6, Button5}));

    // The caption is the only visible sign of the mode, because the radios are hidden.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        setWindowTitle(on ? QStringLiteral("商品利润汇总表") : QStringLiteral("商品利润明细表"));
    });
    ui::onEnter(ComboBox1, [this] { query(); });
    ui::onClick(Button7, [] { picker::show(*pinmingliebiao_w, QStringLiteral("shangpinliruntotalbiao_w")); });
    ui::onClick(Button2, [this] { query(); });
    ui::onClick(Button3, [this] { reset(); });
    ui::onClick(Button5, [this] { close(); });
    resize(900, 560);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("复位")), &QAction::triggered, this, ui::handler([this] { reset(); }));
    PopupMenu1->addSeparator();
    ui::screenItem(PopupMenu1, QStringLiteral("业务提成设置"), QStringLiteral("提成比例设置"), [] { ui::showModal(*tichengset_w); });
    ui::screenItem(PopupMenu1, QStringLiteral("业务提成明细"), QStringLiteral("业务提成明细"), [] { ui::showModal(*ywtcmxbiao_w); });
    ui::screenItem(PopupMenu1, QStringLiteral("业务提成汇总"), QStringLiteral("业务提成汇总"), [] { ui::showModal(*ywtchzbiao_w); });
}

void Tshangpinliruntotalbiao_w::FormShow()
{
    // The goods box is refilled first. The filters and dates are then cleared to today before the
    // query, so each showing opens on today's lines with no goods filter.
    goods->refill();
    reset();
    query();
}

void Tshangpinliruntotalbiao_w::reset()
{
    // ComboBox6, the grouping choice, is not cleared, so it carries over between showings; the
    // name box is cleared through goods.
    goods->clear();
    for (QComboBox* b : {ComboBox5, ComboBox1, ComboBox3, ComboBox4})
        b->setEditText(QString());
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
}

void Tshangpinliruntotalbiao_w::setSummary(bool summary)
{
    (summary ? RadioButton1 : RadioButton2)->setChecked(true);
}

void Tshangpinliruntotalbiao_w::DBGrid1DblClick()
{
    // A double-click toggles between summary and detail. The row clicked does not narrow the new
    // query.
    setSummary(!RadioButton1->isChecked());
    query();
}

void Tshangpinliruntotalbiao_w::query()
{
    // An out-of-order period stops here, with no rebuild and the grid unchanged.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const bool summary = RadioButton1->isChecked();
    const bool byBatch = ComboBox6->currentText() == QStringLiteral("按批次+品名");
    // A long range rebuilds behind the wait notice; a cancel keeps the tables and the rows shown
    // before.
    const QDate from = DateTimePicker1->date(), to = DateTimePicker2->date();
    // The mode picks which rows buildProfit refreshes, so the rebuild only prepares what the grid
    // is about to read.
    const auto rows = summary ? commission::ProfitSummary::Table : commission::ProfitSummary::View;
    bool built = false;
    // The inner lambda captures the dates, the grouping and the target by value, so the rebuild
    // reads nothing from the widgets while the notice is up.
    DBGrid1->lookUp([&] {
        built = ui::completes(QStringLiteral("正在查询,请稍候..."), [=] { commission::buildProfit(from, to, byBatch, rows); });
    });
    if (!built)
        return;

    documents::Where w;
    db::Params goodsParams;
    // condition puts the values its SQL needs into goodsParams. An empty result, as from a blank
    // name box, adds no goods filter.
    if (const QString byGoods = goods->condition(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), goodsParams);
        !byGoods.isEmpty())
        w.add(byGoods, goodsParams);
    // Each non-blank, trimmed model or size text adds a goods-text condition on its column; blank
    // boxes add nothing.
    const QList<QPair<QString, QComboBox*>> likes = {{QStringLiteral("goods_xinghao"), ComboBox3},
                                                     {QStringLiteral("goods_guige"), ComboBox4}};
    for (const auto& [column, b] : likes)
        if (const QString typed = b->currentText().trimmed(); !typed.isEmpty())
            w.addGoodsText(column, typed);
    const QString where = w.sql;
    const db::Params params = w.params;
    // The order comes from the hidden ComboBox1. "利润" sorts jine_c as a number, so 20 comes before
    // 100, where text order would put "100" first. "日期", "部门" or a blank box fall through to the
    // mode's default.
    const QString o = ComboBox1->currentText().trimmed();
    const QString order = o == QStringLiteral("品名")     ? QStringLiteral(" order by goods_name")
                          : o == QStringLiteral("利润")   ? QStringLiteral(" order by cast(jine_c as real)")  // a group kept as its text by its value
                          : o == QStringLiteral("业务员") ? QStringLiteral(" order by yewuyuan")
                          : summary                       ? QStringLiteral(" order by fhdate")
                                                          : QStringLiteral(" order by rowid");  // the lines went in by date

    // The columns are laid out once, when the rows are there, not again at every setting.
    ui::DataGrid::LayoutHold hold(DBGrid1);
    // clearLayout drops the previous mode's setup. Columns are then set by position in the
    // selected rows, and the empty titles hide positions 2 to 4.
    DBGrid1->clearLayout();
    const QList<QPair<QString, int>> columns = {
        {QStringLiteral("日期"), 63},     {QStringLiteral("批次号"), 68},   {QString(), 0},
        {QString(), 0},                   {QString(), 0},                   {QStringLiteral("品名"), 90},
        {QStringLiteral("型号"), 60},     {QStringLiteral("规格"), 60},     {QStringLiteral("单位"), 30},
        {QStringLiteral("数量"), 60},     {QStringLiteral("进货单价"), 60}, {QStringLiteral("销售单价"), 60},
        {QStringLiteral("进销差价"), 60}, {QStringLiteral("进货金额"), 64}, {QStringLiteral("销售金额"), 64},
        {QStringLiteral("利润总额"), 64}, {QStringLiteral("客户"), 120},    {QStringLiteral("业务员"), 50},
        {QStringLiteral("部门"), 66},     {QStringLiteral("提成金额"), 70}};
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].first.isEmpty())
            DBGrid1->column(i).hide();
        else
            DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered();
    }
    // Position 12, the price difference, is titled above but hidden here, so it shows in neither
    // mode.
    DBGrid1->column(12).hide();
    const QString amount = summary::formatText(summary::Format::Amount);
    // Purchase amount, sales amount, total profit and commission (13, 14, 15, 19) get the amount
    // format and a footer total.
    for (int i : {13, 14, 15, 19})
        DBGrid1->column(i).format(amount).footerSum(amount);
    // Summary hides the date and shows the batch only when grouping by batch and goods. Detail
    // hides the batch and positions 20 to 37.
    if (summary) {
        DBGrid1->column(0).hide();
        if (!byBatch)
            DBGrid1->column(1).hide();
    } else {
        DBGrid1->column(1).hide();
        for (int i = 20; i < 38; ++i)
            DBGrid1->column(i).hide();
    }
    DBGrid1->setFrozenColumns(summary ? 3 : 4);
    // The summary reads shangpinliruntotalbiao and the detail reads shangpinlirunmingxibiao,
    // whichever buildProfit just rebuilt. The filter values go as parameters.
    DBGrid1->open(QStringLiteral("select * from ") +
                      (summary ? QStringLiteral("shangpinliruntotalbiao") : QStringLiteral("shangpinlirunmingxibiao")) +
                      where + order,
                  params);
}

void Tshangpinliruntotalbiao_w::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }

// When the product picker was opened with this form's key, the chosen goods and its model and size
// go into the filter boxes.
PICKER_ENTRY(pinmingliebiao_w, "shangpinliruntotalbiao_w")
{
    pinmingliebiao_w->writeChoice(shangpinliruntotalbiao_w->goods, shangpinliruntotalbiao_w->ComboBox3,
                                  shangpinliruntotalbiao_w->ComboBox4);
}
