/*
 * Lists sales order lines from the order table on the shared DocumentListScreen. The panel boxes
 * feed buildWhere: a number alone selects one order. Otherwise the period, read from the order
 * number or from the delivery date according to the date caption, combines with goods, model,
 * size, customer and manufacturing unit. Field captions act as refill buttons for their boxes, the
 * "..." buttons open the product and unit pickers, and the print menu previews one whole stored
 * order.
 */
#include "sales/xsddgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "documents/danhao.h"
#include "documents/documents.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/pinmingliebiao.h"
#include "report/reportform.h"
#include "sales/issuelist.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

using documents::GoodsKind;

REGISTER_FORM(Txsddgl_w, xsddgl_w)

// Opened from the menu the list only shows; the order screen opens it with the box checked.
MENU_ACTION("销售订单明细表")
{
    xsddgl_w->CheckBox1->setChecked(false);
    ui::showModal(*xsddgl_w);
}

PICKER_ENTRY(pinmingliebiao_w, "sxsddgl_w")
{
    // The picked code goes to goodsCode, and the model and size are copied trimmed into their
    // boxes.
    xsddgl_w->goodsCode->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    xsddgl_w->Edit5->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")).trimmed());
    xsddgl_w->Edit4->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_guige")).trimmed());
}


namespace {
// The date caption's text is also the date mode; Label2Click, reset and buildWhere compare it with
// these two constants.
const QString kOrderDate = QStringLiteral("订单日期");
const QString kDeliveryDate = QStringLiteral("交货日期");
}  // namespace

Txsddgl_w::Txsddgl_w()
    : DocumentListScreen(QStringLiteral("xsddgl_w"), QStringLiteral("销售订单"), QStringLiteral("XD"),
                         QStringLiteral("xsddgl_new_w"),
                         sales::listControls(QStringLiteral("Button2"), QStringLiteral("Button3"), QStringLiteral("N1")))
{
    ui::FieldPanel panel(TabSheet1,
                         {{kOrderDate, ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 110},
                          {QStringLiteral("至"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 110},
                          {QStringLiteral("单号"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 140},
                          {QStringLiteral("品    名"), ui::FieldKind::Combo, QStringLiteral("Edit1"), 140},
                          {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("Edit5"), 110},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("Edit4"), 110},
                          {QStringLiteral("客户"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 180},
                          {QStringLiteral("制造单位"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 120}},
                         3);
    top()->addLayout(panel.layout());
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    setPeriod(DateTimePicker1, DateTimePicker2);
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    Edit1 = panel.get<QComboBox>(QStringLiteral("Edit1"));
    Edit5 = panel.get<QComboBox>(QStringLiteral("Edit5"));
    Edit4 = panel.get<QComboBox>(QStringLiteral("Edit4"));
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    // The order-date caption is kept as Label2 because clicking it switches the date mode.
    Label2 = qobject_cast<QLabel*>(panel.caption(QStringLiteral("DateTimePicker1")));
    Label2->setObjectName(QStringLiteral("Label2"));

    Button10 = ui::button(QStringLiteral("..."), QStringLiteral("Button10"), TabSheet1);
    Button8 = ui::button(QStringLiteral("..."), QStringLiteral("Button8"), TabSheet1);
    for (QPushButton* b : {Button10, Button8})
        b->setFixedWidth(24);
    // With three fields per row, column 6 lies past the last box, so the two buttons sit beside
    // the goods row and the customer row.
    panel.layout()->addWidget(Button10, 1, 6);
    panel.layout()->addWidget(Button8, 2, 6);
    // Label_kh, starting at "0", and Edit_pmbm are hidden holders for the customer and goods codes
    // of the NameCode pairs below.
    Label_kh = ui::label(QStringLiteral("0"), TabSheet1, QStringLiteral("Label_kh"));
    Label_kh->hide();
    Edit_pmbm = ui::lineEdit(QStringLiteral("Edit_pmbm"), TabSheet1);
    Edit_pmbm->hide();

    customerCode = new ui::NameCode(ComboBox2, Label_kh, ui::NameKind::Customer, ui::Typed::Named);
    goodsCode = new ui::NameCode(Edit1, Edit_pmbm, ui::NameKind::Goods, ui::Typed::Named);
    // The goods list is limited to the product kinds and narrowed by the model and size boxes.
    goodsCode->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Product));
    goodsCode->narrowBy(Edit5, Edit4);
    // The manufacturing unit: a department picked, or every department whose name holds the text.
    unitCode = new ui::NameCode(ComboBox3, nullptr, ui::NameKind::Department, ui::Typed::Containing);

    onClicked(Label2, [this] { Label2Click(); });
    onClicked(panel.caption(QStringLiteral("ComboBox4")),
              [this] { fillNumbers(ComboBox4, DateTimePicker1->date(), DateTimePicker2->date()); });
    onClicked(panel.caption(QStringLiteral("Edit1")), [this] { fillLists(); });
    // Models refill from the name only when linkNameModelSpec is set; sizes refill from the name
    // and model either way.
    onClicked(panel.caption(QStringLiteral("Edit5")), [this] {
        if (appSettings().linkNameModelSpec)
            fillModels(Edit5, Edit1->currentText(), GoodsKind::Product);
    });
    onClicked(panel.caption(QStringLiteral("Edit4")),
              [this] { fillSpecs(Edit4, Edit1->currentText(), Edit5->currentText(), GoodsKind::Product); });
    onClicked(Edit5, [this] { fillSpecs(Edit4, Edit1->currentText(), Edit5->currentText(), GoodsKind::Product); });
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    // Enter in the end date first refreshes the number list for the new period, then searches.
    ui::onEnter(DateTimePicker2, [this] {
        fillNumbers(ComboBox4, DateTimePicker1->date(), DateTimePicker2->date());
        find();
    });
    for (QComboBox* box : {ComboBox4, ComboBox3, Edit1, Edit4, ComboBox2})
        ui::onEnter(box, [this] { find(); });
    ui::onClick(Button10, [this] { Button10Click(); });
    ui::onClick(Button8, [this] { Button8Click(); });

    addPrintItem(QStringLiteral("打印单笔销售订单"), QStringLiteral("N4"), [this] { printOrder(); });
    addPrintItem(QStringLiteral("打印销售订单明细表"), QStringLiteral("MenuItem1"), [] {});
}

const QString& Txsddgl_w::table() const { return tab_xsdinghuoku; }

void Txsddgl_w::fillLists()
{
    goodsCode->refill();
    fillNumbers(ComboBox4, DateTimePicker1->date(), DateTimePicker2->date());
    unitCode->refill();
    customerCode->refill();
}

void Txsddgl_w::reset()
{
    // Every showing starts from today's orders by order date.
    Label2->setText(kOrderDate);
    // Re-enabling the number box undoes a delivery-date mode left over from the last showing,
    // since the caption returns to order date.
    ComboBox4->setEnabled(true);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QComboBox* box : {ComboBox2, ComboBox3, Edit1, Edit4, Edit5, ComboBox4})
        box->setEditText(QString());
}

void Txsddgl_w::Label2Click()
{
    // Any caption other than order date switches back, so each click toggles. Delivery-date mode
    // clears and disables the number box, and buildWhere ignores a disabled box.
    if (Label2->text() != kOrderDate) {
        Label2->setText(kOrderDate);
        ComboBox4->setEnabled(true);
    } else {
        Label2->setText(kDeliveryDate);
        ComboBox4->setEditText(QString());
        ComboBox4->setEnabled(false);
    }
}

documents::Where Txsddgl_w::buildWhere()
{
    documents::Where w;
    const QString number = ComboBox4->currentText().trimmed();
    if (!number.isEmpty() && ComboBox4->isEnabled()) {
        // One order, whatever the other boxes say.
        w.add(QStringLiteral("danhao=?"), {number});
        return w;
    }
    const QDate from = DateTimePicker1->date(), to = DateTimePicker2->date();
    if (Label2->text() == kOrderDate)
        // The date inside the number: every order number of those days, both included.
        w.add(QStringLiteral("danhao>=? and danhao<?"),
              {prefix_ + danhao::dayKey(from), prefix_ + danhao::dayKey(to.addDays(1))});
    else
        w.add(QStringLiteral("fhdate>=? and fhdate<=?"),
              {from.toString(QStringLiteral("yyyy-MM-dd")), to.toString(QStringLiteral("yyyy-MM-dd"))});
    // The sales order kind's number condition is added in both date modes.
    w.add(documents::salesOrder().numberCondition());
    w.addChosen(goodsCode, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    // An empty model or size box adds no condition: lines stored without them still show.
    const QString model = Edit5->currentText().trimmed(), spec = Edit4->currentText().trimmed();
    if (!model.isEmpty())
        w.add(documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_xinghao")) + QStringLiteral(" like ?") +
                  text::likeEscapeClause(),
              {text::likeContains(model)});
    if (!spec.isEmpty())
        w.add(documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_guige")) + QStringLiteral(" like ?") +
                  text::likeEscapeClause(),
              {text::likeContains(spec)});
    // The customer and unit conditions come last; each adds its values in the order its text joins
    // the clause.
    w.addChosen(customerCode, QStringLiteral("kh_bianma"), QStringLiteral("kh_name"));
    w.addChosen(unitCode, QStringLiteral("zz_bianma"), QStringLiteral("zz_name"));
    return w;
}

QVector<documents::ListColumn> Txsddgl_w::layoutColumns() const
{
    using C = documents::ListColumn;
    // Price, quantity and amount columns take their number formats; 批次号 keeps the default width.
    return {{QStringLiteral("goods_name"), QStringLiteral("品名"), 153},
            {QStringLiteral("goods_xinghao"), QStringLiteral("型号"), 76},
            {QStringLiteral("goods_guige"), QStringLiteral("规格"), 76},
            {QStringLiteral("fhdate"), QStringLiteral("交货日期"), 63},
            {QStringLiteral("picihao"), QStringLiteral("批次号")},
            {QStringLiteral("jldanwei"), QStringLiteral("单位"), 28},
            {QStringLiteral("fhjia"), QStringLiteral("单价"), 62, C::Price},
            {QStringLiteral("fhquantity"), QStringLiteral("数量"), 68, C::Quantity},
            {QStringLiteral("fhjine"), QStringLiteral("金额"), 78, C::Amount},
            {QStringLiteral("danhao"), QStringLiteral("单号"), 82},
            {QStringLiteral("zz_name"), QStringLiteral("制造单位"), 70},
            {QStringLiteral("kh_name"), QStringLiteral("客户"), 120},
            {QStringLiteral("goods_type"), QStringLiteral("分类"), 48},
            {QStringLiteral("zhaiyao"), QStringLiteral("备注"), 100},
            {QStringLiteral("xiadanren"), QStringLiteral("业务员"), 40},
            {QStringLiteral("caozuoyuan"), QStringLiteral("操作员"), 40}};
}

void Txsddgl_w::Button10Click()
{
    // The picker opens with its second radio checked, and its choice comes back through the
    // "sxsddgl_w" entry above. Focus then goes to the size box with its text selected.
    pinmingliebiao_w->RadioButton2->setChecked(true);
    picker::show(*pinmingliebiao_w, QStringLiteral("sxsddgl_w"));
    Edit4->setFocus();
    Edit4->lineEdit()->selectAll();
    if (appSettings().linkNameModelSpec)
        fillModels(Edit5, Edit1->currentText(), GoodsKind::Product);
}

void Txsddgl_w::Button8Click()
{
    // The unit list opens on customers, titled 客户列表, under this screen's key.
    picker::show(*danweiliebiao_w, QStringLiteral("xsddgl_w"), QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
}

void Txsddgl_w::printOrder()
{
    auto* form = qobject_cast<report::ReportForm*>(app::form(QStringLiteral("bb_xsdinghuodan1_w")));
    // Nothing prints when the grid is empty or no report form is registered as bb_xsdinghuodan1_w.
    if (DBGrid1->isEmpty() || !form)
        return;
    // The form's rq field gets today's date as text.
    form->rq->text = documents::todayText();
    // The whole stored order, whatever the filters.
    form->open(QStringLiteral("select ") + documents::shownColumns(tab_xsdinghuoku, QStringLiteral("k")) + QStringLiteral(" from ") +
                   db::checkIdentifier(tab_xsdinghuoku) + QStringLiteral(" k where danhao=? order by k.ID"),
               {DBGrid1->field(QStringLiteral("danhao")).trimmed()});
    form->preview();
}
