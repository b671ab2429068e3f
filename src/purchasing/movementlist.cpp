/*
 * Implements the goods-line list shared by purchase receipts and returns on top of
 * DocumentListScreen. A MovementListKind decides the titles, picker keys, document and whether the
 * list behaves as returns. The constructor builds the filter panel, wraps the supplier, goods,
 * warehouse and category boxes in NameCode objects, and wires captions, Enter keys and picker
 * buttons. buildWhere turns the panel into a Where and records whether a number or batch replaced
 * it. selectText, orderText, sumField and layoutColumns shape the query and the grid, and the
 * print methods reuse list_where from the last search.
 */
#include "purchasing/movementlist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/globals.h"
#include "documents/note.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "base/forms.h"
#include "purchasing/bb_caigoushouhuomingxibiao.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/pinmingliebiao.h"
#include "documents/documents.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "base/messages.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

namespace purchasing {

namespace {
// This is the text bound to the shdate comparisons.
QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace

MovementListScreen::MovementListScreen(const QString& name, const QString& caption, const MovementListKind& k)
    : DocumentListScreen(name, caption, k.prefix, k.entryScreen), kind(k)
{
    ui::FieldPanel panel(TabSheet1,
                         {{kind.dateTitle, ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 110},
                          {QStringLiteral("至"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 110},
                          {QStringLiteral("单  号"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 140},
                          {QStringLiteral("供 应 商"), ui::FieldKind::Combo, QStringLiteral("Edit_gys"), 180},
                          {QStringLiteral("品    名"), ui::FieldKind::Combo, QStringLiteral("Edit_pm"), 140},
                          {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("Edit1"), 110},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("Edit2"), 110},
                          {QStringLiteral("仓库"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 110},
                          {QStringLiteral("分    类"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 110},
                          {QStringLiteral("批次"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 110}},
                         3);
    top()->addLayout(panel.layout());
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    // The two date edits are registered as the list's period.
    setPeriod(DateTimePicker1, DateTimePicker2);
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    Edit_gys = panel.get<QComboBox>(QStringLiteral("Edit_gys"));
    Edit_pm = panel.get<QComboBox>(QStringLiteral("Edit_pm"));
    Edit1 = panel.get<QComboBox>(QStringLiteral("Edit1"));
    Edit2 = panel.get<QComboBox>(QStringLiteral("Edit2"));
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox1 = panel.get<QComboBox>(QStringLiteral("ComboBox1"));

    // The supplier button's object name depends on the kind: Button4 for returns and Button8 for
    // receipts.
    ButtonGys = ui::button(QStringLiteral("..."), kind.returns ? QStringLiteral("Button4") : QStringLiteral("Button8"),
                           TabSheet1);
    Button10 = ui::button(QStringLiteral("..."), QStringLiteral("Button10"), TabSheet1);
    for (QPushButton* b : {ButtonGys, Button10})
        b->setFixedWidth(24);
    // The two picker buttons go in row 1, columns 6 and 7, of the panel's grid layout.
    panel.layout()->addWidget(ButtonGys, 1, 6);
    panel.layout()->addWidget(Button10, 1, 7);
    // These hidden labels and Edit_pmbm are the code holders paired with the visible boxes by the
    // NameCode objects below.
    Label_gys = ui::label(QStringLiteral("0"), TabSheet1, QStringLiteral("Label_gys"));
    Label_ckbm = ui::label(QString(), TabSheet1, QStringLiteral("Label_ckbm"));
    Label_flbm = ui::label(QString(), TabSheet1, QStringLiteral("Label_flbm"));
    for (QLabel* l : {Label_gys, Label_ckbm, Label_flbm})
        l->hide();
    Edit_pmbm = ui::lineEdit(QStringLiteral("Edit_pmbm"), TabSheet1);
    Edit_pmbm->hide();

    // Choosing from a list takes the entry's code.
    supplierCode = new ui::NameCode(Edit_gys, Label_gys, ui::NameKind::Supplier, ui::Typed::Named);
    goodsCode = new ui::NameCode(Edit_pm, Edit_pmbm, ui::NameKind::Goods, ui::Typed::Named);
    // The goods list is limited to material kinds and further narrowed by the model and spec
    // boxes.
    goodsCode->narrowTo(QStringLiteral("type_typeN"), kindsOf(GoodsKind::Material));
    goodsCode->narrowBy(Edit1, Edit2);
    warehouseCode = new ui::NameCode(ComboBox2, Label_ckbm, ui::NameKind::Warehouse, ui::Typed::Named);
    categoryCode = new ui::NameCode(ComboBox3, Label_flbm, ui::NameKind::Category, ui::Typed::Named);

    // Captions that refill their lists.
    onClicked(panel.caption(QStringLiteral("Edit_pm")), [this] { goodsCode->refill(); });
    onClicked(panel.caption(QStringLiteral("ComboBox4")), [this] { refillNumbers(); });
    onClicked(panel.caption(QStringLiteral("ComboBox2")), [this] { fillWarehouses(); });
    onClicked(panel.caption(QStringLiteral("Edit_gys")), [this] { supplierCode->refill(); });
    onClicked(panel.caption(QStringLiteral("Edit1")), [this] {
        // On returns, the model list is filled only when the name, model and spec are linked in
        // the settings; receipts always fill it.
        if (!kind.returns || appSettings().linkNameModelSpec)
            fillModels(Edit1, Edit_pm->currentText());
    });
    onClicked(panel.caption(QStringLiteral("Edit2")), [this] { fillSpecs(Edit2, Edit_pm->currentText(), Edit1->currentText()); });
    // Clicking the model box itself also refills the specs for the current name and model.
    onClicked(Edit1, [this] { fillSpecs(Edit2, Edit_pm->currentText(), Edit1->currentText()); });
    onClicked(panel.caption(QStringLiteral("ComboBox3")), [this] { ComboBox3Click(); });

    // A number chosen empties the batch; a batch typed empties the number.
    connect(ComboBox4, &QComboBox::textActivated, this, [this] { ComboBox1->setEditText(QString()); });
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { ComboBox4->setEditText(QString()); });

    // Returns refill the numbers when Enter is pressed on either date and search from more boxes.
    // Receipts step from the first date to the second, then refill and search.
    if (kind.returns) {
        ui::onEnter(DateTimePicker1, [this] { refillNumbers(); });
        ui::onEnter(DateTimePicker2, [this] { refillNumbers(); });
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox4, Edit_pm, Edit2, Edit_gys, ComboBox2, ComboBox3, Edit_pmbm})
            ui::onEnter(w, [this] { find(); });
    } else {
        ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
        ui::onEnter(DateTimePicker2, [this] {
            refillNumbers();
            find();
        });
        ui::onEnter(Edit1, [this] { Edit2->setFocus(); });
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox4, Edit_gys, ComboBox2, Edit2})
            ui::onEnter(w, [this] { find(); });
    }
    ui::onClick(ButtonGys, [this] { supplierPickerClick(); });
    ui::onClick(Button10, [this] { goodsPickerClick(); });
}

// Receipts and returns both read the one receipt-line table.
const QString& MovementListScreen::table() const { return tab_shouhuoku_ycl; }

void MovementListScreen::FormShow()
{
    // caller_form_name2 is set before the base FormShow runs.
    caller_form_name2 = objectName();
    DocumentListScreen::FormShow();
}

void MovementListScreen::refillNumbers() { fillNumbers(ComboBox4, DateTimePicker1->date(), DateTimePicker2->date()); }

void MovementListScreen::fillWarehouses()
{
    warehouseCode->refill();
}

// Every list is refilled from the current data, and the numbers are refilled for the current
// period.
void MovementListScreen::fillLists()
{
    goodsCode->refill();
    refillNumbers();
    fillWarehouses();
    supplierCode->refill();
    categoryCode->refill();
}

void MovementListScreen::reset()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    for (QComboBox* box : {ComboBox4, ComboBox1, ComboBox3, ComboBox2, Edit_gys, Edit2, Edit1})
        box->setEditText(QString());
    // The goods box is emptied through goodsCode, not with setEditText like the others.
    goodsCode->clear();
}

Where MovementListScreen::buildWhere()
{
    Where w;
    // Both period ends are inclusive and are compared as yyyy-MM-dd text.
    w.add(QStringLiteral("shdate>=? and shdate<=?"), {isoDay(DateTimePicker1->date()), isoDay(DateTimePicker2->date())});
    // An empty supplier box still requires gys_name to be non-null, and the same goes for the
    // goods name below.
    if (!Edit_gys->currentText().trimmed().isEmpty())
        w.addChosen(supplierCode, QStringLiteral("gys_bianma"), QStringLiteral("gys_name"));
    else
        w.add(QStringLiteral("gys_name is not null"));
    if (!Edit_pm->currentText().trimmed().isEmpty())
        w.addChosen(goodsCode, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    else
        w.add(QStringLiteral("goods_name is not null"));
    const QString spec = Edit2->currentText().trimmed(), model = Edit1->currentText().trimmed();
    const QString like = QStringLiteral(" like ?") + text::likeEscapeClause();
    // The model and spec as the list shows them.
    const QString shownSpec = documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_guige"));
    const QString shownModel = documents::shownColumn(table(), QStringLiteral("k"), QStringLiteral("goods_xinghao"));
    // A category matches its code and the codes under it, a deleted one the name its lines
    // stored; a name of no category matches nothing.
    const auto byCategory = [&] { w.addChosenUnder(categoryCode, QStringLiteral("goods_type_bm"), QStringLiteral("goods_type")); };
    // Returns match spec and model by containment with an escaped LIKE, while receipts need an
    // exact match on the shown values.
    if (kind.returns) {
        byCategory();
        if (!spec.isEmpty())
            w.add(shownSpec + like, {text::likeContains(spec)});
        if (!model.isEmpty())
            w.add(shownModel + like, {text::likeContains(model)});
    } else {
        if (!spec.isEmpty())
            w.add(shownSpec + QStringLiteral("=?"), {spec});
        if (!model.isEmpty())
            w.add(shownModel + QStringLiteral("=?"), {model});
    }
    // The document's numberCondition keeps only this kind's documents.
    w.add(kind.document()->numberCondition());
    w.addChosen(warehouseCode, QStringLiteral("ck_bianma"), QStringLiteral("ck_name"));
    // Receipts add the category condition after the warehouse, while returns added it first.
    if (!kind.returns)
        byCategory();

    // One number or one batch replaces every other condition; receipts let the batch decide,
    // returns the number.
    const QString number = ComboBox4->currentText().trimmed(), batch = ComboBox1->currentText().trimmed();
    const auto byNumber = [&] { if (!number.isEmpty()) w.only(QStringLiteral("danhao=?"), {number}); };
    const QString batchIs = documents::batchKey(QStringLiteral("picihao")) + QLatin1Char('=') + documents::batchKey(QStringLiteral("?"));
    const auto byBatch = [&] { if (!batch.isEmpty()) w.only(batchIs, {batch}); };
    // For example, with both a number and a batch filled, a receipt ends filtered by the batch and
    // a return by the number, because the later only() replaces the earlier one.
    if (kind.returns) {
        byBatch();
        byNumber();
    } else {
        byNumber();
        byBatch();
    }
    // The year-end's opening receipt brings stock bought before: it is no purchase, whatever is
    // asked for (the summaries leave it out the same way).
    w.add(documents::notOpeningReceipt());
    // It is true only when neither a number nor a batch narrowed the search; orderText reads it.
    fullCondition_ = number.isEmpty() && batch.isEmpty();
    return w;
}

QString MovementListScreen::selectText() const
{
    // For returns, a line stored with shquantity -5 lists thquantity 5, and the stored columns
    // follow the negated ones.
    if (!kind.returns)
        return DocumentListScreen::selectText();
    // Quantities and amounts as typed, the names their entries bear now.
    const QString k = QStringLiteral("k");
    return QStringLiteral("select ") +
           documents::shownColumns(table(), k, {"goods_tiaoxingma", "zi_bianma", "goods_bianma", "goods_name", "goods_xinghao",
                                                "goods_guige", "shdate", "picihao", "jldanwei", "shjinjia"}) +
           QStringLiteral(",-1*k.shquantity as thquantity,-1*k.shjine as thjine,") +
           documents::shownColumns(table(), k, {"danhao", "gys_name", "ck_name", "goods_type", "zhaiyao", "caigouyuan", "rukuyuan",
                                                "caozuoyuan", "a1", "a2", "shquantity", "shjine"}) +
           QStringLiteral(" from ") + db::checkIdentifier(table()) + QStringLiteral(" k");
}

QString MovementListScreen::orderText() const
{
    // Returns keep the table's order when one number or batch is asked for.
    return kind.returns && !fullCondition_ ? QString() : QStringLiteral(" order by danhao");
}

QString MovementListScreen::sumField() const
{
    // The sum follows the column the grid shows, so it is positive for returns.
    return kind.returns ? QStringLiteral("thquantity") : QStringLiteral("shquantity");
}

QVector<ListColumn> MovementListScreen::layoutColumns() const
{
    using C = ListColumn;
    // The quantity and amount columns switch to the negated aliases that selectText gives returns.
    const QString quantity = kind.returns ? QStringLiteral("thquantity") : QStringLiteral("shquantity");
    const QString amount = kind.returns ? QStringLiteral("thjine") : QStringLiteral("shjine");
    return {{QStringLiteral("goods_name"), QStringLiteral("品名"), 105},
            {QStringLiteral("goods_xinghao"), QStringLiteral("型号"), 76},
            {QStringLiteral("goods_guige"), QStringLiteral("规格"), 76},
            {QStringLiteral("shdate"), kind.dateTitle, 63},
            {QStringLiteral("picihao"), QStringLiteral("批次号")},
            {QStringLiteral("jldanwei"), QStringLiteral("单位"), 28},
            {QStringLiteral("shjinjia"), QStringLiteral("单价"), 48, C::Price, true},
            {quantity, QStringLiteral("数量"), 54, C::Quantity, true},
            {amount, QStringLiteral("金额"), 72, C::Amount, true},
            {QStringLiteral("danhao"), QStringLiteral("单据编号")},
            {QStringLiteral("gys_name"), QStringLiteral("供应商")},
            {QStringLiteral("ck_name"), QStringLiteral("仓库名称"), 64},
            {QStringLiteral("goods_type"), QStringLiteral("分类"), 45},
            {QStringLiteral("zhaiyao"), QStringLiteral("摘要"), 164},
            {QStringLiteral("caigouyuan"), QStringLiteral("采购员"), 42},
            {QStringLiteral("rukuyuan"), QStringLiteral("入库员"), 42},
            {QStringLiteral("caozuoyuan"), QStringLiteral("操作员"), 42}};
}

void MovementListScreen::printDetail()
{
    // An empty grid prints nothing.
    if (DBGrid1->isEmpty())
        return;
    auto* report = bb_caigoushouhuomingxibiao_w;
    report->rq->text = list_heading.period();
    report->QRLabel1->text = kind.detailTitle;
    // The rows of the last search with quantities and amounts as typed (a return's turned back).
    const QString typed = kind.returns ? QStringLiteral("-1*shquantity as shquantity,-1*shjine as shjine,")
                                       : QStringLiteral("shquantity,shjine,");
    // The goods as the list names them.
    report->openAndPreview(QStringLiteral("正在准备打印,请稍候..."),
                           QStringLiteral("select ") +
                               documents::shownColumns(table(), QStringLiteral("k"), {"goods_name", "goods_guige", "jldanwei", "shjinjia"}) +
                               QLatin1Char(',') + typed + QStringLiteral("danhao from ") + db::checkIdentifier(table()) +
                               QStringLiteral(" k") + list_where.sql + orderText(),
                           list_where.params);
}

void MovementListScreen::printNotes(bool single)
{
    // An empty grid stops every print except several return notes.
    if (DBGrid1->isEmpty() && (single || !kind.returns))
        return;
    // The number is read from the current row before the current row moves to the last row.
    const QString number = DBGrid1->isEmpty() ? QString() : DBGrid1->field(QStringLiteral("danhao")).trimmed();
    DBGrid1->setCurrentRow(DBGrid1->rowCount() - 1);
    // The listed rows as stored; returns print as typed.
    documents::previewNotes(
        kind.noteForm,
        [&](const ui::Step& step) {
            // The note lines come from the last search's list_where, and kind.returns tells the
            // table builder to print returns as typed.
            return documents::scshdanjuTable(kind.document()->printTemplate,
                                             documents::noteLines(table(), list_where.sql, list_where.params), kind.returns,
                                             nullptr, step);
        },
        single, number);
}

void MovementListScreen::supplierPickerClick()
{
    // partyKey matches this list's supplier PICKER_ENTRY, which calls takeSupplier.
    openSupplierPicker(kind.partyKey);
}

void MovementListScreen::goodsPickerClick()
{
    picker::show(*pinmingliebiao_w, kind.pickerKey);
    // This runs right after show returns, so model and spec refresh from the goods just taken.
    afterGoodsPicker();
}

void MovementListScreen::takeSupplier()
{
    supplierCode->pick(danweiliebiao_w->chosenCode());
}

void MovementListScreen::takeGoods()
{
    // The goods box takes the picked code, and the model and spec boxes take the picked row's
    // values, trimmed.
    goodsCode->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    Edit1->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")).trimmed());
    Edit2->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_guige")).trimmed());
}

void MovementListScreen::takeCategory()
{
    goodstypegl_w->writeChoice(categoryCode);
}

void MovementListScreen::ComboBox3Click()
{
    // The category picker opens with pickerKey, and its choice comes back through takeCategory.
    picker::show(*goodstypegl_w, kind.pickerKey, QStringLiteral("材料分类"));
}

void MovementListScreen::afterGoodsPicker()
{
    // The model list is refilled only when the settings link name, model and spec; the spec is
    // then selected for typing.
    if (appSettings().linkNameModelSpec)
        fillModels(Edit1, Edit_pm->currentText());
    Edit2->lineEdit()->selectAll();
    Edit2->setFocus();
}

}  // namespace purchasing
