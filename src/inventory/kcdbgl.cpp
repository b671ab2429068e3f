/*
 * Lists the stock transfer lines of a period on a DocumentListScreen over tab_kcdbku, filtered
 * from a floating panel of dates, source and target warehouse, goods, model, size (规格) and number.
 * The overrides give the base the table, the select, the WHERE built from the panel and the
 * columns; printList sends that same select, the stored list_where and orderText to the
 * bb_kcdbmxbiao_w report. Three NameCode objects tie the warehouse and goods boxes to hidden
 * labels that hold the codes the filters use. The goods picker that Button8 opens writes back
 * through takeGoods.
 */
#include "inventory/kcdbgl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "documents/documents.h"
#include "inventory/bb_kcdbmxbiao.h"
#include "inventory/kcdbgl_new.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

using namespace documents;

REGISTER_FORM(Tkcdbgl_w, kcdbgl_w)

// As a report the list loads nothing into the entry screen.
MENU_ACTION("库存调拨明细表")
{
    // CheckBox1 is cleared on every opening from the menu, so a checked state left from an earlier
    // opening does not carry over.
    kcdbgl_w->CheckBox1->setChecked(false);
    ui::showModal(*kcdbgl_w);
}

// The key "bbkcdbgl_w" must be the same one Button8Click passes to picker::show; otherwise the
// goods chosen never reach this panel.
PICKER_ENTRY(pinmingliebiao_w, "bbkcdbgl_w") { kcdbgl_w->takeGoods(); }

namespace {

// The list prints at once and has no export.
ListControls transferListControls()
{
    ListControls c;
    c.find = QStringLiteral("Button10");
    c.print = QStringLiteral("Button1");
    c.reset = QStringLiteral("Button2");
    c.excel.clear();
    c.close = QStringLiteral("Button5");
    return c;
}

}  // namespace

// The base gets the screen name, caption, the DB number prefix, the entry form a double-click
// opens, and the control names from transferListControls.
Tkcdbgl_w::Tkcdbgl_w()
    : DocumentListScreen(QStringLiteral("kcdbgl_w"), QStringLiteral("库存调拨"), QStringLiteral("DB"),
                         QStringLiteral("kcdbgl_new_w"), transferListControls())
{
    using F = ui::FieldKind;
    // The filter panel floats over the grid: "过滤(&S)" shows or hides it, it is dragged with the
    // mouse and a double-click hides it.
    auto* panel = new QFrame(TabSheet1);
    panel->setObjectName(QStringLiteral("Panel_set"));
    panel->setFrameShape(QFrame::Panel);
    panel->setAutoFillBackground(true);
    Panel_set = panel;
    ui::makeFloating(panel);
    // Each field's object name is also the key that fields->get uses below, so renaming a field
    // means changing both places.
    auto* fields = new ui::FieldPanel(panel,
                                      {{QStringLiteral("起始"), F::Date, QStringLiteral("DateTimePicker1")},
                                       {QStringLiteral("终止"), F::Date, QStringLiteral("DateTimePicker2")},
                                       {QStringLiteral("调出库"), F::Combo, QStringLiteral("ComboBox1")},
                                       {QStringLiteral("调入库"), F::Combo, QStringLiteral("ComboBox2")},
                                       {QStringLiteral("品名"), F::Combo, QStringLiteral("Edit1")},
                                       {QStringLiteral("型号"), F::Combo, QStringLiteral("ComboBox3")},
                                       {QStringLiteral("规格"), F::Combo, QStringLiteral("ComboBox4")},
                                       {QStringLiteral("单号"), F::Combo, QStringLiteral("ComboBox5")}},
                                      2);
    auto* box = new QVBoxLayout(panel);
    box->addLayout(fields->layout());
    DateTimePicker1 = fields->get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = fields->get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    setPeriod(DateTimePicker1, DateTimePicker2);
    ComboBox1 = fields->get<QComboBox>(QStringLiteral("ComboBox1"));
    ComboBox2 = fields->get<QComboBox>(QStringLiteral("ComboBox2"));
    Edit1 = fields->get<QComboBox>(QStringLiteral("Edit1"));
    ComboBox3 = fields->get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox4 = fields->get<QComboBox>(QStringLiteral("ComboBox4"));
    ComboBox5 = fields->get<QComboBox>(QStringLiteral("ComboBox5"));
    Button8 = ui::button(QStringLiteral("..."), QStringLiteral("Button8"), panel);
    Button8->setToolTip(QStringLiteral("点击...生成客户下拉列表"));
    Button6 = ui::button(QStringLiteral("查询"), QStringLiteral("Button6"), panel);
    // These hidden labels receive the codes the three NameCode objects work out; the filters read
    // codes, not the typed names.
    Label_pmbm = ui::label(QString(), panel, QStringLiteral("Label_pmbm"));
    Label_pmbm->setVisible(false);
    Label_dcbm = ui::label(QString(), panel, QStringLiteral("Label_dcbm"));
    Label_drbm = ui::label(QString(), panel, QStringLiteral("Label_drbm"));
    Label_dcbm->setVisible(false);
    Label_drbm->setVisible(false);
    // A box filters by the code of the entry it names (a name of no entry matches nothing).
    // The goods by every entry whose name contains the text typed.
    sourceCode = new ui::NameCode(ComboBox1, Label_dcbm, ui::NameKind::Warehouse, ui::Typed::Named);
    targetCode = new ui::NameCode(ComboBox2, Label_drbm, ui::NameKind::Warehouse, ui::Typed::Named);
    goodsCode = new ui::NameCode(Edit1, Label_pmbm, ui::NameKind::Goods, ui::Typed::Containing);
    auto* row = new QHBoxLayout;
    row->addWidget(Button8);
    row->addStretch();
    row->addWidget(Button6);
    box->addLayout(row);
    // The panel starts hidden; Button7Click toggles it and FormShow hides it again on every
    // showing.
    panel->hide();

    Button7 = ui::button(QStringLiteral("过滤(&S)"), QStringLiteral("Button7"), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Button7);
    bar->addStretch();
    top()->addLayout(bar);


    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button6, [this] { find(); });
    ui::onClick(Button8, [this] { Button8Click(); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    // Enter on the end date first refills ComboBox5 with the numbers of the new period, then runs
    // the query, so the number list matches the dates just entered.
    ui::onEnter(DateTimePicker2, [this] {
        refillNumbers();
        find();
    });
    // Clicking either warehouse caption refills both warehouse lists, so warehouses added while
    // the screen is open can be chosen without reopening it.
    onClicked(captionOf(QStringLiteral("ComboBox1")), [this] { fillWarehouses(); });
    onClicked(captionOf(QStringLiteral("ComboBox2")), [this] { fillWarehouses(); });
    onClicked(captionOf(QStringLiteral("ComboBox5")), [this] { refillNumbers(); });
}

const QString& Tkcdbgl_w::table() const { return tab_kcdbku; }

QString Tkcdbgl_w::sumFormat() const { return appSettings().quantityFormat.trimmed(); }

void Tkcdbgl_w::FormShow()
{
    // Hiding the panel before the base FormShow means a panel left open is not shown over the grid
    // when the screen is opened again.
    Panel_set->hide();
    DocumentListScreen::FormShow();
}

void Tkcdbgl_w::fillLists()
{
    fillWarehouses();
    goodsCode->refill();
}

void Tkcdbgl_w::fillWarehouses()
{
    sourceCode->refill();
    targetCode->refill();
}

void Tkcdbgl_w::refillNumbers() { fillNumbers(ComboBox5, DateTimePicker1->date(), DateTimePicker2->date()); }

void Tkcdbgl_w::reset()
{
    // Both dates are set to today, so after a reset the period covers one day; the codes held by
    // the three NameCode objects are cleared as well.
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QComboBox* b : {ComboBox3, ComboBox4, ComboBox5})
        b->setEditText(QString());
    for (ui::NameCode* c : {sourceCode, targetCode, goodsCode})
        c->clear();
}

Where Tkcdbgl_w::buildWhere()
{
    Where w;
    const QString number = ComboBox5->currentText().trimmed();
    // A typed number is the only condition: the early return skips the dates, warehouses and
    // goods. For example, number DB001 is listed even when the period does not cover its date.
    if (!number.isEmpty()) {
        w.only(QStringLiteral("danhao=?"), {number});
        return w;
    }
    // Dates are compared as yyyy-MM-dd text, inclusive at both ends; a start date later than the
    // end date matches no line.
    w.add(QStringLiteral("shdate>=? and shdate<=?"), {DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")),
                                                      DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"))});
    w.add(inventory::transfer().numberCondition());
    w.addChosen(goodsCode, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    // A side's warehouse by its key, worked out from the names and code the line stores only
    // where a box asks for it; a warehouse deleted since by the name the line stored; a name of
    // no warehouse matches nothing.
    const QVector<std::tuple<QString, QString, ui::NameCode*>> keys = {
        {documents::warehouseKey(QStringLiteral("t"), QStringLiteral("stored_yck_name"), QStringLiteral("dc_ck_bianma")),
         QStringLiteral("stored_yck_name"), sourceCode},
        {documents::warehouseKey(QStringLiteral("t"), QStringLiteral("stored_mck_name"), QStringLiteral("ck_bianma")),
         QStringLiteral("stored_mck_name"), targetCode}};
    // A side adds a condition only when conditionOnKey returns a non-empty one, that is, only when
    // its box asks for a warehouse. The stored_* names it uses exist only because selectText adds
    // them under the alias t.
    for (const auto& [key, name, code] : keys) {
        db::Params values;
        if (const QString condition = code->conditionOnKey(key, name, values); !condition.isEmpty())
            w.add(condition, values);
    }
    // An empty box filters nothing: lines without a model or size (规格) stay listed.
    const QVector<QPair<QString, QComboBox*>> contains = {{QStringLiteral("goods_xinghao"), ComboBox3},
                                                          {QStringLiteral("goods_guige"), ComboBox4}};
    // Model and size filter by substring; an empty box adds nothing, so lines with an empty model
    // or size stay in the list.
    for (const auto& [column, box] : contains)
        if (const QString s = box->currentText().trimmed(); !s.isEmpty())
            w.add(column + QStringLiteral(" like ?") + text::likeEscapeClause(), {text::likeContains(s)});
    return w;
}

QString Tkcdbgl_w::selectText() const
{
    // The lines under the names their entries bear now (each side's warehouse by its key); the
    // names the line stores stay beside them, for the keys the boxes filter by (buildWhere).
    return QStringLiteral("select * from (select ") + documents::shownColumns(table(), QStringLiteral("k")) +
           QStringLiteral(",k.yck_name as stored_yck_name,k.mck_name as stored_mck_name from ") + db::checkIdentifier(table()) +
           QStringLiteral(" k) t");
}

QVector<ListColumn> Tkcdbgl_w::layoutColumns() const
{
    return {{QStringLiteral("goods_name"), QStringLiteral("品名"), 129},
            {QStringLiteral("goods_xinghao"), QStringLiteral("型号"), 76},
            {QStringLiteral("goods_guige"), QStringLiteral("规格"), 76},
            {QStringLiteral("picihao"), QStringLiteral("批次号"), 62},
            {QStringLiteral("jldanwei"), QStringLiteral("单位"), 36},
            {QStringLiteral("shquantity"), QStringLiteral("数量"), 68, ListColumn::Quantity},
            {QStringLiteral("danhao"), QStringLiteral("单据编号"), 0},
            {QStringLiteral("yck_name"), QStringLiteral("调出库"), 52},
            {QStringLiteral("mck_name"), QStringLiteral("调入库"), 52},
            {QStringLiteral("goods_type"), QStringLiteral("分类"), 45},
            {QStringLiteral("zhaiyao"), QStringLiteral("摘要"), 164},
            {QStringLiteral("jingbanren"), QStringLiteral("经办人"), 42},
            {QStringLiteral("rukuyuan"), QStringLiteral("入库员"), 42},
            {QStringLiteral("caozuoyuan"), QStringLiteral("操作员"), 42}};
}

void Tkcdbgl_w::Button7Click()
{
    // The fixed geometry sets the position, and adjustSize then resizes the panel to fit its
    // fields. raise keeps the panel above the grid while it is shown.
    Panel_set->setGeometry(177, 74, 336, 216);
    Panel_set->adjustSize();
    Panel_set->setVisible(!Panel_set->isVisible());
    Panel_set->raise();
}

// The key passed here is the one the PICKER_ENTRY above listens for.
void Tkcdbgl_w::Button8Click() { picker::show(QStringLiteral("pinmingliebiao_w"), QStringLiteral("bbkcdbgl_w")); }

void Tkcdbgl_w::takeGoods()
{
    // The goods is taken by code, so the filter matches that code and not a name; model and size
    // are copied as text into the substring filters.
    goodsCode->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    ComboBox3->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")));
    ComboBox4->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_guige")));
}

void Tkcdbgl_w::printClick() { printList(); }

void Tkcdbgl_w::printList()
{
    // Printing does nothing on an empty list or when the start date is after the end date.
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    bb_kcdbmxbiao_w->rq->text = list_heading.period();
    // The report opens the list's select with the stored list_where SQL, its parameters and
    // orderText, so it prints the rows that condition selects in the list's order.
    bb_kcdbmxbiao_w->open(selectText() + list_where.sql + orderText(), list_where.params);
    bb_kcdbmxbiao_w->preview();
}
