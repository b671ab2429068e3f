/*
 * Builds the sales invoice entry screen from the shared issue description issueKind(), with
 * invoiceKind() adding the invoice document, its names, the HS special prefix and the
 * document-code field Edit4. clearHeader copies Edit4 into the hidden Label17 before clearing, and
 * clicking the 单据编号 caption copies it back. The checkable action N22 controls price memory per
 * goods item and customer: beforeGoodsPicker requires a customer, pickedPrice reads the remembered
 * price, and afterStore writes it back after a new invoice is saved. Pressing Enter in the batch
 * field calls batchEntered, which opens the batch stock picker only when the settings let the
 * picker fill batches.
 */
#include "sales/xskdgl_new.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "documents/batchchoice.h"
#include "documents/doclist.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

using namespace documents;
using namespace sales;

REGISTER_FORM(Txskdgl_new_w, xskdgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "xskdgl_new_w") { takePickedGoods(xskdgl_new_w); }
PICKER_ENTRY(danweiliebiao_w, "xskdgl_new_w") { takePickedSupplier(xskdgl_new_w); }

// The menu item, the toolbar button "销售" and the pictures open the normal mode.
MENU_ACTION("销售开单")
{
    // The mode label is reset to 正常 in yellow each time this menu item opens the screen.
    xskdgl_new_w->Label14->setText(QStringLiteral("[正常]"));
    xskdgl_new_w->Label14->setStyleSheet(QStringLiteral("color: yellow"));
    ui::showModal(*xskdgl_new_w);
}

namespace sales {

// Defined in namespace sales rather than the anonymous namespace, so the issue description can be
// reached by name from outside this file; invoiceKind starts from it.
EntryKind issueKind()
{
    using F = ui::FieldKind;
    EntryKind k;
    k.size = QSize(670, 439);
    // 摘要 sits at index 4 and 操作员 at index 5; invoiceKind inserts 单据编号 at index 4, which places it
    // before 摘要.
    k.headerFields = {
        {QStringLiteral("客户单位"), F::Combo, QStringLiteral("ComboBox1"), 180},
        {QStringLiteral("业务员"), F::Combo, QStringLiteral("ComboBox4"), 100},
        {QStringLiteral("仓库"), F::Combo, QStringLiteral("ComboBox2"), 120},
        {QStringLiteral("入库员"), F::Combo, QStringLiteral("ComboBox11"), 100},
        {QStringLiteral("摘要"), F::Text, QStringLiteral("Edit3"), 289, 3},
        {QStringLiteral("操作员:"), F::Label, QStringLiteral("Label9")},
    };
    k.headerColumns = 4;
    k.codedLists = {{QStringLiteral("ComboBox1"), QStringLiteral("Label_gysbm"), ui::NameKind::Customer}, warehouseList()};
    k.bindings = {{QStringLiteral("kh_name"), QStringLiteral("ComboBox1")},
                  {QStringLiteral("kh_bianma"), QStringLiteral("Label_gysbm")},
                  {QStringLiteral("ck_name"), QStringLiteral("ComboBox2")},
                  {QStringLiteral("ck_bianma"), QStringLiteral("Label_ckbm")},
                  {QStringLiteral("yewuyuan"), QStringLiteral("ComboBox4")},
                  {QStringLiteral("jingbanyuan"), QStringLiteral("ComboBox11")},
                  {QStringLiteral("caozuoyuan"), QStringLiteral("Label9")},
                  {QStringLiteral("zhaiyao"), QStringLiteral("Edit3")}};
    // Only the customer and the warehouse are required; unlike the sales order, the salesman may
    // stay empty.
    k.checks = {{QStringLiteral("ComboBox1"), QStringLiteral("客户不能为空。"), {}},
                {QStringLiteral("ComboBox2"), QStringLiteral("仓库名不能为空。"), {}}};
    k.creatorControl = QStringLiteral("Label9");
    k.clearedOnNew = {QStringLiteral("ComboBox1"), QStringLiteral("Edit3")};
    k.clearOnlyInNewMode = true;
    k.editRefused = QStringLiteral("你无权修改此单。");
    k.deleteRefused = QStringLiteral("你无权删除此单。");
    k.fifoMessage = QStringLiteral("批次号不能为空。");
    k.fifoWarehouse = QStringLiteral("ComboBox2");
    k.fifoDateMessage = QStringLiteral("入库日期不能为空。");
    k.tidyNulls = true;
    k.repeatItemName = QStringLiteral("N13");
    k.barcodeItemName = QStringLiteral("N25");
    // A barcode fills the price from xiaoshou_f_price, while the goods picker fills it from
    // xiaoshou_l_price.
    k.barcodePriceColumn = QStringLiteral("xiaoshou_f_price");
    k.pickerPriceColumn = QStringLiteral("xiaoshou_l_price");
    k.partyCaption = QStringLiteral("客户");
    k.partyListLabel = QStringLiteral("客户列表");
    k.partyKind = 2;
    k.afterSupplierPicker = QStringLiteral("ComboBox1");
    k.masters = {{QStringLiteral("商品目录"), QStringLiteral("goodsGl_w")},
                 {QStringLiteral("客户"), QStringLiteral("khgl_w")},
                 {QStringLiteral("员工"), QStringLiteral("caozuoyuangl_w")},
                 {QStringLiteral("仓库"), QStringLiteral("cangkunamegl_w")}};
    using G = GridColumnLayout;
    k.grid = {{3, QStringLiteral("品名"), 153},          {4, QStringLiteral("型号"), 76},
              {5, QStringLiteral("规格"), 76},           {9, QStringLiteral("批次号"), 64},
              {10, QStringLiteral("单位"), 28},          {11, QStringLiteral("单价"), 60, G::Price},
              {12, QStringLiteral("数量"), 66, G::Quantity}, {13, QStringLiteral("金额"), 76, G::Amount}};
    k.enterOrder = {QStringLiteral("goods_name"), QStringLiteral("picihao"), QStringLiteral("fhjia"), QStringLiteral("fhquantity")};
    k.afterBarcode = QStringLiteral("picihao");
    k.enterWalk = {{QStringLiteral("ComboBox1"), QStringLiteral("ComboBox4")},
                   {QStringLiteral("ComboBox4"), QStringLiteral("ComboBox2")},
                   {QStringLiteral("ComboBox2"), QStringLiteral("Edit3")}};
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("业务员")})}};
    return k;
}

// The picker fills the batch only when first-in-first-out, batch following and batch-by-number are
// all switched on; if any one is off, it returns false.
bool pickerFillsBatch()
{
    const Settings& s = appSettings();
    return s.firstInFirstOut && s.followBatchNumbers && s.batchByNumber;
}

// Grid column 28 becomes an editable 入库日期 column only when first-in-first-out is on,
// batch-by-number is off and pickerFillsIt is false; in every other case the column is hidden.
void showReceiptDateColumn(DocumentEntryScreen* screen, bool pickerFillsIt)
{
    const Settings& s = appSettings();
    const bool typed = s.firstInFirstOut && !s.batchByNumber && !pickerFillsIt;
    auto column = screen->DBGrid1->column(28);
    if (typed)
        column.title(QStringLiteral("入库日期")).width(63).titleCentered().visible(true).readOnly(false);
    else
        column.hide();
}

}  // namespace sales

namespace {

EntryKind invoiceKind()
{
    EntryKind k = issueKind();
    k.doc = &documents::invoice();
    k.name = QStringLiteral("xskdgl_new_w");
    k.caption = QStringLiteral("销售开单");
    k.banner = QStringLiteral("销售开单");
    k.gridCaption = QStringLiteral("销售开单明细:");
    k.listForm = QStringLiteral("xskdgl_w");
    k.listCaption = QStringLiteral("销售开单");
    k.printForm = QStringLiteral("bb_xiaoshoudan1_w");
    k.printTitle = QStringLiteral("发货单");
    k.specialPrefix = QStringLiteral("HS");
    k.batchHint = QStringLiteral("在批次号处按回车键弹出库存列表。");
    // Position 4 is the first free slot after the four combo fields, so 单据编号 appears before 摘要.
    k.headerFields.insert(4, {QStringLiteral("单据编号"), ui::FieldKind::Text, QStringLiteral("Edit4"), 100});
    k.bindings << Binding{QStringLiteral("djzbianma"), QStringLiteral("Edit4")};
    k.clearedOnNew << QStringLiteral("Edit4");
    k.numberFormatMessage = QStringLiteral("有效销售开单单号的组成:前缀-XS 后缀-11位数字(年+月+日+发货序号)。\n"
                                           "范例:XS20500216012 年月日必须为日期参数,发货序号取值范围001-999。");
    return k;
}

}  // namespace

Txskdgl_new_w::Txskdgl_new_w() : DocumentEntryScreen(invoiceKind())
{
    control<QWidget>(QStringLiteral("ComboBox11"))->hide();
    panel()->caption(QStringLiteral("ComboBox11"))->hide();
    // Label17 keeps the previous invoice's document code; clicking "单据编号" recalls it.
    auto* previous = ui::label(QString(), this, QStringLiteral("Label17"));
    previous->hide();
    // The recall handler is attached only when the caption really is a QLabel; otherwise clicking
    // it does nothing.
    if (auto* caption = qobject_cast<QLabel*>(panel()->caption(QStringLiteral("Edit4")))) {
        caption->setObjectName(QStringLiteral("Label16"));
        DocumentListScreen::onClicked(caption, [this, previous] {
            control<QLineEdit>(QStringLiteral("Edit4"))->setText(previous->text());
        });
    }
    N22 = PopupMenu1->addAction(QStringLiteral("保存销价-品名-客户名称对应关系"));
    N22->setObjectName(QStringLiteral("N22"));
    N22->setCheckable(true);
    // After batchEntered the price becomes the current field and the handler returns Stay, so the
    // cursor lands on 单价 whether or not a batch was chosen.
    DBGrid1->column(QStringLiteral("picihao")).onEnter([this] {
        batchEntered();
        DBGrid1->setCurrentField(QStringLiteral("fhjia"));
        return ui::EnterAction::Stay;
    });
}

void Txskdgl_new_w::FormShow()
{
    // The check state is reloaded from the settings each time the screen is shown.
    N22->setChecked(appSettings().rememberSalePrice);
    DocumentEntryScreen::FormShow();
}

void Txskdgl_new_w::clearHeader()
{
    auto* code = control<QLineEdit>(QStringLiteral("Edit4"));
    // The code has to be copied before the base clear runs, because Edit4 is in clearedOnNew and
    // could already be empty afterwards.
    control<QLabel>(QStringLiteral("Label17"))->setText(code->text());
    DocumentEntryScreen::clearHeader();
}

void Txskdgl_new_w::afterGridLayout()
{
    // The batch column is typed unless the batch stock picker fills it.
    DBGrid1->column(9).readOnly(mode() == Mode::New && pickerFillsBatch());
    // This passes followBatchNumbers, so the typed date column appears only when batch following
    // is off as well.
    showReceiptDateColumn(this, appSettings().followBatchNumbers);
}

void Txskdgl_new_w::batchEntered()
{
    // Returns without doing anything when batches are typed, when no batch picker is installed, or
    // when the grid has no current row.
    if (!pickerFillsBatch() || !documents::batchPicker || DBGrid1->currentRow() < 0)
        return;
    const QString warehouse = control<QComboBox>(QStringLiteral("ComboBox2"))->currentText().trimmed();
    const QString name = DBGrid1->field(QStringLiteral("goods_name")).trimmed();
    if (warehouse.isEmpty() || name.isEmpty())
        return;
    // The global caller name is set before the picker opens, together with request.caller.
    caller_form_name = kind().name;
    BatchRequest request;
    request.caller = kind().name;
    request.warehouse = warehouse;
    request.warehouseCode = control<QLabel>(QStringLiteral("Label_ckbm"))->text().trimmed();
    request.goodsCode = DBGrid1->field(QStringLiteral("goods_bianma")).trimmed();
    request.goodsName = name;
    request.model = DBGrid1->field(QStringLiteral("goods_xinghao")).trimmed();
    request.spec = DBGrid1->field(QStringLiteral("goods_guige")).trimmed();
    request.price = DBGrid1->field(QStringLiteral("fhjia")).asFloat();
    // Items that are not products are flagged as material for the picker.
    request.material = !documents::isProduct(request.goodsCode);
    const std::optional<BatchChoice> choice = documents::batchPicker(request);
    // A cancelled picker returns no choice, and the row is left as it was.
    if (!choice)
        return;
    takeBatch(*choice);
}

bool Txskdgl_new_w::beforeGoodsPicker()
{
    // The remembered price is the chosen customer's: a customer by its code, not a name typed
    // (several customers of the name, or none, choose none).
    return !N22->isChecked() || gate(QStringLiteral("ComboBox1"))->accept(QStringLiteral("客户名称不能为空。"));
}

QVariant Txskdgl_new_w::pickedPrice(const std::function<QVariant(const QString&)>& value)
{
    if (!N22->isChecked())
        return DocumentEntryScreen::pickedPrice(value);
    // The customer code is read from the label; empty or non-numeric text becomes 0 through
    // toLongLong.
    const QString customer = control<QLabel>(QStringLiteral("Label_gysbm"))->text().trimmed();
    const QVariant remembered =
        db::scalar(QStringLiteral("select xiaojia from %1 where goods_bianma=? and kh_bianma=?").arg(db::checkIdentifier(tab_xiaojiajiyiku)),
                   {value(QStringLiteral("goods_bianma")).toString().trimmed(), customer.toLongLong()});
    // When no price is remembered, or the stored price is NULL, the result is 0.0 rather than the
    // list price: with N22 on and nothing stored, the line starts at price 0.
    return remembered.isValid() && !remembered.isNull() ? remembered.toDouble() : 0.0;
}

void Txskdgl_new_w::afterStore(const documents::Document& doc, const QString& number)
{
    // A new invoice remembers each goods item's last price for its customer.
    if (doc.isStored() || !N22->isChecked())
        return;
    const QVariant customer = doc.header.value(QStringLiteral("kh_bianma"));
    // An invoice with no customer code remembers nothing.
    if (customer.isNull())
        return;
    const QString table = db::checkIdentifier(tab_xiaojiajiyiku);
    // Lines run in rowid order, so for a goods item entered twice the later line wins: G at 10 and
    // then G at 12 leaves 12 remembered. Lines with no goods code are skipped.
    for (const QString& lines : documents::invoice().tableNames())
        db::exec(QStringLiteral("insert into %1 (goods_bianma, kh_bianma, xiaojia) "
                                "select goods_bianma, ?, fhjia from %2 where danhao=? and coalesce(goods_bianma,'')<>'' "
                                "order by rowid "
                                "on conflict(goods_bianma, kh_bianma) do update set xiaojia=excluded.xiaojia")
                     .arg(table, lines),
                 {customer, number});
}
