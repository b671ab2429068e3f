/*
 * Lists issue lines, or return lines, for one IssueListKind. A field panel holds the dates,
 * number, goods name, model and size, customer, warehouse and category boxes; each name box is
 * tied to a NameCode that keeps its code in a hidden label or edit. buildWhere turns the filters
 * into a Where and, in one transaction, recreates the operator's result table from
 * kind.resultTemplate. It then fills that table from every table of the document kind, negating
 * quantity and amount for returns. printNotes previews notes from that result table, and the
 * picker-click and take methods carry a picker's choice back into the boxes.
 */
#include "sales/issuelist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "documents/note.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "documents/documententry.h"
#include "ui/namecode.h"
#include "documents/documents.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/pinmingliebiao.h"
#include "report/reportform.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/widgets.h"

using namespace documents;

namespace sales {

namespace {
QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

// The find, print and close buttons and both popup menus have fixed object names; the caller
// supplies the names of the reset control, the excel control and the reset menu item.
documents::ListControls listControls(const QString& reset, const QString& excel, const QString& resetItem)
{
    documents::ListControls c;
    c.find = QStringLiteral("Button1");
    c.reset = reset;
    c.excel = excel;
    c.print = QStringLiteral("Button7");
    c.close = QStringLiteral("Button5");
    c.printMenu = QStringLiteral("PopupMenu2");
    c.resetMenu = QStringLiteral("PopupMenu1");
    c.resetItem = resetItem;
    return c;
}

IssueListScreen::IssueListScreen(const QString& name, const QString& caption, const IssueListKind& k)
    : DocumentListScreen(name, caption, k.defaultPrefix, k.entryScreen, k.controls), kind(k)
{
    // The customer box's object name differs only in case between returns and issues; the panel
    // field and the lookup below both use this variable, so they stay in step.
    const QString customerName = kind.returns ? QStringLiteral("ComboBox2") : QStringLiteral("combobox2");
    ui::FieldPanel panel(TabSheet1,
                         {{kind.dateTitle, ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 110},
                          {QStringLiteral("至"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 110},
                          {QStringLiteral("单  号"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 140},
                          {QStringLiteral("品    名"), ui::FieldKind::Combo, QStringLiteral("Edit2"), 140},
                          {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("Edit5"), 110},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("Edit4"), 110},
                          {QStringLiteral("客户单位"), ui::FieldKind::Combo, customerName, 180},
                          {QStringLiteral("仓库"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 110},
                          {QStringLiteral("分    类"), ui::FieldKind::Combo, QStringLiteral("ComboBox5"), 110}},
                         3);
    top()->addLayout(panel.layout());
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    // setPeriod registers the two date boxes as the list's period.
    setPeriod(DateTimePicker1, DateTimePicker2);
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    Edit2 = panel.get<QComboBox>(QStringLiteral("Edit2"));
    Edit5 = panel.get<QComboBox>(QStringLiteral("Edit5"));
    Edit4 = panel.get<QComboBox>(QStringLiteral("Edit4"));
    Customer = panel.get<QComboBox>(customerName);
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox5 = panel.get<QComboBox>(QStringLiteral("ComboBox5"));
    auto* goodsButton = ui::button(QStringLiteral("..."), QStringLiteral("Button10"), TabSheet1);
    auto* categoryButton = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), TabSheet1);
    for (QPushButton* b : {goodsButton, categoryButton})
        b->setFixedWidth(24);
    // The goods and category picker buttons go in column 6 of rows 1 and 2 of the panel's grid.
    panel.layout()->addWidget(goodsButton, 1, 6);
    panel.layout()->addWidget(categoryButton, 2, 6);
    Label_kh = ui::label(QString(), TabSheet1, QStringLiteral("Label_kh"));
    Label_ckbm = ui::label(QString(), TabSheet1, QStringLiteral("Label_ckbm"));
    Label_flbm = ui::label(QString(), TabSheet1, QStringLiteral("Label_flbm"));
    for (QLabel* l : {Label_kh, Label_ckbm, Label_flbm})
        l->hide();
    Edit_pmbm = ui::lineEdit(QStringLiteral("Edit_pmbm"), TabSheet1);
    Edit_pmbm->hide();

    // Each NameCode pairs a box with the hidden widget that holds the chosen entry's code.
    customerCode = new ui::NameCode(Customer, Label_kh, ui::NameKind::Customer, ui::Typed::Named);
    goodsCode = new ui::NameCode(Edit2, Edit_pmbm, ui::NameKind::Goods, ui::Typed::Named);
    // The goods list offers only entries whose type_typeN is one of the product kinds, narrowed
    // further by what the model and size boxes hold.
    goodsCode->narrowTo(QStringLiteral("type_typeN"), kindsOf(GoodsKind::Product));
    goodsCode->narrowBy(Edit5, Edit4);
    warehouseCode = new ui::NameCode(ComboBox3, Label_ckbm, ui::NameKind::Warehouse, ui::Typed::Named);
    categoryCode = new ui::NameCode(ComboBox5, Label_flbm, ui::NameKind::Category, ui::Typed::Named);

    // Clicking a caption refills that box: the goods list, the numbers within the current dates,
    // or the specs for the current name and model.
    onClicked(panel.caption(QStringLiteral("Edit2")), [this] { goodsCode->refill(); });
    onClicked(panel.caption(QStringLiteral("ComboBox4")), [this] { refillNumbers(); });
    onClicked(panel.caption(QStringLiteral("Edit4")), [this] { fillSpecs(Edit4, Edit2->currentText(), Edit5->currentText()); });
    onClicked(Edit5, [this] { fillSpecs(Edit4, Edit2->currentText(), Edit5->currentText()); });
    // Models are refilled from the name only when the name, model and spec lists are linked in the
    // settings.
    onClicked(panel.caption(QStringLiteral("Edit5")), [this] {
        if (appSettings().linkNameModelSpec)
            fillModels(Edit5, Edit2->currentText());
    });

    // Choosing from a list takes the entry's code.

    if (kind.returns) {
        // For returns, Enter in the first date refreshes the numbers. For issues it moves to the
        // second date. Enter in the second date refreshes the numbers and, for issues only, also
        // searches.
        ui::onEnter(DateTimePicker1, [this] { refillNumbers(); });
    } else {
        ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    }
    ui::onEnter(DateTimePicker2, [this] {
        refillNumbers();
        if (!kind.returns)
            find();
    });
    // The model box is not in this list, so Enter there does not search.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox4, Edit2, Customer, Edit4, ComboBox3, ComboBox5})
        ui::onEnter(w, [this] { find(); });
    ui::onClick(goodsButton, [this] { goodsPickerClick(); });
    ui::onClick(categoryButton, [this] { categoryPickerClick(); });
    // The amount column shows its sum in the footer.
    DBGrid1->column(QStringLiteral("fhjine")).footerSum();
}

QString IssueListScreen::kindPrefix() const
{
    // Uses the entry screen's current number prefix; kind.defaultPrefix is used when that form is
    // not a DocumentEntryScreen or its prefix is empty.
    auto* entry = qobject_cast<DocumentEntryScreen*>(app::form(kind.entryScreen));
    return entry && !entry->danhao_qianzhui.isEmpty() ? entry->danhao_qianzhui : kind.defaultPrefix;
}

void IssueListScreen::refillNumbers() { fillNumbers(ComboBox4, DateTimePicker1->date(), DateTimePicker2->date()); }

void IssueListScreen::fillLists()
{
    refillNumbers();
    for (ui::NameCode* box : {goodsCode, warehouseCode, categoryCode, customerCode})
        box->refill();
}

void IssueListScreen::reset()
{
    // The dates are left as they are; the goods box is cleared through its NameCode so that its
    // hidden code is cleared too.
    for (QComboBox* box : {ComboBox4, ComboBox5, ComboBox3, Customer, Edit4, Edit5})
        box->setEditText(QString());
    goodsCode->clear();
}

Where IssueListScreen::buildWhere()
{
    Where w;
    // Typed text goes through text::likeContains, which works together with the escape clause
    // appended here.
    const QString like = QStringLiteral(" like ?") + text::likeEscapeClause();
    // Dates are compared as yyyy-MM-dd text, and both ends are inclusive.
    w.add(QStringLiteral("fhdate>=? and fhdate<=?"), {isoDay(DateTimePicker1->date()), isoDay(DateTimePicker2->date())});
    w.addChosen(customerCode, QStringLiteral("kh_bianma"), QStringLiteral("kh_name"));
    // With a name typed, the goods code or name must match; with none, any line that has a goods
    // name is taken.
    if (!Edit2->currentText().trimmed().isEmpty())
        w.addChosen(goodsCode, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    else
        w.add(QStringLiteral("goods_name is not null"));
    const QString model = Edit5->currentText().trimmed(), spec = Edit4->currentText().trimmed();
    // The model and spec as the list shows them; the issue tables and the result share a shape.
    const QString shownModel = documents::shownColumn(kind.document()->tableName(), QStringLiteral("k"), QStringLiteral("goods_xinghao"));
    const QString shownSpec = documents::shownColumn(kind.document()->tableName(), QStringLiteral("k"), QStringLiteral("goods_guige"));
    // Returns match the model and spec as contained text, while issues need an exact match: a
    // typed "A1" finds "XA12" only in a return list.
    if (!model.isEmpty())
        kind.returns ? w.add(shownModel + like, {text::likeContains(model)}) : w.add(shownModel + QStringLiteral("=?"), {model});
    if (!spec.isEmpty())
        kind.returns ? w.add(shownSpec + like, {text::likeContains(spec)}) : w.add(shownSpec + QStringLiteral("=?"), {spec});
    // The kind by its number: the entry screen's prefix now (a special mode's numbers apart).
    documents::DocKind numbered = *kind.document();
    // The kind is copied so that only this query's number condition uses the entry screen's
    // current prefix.
    numbered.prefix = kindPrefix();
    w.add(numbered.numberCondition());
    w.addChosen(warehouseCode, QStringLiteral("ck_bianma"), QStringLiteral("ck_name"));
    w.addChosenUnder(categoryCode, QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"));
    const QString number = ComboBox4->currentText().trimmed();
    if (!number.isEmpty())
        w.only(QStringLiteral("danhao=?"), {number});

    // The result table holds the matching lines of both issue tables, each document's lines in
    // the order they were stored; returns turn positive.
    result_ = operatorTable(kind.resultTemplate);
    const documents::DocKind& doc = *kind.document();
    // Each column is filled from the same-named column of the source aliased k; values starts as a
    // copy of the column list so that single entries can be replaced.
    QStringList columns = doc.lineColumns;
    columns << doc.headerColumns << doc.dateColumn << QStringLiteral("danhao");
    QStringList values = columns;
    if (kind.returns) {
        // The quantity and amount columns must be in the list for indexOf to find them. In a
        // return, a stored quantity of -5 is written as -1*-5, which is 5.
        values[columns.indexOf(doc.quantityColumn)] = QStringLiteral("-1*") + doc.quantityColumn;
        values[columns.indexOf(doc.amountColumn)] = QStringLiteral("-1*") + doc.amountColumn;
    }
    {
        // The table definition copy and every insert are committed together at t.commit().
        db::Transaction t;
        db::copyTableDefinition(kind.resultTemplate, result_);
        // Each source table gets its own insert with the same where text and parameters; ordering
        // by danhao, then rowid, keeps each document's lines in stored order within that insert.
        for (const QString& source : doc.tableNames())
            db::exec(QStringLiteral("insert into %1 (%2) select %3 from %4 k").arg(result_, columns.join(u','), values.join(u','), source) +
                         w.sql + QStringLiteral(" order by danhao, rowid"),
                     w.params);
        t.commit();
    }
    // The Where is returned so that its SQL and parameters can be used again.
    return w;
}

QStringList IssueListScreen::sourceTables() const { return kind.document()->tableNames(); }

QVector<ListColumn> IssueListScreen::layoutColumns() const
{
    using C = ListColumn;
    // The price and quantity columns are slightly narrower in return lists.
    const int narrow = kind.returns ? 54 : 58;
    QVector<ListColumn> columns = {{QStringLiteral("goods_name"), QStringLiteral("品名"), 153},
                                   {QStringLiteral("goods_xinghao"), QStringLiteral("型号"), 76},
                                   {QStringLiteral("goods_guige"), QStringLiteral("规格"), 76},
                                   {QStringLiteral("fhdate"), kind.returns ? QStringLiteral("退货日期") : QStringLiteral("发货日期"), 63},
                                   {QStringLiteral("picihao"), QStringLiteral("批次号")},
                                   {QStringLiteral("jldanwei"), QStringLiteral("单位"), 28},
                                   {QStringLiteral("fhjia"), QStringLiteral("单价"), narrow, C::Price},
                                   {QStringLiteral("fhquantity"), QStringLiteral("数量"), narrow, C::Quantity},
                                   {QStringLiteral("fhjine"), QStringLiteral("金额"), 72, C::Amount},
                                   {QStringLiteral("danhao"), QStringLiteral("单号")},
                                   {QStringLiteral("kh_name"), QStringLiteral("客户单位")},
                                   {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 64},
                                   {QStringLiteral("goods_type"), QStringLiteral("分类"), 45},
                                   {QStringLiteral("zhaiyao"), QStringLiteral("摘要"), 164},
                                   {QStringLiteral("yewuyuan"), QStringLiteral("业务员"), 42},
                                   {QStringLiteral("caozuoyuan"), QStringLiteral("操作员"), 42},
                                   {QStringLiteral("rkdate"), QStringLiteral("入库日期"), 63}};
    // Only issue lists add the 单据编号 column.
    if (!kind.returns)
        columns << ListColumn{QStringLiteral("djzbianma"), QStringLiteral("单据编号"), 78};
    return columns;
}

void IssueListScreen::printNotes(bool single)
{
    // With no rows there is nothing to print.
    if (DBGrid1->isEmpty())
        return;
    // The current row's number is passed with the single flag for single-note printing.
    const QString number = DBGrid1->field(QStringLiteral("danhao")).trimmed();
    documents::previewNotes(
        kind.noteForm,
        [&](const ui::Step& step) {
            // The note lines are read from the result table that buildWhere filled.
            return documents::scshdanjuTable(kind.document()->printTemplate, documents::noteLines(result_), false,
                                             kind.document(), step);
        },
        single, number);
}

void IssueListScreen::goodsPickerClick()
{
    // The picker opens with RadioButton1 checked.
    pinmingliebiao_w->RadioButton1->setChecked(true);
    picker::show(*pinmingliebiao_w, kind.pickerKey);
    // With linked lists, the model box is refilled for the name just picked.
    if (appSettings().linkNameModelSpec)
        fillModels(Edit5, Edit2->currentText());
    Edit4->setFocus();
}

void IssueListScreen::takeGoods()
{
    // The goods is taken by its code; the model and size are copied from the picker's row,
    // trimmed.
    goodsCode->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    Edit5->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")).trimmed());
    Edit4->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_guige")).trimmed());
}

void IssueListScreen::categoryPickerClick()
{
    picker::show(*goodstypegl_w, kind.categoryKey);
    ComboBox5->setFocus();
}

void IssueListScreen::takeCategory()
{
    // Writes the category picker's choice into the category NameCode.
    goodstypegl_w->writeChoice(categoryCode);
}

}  // namespace sales
