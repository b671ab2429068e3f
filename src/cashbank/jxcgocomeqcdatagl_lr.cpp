/*
 * Edits one opening of receivables or payables, in add or edit mode, and saves it through
 * receivables::save. The list screen calls prepareAdd or fill to set the mode and fields before
 * showing the dialog modally. listKind decides which parties the name box offers: for an opening
 * being changed, the kind of the card holding its code, otherwise the list screen's kind filter.
 * store reads the fields into a receivables::Opening, lets receivables::save refuse it and focuses
 * the field a refusal names; in edit mode the write goes through the LoadedRecord with the loaded
 * code as the original. The LoadedRecord is given store(true) as its way to save.
 */
#include "cashbank/jxcgocomeqcdatagl_lr.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QtNumeric>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "cashbank/jxcgocomeqcdatagl.h"
#include "cashbank/jxcqcdateset.h"
#include "db/database.h"
#include "masterdata/danweiliebiao.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxcgocomeqcdatagl_lr_w, jxcgocomeqcdatagl_lr_w)

PICKER_ENTRY(danweiliebiao_w, "jxcgocomeqcdatagl_lr_w")
{
    // The picked code goes through partyChosen, which also sets the kind box from the card holding
    // the code.
    jxcgocomeqcdatagl_lr_w->partyChosen(danweiliebiao_w->chosenCode());
}

Tjxcgocomeqcdatagl_lr_w::Tjxcgocomeqcdatagl_lr_w()
    : ui::Form(QStringLiteral("jxcgocomeqcdatagl_lr_w"), QStringLiteral("应收应付期初"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* Label15 = new ui::ClickLabel(QStringLiteral("名称"), QStringLiteral("Label15"), this);
    auto* Label3 = new ui::ClickLabel(QStringLiteral("类型"), QStringLiteral("Label3"), this);
    auto* Label1 = new ui::ClickLabel(QStringLiteral("日期"), QStringLiteral("Label1"), this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this);
    Button3 = ui::button(QStringLiteral("..."), QStringLiteral("Button3"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    // The kind items are the stored constants, so the findText calls in fill and partyChosen match
    // them directly.
    ComboBox1->addItems({receivables::kSupplier, receivables::kCustomer});
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, this));
    DateTimePicker1->setEnabled(false);  // shown only; "日期" sets it
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    // Only digits and points can be typed, with no minus sign; the side is chosen with the 借/贷
    // radios instead.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit1));
    RadioButton3 = new QRadioButton(QStringLiteral("借"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(QStringLiteral("贷"), this);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    Edit2->setReadOnly(true);
    // Edit2 stays hidden; the NameCode keeps the chosen party's code in it.
    Edit2->setVisible(false);
    party = new ui::NameCode(ComboBox5, Edit2, ui::NameKind::Party);
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);

    auto* grid = new QGridLayout;
    auto* name = new QHBoxLayout;
    name->addWidget(ComboBox5, 1);
    name->addWidget(Button3);
    auto* sides = new QHBoxLayout;
    sides->addWidget(RadioButton3);
    sides->addWidget(RadioButton4);
    grid->addWidget(Label15, 0, 0);
    grid->addLayout(name, 0, 1);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(DateTimePicker1, 2, 1);
    grid->addWidget(ui::label(QStringLiteral("余额"), this, QStringLiteral("Label2")), 3, 0);
    grid->addWidget(Edit1, 3, 1);
    grid->addWidget(ui::label(QStringLiteral("方向"), this, QStringLiteral("Label7")), 4, 0);
    grid->addLayout(sides, 4, 1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    box->addWidget(ui::label(QStringLiteral("注意:借-表示应收款,贷-表示应付款."), this, QStringLiteral("Label5")));
    box->addWidget(Edit2);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* N1 = new QAction(QStringLiteral("期初日期设置"), this);
    N1->setObjectName(QStringLiteral("N1"));
    addAction(N1);
    // Both the context menu and the "日期" label open the date dialog, whose OK writes the new date
    // back into DateTimePicker1.
    connect(N1, &QAction::triggered, this, [] { ui::showModal(*jxcqcdateset_w); });
    connect(Label1, &ui::ClickLabel::clicked, this, [] { ui::showModal(*jxcqcdateset_w); });
    connect(Label15, &ui::ClickLabel::clicked, this, ui::handler([this] { Label15Click(); }));
    connect(Label3, &ui::ClickLabel::clicked, this, ui::handler([this] { Label15Click(); }));
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The LoadedRecord saves through store(true), which asks nothing further after an add.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    resize(320, 250);
}

void Tjxcgocomeqcdatagl_lr_w::FormShow()
{
    // The stored opening date is shown when one is set, otherwise today.
    const QDate d = receivables::openingDate();
    DateTimePicker1->setDate(d.isValid() ? d : QDate::currentDate());
    // The name list is refilled for the current kind before the box takes focus.
    Label15Click();
    ComboBox5->setFocus();
}

void Tjxcgocomeqcdatagl_lr_w::setMode(Mode m)
{
    mode_ = m;
    Button1->setText(m == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

ui::NameKind Tjxcgocomeqcdatagl_lr_w::listKind() const
{
    // An opening being changed names parties of the kind of the card holding its code, whatever
    // kind an earlier build stored with it; of the kind stored where both cards hold the code.
    if (mode_ == Mode::Edit) {
        // When the code resolves to neither constant, the list screen's filter decides below.
        const QString held = receivables::kindOfCode(loaded->key().toString(), originalType_);
        if (held == receivables::kSupplier)
            return ui::NameKind::Supplier;
        if (held == receivables::kCustomer)
            return ui::NameKind::Customer;
    }
    // This reads the list screen's radios, so the list must exist while the dialog is open.
    const QString kind = jxcgocomeqcdatagl_w->kind();
    if (kind == jxcgocomeqcdatagl_w->RadioButton1->text())
        return ui::NameKind::Supplier;
    if (kind == jxcgocomeqcdatagl_w->RadioButton2->text())
        return ui::NameKind::Customer;
    return ui::NameKind::Party;
}

void Tjxcgocomeqcdatagl_lr_w::prepareAdd()
{
    // setMode(Add) runs before listKind, so the edit branch never reads the key of the opening
    // shown before.
    loaded->startNew();
    originalType_.clear();
    setMode(Mode::Add);
    party->setKind(listKind());
    DateTimePicker1->setDate(QDate::currentDate());
    ui::showFigure(Edit1, QVariant());  // the figure of the row shown before is forgotten
    party->clear();
    // Index -1 leaves the kind empty, so a new opening must have its kind chosen before it can be
    // saved.
    ComboBox1->setCurrentIndex(-1);
}

void Tjxcgocomeqcdatagl_lr_w::fill(const receivables::Opening& o)
{
    // The record is loaded before setMode and listKind, so loaded->key() is already this opening's
    // code when listKind reads it.
    loaded->load(tab_jxcgocomeqichuku, QStringLiteral("kemudm"), o.kemudm);
    originalType_ = o.type;
    setMode(Mode::Edit);
    party->setKind(listKind());
    party->load(o.kemudm, o.name);
    // The kind shown is the kind of the card holding the code, which can differ from the stored
    // type; findText gives -1, an empty box, when neither constant comes back.
    ComboBox1->setCurrentIndex(ComboBox1->findText(receivables::kindOfCode(o.kemudm, o.type)));
    (o.debit ? RadioButton3 : RadioButton4)->setChecked(true);
    // The stored figure is shown as it is; store keeps it unchanged unless something new is typed.
    ui::showFigure(Edit1, o.stored);
}

void Tjxcgocomeqcdatagl_lr_w::Label15Click()
{
    // The parties of the list's kind: suppliers, customers, or under "全部" every party.
    party->setKind(listKind());
    party->refill();
}

void Tjxcgocomeqcdatagl_lr_w::Button3Click()
{
    // The picker opens on the parties the box names.
    const ui::NameKind kind = listKind();
    // The picker is opened with 1 for suppliers, 2 for customers and 4 for every party, matching
    // the parties the name box offers.
    picker::show(*danweiliebiao_w, QStringLiteral("jxcgocomeqcdatagl_lr_w"), QStringLiteral("单位名称"), QStringLiteral("单位列表"),
                 kind == ui::NameKind::Supplier ? 1 : kind == ui::NameKind::Customer ? 2 : 4);
}

void Tjxcgocomeqcdatagl_lr_w::partyChosen(const QString& code)
{
    // The kind box follows the card only when the pick is accepted; the current kind text is
    // passed as the fallback.
    if (party->pick(code))
        ComboBox1->setCurrentIndex(ComboBox1->findText(receivables::kindOfCode(code, ComboBox1->currentText())));
}

void Tjxcgocomeqcdatagl_lr_w::Button1Click() { store(); }

bool Tjxcgocomeqcdatagl_lr_w::store(bool leaving)
{
    // The party is the entry chosen: a name of several parties, or none, is refused (the kind,
    // checked first, aside).
    if (!ComboBox1->currentText().trimmed().isEmpty()
        && !party->accept(QStringLiteral("往来单位不能为空。"), QStringLiteral("单位编码不能为空。")))
        return false;
    receivables::Opening o;
    o.type = ComboBox1->currentText();
    o.name = party->nameToStore();
    o.kemudm = party->code();
    // The stored opening shown as it was stays as it is; one typed is held to the setting.
    ui::Figure typed;
    // An unreadable figure stops the save, with nothing written.
    if (!ui::readFigure(Edit1, appSettings().amountDecimals(), &typed))
        return false;
    // With no number typed the amount is NaN, not zero.
    o.amount = typed.number.value_or(qQNaN());
    o.stored = typed.kept;
    // keepStored is set when nothing was typed, so the stored figure is written back unchanged.
    o.keepStored = !typed.typed();
    o.debit = RadioButton3->isChecked();
    // An opening being changed is the one loaded, whatever its list shows meanwhile.
    const auto refused = [&](const QString& original) {
        const QString refusal = receivables::save(o, original);
        if (refusal.isEmpty())
            return false;
        // For example "单位类型与往来单位不符。" focuses the kind box, "单位编码不能为空。" the name box, and any other
        // refusal the amount, with its text selected.
        const bool onKind = refusal == QStringLiteral("单位类型不能为空。") || refusal == QStringLiteral("单位类型与往来单位不符。");
        QWidget* field = onKind                                           ? static_cast<QWidget*>(ComboBox1)
                         : refusal == QStringLiteral("往来单位不能为空。") ? static_cast<QWidget*>(ComboBox5)
                         : refusal == QStringLiteral("单位编码不能为空。") ? static_cast<QWidget*>(ComboBox5)
                                                                          : static_cast<QWidget*>(Edit1);
        ui::messages().error(refusal);
        if (field == Edit1)
            Edit1->selectAll();
        field->setFocus();
        return true;
    };
    if (mode_ == Mode::Edit) {
        // The original code is the loaded key, so changing the party moves this opening rather
        // than adding another; on a refusal the dialog stays open.
        if (!loaded->write([&](const QVariant& original) { return !refused(original.toString()); }, QString()))
            return false;
        close();
        return true;
    }
    // An add passes an empty original.
    if (refused(QString()))
        return false;
    loaded->keep();
    // When leaving is set nothing is asked and the dialog is not closed here.
    if (leaving)
        return true;
    // No closes the dialog; Yes clears only the amount and the party, so the kind, side and date
    // carry over to the next entry.
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return true;
    }
    Edit1->clear();
    party->clear();
    // keep runs again after the fields are cleared, so the emptied fields are what the
    // LoadedRecord holds.
    loaded->keep();
    return true;
}
