/*
 * A modal card for one receipt or payment row: a contract number, the looked-up contract's name,
 * party and total, a date and an amount. Finishing the number box looks the contract up once per
 * distinct number, with lookedUp_ remembering the last one. setContract enables saving only when a
 * contract was found. store checks the number, the amount and the contract, then hands the entry
 * to the main screen's appendsave or editsave according to mode_. The LoadedRecord gets
 * store(true) as its save step, which skips the continue question.
 */
#include "office/hetonggl_sfkuan_lr.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "base/forms.h"
#include "base/money.h"
#include "base/settings.h"
#include "ui/displayformat.h"
#include "ui/loadedrecord.h"
#include "ui/fields.h"
#include "ui/numberbox.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Thetonggl_sfkuan_lr_w, hetonggl_sfkuan_lr_w)

namespace {
const QString kNoName = QStringLiteral("合同名称");
}

QString Thetonggl_sfkuan_lr_w::confirmCaption(Mode mode)
{
    // The save button's caption names the mode: save after editing, or save as new.
    return mode == Mode::Edit ? QStringLiteral("&S修改后保存") : QStringLiteral("&S新增保存");
}

Thetonggl_sfkuan_lr_w::Thetonggl_sfkuan_lr_w() : ui::Form(QStringLiteral("hetonggl_sfkuan_lr_w"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    using ui::FieldKind;
    ui::FieldPanel fields(this, {
        {"编号", FieldKind::Text, "Edit1", 140},
        {"", FieldKind::Label, "Label2"},
        {"日期", FieldKind::Date, "DateTimePicker1", 140},
        {"金额", FieldKind::Number, "Edit2", 140},
        {"", FieldKind::Label, "Label3"},
        {"", FieldKind::Label, "Label6"},
    });
    Edit1 = fields.get<QLineEdit>("Edit1");
    Label2 = fields.get<QLabel>("Label2");
    Label2->setStyleSheet(QStringLiteral("color: navy; text-decoration: underline;"));
    DateTimePicker1 = fields.get<QDateEdit>("DateTimePicker1");
    Edit2 = fields.get<QLineEdit>("Edit2");
    Label3 = fields.get<QLabel>("Label3");
    Label6 = fields.get<QLabel>("Label6");
    Label3->hide();
    Label6->hide();
    Button3 = ui::button(confirmCaption(Mode::Append), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("&C退出"), QStringLiteral("Button4"), this);
    auto* grid = fields.layout();
    setLayout(grid);
    grid->addLayout(ui::buttonRow({Button3, Button4}), grid->rowCount(), 0, 1, 2);

    // Upper-cases the number as it is typed and puts the cursor back, since setText moves it to
    // the end. setText does not emit textEdited, so this does not loop.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper())
            return;
        const int at = Edit1->cursorPosition();
        Edit1->setText(t.toUpper());
        Edit1->setCursorPosition(at);
    });
    // Enter and leaving the number both look the contract up.
    connect(Edit1, &QLineEdit::editingFinished, this, ui::handler([this] { numberEntered(); }));
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { close(); });
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    Label2->setText(QStringLiteral("合同名称:"));
}

void Thetonggl_sfkuan_lr_w::setMode(Mode mode)
{
    mode_ = mode;
    Button3->setText(confirmCaption(mode));
}

void Thetonggl_sfkuan_lr_w::setContract(const std::optional<contractmoney::ContractCopy>& c)
{
    contract_ = c;
    // Saving is possible only with a contract found. The hidden Label3 and Label6 hold its party
    // and total.
    Button3->setEnabled(c.has_value());
    Label3->setText(c ? c->yifang : QString());
    Label6->setText(c ? ui::plainNumber(c->htze) : QString());
}

void Thetonggl_sfkuan_lr_w::clearEntry()
{
    Label2->setText(kNoName);
    Edit1->clear();
    Edit2->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    setContract(std::nullopt);
    lookedUp_.clear();
}

void Thetonggl_sfkuan_lr_w::fill(const contractmoney::Entry& e)
{
    Edit1->setText(e.htbianma);
    Label2->setText(e.contract.htname);
    DateTimePicker1->setDate(e.sfdate);
    ui::showFigure(Edit2, e.jine);
    setContract(e.contract);
    lookedUp_ = e.htbianma.trimmed().toUpper();  // the copy the row stored stands for its number
}

void Thetonggl_sfkuan_lr_w::lookup()
{
    lookedUp_ = Edit1->text().trimmed().toUpper();
    const auto found = contractmoney::lookup(lookedUp_);
    setContract(found);
    // When no contract is found, the name label falls back to its caption.
    Label2->setText(found ? found->htname : QStringLiteral("合同名称:"));
}

void Thetonggl_sfkuan_lr_w::numberEntered()
{
    // A card not on the screen looks nothing up (its box loses the focus with other windows).
    if (!isVisible())
        return;
    // Only a number that differs from the last one looked up triggers a lookup, so the copy that
    // fill set stays until the number changes.
    if (Edit1->text().trimmed().toUpper() != lookedUp_)
        lookup();
    if (contract_ && Edit1->hasFocus())
        Edit2->setFocus();  // Enter goes on to the amount
}

void Thetonggl_sfkuan_lr_w::Button3Click() { store(); }

bool Thetonggl_sfkuan_lr_w::store(bool leaving)
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("合同编号不能为空。"));
        Edit1->setFocus();
        return false;
    }
    ui::Figure typed;
    if (!ui::readFigure(Edit2, appSettings().amountDecimals(), &typed))
        return false;
    if (!typed.number) {
        ui::messages().error(QStringLiteral("金额不能为空。"));
        Edit2->setFocus();
        return false;
    }
    const double amount = *typed.number;
    // The limit applies only when typed.typed() holds. A negative amount is refused either way.
    if ((typed.typed() && !money::withinLimit(amount)) || amount < 0) {
        ui::messages().error(amount < 0 ? QStringLiteral("金额不能为负数。") : money::limitMessage());
        Edit2->setFocus();
        return false;
    }
    if (Edit1->text().trimmed().toUpper() != lookedUp_)
        lookup();  // a number typed and not left yet (the closing question's save)
    if (!contract_) {
        ui::messages().error(QStringLiteral("合同编号不存在。"));
        Edit1->setFocus();
        return false;
    }
    // sftype is left empty: appendsave sets it from the screen's mode, and update never writes it.
    contractmoney::Entry e{Edit1->text().trimmed().toUpper(), *contract_, DateTimePicker1->date(), amount, {}};
    e.keptAmount = typed.kept;
    // An edit returns editsave's result and asks nothing about continuing.
    if (mode_ == Mode::Edit)
        return hetonggl_sfkuan_w->editsave(e);
    hetonggl_sfkuan_w->appendsave(e);
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增"));
    // When the card is being left, the save ends here without the continue question.
    if (leaving)
        return true;
    // Yes clears the card for another row, keeping the mode; no closes the card.
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        clearEntry();
        loaded->keep();
        Edit1->setFocus();
    } else {
        close();
    }
    return true;
}
