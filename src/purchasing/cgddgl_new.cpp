/*
 * Sets up the purchase order entry screen by filling, in orderKind, the EntryKind that
 * DocumentEntryScreen builds itself from: header fields, their bindings to stored columns, checks,
 * Enter order, grid columns and the related list and print forms. The class then adds the audit
 * mark, which lives only in the visibility of Label20: toggleAudit and setAudited change it,
 * headerToScreen reads it from a loaded document's xdstate and screenToHeader writes it back.
 */
#include "purchasing/cgddgl_new.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/picker.h"
#include "documents/danhao.h"
#include "ui/datagrid.h"
#include "ui/widgets.h"

using namespace documents;

REGISTER_FORM(Tcgddgl_new_w, cgddgl_new_w)

PICKER_ENTRY(pinmingliebiao_w, "cgddgl_new_w") { takePickedGoods(cgddgl_new_w); }
// Both picker entries use the key cgddgl_new_w, the screen's name in orderKind, and hand this
// screen to the shared take functions.
PICKER_ENTRY(danweiliebiao_w, "cgddgl_new_w") { takePickedSupplier(cgddgl_new_w); }

MENU_SHOWS("采购订单", cgddgl_new_w);

namespace {

// Controls throughout are referred to by the object names given in headerFields.
EntryKind orderKind()
{
    using F = ui::FieldKind;
    EntryKind k;
    k.doc = &documents::order();
    k.name = QStringLiteral("cgddgl_new_w");
    k.caption = QStringLiteral("采购订单");
    k.size = QSize(654, 446);
    k.listForm = QStringLiteral("cgddgl_w");
    k.listCaption = QStringLiteral("采购订单");
    k.printForm = QStringLiteral("bb_cgdinghuodan1_w");
    k.banner = QStringLiteral("采购订单");
    k.gridCaption = QStringLiteral("采购订单明细:");
    k.headerFields = {
        {QStringLiteral("供 应 商"), F::Combo, QStringLiteral("ComboBox1"), 150},
        {QStringLiteral("到货日期"), F::Date, QStringLiteral("DateTimePicker2")},
        {QStringLiteral("到货地点"), F::Combo, QStringLiteral("ComboBox2"), 110},
        {QStringLiteral("联 系 人"), F::Text, QStringLiteral("Edit4")},
        {QStringLiteral("联系电话"), F::Text, QStringLiteral("Edit5")},
        {QStringLiteral("结算方式"), F::Combo, QStringLiteral("ComboBox3")},
        {QStringLiteral("合 同 号"), F::Text, QStringLiteral("Edit6")},
        {QStringLiteral("运输方式"), F::Combo, QStringLiteral("ComboBox5")},
        {QStringLiteral("整单中止"), F::Check, QStringLiteral("CheckBox1")},
        {QStringLiteral("业务员"), F::Combo, QStringLiteral("ComboBox4")},
        {QStringLiteral("制单人"), F::ReadOnly, QStringLiteral("Edit7")},
        {QStringLiteral("部门"), F::Combo, QStringLiteral("ComboBox11")},
        {QStringLiteral("审核人"), F::Combo, QStringLiteral("ComboBox12")},
        {QStringLiteral("摘要"), F::Text, QStringLiteral("Edit3"), 0, 3},
    };
    k.headerColumns = 4;  // four rows of header leave the grid room for several lines
    // Each coded list ties a name combo to a hidden code label; the department ties ComboBox11 to
    // Label_bmbm, which is also bound to bm_bianma below.
    k.codedLists = {supplierList(), warehouseList(),
                    {QStringLiteral("ComboBox11"), QStringLiteral("Label_bmbm"), ui::NameKind::Department}};
    // Each check names a control, a message for when it is empty and a message for a name not in
    // its list; the first three only forbid empty.
    k.checks = {{QStringLiteral("ComboBox1"), QStringLiteral("供应商不能为空。"), {}},
                {QStringLiteral("ComboBox2"), QStringLiteral("到货地点不能为空。"), {}},
                {QStringLiteral("ComboBox4"), QStringLiteral("业务员不能为空。"), {}},
                // The department may stay empty; a name given is one department's.
                {QStringLiteral("ComboBox11"), {}, QStringLiteral("部门不在部门目录中。")}};
    k.bindings = partyBindings();
    // Column-to-control pairs added to the party bindings; shdate is stored from the arrival date
    // picker.
    k.bindings += QVector<Binding>{{QStringLiteral("jsfangshi"), QStringLiteral("ComboBox3")},  {QStringLiteral("hthao"), QStringLiteral("Edit6")},
                   {QStringLiteral("lxren"), QStringLiteral("Edit4")},          {QStringLiteral("lxtele"), QStringLiteral("Edit5")},
                   {QStringLiteral("ysfangshi"), QStringLiteral("ComboBox5")},  {QStringLiteral("zdstop"), QStringLiteral("CheckBox1")},
                   {QStringLiteral("bm_name"), QStringLiteral("ComboBox11")},   {QStringLiteral("bm_bianma"), QStringLiteral("Label_bmbm")},   {QStringLiteral("shenheren"), QStringLiteral("ComboBox12")},
                   {QStringLiteral("yewuyuan"), QStringLiteral("ComboBox4")},   {QStringLiteral("caozuoyuan"), QStringLiteral("Edit7")},
                   {QStringLiteral("zhaiyao"), QStringLiteral("Edit3")},        {QStringLiteral("shdate"), QStringLiteral("DateTimePicker2")}};
    k.enterWalk = {{QStringLiteral("ComboBox1"), QStringLiteral("DateTimePicker2")},
                   {QStringLiteral("DateTimePicker2"), QStringLiteral("ComboBox2"), false},
                   {QStringLiteral("ComboBox2"), QStringLiteral("ComboBox4")},
                   {QStringLiteral("ComboBox12"), QStringLiteral("Edit3"), false}};
    k.creatorControl = QStringLiteral("Edit7");
    // CheckBox1, DateTimePicker2 and Edit7 are absent here; clearHeader sets the arrival date to
    // today itself.
    k.clearedOnNew = {QStringLiteral("ComboBox1"), QStringLiteral("ComboBox2"), QStringLiteral("ComboBox3"),
                      QStringLiteral("ComboBox4"), QStringLiteral("ComboBox5"), QStringLiteral("ComboBox11"),
                      QStringLiteral("ComboBox12"), QStringLiteral("Edit3"),    QStringLiteral("Edit4"),
                      QStringLiteral("Edit5"),     QStringLiteral("Edit6"),     QStringLiteral("Label_gysbm"),
                      QStringLiteral("Label_ckbm")};
    k.repeatHeaderOption = true;
    // The message agrees with sequenceMaxLength: three sequence digits, 001 to 999.
    k.numberFormatMessage = QStringLiteral("有效采购订单单号的组成:前缀-CD 后缀-11位数字(年+月+日+订单序号)。\n"
                                           "范例:CD20500216012 年月日必须为日期参数,订单序号取值范围001-999。");
    k.sequenceMaxLength = 3;
    k.editRefused = QStringLiteral("无权更改该订单。");
    using G = GridColumnLayout;
    // Each grid entry gives a number, caption and width, with number kinds for price, quantity and
    // amount.
    k.grid = {{3, QStringLiteral("品名"), 153},      {4, QStringLiteral("型号"), 76},
              {5, QStringLiteral("规格"), 76},       {9, QStringLiteral("单位"), 28},
              {10, QStringLiteral("单价"), 68, G::Price}, {11, QStringLiteral("数量"), 78, G::Quantity},
              {14, QStringLiteral("金额"), 88, G::Amount}};
    // Enter moves along a line through name, price and quantity.
    k.enterOrder = {QStringLiteral("goods_name"), QStringLiteral("shjinjia"), QStringLiteral("shquantity")};
    k.afterBarcode = QStringLiteral("shjinjia");
    k.afterSupplierPicker = QStringLiteral("DateTimePicker2");
    // The salesman box is filled with the staff holding the 业务员 role.
    k.lists = {{QStringLiteral("ComboBox4"), staffOfRoles({QStringLiteral("业务员")})}};
    return k;
}

}  // namespace

Tcgddgl_new_w::Tcgddgl_new_w() : DocumentEntryScreen(orderKind())
{
    // The order's header is the tallest: its rows sit closer so that the grid shows six lines.
    QGridLayout* header = panel()->layout();
    // Tighter row spacing and 2-pixel top and bottom margins, with the left and right margins kept
    // as they were.
    header->setVerticalSpacing(2);
    header->setContentsMargins(header->contentsMargins().left(), 2, header->contentsMargins().right(), 2);
    auto* settlement = control<QComboBox>(QStringLiteral("ComboBox3"));
    settlement->addItems({QStringLiteral("现金"), QStringLiteral("支票"), QStringLiteral("银行汇票"), QStringLiteral("商业汇票"),
                          QStringLiteral("银行本票"), QStringLiteral("托收承付"), QStringLiteral("信汇")});
    // The box starts blank so a new order carries no settlement method until one is chosen.
    settlement->setCurrentText(QString());
    // Label20 starts hidden, so the screen starts unaudited.
    Label20 = ui::label(QStringLiteral("已审核"), this, QStringLiteral("Label20"));
    Label20->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Label20->hide();
    auditButton = ui::button(QStringLiteral("审核(&H)"), QStringLiteral("Button7"), this);
    // The mark and its button are inserted at positions 1 and 2 of the button bar.
    buttonBar()->insertWidget(1, Label20);
    buttonBar()->insertWidget(2, auditButton);
    ui::onClick(auditButton, [this] { toggleAudit(); });

}

void Tcgddgl_new_w::setAudited(bool on)
{
    // Label20's visibility is the audit state itself; the button text always offers the opposite
    // action.
    Label20->setVisible(on);
    auditButton->setText(on ? QStringLiteral("反审核(&H)") : QStringLiteral("审核(&H)"));
}

// isHidden reflects the explicit hide or show, so the answer holds even while the screen itself is
// not visible.
bool Tcgddgl_new_w::isAudited() const { return !Label20->isHidden(); }

void Tcgddgl_new_w::toggleAudit()
{
    // Refused when zhenglilsku() returns false or the grid has no lines; only the screen's mark
    // flips, and it reaches the header through screenToHeader.
    if (!zhenglilsku() || DBGrid1->rowCount() == 0)
        return;
    setAudited(!isAudited());
}

void Tcgddgl_new_w::clearHeader()
{
    DocumentEntryScreen::clearHeader();
    // The arrival date is absent from clearedOnNew, so it is reset to today here, and the audit
    // mark goes off.
    control<QDateEdit>(QStringLiteral("DateTimePicker2"))->setDate(QDate::currentDate());
    setAudited(false);
}

void Tcgddgl_new_w::headerToScreen(const documents::Document& doc)
{
    // Only a trimmed 已审核 counts as audited; any other value, empty included, shows the order
    // unaudited.
    setAudited(doc.header.value(QStringLiteral("xdstate")).toString().trimmed() == QStringLiteral("已审核"));
}

void Tcgddgl_new_w::screenToHeader(QVariantMap& header) const
{
    // Writes 已审核 or an empty string, the two values the order list's audit filter tests for.
    header.insert(QStringLiteral("xdstate"), isAudited() ? QStringLiteral("已审核") : QString());
}
