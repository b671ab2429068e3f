/*
 * A dialog for entering one supplier payment: it builds its widgets in code, starts a blank
 * payment or loads a stored one, checks its fields into a payments::Payment and hands that to
 * cgfkgl_w for storing. setMode sets mode_, which store reads to choose between editsave and
 * appendsave. The supplier and account boxes are NameCode pairs of a combo box and a code widget.
 * The account's code shows in read-only Edit7, and its detail goes into hidden Label_zh, which
 * becomes the stored account number. The LoadedRecord holds the row being changed, and its
 * callback calls store(true), the path taken on leaving.
 */
#include "purchasing/cgfkgl_fklr.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "db/database.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "base/messages.h"
#include "base/money.h"
#include "ui/namecode.h"
#include "ui/popupgate.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcgfkgl_fklr_w, cgfkgl_fklr_w)

Tcgfkgl_fklr_w::Tcgfkgl_fklr_w() : ui::Form(QStringLiteral("cgfkgl_fklr_w"), QStringLiteral("采购付款"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* box = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* supplierCaption = new ui::ClickLabel(QStringLiteral("供 应 商"), QStringLiteral("Label1"), this);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), this);
    // Hidden label that holds the supplier code for the supplier NameCode.
    Label_dwbm = ui::label(QString(), this, QStringLiteral("Label_dwbm"));
    Label_dwbm->setVisible(false);
    Button3 = ui::button(QStringLiteral("..."), QStringLiteral("Button3"), this);
    Button3->setFixedWidth(26);
    supplier = new ui::NameCode(Edit1, Label_dwbm, ui::NameKind::Supplier);
    grid->addWidget(supplierCaption, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button3, 0, 2);

    // The casts assume FieldPanel::make returns a QLineEdit for a Number field and a QDateEdit for
    // a Date field.
    Edit5 = static_cast<QLineEdit*>(ui::FieldPanel::make(ui::FieldKind::Number, QStringLiteral("Edit5"), {}, this));
    DateTimePicker3 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker3"), {}, this));
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    // Fixed payment-type choices; fill writes the stored text with setEditText rather than
    // selecting an index.
    ComboBox1->addItems({QStringLiteral("应付帐款"), QStringLiteral("预付帐款"), QStringLiteral("预付冲应付"),
                         QStringLiteral("应付转预付"), QStringLiteral("应收帐款")});
    ComboBox3 = ui::comboBox(QStringLiteral("ComboBox3"), this);
    ComboBox3->addItems({QStringLiteral("电汇"), QStringLiteral("托收承付"), QStringLiteral("现金"), QStringLiteral("银行本票"),
                         QStringLiteral("银行汇票"), QStringLiteral("支票")});
    auto* accountCaption = new ui::ClickLabel(QStringLiteral("帐户名称"), QStringLiteral("Label6"), this);
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), this);
    Label_zh = ui::label(QString(), this, QStringLiteral("Label_zh"));
    Label_zh->setVisible(false);
    Edit7 = ui::lineEdit(QStringLiteral("Edit7"), this);
    // Read-only: only the account NameCode writes the code here, and record requires it to parse
    // as an integer.
    Edit7->setReadOnly(true);
    Edit6 = ui::lineEdit(QStringLiteral("Edit6"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The remark is shown and cleared but record never reads it, so it is not stored.
    Memo1->setFixedHeight(48);
    const QList<QPair<QWidget*, QWidget*>> rows = {
        {ui::label(QStringLiteral("付款金额"), this), Edit5},    {ui::label(QStringLiteral("付款日期"), this), DateTimePicker3},
        {ui::label(QStringLiteral("付款类型"), this), ComboBox1}, {ui::label(QStringLiteral("付款方式"), this), ComboBox3},
        {accountCaption, ComboBox4},                             {ui::label(QStringLiteral("帐户编码"), this), Edit7},
        {ui::label(QStringLiteral("付款摘要"), this), Edit6},    {ui::label(QStringLiteral("备    注"), this), Memo1}};
    // Rows start at grid row 1 below the supplier row; each field spans columns 1 and 2, the width
    // of the supplier box plus its button.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].first, i + 1, 0);
        grid->addWidget(rows[i].second, i + 1, 1, 1, 2);
    }
    box->addLayout(grid);
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    connect(supplierCaption, &ui::ClickLabel::clicked, this, [this] { fillSupplierList(); });
    account = new ui::NameCode(ComboBox4, Edit7, ui::NameKind::CashAccount);
    // Every change of account code copies the account's detail into Label_zh, which record stores
    // as fkzhao.
    connect(account, &ui::NameCode::codeChanged, this, [this] { Label_zh->setText(account->detail()); });
    connect(accountCaption, &ui::ClickLabel::clicked, this, [this] { fillAccountList(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // Saving on leave goes through store(true), which asks no confirmation and no "add another"
    // question.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });
    setFixedSize(376, 300);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ui::screenItem(PopupMenu1, QStringLiteral("帐户设置"), QStringLiteral("帐户设置"), [this] {
        // The account list is refilled only when the account setup screen reports true, so new
        // accounts appear in the box.
        if (ui::showScreen(QStringLiteral("jxczhanghugl_w")))
            fillAccountList();
    });
    PopupMenu1->addAction(QStringLiteral("帮助文件"));
}

void Tcgfkgl_fklr_w::FormShow()
{
    caller_form_name2 = QStringLiteral("cgfkgl_fklr_w");
    // Both lists are refilled each time the dialog is shown.
    fillSupplierList();
    fillAccountList();
}

void Tcgfkgl_fklr_w::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }

void Tcgfkgl_fklr_w::setMode(Mode m)
{
    mode_ = m;
    Button1->setText(m == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

void Tcgfkgl_fklr_w::fillSupplierList() { supplier->refill(); }

void Tcgfkgl_fklr_w::fillAccountList() { account->refill(); }

void Tcgfkgl_fklr_w::clearEntry()
{
    loaded->startNew();
    Memo1->clear();
    // An empty QVariant leaves the amount box blank; index -1 with empty edit text leaves no type
    // or method preselected.
    ui::showFigure(Edit5, QVariant());
    Edit6->clear();
    supplier->clear();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setEditText(QString());
    account->clear();
    // A new payment defaults to today's date.
    DateTimePicker3->setDate(QDate::currentDate());
}

void Tcgfkgl_fklr_w::fill(qint64 id, const payments::Payment& p)
{
    // The loaded record keeps the table and ID; editsave later writes to this ID through cgfkgl_w.
    loaded->load(tab_fukuanmingxiku, QStringLiteral("ID"), id);
    supplier->load(p.gys_bianma, p.gys_name);
    Edit6->setText(p.fkzhaiyao);
    ui::showFigure(Edit5, p.fkjine);
    DateTimePicker3->setDate(p.fkdate);
    ComboBox1->setEditText(p.fklx);
    ComboBox3->setEditText(p.fkfs);
    // An account code of 0 is passed as an empty QVariant, so the box loads with no code rather
    // than code 0.
    account->load(p.zh_bianma ? QVariant(p.zh_bianma) : QVariant(), p.fkzhu, p.fkzhao);
}

// Checks run in order (open date, supplier, account name, account confirmation, integer account
// code, readable and present amount, amount limit), and the first failure returns false with p
// untouched, since fields are copied only after all checks pass.
bool Tcgfkgl_fklr_w::record(payments::Payment& p) const
{
    auto refuse = [](const QString& text) {
        ui::messages().error(text);
        return false;
    };
    if (const QString why = documents::closedDayRefusal(DateTimePicker3->date()); !why.isEmpty()) {
        refuse(why);
        // A date in a closed year focuses the date picker; false is returned here, not from
        // refuse.
        DateTimePicker3->setFocus();
        return false;
    }
    if (!supplier->accept(QStringLiteral("供应商不能为空值。")))
        return false;
    const qint64 supplierCode = supplier->code().toLongLong();
    if (ComboBox4->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("帐户名称不能为空值。"));
    if (!account->confirm())
        return false;
    bool accountOk = false;
    // Empty or non-numeric text fails the conversion, which gives the "帐户编码不能为空" message.
    const qint64 accountCode = Edit7->text().trimmed().toLongLong(&accountOk);
    if (!accountOk)
        return refuse(QStringLiteral("帐户编码不能为空。"));
    ui::Figure typed;
    if (!ui::readFigure(Edit5, appSettings().amountDecimals(), &typed))
        return false;
    // A blank amount yields no number, so it is refused here rather than stored as zero.
    if (!typed.number)
        return refuse(QStringLiteral("金额不能为空值。"));
    const double amount = *typed.number;
    // The limit is checked only for an amount that was typed; an amount kept from the stored row
    // skips it, and keptAmount carries it to money::toStore.
    if (typed.typed() && !money::withinLimit(amount))
        return refuse(money::limitMessage());
    p.gys_bianma = supplierCode;
    p.gys_name = Edit1->currentText().trimmed();
    p.fkzhaiyao = Edit6->text().trimmed();
    p.fkjine = amount;
    p.keptAmount = typed.kept;
    p.fklx = ComboBox1->currentText().trimmed();
    p.fkfs = ComboBox3->currentText().trimmed();
    p.fkzhu = ComboBox4->currentText().trimmed();
    // The account number comes from Label_zh, the detail copied on each account change.
    p.fkzhao = Label_zh->text().trimmed();
    p.fkdate = DateTimePicker3->date();
    p.zh_bianma = accountCode;
    return true;
}

void Tcgfkgl_fklr_w::Button3Click()
{
    openSupplierPicker(QStringLiteral("cgfkgl_fklr_w"));
}

void Tcgfkgl_fklr_w::Button1Click() { store(); }

bool Tcgfkgl_fklr_w::store(bool leaving)
{
    payments::Payment p;
    if (!record(p))
        return false;
    // In edit mode a failed write leaves the dialog open; only a successful one closes it.
    if (mode_ == Mode::Edit) {
        if (!cgfkgl_w->editsave(p))
            return false;
        close();
        return true;
    }
    // Leaving skips the confirmation; otherwise a No stores nothing.
    if (!leaving && !ui::messages().question(QStringLiteral("确定要进行付款吗？")))
        return false;
    cgfkgl_w->appendsave(p);
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When leaving, store returns right after the message and asks about another payment only on
    // an ordinary save.
    if (leaving)
        return true;
    // No closes the dialog; Yes empties the fields for the next payment and keeps the dialog open.
    if (!ui::messages().question(QStringLiteral("还要新增记录吗？"))) {
        close();
        return true;
    }
    clearEntry();
    loaded->keep();
    return true;
}
