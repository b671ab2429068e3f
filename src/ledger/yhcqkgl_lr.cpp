/*
 * Provides the entry dialog for the cashier journal. Each of its five tabs is described by a row
 * of kTabs and built into a Tab by build. The journal screen calls prepareAdd to add or loadEntry
 * to edit and then shows the dialog. Saving runs refusal to check the fields, then entryOf to
 * collect them, then the bankledger write, and then tells yhcqkgl_w to list the saved rows. Cash
 * mode is the window caption set by setCashMode, and add or edit mode is Button1's caption.
 * journal_entry_mode records the kind of the tab last shown or saved.
 */
#include "ledger/yhcqkgl_lr.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "cashbank/cashier.h"
#include "ledger/yhcqkgl.h"
#include "masterdata/danweiliebiao.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyhcqkgl_lr_w, yhcqkgl_lr_w)

PICKER_ENTRY(danweiliebiao_w, "yhcqkgl_lr_w_sk")
{
    yhcqkgl_lr_w->partyChosen(danweiliebiao_w->chosenCode(), danweiliebiao_w->chosenName());
}
PICKER_ENTRY(danweiliebiao_w, "yhcqkgl_lr_w_fk")
{
    yhcqkgl_lr_w->partyChosen(danweiliebiao_w->chosenCode(), danweiliebiao_w->chosenName());
}

namespace {

// Each row holds one tab's caption, kind and widget object names, plus the captions and refusal
// messages for that tab. A null jsfs means the tab has no settlement-method box.
struct TabDescription {
    const char* caption;
    const char* kind;
    const char* zy;
    const char* zh;
    const char* zhCaption;
    const char* zhanghao;
    const char* zhanghaoCaption;
    const char* zhbm;
    const char* pjh;
    const char* date;
    const char* dateCaption;
    const char* jsfs;
    const char* jbren;
    const char* jsje;
    const char* jsjeCaption;
    const char* accountMessage;
    const char* amountMessage;
};

// Row i is both the kTabs row read by build(i) and the tab index that build compares with Receipt,
// Payment and Transfer, so the rows must stay in that order.
const TabDescription kTabs[5] = {
    {"收款", "sk", "zy1", "zh1", "帐户名称", "zhanghao1", "帐    号", "zhbm1", "pjh1", "DateTimePicker3", "收款日期", "jsfs1", "Edit12",
     "jsje1", "收款金额", "结算帐户不能为空。", "借方金额不能为空。"},
    {"付款", "fk", "zy2", "zh2", "帐户名称", "zhanghao2", "帐    号", "zhbm2", "pjh2", "DateTimePicker2", "付款日期", "jsfs2", "Edit22",
     "jsje2", "付款金额", "结算帐户不能为空。", "贷方金额不能为空。"},
    {"存款", "ck", "zy3", "zh3", "帐户名称", "zhanghao3", "帐    号", "zhbm3", "pjh3", "DateTimePicker4", "存款日期", nullptr, "Edit10",
     "jsje3", "存款金额", "存款帐户不能为空。", "存款金额不能为空。"},
    {"取款", "qk", "zy4", "zh4", "帐户名称", "zhanghao4", "帐    号", "zhbm4", "pjh4", "DateTimePicker5", "取款日期", nullptr, "Edit18",
     "jsje4", "取款金额", "取款帐户不能为空。", "取款金额不能为空。"},
    {"转帐", "zz", "zy5", "zh5", "转出帐户", "zhanghao5", "转出帐号", "zhbm5", "pjh5", "DateTimePicker6", "转帐日期", nullptr, "Edit9",
     "jsje5", "转帐金额", "转出帐户不能为空。", "转帐金额不能为空。"},
};

QString s(const char* text) { return QString::fromUtf8(text); }

// The whole text is selected so that typing replaces it.
void focusSelected(QWidget* w)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
        c->lineEdit()->selectAll();
}

}  // namespace

Tyhcqkgl_lr_w::Tyhcqkgl_lr_w() : ui::Form(QStringLiteral("yhcqkgl_lr_w"), QStringLiteral("银行存款明细帐"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Tabs are added in kTabs order, so a page index equals the kTabs index and the tabs_ index.
    for (int i = 0; i < 5; ++i) {
        tabs_[i] = build(i);
        PageControl1->addTab(tabs_[i].sheet, s(kTabs[i].caption));
    }
    Button1 = ui::button(QStringLiteral("新增保存(&S)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(PageControl1);
    box->addLayout(ui::buttonRow({Button1, Button2}));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { tabShown(i); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    // The callback calls store with leaving set, which saves without asking whether to add another
    // entry.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });

    // Enter walks each tab's fields.
    auto walk = [](QWidget* from, std::function<QWidget*()> to) {
        ui::onEnter(from, [to] {
            if (QWidget* w = to())
                focusSelected(w);
        });
    };
    // On the receipt and payment tabs, Enter after an empty summary jumps to the party button.
    // Otherwise it goes to the account box in bank mode, or to the ticket number in cash mode,
    // where the account is fixed. After the date, cash mode goes straight to the amount and skips
    // the settlement method.
    for (int i : {Receipt, Payment}) {
        Tab& t = tabs_[i];
        walk(t.zy, [this, &t]() -> QWidget* {
            if (t.zy->text().trimmed().isEmpty())
                return t.party;
            t.zh->setEnabled(!cashMode());
            return cashMode() ? static_cast<QWidget*>(t.pjh) : t.zh;
        });
        walk(t.zh, [&t] { return t.pjh; });
        walk(t.pjh, [&t] { return t.date; });
        walk(t.date, [this, &t]() -> QWidget* { return cashMode() ? static_cast<QWidget*>(t.jsje) : t.jsfs; });
        walk(t.jsfs, [&t] { return t.jsje; });
    }
    // Each widget's Enter moves focus to the next one in the list. The last widget gets no Enter
    // handler.
    auto chain = [&](std::initializer_list<QWidget*> ws) {
        const std::vector<QWidget*> v(ws);
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            QWidget* next = v[i + 1];
            walk(v[i], [next] { return next; });
        }
    };
    const Tab& ck = tabs_[Deposit];
    const Tab& qk = tabs_[Withdrawal];
    const Tab& zz = tabs_[Transfer];
    chain({ck.zy, ck.zh, ck.pjh, ck.date, ck.jsje});
    // The withdrawal chain leaves out the date.
    chain({qk.zy, qk.zh, qk.pjh, qk.jsje});
    chain({zz.zy, zz.zh, zz.zhIn, zz.date, zz.pjh, zz.jsje});
    resize(540, 300);
}

Tyhcqkgl_lr_w::Tab Tyhcqkgl_lr_w::build(int index)
{
    const TabDescription& d = kTabs[index];
    Tab t;
    t.kind = s(d.kind);
    t.accountMessage = s(d.accountMessage);
    t.amountMessage = s(d.amountMessage);
    t.sheet = new QWidget(this);
    t.sheet->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
    QWidget* p = t.sheet;
    auto* grid = new QGridLayout(p);
    int row = 0;
    // Fields are placed in pairs of columns. A field put in column 2 ends the row; for example,
    // account at 0 and number at 2 fill one row.
    auto put = [&](const QString& caption, QWidget* field, int col) {
        grid->addWidget(ui::label(caption, p), row, col);
        grid->addWidget(field, row, col + 1);
        if (col == 2)
            ++row;
    };
    t.zy = ui::lineEdit(s(d.zy), p);
    grid->addWidget(ui::label(QStringLiteral("摘    要"), p), row, 0);
    // The summary spans columns 1 to 3 on a row of its own.
    grid->addWidget(t.zy, row++, 1, 1, 3);

    // The lambdas capture the slot in tabs_ rather than the local t. t is copied into that slot
    // when build returns, and the lambdas run later.
    Tab* self = &tabs_[index];
    // A name follows its account: the code and number of the account of exactly that name, or
    // nothing, never those of an earlier choice.
    t.zh = ui::comboBox(s(d.zh), p);
    t.zhanghao = cashbank::readOnlyEdit(s(d.zhanghao), p);
    t.zhbm = cashbank::readOnlyEdit(s(d.zhbm), p);
    t.account = new ui::NameCode(t.zh, t.zhbm, ui::NameKind::BankAccount);
    connect(t.account, &ui::NameCode::codeChanged, this, [self] {
        if (self->zhanghao)
            self->zhanghao->setText(self->account->detail());
    });
    put(s(d.zhCaption), t.zh, 0);
    // On a transfer, the out and in accounts sit side by side, and their codes go hidden on an
    // extra row. On the other tabs, the number sits beside the account and the code goes on the
    // next row.
    if (index == Transfer) {
        t.zhIn = ui::comboBox(QStringLiteral("zh6"), p);
        t.zhanghaoIn = cashbank::readOnlyEdit(QStringLiteral("zhanghao6"), p);
        t.zhbmIn = cashbank::readOnlyEdit(QStringLiteral("zhbm6"), p);
        t.accountIn = new ui::NameCode(t.zhIn, t.zhbmIn, ui::NameKind::BankAccount);
        connect(t.accountIn, &ui::NameCode::codeChanged, this, [self] {
            if (self->zhanghaoIn)
                self->zhanghaoIn->setText(self->accountIn->detail());
        });
        put(QStringLiteral("转入帐户"), t.zhIn, 2);
        put(s(d.zhanghaoCaption), t.zhanghao, 0);
        put(QStringLiteral("转入帐号"), t.zhanghaoIn, 2);
        t.zhbm->setVisible(false);
        t.zhbmIn->setVisible(false);
        grid->addWidget(t.zhbm, row, 1);
        grid->addWidget(t.zhbmIn, row++, 3);
    } else {
        put(s(d.zhanghaoCaption), t.zhanghao, 2);
        put(QStringLiteral("帐户编码"), t.zhbm, 0);
    }
    t.pjh = ui::lineEdit(s(d.pjh), p);
    put(QStringLiteral("票据编号"), t.pjh, index == Transfer ? 0 : 2);
    t.date = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, s(d.date), {}, p));
    t.date->setDate(QDate::currentDate());
    put(s(d.dateCaption), t.date, index == Transfer ? 2 : 0);
    // Only the receipt and payment rows name a settlement box.
    if (d.jsfs) {
        t.jsfs = ui::comboBox(s(d.jsfs), p);
        t.jsfs->addItems(cashbank::settlementMethods());
        cashbank::clearCombo(t.jsfs);
        put(QStringLiteral("结算方式"), t.jsfs, 2);
    }
    t.jbren = ui::lineEdit(s(d.jbren), p);
    // Receipt, payment and transfer put the handler in column 0 and the amount in column 2.
    // Deposit and withdrawal reverse this: the date takes column 0, the handler column 2, and the
    // amount starts the next row.
    put(QStringLiteral("经 办 人"), t.jbren, d.jsfs || index == Transfer ? 0 : 2);
    t.jsje = ui::lineEdit(s(d.jsje), p);
    // The validator lets in only digits and dots. A value such as "1.2.3" still passes it and is
    // left for amountOf to judge.
    t.jsje->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), t.jsje));
    put(s(d.jsjeCaption), t.jsje, d.jsfs || index == Transfer ? 2 : 0);
    // The hidden dwbm label holds the code of the chosen party. entryOf reads it back as a number.
    if (index == Receipt || index == Payment) {
        const bool in = index == Receipt;
        t.party = ui::button(in ? QStringLiteral("收款单位(&I)") : QStringLiteral("付款单位(&U)"),
                             in ? QStringLiteral("Button8") : QStringLiteral("Button3"), p);
        t.dwbm = ui::label(QString(), p, in ? QStringLiteral("skdwbm") : QStringLiteral("fkdwbm"));
        t.dwbm->setVisible(false);
        grid->addWidget(t.party, row, 0);
        grid->addWidget(t.dwbm, row++, 1);
        ui::onClick(t.party, [this, index] { choosePartyClick(index); });
    }
    // The stretch row below the last field keeps the fields at the top of the tab.
    grid->setRowStretch(row + 1, 1);
    return t;
}

void Tyhcqkgl_lr_w::FormShow() { caller_form_name2 = QStringLiteral("yhcqkgl_lr_w"); }

void Tyhcqkgl_lr_w::refillAccounts()
{
    for (Tab& t : tabs_) {
        t.account->refill();
        if (t.accountIn)
            t.accountIn->refill();
    }
}

// Cash mode is read from the caption, which setCashMode sets.
bool Tyhcqkgl_lr_w::cashMode() const { return windowTitle() == QStringLiteral("现金明细帐"); }

// prepareAdd sets the "新增" caption, and the journal screen sets the edit caption before editing.
bool Tyhcqkgl_lr_w::adding() const { return Button1->text().startsWith(QStringLiteral("新增")); }

void Tyhcqkgl_lr_w::setCashMode(bool cash)
{
    setWindowTitle(cash ? QStringLiteral("现金明细帐") : QStringLiteral("银行存款明细帐"));
    for (int i : {Receipt, Payment}) {
        tabs_[i].zh->setEnabled(!cash);
        // Only receipt and payment have a jsfs box, so both pointers exist here.
        tabs_[i].jsfs->setEnabled(!cash);
    }
}

void Tyhcqkgl_lr_w::tabShown(int index)
{
    // QTabWidget reports -1 when it has no current tab, and nothing here handles that.
    if (index < 0 || index >= 5)
        return;
    journal_entry_mode = tabs_[index].kind;
    tabs_[index].zy->selectAll();
    tabs_[index].zy->setFocus();
}

void Tyhcqkgl_lr_w::resetTab(int index)
{
    Tab& t = tabs_[index];
    t.date->setDate(QDate::currentDate());
    t.jbren->setText(current_xingming);
    t.zy->clear();
    t.pjh->clear();
    t.jsje->clear();
    if (t.dwbm)
        t.dwbm->clear();
    // In cash mode, receipt and payment are fixed to the settlement method "现金" and to the account
    // of that name, loaded with no code. The early return keeps them from being cleared below.
    if ((index == Receipt || index == Payment) && cashMode()) {
        t.jsfs->setEditText(QStringLiteral("现金"));
        t.account->load(QVariant(), QStringLiteral("现金"));
        return;
    }
    if (t.jsfs)
        cashbank::clearCombo(t.jsfs);
    for (QComboBox* c : {t.zh, t.zhIn})
        if (c)
            cashbank::clearCombo(c);
    for (QLineEdit* e : {t.zhanghao, t.zhbm, t.zhanghaoIn, t.zhbmIn})
        if (e)
            e->clear();
}

void Tyhcqkgl_lr_w::prepareAdd(const QString& screenCaption)
{
    // The bank caption offers receipt, payment, withdrawal and transfer. Any other caption,
    // including the journal one, offers receipt, payment and deposit.
    const QList<int> offered = screenCaption == QStringLiteral("银行存款明细帐")
                                   ? QList<int>{Receipt, Payment, Withdrawal, Transfer}
                                   : QList<int>{Receipt, Payment, Deposit};
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabVisible(i, offered.contains(i));
    for (int i = 0; i < 5; ++i) {
        const QString person = tabs_[Transfer].jbren->text();
        resetTab(i);
        if (i == Transfer)
            tabs_[Transfer].jbren->setText(person);  // a transfer keeps the person it held
    }
    loaded->startNew();
    Button1->setText(QStringLiteral("新增保存(&S)"));
    // tabShown is also called directly, because setCurrentIndex emits nothing when the index is
    // already current.
    PageControl1->setCurrentIndex(offered.first());
    tabShown(offered.first());
}

void Tyhcqkgl_lr_w::loadEntry(qint64 id, const bankledger::Entry& e, const QString& key)
{
    // Any kind other than the first four is shown on the transfer tab.
    const int index = e.kind == bankledger::kReceipt   ? Receipt
                      : e.kind == bankledger::kPayment ? Payment
                      : e.kind == bankledger::kDeposit ? Deposit
                      : e.kind == bankledger::kWithdrawal ? Withdrawal
                                                          : Transfer;
    // Only the entry's own tab stays visible, so an edit cannot move an entry to another kind.
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabVisible(i, i == index);
    PageControl1->setCurrentIndex(index);
    tabShown(index);
    Tab& t = tabs_[index];
    t.zy->setText(e.zhaiyao);
    t.account->load(e.code, e.account, e.number);
    t.zhbm->setText(e.code);
    t.pjh->setText(e.pjhao);
    t.date->setDate(e.date);
    t.jsje->setText(ui::plainNumber(e.amount));
    t.jbren->setText(e.jbren);
    if (t.jsfs)
        t.jsfs->setEditText(e.jsfs);
    if (t.dwbm)
        t.dwbm->setText(e.party.isNull() ? QString() : e.party.toString());
    if (t.zhIn) {
        t.accountIn->load(e.codeIn, e.accountIn, e.numberIn);
        t.zhbmIn->setText(e.codeIn);
    }
    // Pair entries are tracked by their shared onlybs key and single entries by ID. store's write
    // callbacks receive that value back as their argument.
    if (bankledger::isPair(e.kind))
        loaded->load(tab_chunaliushuizhangku, QStringLiteral("onlybs"), key);
    else
        loaded->load(tab_chunaliushuizhangku, QStringLiteral("ID"), id);
}

// Returns an empty string when the tab can be saved. Otherwise it returns the first problem found,
// checked in this order: an ambiguous name, the accounts, the settlement method, the amount.
QString Tyhcqkgl_lr_w::refusal(const Tab& t) const
{
    // A name several accounts bear is refused as such.
    for (const ui::NameCode* account : {t.account, t.accountIn})
        if (account && account->state() == ui::NameCode::State::Several)
            return ui::NameCode::severalMessage();
    double amount = 0;
    // A transfer needs both a number and a code on each side.
    if (t.kind == bankledger::kTransfer) {
        if (t.zhanghao->text().trimmed().isEmpty() || t.zhbm->text().trimmed().isEmpty())
            return t.accountMessage;
        if (t.zhanghaoIn->text().trimmed().isEmpty() || t.zhbmIn->text().trimmed().isEmpty())
            return QStringLiteral("转入帐户不能为空。");
    } else {
        // A name that names no account has no code: it is refused as an empty one.
        if (t.zh->currentText().trimmed().isEmpty() || t.zhbm->text().trimmed().isEmpty())
            return t.accountMessage;
        if (t.jsfs && t.jsfs->currentText().trimmed().isEmpty())
            return QStringLiteral("结算方式不能为空。");
    }
    if (!bankledger::amountOf(t.jsje->text(), &amount))
        return t.amountMessage;
    return {};
}

bankledger::Entry Tyhcqkgl_lr_w::entryOf(const Tab& t) const
{
    bankledger::Entry e;
    e.kind = t.kind;
    e.date = t.date->date();
    e.zhaiyao = t.zy->text();
    e.pjhao = t.pjh->text();
    e.jbren = t.jbren->text();
    e.jsfs = t.jsfs ? t.jsfs->currentText() : QString();
    e.account = t.zh->currentText();
    e.number = t.zhanghao->text();
    e.code = t.zhbm->text();
    if (t.zhIn) {
        e.accountIn = t.zhIn->currentText();
        e.numberIn = t.zhanghaoIn->text();
        e.codeIn = t.zhbmIn->text();
    }
    // The result is ignored here because refusal has already rejected amounts that amountOf cannot
    // read.
    bankledger::amountOf(t.jsje->text(), &e.amount);
    bool ok = false;
    // An empty or non-numeric party code, or a tab with no dwbm label, gives a null party.
    const qint64 party = t.dwbm ? t.dwbm->text().trimmed().toLongLong(&ok) : 0;
    e.party = ok ? QVariant(party) : QVariant();
    return e;
}

void Tyhcqkgl_lr_w::Button1Click() { store(); }

bool Tyhcqkgl_lr_w::store(bool leaving)
{
    // The current tab decides the kind of the entry that is saved.
    const int index = PageControl1->currentIndex();
    if (index < 0)
        return false;
    journal_entry_mode = tabs_[index].kind;
    const Tab& t = tabs_[index];
    if (const QString why = refusal(t); !why.isEmpty()) {
        ui::messages().error(why);
        return false;
    }
    const bankledger::Entry e = entryOf(t);
    if (!adding()) {
        if (bankledger::isPair(e.kind)) {
            // Stays open: saving again replaces the pair again.
            return loaded->write([&](const QVariant& key) {
                const bool written = bankledger::replacePair(key.toString(), e);
                yhcqkgl_w->find();
                return written;
            });
        }
        // A single entry is rewritten by ID. The journal keeps its rows and cursor, and the dialog
        // closes only when the write succeeds.
        if (!loaded->write([&](const QVariant& id) {
                const bool written = bankledger::editSingle(id.toLongLong(), e);
                yhcqkgl_w->refresh();
                return written;
            }))
            return false;
        close();
        return true;
    }
    // Adding a pair gives a key, and every row under that key is listed. Adding a single entry
    // gives one ID.
    if (bankledger::isPair(e.kind))
        yhcqkgl_w->appendedPair(bankledger::appendPair(e));
    else
        yhcqkgl_w->appended(bankledger::appendSingle(e));
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When store is called from the loaded-record callback, it stops here and skips the question.
    if (leaving)
        return true;
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return true;
    }
    // To add another entry, only this tab is cleared, and focus returns to its summary.
    resetTab(index);
    loaded->keep();
    tabs_[index].zy->setFocus();
    return true;
}

void Tyhcqkgl_lr_w::choosePartyClick(int index)
{
    // partyChosen reads this index to know which tab the chosen party belongs to.
    partyTab_ = index;
    picker::show(*danweiliebiao_w, index == Receipt ? QStringLiteral("yhcqkgl_lr_w_sk") : QStringLiteral("yhcqkgl_lr_w_fk"), QString(),
                 QString(), 4);
    // This runs after the picker returns and moves focus on to the account box or to the ticket
    // number.
    partyClosed(index);
}

void Tyhcqkgl_lr_w::partyClosed(int index)
{
    Tab& t = tabs_[index];
    t.zh->setEnabled(!cashMode());
    focusSelected(cashMode() ? static_cast<QWidget*>(t.pjh) : t.zh);
}

void Tyhcqkgl_lr_w::partyChosen(const QString& code, const QString& name)
{
    Tab& t = tabs_[partyTab_];
    t.dwbm->setText(code);
    // For example, on the receipt tab the name " A " gives the summary "收:A" and replaces whatever
    // summary was there.
    t.zy->setText((partyTab_ == Receipt ? QStringLiteral("收:") : QStringLiteral("付:")) + name.trimmed());
}
