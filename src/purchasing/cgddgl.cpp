/*
 * Lists purchase order lines for search and printing on top of DocumentListScreen: the constructor
 * lays out the filter panel and wires Enter keys, clickable captions and picker buttons, and
 * buildWhere turns the panel into the condition each find() runs. The texts of Label8 and Label12
 * are the screen's mode state, flipped by their click handlers and read by buildWhere. Supplier
 * and goods names are tied to hidden code holders through NameCode, and the picker entries hand
 * choices back under the key scgddgl_w. The two print items fill report forms from
 * tab_cgdinghuoku.
 */
#include "purchasing/cgddgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/danhao.h"
#include "documents/documents.h"
#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/text.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/pinmingliebiao.h"
#include "purchasing/bb_cgdinghuodan2.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgddgl_w, cgddgl_w)

// Opened from the menus the list only shows; the order screen opens it with the box checked.
MENU_ACTION("采购订单查询", "采购订单明细表")
{
    // The box is cleared on every menu opening, so a list opened from the menu does not keep the
    // state left by an earlier opening from the order screen.
    cgddgl_w->CheckBox1->setChecked(false);
    ui::showModal(*cgddgl_w);
}

// Takes the supplier chosen in the list opened under the key scgddgl_w, the key Button_gysClick
// passes.
PICKER_ENTRY(danweiliebiao_w, "scgddgl_w")
{
    cgddgl_w->supplierCode->pick(danweiliebiao_w->chosenCode());
}

// Likewise for goods, opened by Button_pmClick: the chosen row's goods_bianma is handed to
// goodsCode.
PICKER_ENTRY(pinmingliebiao_w, "scgddgl_w")
{
    cgddgl_w->goodsCode->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
}

namespace {
// These texts double as mode flags: label texts are compared with them exactly, so each string,
// kNumber's two spaces included, must match what the labels are set to.
const QString kOrderDate = QStringLiteral("订单日期");
const QString kArrivalDate = QStringLiteral("到货日期");
const QString kNumber = QStringLiteral("单  号");
const QString kContract = QStringLiteral("合同号");
const QString kAudited = QStringLiteral("已审核");
const QString kNotAudited = QStringLiteral("未审核");
}  // namespace

Tcgddgl_w::Tcgddgl_w()
    : DocumentListScreen(QStringLiteral("cgddgl_w"), QStringLiteral("采购订单"), QStringLiteral("CD"),
                         QStringLiteral("cgddgl_new_w"))
{
    // The goods name, model and size boxes are combos so that the caption clicks wired below can
    // fill them with lists.
    ui::FieldPanel panel(TabSheet1,
                         {{kOrderDate, ui::FieldKind::Date, QStringLiteral("DateTimePicker3"), 110},
                          {QStringLiteral("至"), ui::FieldKind::Date, QStringLiteral("DateTimePicker4"), 110},
                          {kNumber, ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 140},
                          {QStringLiteral("供应商"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 180},
                          {QStringLiteral("审核情况"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 110},
                          {QStringLiteral("品    名"), ui::FieldKind::Combo, QStringLiteral("Edit1"), 140},
                          {QStringLiteral("型  号"), ui::FieldKind::Combo, QStringLiteral("Edit4"), 110},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("Edit3"), 110}},
                         3);
    top()->addLayout(panel.layout());
    DateTimePicker3 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker3"));
    DateTimePicker4 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker4"));
    setPeriod(DateTimePicker3, DateTimePicker4);
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox1 = panel.get<QComboBox>(QStringLiteral("ComboBox1"));
    Edit1 = panel.get<QComboBox>(QStringLiteral("Edit1"));
    Edit4 = panel.get<QComboBox>(QStringLiteral("Edit4"));
    Edit3 = panel.get<QComboBox>(QStringLiteral("Edit3"));
    // An empty audit box means no audit filter; only these two texts add a condition in
    // buildWhere.
    ComboBox1->addItems({kAudited, kNotAudited});
    // The date and number captions are kept as members because their texts are the date and number
    // modes.
    Label8 = qobject_cast<QLabel*>(panel.caption(QStringLiteral("DateTimePicker3")));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label12 = qobject_cast<QLabel*>(panel.caption(QStringLiteral("ComboBox4")));
    Label12->setObjectName(QStringLiteral("Label12"));

    Button_gys = ui::button(QStringLiteral("..."), QStringLiteral("Button_gys"), TabSheet1);
    Button_pm = ui::button(QStringLiteral("..."), QStringLiteral("Button_pm"), TabSheet1);
    for (QPushButton* b : {Button_gys, Button_pm})
        b->setFixedWidth(24);
    // The two picker buttons go at row 1, columns 6 and 7 of the panel's grid.
    panel.layout()->addWidget(Button_gys, 1, 6);
    panel.layout()->addWidget(Button_pm, 1, 7);
    // The hidden label and edit hold the codes behind the chosen supplier and goods names; the
    // supplier code starts as 0.
    Label_gys = ui::label(QStringLiteral("0"), TabSheet1, QStringLiteral("Label_gys"));
    Label_gys->hide();
    Edit_pmbm = ui::lineEdit(QStringLiteral("Edit_pmbm"), TabSheet1);
    Edit_pmbm->hide();

    supplierCode = new ui::NameCode(ComboBox2, Label_gys, ui::NameKind::Supplier, ui::Typed::Named);
    goodsCode = new ui::NameCode(Edit1, Edit_pmbm, ui::NameKind::Goods, ui::Typed::Named);
    // Goods offered are restricted to material kinds on type_typeN and further narrowed by what
    // the model and size boxes hold.
    goodsCode->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));
    goodsCode->narrowBy(Edit4, Edit3);

    onClicked(Label8, [this] { Label8Click(); });
    onClicked(Label12, [this] { Label12Click(); });
    // Clicking the model caption lists the models of the typed goods name; clicking the size
    // caption lists sizes for that name and model.
    onClicked(panel.caption(QStringLiteral("Edit4")), [this] { fillModels(Edit4, Edit1->currentText()); });
    onClicked(panel.caption(QStringLiteral("Edit3")), [this] { fillSpecs(Edit3, Edit1->currentText(), Edit4->currentText()); });
    ui::onEnter(DateTimePicker3, [this] { DateTimePicker4->setFocus(); });
    // The number list is refilled only in number mode, since a contract number is typed rather
    // than chosen; the search then runs in either mode.
    ui::onEnter(DateTimePicker4, [this] {
        if (Label12->text() == kNumber)
            fillNumbers(ComboBox4, DateTimePicker3->date(), DateTimePicker4->date());
        find();
    });
    // Enter in any search box runs the search at once.
    for (QComboBox* box : {ComboBox4, ComboBox2, Edit1, Edit4, Edit3})
        ui::onEnter(box, [this] { find(); });
    ui::onClick(Button_gys, [this] { Button_gysClick(); });
    ui::onClick(Button_pm, [this] { Button_pmClick(); });

    addPrintItem(QStringLiteral("打印单笔采购订单"), QStringLiteral("N1"), [this] { printOrder(); });
    addPrintItem(QStringLiteral("打印采购订单明细表"), QStringLiteral("N2"), [this] { printDetail(); });
}

// The list, the shown columns in buildWhere and both print queries all read the order table
// through tab_cgdinghuoku.
const QString& Tcgddgl_w::table() const { return tab_cgdinghuoku; }

void Tcgddgl_w::fillLists()
{
    goodsCode->refill();
    supplierCode->refill();
}

// Returns to number mode with both dates today and every box blank, so an unchanged find() covers
// today only; Label8 keeps its current date mode.
void Tcgddgl_w::reset()
{
    Label12->setText(kNumber);
    DateTimePicker3->setDate(QDate::currentDate());
    DateTimePicker4->setDate(QDate::currentDate());
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox4, Edit1, Edit4, Edit3})
        box->setEditText(QString());
}

// Arrival-date mode clears and disables the number box, which makes buildWhere skip its number
// branch; order-date mode re-enables the box without refilling its list.
void Tcgddgl_w::Label8Click()
{
    if (Label8->text() == kOrderDate) {
        Label8->setText(kArrivalDate);
        ComboBox4->setEditText(QString());
        ComboBox4->setEnabled(false);
    } else {
        Label8->setText(kOrderDate);
        ComboBox4->setEnabled(true);
    }
}

// Contract mode empties the list so a contract number is typed; number mode refills it with the
// order numbers of the chosen period.
void Tcgddgl_w::Label12Click()
{
    if (Label12->text() == kNumber) {
        Label12->setText(kContract);
        ComboBox4->clear();  // the contract number is typed
    } else {
        Label12->setText(kNumber);
        fillNumbers(ComboBox4, DateTimePicker3->date(), DateTimePicker4->date());
    }
}

// A number in the enabled box selects that order or contract alone; otherwise the period, goods,
// model, size, supplier and audit state are combined into one condition.
documents::Where Tcgddgl_w::buildWhere()
{
    documents::Where w;
    const QString number = ComboBox4->currentText().trimmed();
    if (!number.isEmpty() && ComboBox4->isEnabled()) {
        // One order or one contract, whatever the other boxes say.
        w.add(Label12->text() == kContract ? QStringLiteral("hthao=?") : QStringLiteral("danhao=?"), {number});
        return w;
    }
    const QDate from = DateTimePicker3->date(), to = DateTimePicker4->date();
    // Order-date mode compares the date key inside the number over a half-open range: for a period
    // from day D to day D, numbers from prefix_ plus D's key up to, but not including, prefix_
    // plus the next day's key match, so every sequence of day D is kept. Arrival mode compares
    // shdate as yyyy-MM-dd text, both ends included.
    if (Label8->text() == kOrderDate)
        // The date inside the number: every order number of those days, both included.
        w.add(QStringLiteral("danhao>=? and danhao<?"),
              {prefix_ + danhao::dayKey(from), prefix_ + danhao::dayKey(to.addDays(1))});
    else
        w.add(QStringLiteral("shdate>=? and shdate<=?"),
              {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))});
    w.add(documents::order().numberCondition());
    // Without a goods name, only lines that carry a goods name are listed.
    if (!Edit1->currentText().trimmed().isEmpty())
        w.addChosen(goodsCode, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    else
        w.add(QStringLiteral("goods_name is not null"));
    const QString model = Edit4->currentText().trimmed(), spec = Edit3->currentText().trimmed();
    // Model and size match as contained text through LIKE on the column as the list shows it,
    // built with text's LIKE helpers and escape clause.
    if (!model.isEmpty())
        w.add(documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_xinghao")) + QStringLiteral(" like ?") +
                  text::likeEscapeClause(),
              {text::likeContains(model)});
    if (!spec.isEmpty())
        w.add(documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_guige")) + QStringLiteral(" like ?") +
                  text::likeEscapeClause(),
              {text::likeContains(spec)});
    w.addChosen(supplierCode, QStringLiteral("gys_bianma"), QStringLiteral("gys_name"));
    const QString audit = ComboBox1->currentText().trimmed();
    // 已审核 matches the stored mark and 未审核 an empty xdstate; any other text, blank included, adds
    // no audit condition.
    if (audit == kAudited)
        w.add(QStringLiteral("xdstate=?"), {kAudited});
    else if (audit == kNotAudited)
        w.add(QStringLiteral("xdstate=''"));
    return w;
}

// The list's columns in display order with caption and width; Price, Quantity and Amount mark the
// price, quantity and amount columns.
QVector<documents::ListColumn> Tcgddgl_w::layoutColumns() const
{
    using C = documents::ListColumn;
    return {{QStringLiteral("goods_name"), QStringLiteral("品名"), 105},
            {QStringLiteral("goods_xinghao"), QStringLiteral("型号"), 76},
            {QStringLiteral("goods_guige"), QStringLiteral("规格"), 76},
            {QStringLiteral("jldanwei"), QStringLiteral("单位"), 28},
            {QStringLiteral("shjinjia"), QStringLiteral("单价"), 68, C::Price},
            {QStringLiteral("shquantity"), QStringLiteral("数量"), 68, C::Quantity},
            {QStringLiteral("shjine"), QStringLiteral("金额"), 72, C::Amount},
            {QStringLiteral("danhao"), QStringLiteral("单据编号"), 82},
            {QStringLiteral("xddate"), QStringLiteral("单据日期"), 63},
            {QStringLiteral("xdstate"), QStringLiteral("单据状态"), 63},
            {QStringLiteral("shdate"), QStringLiteral("到货日期"), 63},
            {QStringLiteral("gys_name"), QStringLiteral("供应商"), 100},
            {QStringLiteral("jsfangshi"), QStringLiteral("结算方式"), 55},
            {QStringLiteral("ysfangshi"), QStringLiteral("运输方式"), 55},
            {QStringLiteral("zdstop"), QStringLiteral("整单中止"), 55},
            {QStringLiteral("lxren"), QStringLiteral("联系人"), 50},
            {QStringLiteral("lxtele"), QStringLiteral("联系电话"), 75},
            {QStringLiteral("hthao"), QStringLiteral("合同号"), 80},
            {QStringLiteral("ck_name"), QStringLiteral("到货地点"), 55},
            {QStringLiteral("goods_type"), QStringLiteral("分类"), 45},
            {QStringLiteral("yewuyuan"), QStringLiteral("业务员"), 50},
            {QStringLiteral("caozuoyuan"), QStringLiteral("操作员"), 50},
            {QStringLiteral("shenheren"), QStringLiteral("审核人"), 50},
            {QStringLiteral("bm_name"), QStringLiteral("部门"), 50},
            {QStringLiteral("zhaiyao"), QStringLiteral("摘要"), 180}};
}

// Opens the supplier list under scgddgl_w, then moves focus on to the goods button.
void Tcgddgl_w::Button_gysClick()
{
    openSupplierPicker(QStringLiteral("scgddgl_w"));
    Button_pm->setFocus();
}

// After the goods list, the model box is refilled for whatever name Edit1 then holds, and it takes
// focus.
void Tcgddgl_w::Button_pmClick()
{
    picker::show(*pinmingliebiao_w, QStringLiteral("scgddgl_w"));
    fillModels(Edit4, Edit1->currentText());
    Edit4->setFocus();
}

void Tcgddgl_w::printOrder()
{
    auto* form = qobject_cast<report::ReportForm*>(app::form(QStringLiteral("bb_cgdinghuodan1_w")));
    // The form is fetched by name; a missing form, one that is not a ReportForm, or an empty list
    // leaves nothing printed.
    if (DBGrid1->isEmpty() || !form)
        return;
    // The order as the list shows it: the names its entries bear now.
    form->open(QStringLiteral("select ") + documents::shownColumns(tab_cgdinghuoku, QStringLiteral("k")) + QStringLiteral(" from ") +
                   db::checkIdentifier(tab_cgdinghuoku) + QStringLiteral(" k where danhao=? order by k.ID"),
               {DBGrid1->field(QStringLiteral("danhao")).trimmed()});
    // The rows are every line of the selected row's order number, trimmed, in k.ID order.
    form->preview();
}

void Tcgddgl_w::printDetail()
{
    if (DBGrid1->isEmpty())
        return;
    // rq is set before open so the table carries today's date; rows are sorted by supplier code
    // and then by number.
    bb_cgdinghuodan2_w->rq->text = QStringLiteral("制单日期:") + documents::todayText();
    // Every stored order, whatever the filter.
    bb_cgdinghuodan2_w->open(QStringLiteral("select ") + documents::shownColumns(tab_cgdinghuoku, QStringLiteral("k")) +
                             QStringLiteral(" from ") + db::checkIdentifier(tab_cgdinghuoku) +
                             QStringLiteral(" k order by k.gys_bianma,k.danhao"));
    bb_cgdinghuodan2_w->preview();
}
