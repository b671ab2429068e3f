/*
 * Builds and runs the dialog that enters a new customer receipt or edits a loaded one for the list
 * xsskgl_w. Three NameCode objects tie the customer, account and salesman boxes to their codes,
 * and the account's detail, kept in the hidden Label_zh, is stored as the account number. The list
 * calls clearEntry or fill, then setMode, before showing the dialog. Saving runs record, which
 * checks the fields and fills a Receipt, and store then passes that Receipt to xsskgl_w.
 * LoadedRecord saves through store(true).
 */
#include "sales/xsskgl_sklr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Txsskgl_sklr_w, xsskgl_sklr_w)

Txsskgl_sklr_w::Txsskgl_sklr_w() : ui::Form(QStringLiteral("xsskgl_sklr_w"), QStringLiteral("销售收款"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), this);
    Edit2 = ui::label(QString(), this, QStringLiteral("Edit2"));
    Edit2->setVisible(false);
    Button1 = ui::button(QStringLiteral("..."), QStringLiteral("Button1"), this);
    Button1->setFixedWidth(26);
    // The customer's code has no visible field because Edit2 is hidden, unlike the account's code
    // in Edit7, which record reads as the account code.
    customer = new ui::NameCode(Edit1, Edit2, ui::NameKind::Customer);
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), this);
    Edit7 = ui::lineEdit(QStringLiteral("Edit7"), this);
    Edit7->setReadOnly(true);
    // Label_zh stays hidden; the codeChanged handler below writes account->detail() into it, and
    // record stores that text as skzhao.
    Label_zh = ui::label(QString(), this, QStringLiteral("Label_zh"));
    Label_zh->setVisible(false);
    account = new ui::NameCode(ComboBox4, Edit7, ui::NameKind::CashAccount);
    Edit6 = ui::lineEdit(QStringLiteral("Edit6"), this);
    ComboBox3 = ui::comboBox(QStringLiteral("ComboBox3"), this);
    ComboBox3->addItems({QStringLiteral("电汇"), QStringLiteral("托收承付"), QStringLiteral("现金"), QStringLiteral("银行本票"),
                         QStringLiteral("银行汇票"), QStringLiteral("支票")});
    combobox5 = ui::comboBox(QStringLiteral("combobox5"), this);
    salesman = new ui::NameCode(combobox5, nullptr, ui::NameKind::Staff);
    // Only staff whose juese is 业务员 are offered.
    salesman->narrowTo(QStringLiteral("juese"), {QStringLiteral("业务员")});
    DateTimePicker3 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker3"), {}, this));
    DateTimePicker3->setDate(QDate::currentDate());
    Edit5 = static_cast<QLineEdit*>(ui::FieldPanel::make(ui::FieldKind::Number, QStringLiteral("Edit5"), {}, this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(48);

    auto* grid = new QGridLayout;
    grid->addWidget(ui::label(QStringLiteral("客户名称"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button1, 0, 2);
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("帐户名称"), ComboBox4}, {QStringLiteral("帐户编码"), Edit7},
        {QStringLiteral("收款摘要"), Edit6},     {QStringLiteral("收款方式"), ComboBox3},
        {QStringLiteral("业 务 员"), combobox5}, {QStringLiteral("收款日期"), DateTimePicker3},
        {QStringLiteral("收款金额"), Edit5},     {QStringLiteral("备    注"), Memo1}};
    // Each pair gets a row below the customer's, with its label in column 0 and its field spanning
    // columns 1 and 2, the width the customer box and its button take together.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(ui::label(rows[i].first, this), i + 1, 0);
        grid->addWidget(rows[i].second, i + 1, 1, 1, 2);
    }
    auto* box = new QVBoxLayout(this);
    box->addLayout(grid);
    Button2 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button3"), this);
    box->addLayout(ui::buttonRow({Button2, Button3}));

    // The account's number follows its code; an account named 现金 chosen by the user (not one a
    // loaded receipt names) sets the method to cash.
    connect(account, &ui::NameCode::codeChanged, this, [this] {
        Label_zh->setText(account->detail());
        if (!account->code().isEmpty() && !account->isLoaded() && account->name() == QStringLiteral("现金"))
            ComboBox3->setEditText(QStringLiteral("现金"));
    });
    ui::onEnter(Edit1, [this] { customerSearch(); });
    // A double click fills the summary with the usual text 货款.
    ui::onDoubleClicked(Edit6, [this] { Edit6->setText(QStringLiteral("货款")); });
    ui::onClick(Button1, [] {
        picker::show(*danweiliebiao_w, QStringLiteral("xsskgl_sklr_w"), QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
    });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { close(); });
    // Saving through LoadedRecord passes leaving as true, so store asks neither question and
    // neither clears nor closes the dialog.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    setFixedSize(376, 340);
}

void Txsskgl_sklr_w::FormShow()
{
    // The customer picker's choice comes back to this dialog; the list sets its own key in its own
    // FormShow.
    caller_form_name2 = QStringLiteral("xsskgl_sklr_w");
    fillLists();
}

void Txsskgl_sklr_w::fillLists()
{
    account->refill();
    customer->refill();
    salesman->refill();
}

// Enter in the customer box: a customer chosen stays chosen. A text typed narrows the list to
// the customers whose name holds it: one such customer is taken; of several, the list opens for
// a pick (the text stays, choosing none); of none, the list stays whole.
void Txsskgl_sklr_w::customerSearch()
{
    if (customer->state() == ui::NameCode::State::Chosen || customer->name().isEmpty())
        return;
    // Refilling with the typed name narrows Edit1 to matching customers, and the item count then
    // decides which case applies.
    customer->refill(customer->name());
    if (Edit1->count() == 1) {
        // The item's data holds the customer code, which pick chooses.
        customer->pick(Edit1->itemData(0).toString());
        return;
    }
    if (Edit1->count() == 0) {
        customer->refill();
        return;
    }
    Edit1->showPopup();
}

void Txsskgl_sklr_w::setMode(Mode m)
{
    mode_ = m;
    // Only the button text changes here; store reads mode_ to choose between editsave and
    // appendsave.
    Button2->setText(m == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

void Txsskgl_sklr_w::clearEntry()
{
    loaded->startNew();
    // Both steps are needed: index -1 leaves no item chosen, and the edit text can still hold a
    // typed method.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(QString());
    customer->clear();
    customer->refill();  // a search narrowed it: a new receipt chooses from every customer
    account->clear();
    Edit6->clear();
    // An empty QVariant shows no amount; the date keeps whatever value it had.
    ui::showFigure(Edit5, QVariant());
    salesman->clear();
}

void Txsskgl_sklr_w::fill(qint64 id, const receipts::Receipt& r)
{
    // LoadedRecord takes the row by ID first, and the fields are then filled from the Receipt read
    // from that same row.
    loaded->load(tab_shoukuanmingxiku, QStringLiteral("ID"), id);
    customer->load(r.kh_bianma, r.kh_name);
    Edit6->setText(r.skzhaiyao);
    ui::showFigure(Edit5, r.skjine);
    DateTimePicker3->setDate(r.skdate);
    // A zero code, as in a row stored without one, loads as no code at all.
    account->load(r.zh_bianma ? QVariant(r.zh_bianma) : QVariant(), r.skzhu, r.skzhao);
    // After the account: a row stored without its code finds the account by its name, as typed,
    // and keeps the method it stored all the same.
    ComboBox3->setEditText(r.skfs);
    // The salesman is stored by name only, so no code is loaded for it.
    salesman->load(QVariant(), r.yewuyuan);
}

bool Txsskgl_sklr_w::record(receipts::Receipt& r) const
{
    auto refuse = [](const QString& text) {
        ui::messages().error(text);
        return false;
    };
    // Each check stops record at the first failure, so later fields go unchecked; a closed date
    // also moves the focus to the date field.
    if (const QString why = documents::closedDayRefusal(DateTimePicker3->date()); !why.isEmpty()) {
        refuse(why);
        DateTimePicker3->setFocus();
        return false;
    }
    if (ComboBox4->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("帐户名称不能为空。"));
    if (!account->confirm())
        return false;
    bool accountOk = false;
    // The code is read back from Edit7, which the account's NameCode fills; empty or non-numeric
    // text is refused.
    const qint64 accountCode = Edit7->text().trimmed().toLongLong(&accountOk);
    if (!accountOk)
        return refuse(QStringLiteral("帐户编码不能为空。"));
    ui::Figure typed;
    // When readFigure returns false, record returns with no message of its own.
    if (!ui::readFigure(Edit5, appSettings().amountDecimals(), &typed))
        return false;
    // Only an empty amount is refused here; a negative amount passes.
    if (!typed.number)
        return refuse(QStringLiteral("金额不能为空。"));
    const double amount = *typed.number;
    // Only an amount the user typed is held to money::withinLimit; an unchanged stored amount,
    // carried in typed.kept, is not checked.
    if (typed.typed() && !money::withinLimit(amount))
        return refuse(money::limitMessage());
    if (!customer->accept(QStringLiteral("客户名称不能为空。")))
        return false;
    if (!salesman->acceptName(QString(), QStringLiteral("业务员不在业务员名单中。")))
        return false;
    const qint64 customerCode = customer->code().toLongLong();
    r.kh_bianma = customerCode;
    r.kh_name = customer->nameToStore();
    r.yewuyuan = salesman->nameToStore();
    r.zh_bianma = accountCode;
    r.skzhaiyao = Edit6->text().trimmed();
    r.skjine = amount;
    r.keptAmount = typed.kept;
    r.skfs = ComboBox3->currentText().trimmed();
    r.skzhu = ComboBox4->currentText().trimmed();
    // skzhao takes the account detail that the codeChanged handler last wrote into Label_zh.
    r.skzhao = Label_zh->text();
    r.skdate = DateTimePicker3->date();
    return true;
}

void Txsskgl_sklr_w::Button2Click() { store(); }

// leaving is true only when LoadedRecord saves. In Add mode it skips both questions and returns
// right after the save, without clearing or closing.
bool Txsskgl_sklr_w::store(bool leaving)
{
    receipts::Receipt r;
    if (!record(r))
        return false;
    if (mode_ == Mode::Edit)
        return xsskgl_w->editsave(r);
    if (!leaving && !ui::messages().question(QStringLiteral("确定要进行收款吗？")))
        return false;
    xsskgl_w->appendsave(r);
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    if (leaving)
        return true;
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return true;
    }
    clearEntry();
    // keep is called again on the emptied fields, just as it was after the save.
    loaded->keep();
    return true;
}
