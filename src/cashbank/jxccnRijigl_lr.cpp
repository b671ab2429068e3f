/*
 * Runs the entry dialog for journal movements, with five tabs built from the kTabs table. Receipts
 * and payments each write one row, while deposits, withdrawals and transfers write a pair of rows
 * that share an onlybs key. prepareAdd, loadSingle and loadPair choose the visible tabs and fill
 * them. store checks the current tab, turns it into a row or a pair, writes it and tells
 * jxccnRijigl_w so the list can show the result. A LoadedRecord holds the record loaded for change
 * and saves through store when the dialog is left.
 */
#include "cashbank/jxccnRijigl_lr.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "cashbank/cashier.h"
#include "cashbank/jxccnRijigl.h"
#include "cashbank/moneytypes.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "ui/displayformat.h"
#include "ui/fields.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(TjxccnRijigl_lr_w, jxccnRijigl_lr_w)

PICKER_ENTRY(danweiliebiao_w, "jxccnRijigl_lr_w_sk", "jxccnRijigl_lr_w_fk")
{
    jxccnRijigl_lr_w->partyChosen(danweiliebiao_w->chosenName(), danweiliebiao_w->chosenCode());
}

namespace {

// The order must match the rows of kTabs and the order in which tabs are added. build tests index
// >= Deposit, so deposit, withdrawal and transfer must stay last.
enum { Receipt, Payment, Deposit, Withdrawal, Transfer };

// Holds one tab's widget object names, captions and refusal texts. A null jsfs means the tab has
// no settlement combo.
struct TabDescription {
    const char* caption;
    const char* code;
    const char* zy;
    const char* zh;
    const char* zhanghao;
    const char* zhbm;
    const char* jbren;
    const char* date;
    const char* dateCaption;
    const char* jsje;
    const char* jsjeCaption;
    const char* pjh;
    const char* jsfs;
    const char* accountMessage;
    const char* amountMessage;
};

const TabDescription kTabs[5] = {
    {"收款", "sk", "zy1", "zh1", "zhanghao1", "zhbm1", "Edit12", "DateTimePicker3", "收款日期", "jsje1", "收款金额", "pjh1", "jsfs1",
     "结算帐户不能为空值。", "借方金额不能为空值。"},
    {"付款", "fk", "zy2", "zh2", "zhanghao2", "zhbm2", "Edit22", "DateTimePicker2", "付款日期", "jsje2", "付款金额", "pjh2", "jsfs2",
     "结算帐户不能为空值。", "贷方金额不能为空值。"},
    {"存款", "ck", "zy3", "zh3", "zhanghao3", "zhbm3", "Edit10", "DateTimePicker4", "存款日期", "jsje3", "存款金额", "pjh3", "jsfs3",
     "存款帐户不能为空值。", "存款金额不能为空值。"},
    {"取款", "qk", "zy4", "zh4", "zhanghao4", "zhbm4", "Edit18", "DateTimePicker5", "取款日期", "jsje4", "取款金额", "pjh4", "jsfs4",
     "取款帐户不能为空值。", "取款金额不能为空值。"},
    {"转帐", "zz", "zy5", "zh5", "zhanghao5", "zhbm5", "Edit9", "DateTimePicker6", "转帐日期", "jsje5", "转帐金额", "pjh5", nullptr,
     "转出帐户不能为空值。", "转帐金额不能为空值。"},
};

// Turns a UTF-8 table literal into a QString.
QString s(const char* text) { return QString::fromUtf8(text); }

// Replaces the items but keeps the text already typed. Signals are blocked so the swap fires no
// change handlers, and index -1 stops the first item from replacing the text.
void refillCombo(QComboBox* c, const QStringList& items)
{
    const QString typed = c->currentText();
    const QSignalBlocker quiet(c);
    c->clear();
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(typed);
}

// The amount in its box (ui::readFigure): a number above 0. A text that reads as no number is
// refused in its box; none, or none above 0, is refused with `missing`; a typed one past the
// limit with the limit's refusal. False when refused.
bool amountOf(QLineEdit* e, const QString& missing, ui::Figure* amount)
{
    if (!ui::readFigure(e, appSettings().amountDecimals(), amount))
        return false;
    if (!amount->number || !(*amount->number > 0)) {
        ui::messages().error(missing);
        return false;
    }
    if (amount->typed() && !money::withinLimit(*amount->number)) {
        ui::messages().error(money::limitMessage());
        return false;
    }
    return true;
}

// The amount of a row the tab writes, as amountOf took it.
void takeAmount(QLineEdit* e, journal::Row* row)
{
    // Reads the box again without checks, so an unreadable box gives 0. store calls this only
    // after validate has passed the same box through amountOf.
    ui::Figure amount;
    ui::readFigure(e, appSettings().amountDecimals(), &amount);
    row->amount = amount.number.value_or(0);
    row->keptAmount = amount.kept;
}

}  // namespace

TjxccnRijigl_lr_w::TjxccnRijigl_lr_w() : ui::Form(QStringLiteral("jxccnRijigl_lr_w"), QStringLiteral("银行存取款"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // tabs_[i] and page i are built in enum order, so a page index is also a tabs_ and kTabs
    // index.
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
    // The callback saves with leaving set to true, so store skips the question about adding
    // another record.
    loaded = new ui::LoadedRecord(this, [this] { return store(true); });

    // Enter walks each tab's fields.
    auto chain = [](std::initializer_list<QWidget*> ws) {
        const std::vector<QWidget*> v(ws);
        // Every widget except the last moves focus to the next one on Enter, selecting the text
        // when that next widget is a line edit.
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            QWidget* next = v[i + 1];
            ui::onEnter(v[i], [next] {
                next->setFocus();
                if (auto* e = qobject_cast<QLineEdit*>(next))
                    e->selectAll();
            });
        }
    };
    for (int i : {Receipt, Payment}) {
        Tab& t = tabs_[i];
        // Enter in an empty summary jumps to the party button, because choosing a party fills the
        // summary; a filled summary goes on to the account.
        ui::onEnter(t.zy, [&t] {
            if (t.zy->text().trimmed().isEmpty()) {
                t.party->setFocus();
            } else {
                t.zh->setFocus();
                t.zh->lineEdit()->selectAll();
            }
        });
        chain({t.zh, t.pjh, t.date, t.jsfs, t.jsje});
        chain({t.type, t.jsje});
    }
    chain({tabs_[Deposit].zy, tabs_[Deposit].zh, tabs_[Deposit].pjh, tabs_[Deposit].date, tabs_[Deposit].jsje});
    chain({tabs_[Deposit].jsfs, tabs_[Deposit].jsje});
    chain({tabs_[Withdrawal].zy, tabs_[Withdrawal].zh, tabs_[Withdrawal].pjh, tabs_[Withdrawal].jsje});
    chain({tabs_[Withdrawal].jsfs, tabs_[Withdrawal].jsje});
    chain({tabs_[Transfer].zy, tabs_[Transfer].zh, tabs_[Transfer].zhIn, tabs_[Transfer].date, tabs_[Transfer].pjh,
           tabs_[Transfer].jsje});
    // Every tab starts on today's date.
    for (Tab& t : tabs_)
        t.date->setDate(QDate::currentDate());
    resize(520, 330);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ui::screenItem(PopupMenu1, QStringLiteral("费用类型设置"), QStringLiteral("费用类型"), [this] { showTypes(Payment); });
    ui::screenItem(PopupMenu1, QStringLiteral("收入类型设置"), QStringLiteral("收入类型"), [this] { showTypes(Receipt); });
    PopupMenu1->addAction(QStringLiteral("出纳帐户设置"));
    ui::screenItem(PopupMenu1, QStringLiteral("供应商设置"), QStringLiteral("供应商管理"), [] { ui::showScreen(QStringLiteral("gysgl_w")); });
    ui::screenItem(PopupMenu1, QStringLiteral("客户设置"), QStringLiteral("客户管理"), [] { ui::showScreen(QStringLiteral("khgl_w")); });
}

TjxccnRijigl_lr_w::Tab TjxccnRijigl_lr_w::build(int index)
{
    const TabDescription& d = kTabs[index];
    Tab t;
    t.code = s(d.code);
    t.kind = s(d.caption);
    t.amountMessage = s(d.amountMessage);
    t.sheet = new QWidget(this);
    t.sheet->setObjectName(QStringLiteral("TabSheet%1").arg(index + 1));
    QWidget* p = t.sheet;
    auto* grid = new QGridLayout(p);
    int row = 0;
    // Places a caption and its field in columns col and col+1. Only a put in column 2 ends the
    // grid row, so left and right items alternate.
    auto put = [&](QWidget* caption, QWidget* field, int col = 0) {
        grid->addWidget(caption, row, col);
        grid->addWidget(field, row, col + 1);
        if (col == 2)
            ++row;
    };
    auto accountCaption = [&](const QString& text, std::function<void()> refill) {
        auto* l = ui::label(text, p);
        ui::onClicked(l, std::move(refill));
        return l;
    };

    t.zy = ui::lineEdit(s(d.zy), p);
    grid->addWidget(ui::label(QStringLiteral("摘    要"), p), row, 0);
    grid->addWidget(t.zy, row++, 1, 1, 3);

    t.zh = ui::comboBox(s(d.zh), p);
    t.zhanghao = cashbank::readOnlyEdit(s(d.zhanghao), p);
    t.zhbm = cashbank::readOnlyEdit(s(d.zhbm), p);
    Tab* self = &tabs_[index];
    // The lambdas reach the fields through the tab's slot, filled once the tab is built.
    t.account = new ui::NameCode(t.zh, t.zhbm, ui::NameKind::CashAccount);
    connect(t.account, &ui::NameCode::codeChanged, this, [self] {
        // The null check covers a codeChanged that fires before the built Tab has been copied into
        // its slot.
        if (self->zhanghao)
            self->zhanghao->setText(self->account->detail());
    });
    // A transfer shows the paying and receiving accounts side by side. Their codes stay in the
    // grid but are hidden, because validate and pair read them.
    if (index == Transfer) {
        t.zhIn = ui::comboBox(QStringLiteral("zh6"), p);
        t.zhanghaoIn = cashbank::readOnlyEdit(QStringLiteral("zhanghao6"), p);
        t.zhbmIn = cashbank::readOnlyEdit(QStringLiteral("zhbm6"), p);
        t.zhbm->setVisible(false);
        t.zhbmIn->setVisible(false);
        t.accountIn = new ui::NameCode(t.zhIn, t.zhbmIn, ui::NameKind::CashAccount);
        connect(t.accountIn, &ui::NameCode::codeChanged, this, [self] {
            if (self->zhanghaoIn)
                self->zhanghaoIn->setText(self->accountIn->detail());
        });
        put(accountCaption(QStringLiteral("转出帐户"), [self] { self->account->refill(); }), t.zh);
        put(accountCaption(QStringLiteral("转入帐户"), [self] { self->accountIn->refill(); }), t.zhIn, 2);
        put(ui::label(QStringLiteral("转出帐号"), p), t.zhanghao);
        put(ui::label(QStringLiteral("转入帐号"), p), t.zhanghaoIn, 2);
        grid->addWidget(t.zhbm, row, 1);
        grid->addWidget(t.zhbmIn, row++, 3);
    } else {
        put(accountCaption(QStringLiteral("帐户名称"), [self] { self->account->refill(); }), t.zh);
        put(ui::label(QStringLiteral("帐    号"), p), t.zhanghao, 2);
        put(ui::label(QStringLiteral("帐户编码"), p), t.zhbm);
    }
    t.jbren = ui::lineEdit(s(d.jbren), p);
    // The columns flip on the transfer tab because its account rows end on a fresh grid row, while
    // the other tabs end with the code in column 0.
    put(ui::label(QStringLiteral("经办人"), p), t.jbren, index == Transfer ? 0 : 2);
    t.date = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, s(d.date), {}, p));
    put(ui::label(s(d.dateCaption), p), t.date, index == Transfer ? 2 : 0);
    t.jsje = ui::lineEdit(s(d.jsje), p);
    // Only digits and dots can be typed. A text with several dots still gets in here and is left
    // to readFigure to refuse.
    t.jsje->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), t.jsje));
    put(ui::label(s(d.jsjeCaption), p), t.jsje, index == Transfer ? 0 : 2);
    t.pjh = ui::lineEdit(s(d.pjh), p);
    put(ui::label(QStringLiteral("票据编号"), p), t.pjh, index == Transfer ? 2 : 0);
    // Every tab except the transfer has a settlement combo, filled from settlementMethods and then
    // cleared.
    if (d.jsfs) {
        t.jsfs = ui::comboBox(s(d.jsfs), p);
        t.jsfs->addItems(cashbank::settlementMethods());
        cashbank::clearCombo(t.jsfs);
        put(ui::label(QStringLiteral("结算方式"), p), t.jsfs, 2);
    }
    if (index == Receipt || index == Payment) {
        const bool in = index == Receipt;
        t.type = ui::comboBox(in ? QStringLiteral("ComboBox_sr") : QStringLiteral("ComboBox_fy"), p);
        auto* typeCaption = ui::label(in ? QStringLiteral("收款类型") : QStringLiteral("付款类型"), p);
        auto* typeMenu = new QMenu(typeCaption);
        ui::screenItem(typeMenu, in ? QStringLiteral("收入类型设置") : QStringLiteral("费用类型设置"),
                       in ? QStringLiteral("收入类型") : QStringLiteral("费用类型"), [this, index] { showTypes(index); });
        ui::onClicked(typeCaption, [typeMenu] { typeMenu->exec(QCursor::pos()); });
        put(typeCaption, t.type);
        t.party = ui::button(in ? QStringLiteral("收款来自何单位") : QStringLiteral("付款至何单位"),
                             in ? QStringLiteral("Button8") : QStringLiteral("Button3"), p);
        // The hidden party code starts at "0", which single reads as no party.
        t.dwbm = ui::label(QStringLiteral("0"), p, in ? QStringLiteral("skdwbm") : QStringLiteral("fkdwbm"));
        t.dwbm->setVisible(false);
        t.dwmc = ui::label(QString(), p, in ? QStringLiteral("skdwmc") : QStringLiteral("fkdwmc"));
        put(t.party, t.dwmc, 2);
        ui::onClick(t.party, [this, index] { choosePartyClick(index); });
    }
    if (index == Deposit || index == Withdrawal) {
        const bool ck = index == Deposit;
        t.cash = ui::comboBox(ck ? QStringLiteral("ComboBox3") : QStringLiteral("ComboBox4"), p);
        t.cashCode = ui::label(QString(), p, ck ? QStringLiteral("Label_ck_xjhbm") : QStringLiteral("Label_qk_xjhbm"));
        t.cashCode->setVisible(false);
        t.cashAccount = new ui::NameCode(t.cash, t.cashCode, ui::NameKind::CashAccount);
        // The cash list is narrowed by 1001, the same prefix as the bianma range prepareAdd
        // searches when it fills the cash account.
        t.cashAccount->narrowToCodes(QStringLiteral("1001"));
        put(accountCaption(QStringLiteral("现金帐户"), [self] { self->cashAccount->refill(); }), t.cash);
    }
    // Deposit, withdrawal and transfer keep their pair's onlybs key in this hidden label.
    if (index >= Deposit) {
        t.key = ui::label(QString(), p, index == Deposit ? QStringLiteral("Label_ck")
                                        : index == Withdrawal ? QStringLiteral("Label_qk")
                                                              : QStringLiteral("Label_zz"));
        t.key->setVisible(false);
    }
    grid->setRowStretch(row + 1, 1);
    return t;
}

void TjxccnRijigl_lr_w::FormShow() { refillLists(); }

// Reloads every account list and both type lists; it runs each time the dialog shows.
void TjxccnRijigl_lr_w::refillLists()
{
    for (Tab& t : tabs_) {
        t.account->refill();
        if (t.accountIn)
            t.accountIn->refill();
        if (t.cashAccount)
            t.cashAccount->refill();
    }
    refillCombo(tabs_[Receipt].type, cashbank::typeNames(cashbank::kinds::shourutype));
    refillCombo(tabs_[Payment].type, cashbank::typeNames(cashbank::kinds::feiyongtype));
}

void TjxccnRijigl_lr_w::setMode(Mode m)
{
    mode_ = m;
    Button1->setText(m == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
}

int TjxccnRijigl_lr_w::currentTab() const { return PageControl1->currentIndex(); }

// Ignores -1, which the tab widget reports when it has no current page. journal_entry_mode is set
// to the shown tab's code, and store sets it again before saving.
void TjxccnRijigl_lr_w::tabShown(int index)
{
    if (index < 0 || index >= 5)
        return;
    journal_entry_mode = tabs_[index].code;
    tabs_[index].zy->selectAll();
    tabs_[index].zy->setFocus();
}

// Fields a tab lacks are null and skipped. The handler gets current_xingming on every tab except
// the transfer, and the settlement combo is left to the caller.
void TjxccnRijigl_lr_w::resetTab(Tab& t)
{
    t.date->setDate(QDate::currentDate());
    if (t.code != QStringLiteral("zz"))
        t.jbren->setText(current_xingming);
    t.zy->clear();
    t.pjh->clear();
    ui::showFigure(t.jsje, QVariant());
    for (QComboBox* c : {t.zh, t.zhIn})
        if (c)
            cashbank::clearCombo(c);
    for (QLineEdit* e : {t.zhanghao, t.zhbm, t.zhanghaoIn, t.zhbmIn})
        if (e)
            e->clear();
    if (t.type)
        cashbank::clearCombo(t.type);
    if (t.dwbm) {
        // The party's name and code go together: a movement without a party stores 0 and ''.
        t.dwbm->setText(QStringLiteral("0"));
        t.dwmc->clear();
    }
}

void TjxccnRijigl_lr_w::prepareAdd(const QString& journalMode)
{
    setWindowTitle(journalMode);
    // Example: "银行存取款" shows deposit, withdrawal and transfer. Any other caption than the three
    // hides every tab and leaves the current page unchanged.
    const QList<int> shown = journalMode == QStringLiteral("银行存取款") ? QList<int>{Deposit, Withdrawal, Transfer}
                             : journalMode == QStringLiteral("费用支出")  ? QList<int>{Payment}
                             : journalMode == QStringLiteral("其它收入")  ? QList<int>{Receipt}
                                                                          : QList<int>{};
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabVisible(i, shown.contains(i));
    for (Tab& t : tabs_) {
        resetTab(t);
        // Deposit and withdrawal keep the settlement they had, since neither this loop nor
        // resetTab clears it.
        if (t.jsfs && t.code != QStringLiteral("ck") && t.code != QStringLiteral("qk"))
            cashbank::clearCombo(t.jsfs);
        if (t.key)
            t.key->clear();
        if (t.cash) {
            // The first cash account, by its code: another of the same name is not it.
            const db::ResultSet first = db::select(QStringLiteral("select bianma, kaihuhang from ") + db::checkIdentifier(tab_jxczhanghuku) +
                                                   QStringLiteral(" where bianma between 1001001 and 1001999 order by bianma limit 1"));
            if (first.isEmpty())
                t.cashAccount->clear();
            else
                t.cashAccount->load(first.value(0, 0), first.field("kaihuhang").trimmed());
        }
    }
    // The loaded record is started as new before the mode switches to add.
    loaded->startNew();
    setMode(Mode::Add);
    if (!shown.isEmpty()) {
        PageControl1->setCurrentIndex(shown.first());
        tabShown(shown.first());
    }
}

void TjxccnRijigl_lr_w::loadSingle(qint64 id, const journal::Row& row)
{
    // Any state other than kReceipt loads into the payment tab.
    const int index = row.state == journal::kReceipt ? Receipt : Payment;
    Tab& t = tabs_[index];
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabVisible(i, i == index);
    PageControl1->setCurrentIndex(index);
    tabShown(index);
    t.zy->setText(row.zhaiyao);
    t.account->load(row.kemudm, row.name, row.zhanghao);
    t.zhbm->setText(row.kemudm);
    t.pjh->setText(row.pjhao);
    t.jsfs->setEditText(row.jsfs);
    t.date->setDate(row.fsdate);
    ui::showFigure(t.jsje, row.amount);
    t.jbren->setText(row.jbren);
    // A null party code shows as "0", the same value resetTab uses for no party.
    t.dwbm->setText(row.dw_bianma.isNull() ? QStringLiteral("0") : row.dw_bianma.toString());
    // The party under the name its card bears now (the stored one for a code no card holds), as
    // a save writes it again.
    t.dwmc->setText(row.dw_bianma.isNull() ? row.dw_name : ui::nameOfNowOf(ui::NameKind::Party, row.dw_bianma.toString(), row.dw_name));
    t.type->setEditText(row.srfytype);
    // Changes to this record are tied to its row ID.
    loaded->load(tab_jxcchunaliushuizhangku, QStringLiteral("ID"), id);
}

void TjxccnRijigl_lr_w::loadPair(const QString& kind, const QString& key, const journal::Pair& pair)
{
    // Any kind other than deposit or withdrawal loads into the transfer tab.
    const int index = kind == journal::kDeposit ? Deposit : kind == journal::kWithdrawal ? Withdrawal : Transfer;
    Tab& t = tabs_[index];
    for (int i = 0; i < 5; ++i)
        PageControl1->setTabVisible(i, i == index);
    PageControl1->setCurrentIndex(index);
    tabShown(index);
    // The deposit's bank row takes money in, the withdrawal's gives it out; a transfer's paying
    // account is its row with money out.
    const journal::Row& main = index == Deposit ? pair.in : pair.out;
    const journal::Row& other = index == Deposit ? pair.out : pair.in;
    t.zy->setText(main.zhaiyao);
    t.account->load(main.kemudm, main.name, main.zhanghao);
    t.zhbm->setText(main.kemudm);
    t.pjh->setText(main.pjhao);
    if (t.jsfs)
        t.jsfs->setEditText(main.jsfs);
    t.date->setDate(main.fsdate);
    ui::showFigure(t.jsje, main.amount);
    if (index == Transfer) {
        t.accountIn->load(other.kemudm, other.name, other.zhanghao);
        t.zhbmIn->setText(other.kemudm);
        // The transfer's handler is read from the receiving row, while a deposit or withdrawal
        // takes it from the bank row.
        t.jbren->setText(other.jbren);
    } else {
        t.jbren->setText(main.jbren);
        t.cashAccount->load(other.kemudm, other.name);
        t.cashCode->setText(other.kemudm);
    }
    t.key->setText(key);
    // Changes to a pair are tied to its onlybs key, which covers both rows.
    loaded->load(tab_jxcchunaliushuizhangku, QStringLiteral("onlybs"), key);
}

// The checks stop at the first failure: closed day, then ambiguous account names, then the tab's
// fields. Each refusal shows an error.
bool TjxccnRijigl_lr_w::validate(const Tab& t)
{
    auto refuse = [](const QString& text) {
        ui::messages().error(text);
        return false;
    };
    if (const QString why = documents::closedDayRefusal(t.date->date()); !why.isEmpty()) {
        refuse(why);
        t.date->setFocus();
        return false;
    }
    // A name several accounts bear is refused as such, in its box.
    for (ui::NameCode* account : {t.account, t.accountIn, t.cashAccount})
        if (account && !account->confirm())
            return false;
    ui::Figure amount;
    if (t.code == QStringLiteral("zz")) {
        if (t.zhanghao->text().trimmed().isEmpty() || t.zhbm->text().trimmed().isEmpty())
            return refuse(QStringLiteral("转出帐户不能为空值。"));
        if (t.zhanghaoIn->text().trimmed().isEmpty() || t.zhbmIn->text().trimmed().isEmpty())
            return refuse(QStringLiteral("转入帐户不能为空值。"));
        return amountOf(t.jsje, t.amountMessage, &amount);
    }
    // Derives the tab's index from its address, so t must be an element of tabs_.
    const int index = int(&t - tabs_);
    if (t.zh->currentText().trimmed().isEmpty())
        return refuse(s(kTabs[index].accountMessage));
    if (t.zhanghao->text().trimmed().isEmpty() || t.zhbm->text().trimmed().isEmpty())
        return refuse(QStringLiteral("帐号或者帐户编码不能为空值。"));
    // A settlement method is required only on the receipt and payment tabs, the ones with a type
    // combo.
    if (t.type && t.jsfs->currentText().trimmed().isEmpty())
        return refuse(QStringLiteral("结算方式不能为空值。"));
    if (!amountOf(t.jsje, t.amountMessage, &amount))
        return false;
    if (t.type && t.type->currentText().trimmed().isEmpty())
        return refuse(t.code == QStringLiteral("sk") ? QStringLiteral("收款类型不能为空值。") : QStringLiteral("付款类型不能为空值。"));
    return true;
}

// Only for receipt and payment tabs, because it reads jsfs, dwbm, dwmc and type. Example: a party
// code "abc" stores 0 with name ''; "12" stores 12 with the trimmed name.
journal::Row TjxccnRijigl_lr_w::single(const Tab& t) const
{
    journal::Row r;
    r.fsdate = t.date->date();
    r.zhaiyao = t.zy->text();
    r.name = t.zh->currentText();
    r.zhanghao = t.zhanghao->text();
    r.kemudm = t.zhbm->text();
    r.pjhao = t.pjh->text();
    r.jsfs = t.jsfs->currentText();
    r.moneyIn = t.code == QStringLiteral("sk");
    takeAmount(t.jsje, &r);
    r.jbren = t.jbren->text();
    bool ok = false;
    const qint64 party = t.dwbm->text().trimmed().toLongLong(&ok);
    r.dw_bianma = ok ? party : 0;
    r.dw_name = ok && party != 0 ? t.dwmc->text().trimmed() : QStringLiteral("");  // stored as '', not NULL
    r.srfytype = t.type->currentText().trimmed();
    r.state = t.kind;
    return r;
}

// The returned Pair is {in, out}. For a deposit the bank row is in and the cash row out, and a
// withdrawal swaps them. The cash row copies the bank row, then takes the cash account's name and
// code with "现金" as its account number.
journal::Pair TjxccnRijigl_lr_w::pair(const Tab& t) const
{
    journal::Row bank;
    bank.fsdate = t.date->date();
    bank.zhaiyao = t.zy->text();
    bank.pjhao = t.pjh->text();
    takeAmount(t.jsje, &bank);
    bank.state = t.kind;
    bank.name = t.zh->currentText();
    bank.zhanghao = t.zhanghao->text();
    bank.kemudm = t.zhbm->text();
    journal::Row other = bank;
    if (t.code == QStringLiteral("zz")) {
        other.name = t.zhIn->currentText();
        other.zhanghao = t.zhanghaoIn->text();
        other.kemudm = t.zhbmIn->text();
        return {other, bank};  // in: the receiving account, out: the paying one
    }
    // Only deposit and withdrawal set the handler here; on a transfer neither row gets it from the
    // tab.
    bank.jbren = other.jbren = t.jbren->text();
    other.name = t.cash->currentText();
    other.zhanghao = QStringLiteral("现金");
    other.kemudm = t.cashCode->text();
    return t.code == QStringLiteral("ck") ? journal::Pair{bank, other} : journal::Pair{other, bank};
}

void TjxccnRijigl_lr_w::Button1Click() { store(); }

// Returns false when there is no current tab or a check fails.
bool TjxccnRijigl_lr_w::store(bool leaving)
{
    const int index = currentTab();
    if (index < 0)
        return false;
    Tab& t = tabs_[index];
    journal_entry_mode = t.code;
    if (!validate(t))
        return false;
    // The cash account's code is checked apart from validate, which only confirms names.
    if (t.cash && t.cashCode->text().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("现金帐户不能为空。"));
        return false;
    }
    const bool adding = mode_ == Mode::Add;
    if (t.type) {
        const journal::Row row = single(t);
        if (!adding) {
            // A changed single row is written by ID, and then the list is refreshed and the dialog
            // closed.
            if (!loaded->write([&](const QVariant& id) {
                    const bool written = journal::update(id.toLongLong(), row);
                    jxccnRijigl_w->refresh();
                    return written;
                }))
                return false;
            close();
            return true;
        }
        // A new single row gets its ID from add, and the list shows it even if outside the filter.
        jxccnRijigl_w->appended(journal::add(row));
    } else if (!adding) {
        // Stays open: saving again rewrites the same pair.
        return loaded->write([&](const QVariant& key) {
            const bool written = journal::replacePair(key.toString(), pair(t));
            jxccnRijigl_w->find();
            return written;
        });
    } else {
        // The prefix of the new pair key follows the tab: CK, QK, or ZZ for a transfer.
        const QString key = journal::newPairKey(t.code == QStringLiteral("ck")   ? QStringLiteral("CK")
                                                : t.code == QStringLiteral("qk") ? QStringLiteral("QK")
                                                                                 : QStringLiteral("ZZ"));
        journal::writePair(key, pair(t));
        jxccnRijigl_w->appendedPair(key);
    }
    loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When leaving, the caller closes, so no question is asked.
    if (leaving)
        return true;
    if (!ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        close();
        return true;
    }
    // Continuing clears only the current tab and stays in add mode, then calls keep again after
    // the reset.
    resetTab(t);
    loaded->keep();
    t.zy->setFocus();
    return true;
}

// Remembers the tab so partyChosen can fill it. The context string selects the picker entry, and
// focus then moves to the account.
void TjxccnRijigl_lr_w::choosePartyClick(int index)
{
    partyTab_ = index;
    picker::show(*danweiliebiao_w, index == Receipt ? QStringLiteral("jxccnRijigl_lr_w_sk") : QStringLiteral("jxccnRijigl_lr_w_fk"),
                 QString(), QString(), 4);
    tabs_[index].zh->setFocus();
    tabs_[index].zh->lineEdit()->selectAll();
}

// Overwrites the summary with a receipt or payment prefix and the party's name.
void TjxccnRijigl_lr_w::partyChosen(const QString& name, const QString& code)
{
    Tab& t = tabs_[partyTab_];
    t.dwmc->setText(name);
    t.dwbm->setText(code);
    t.zy->setText((partyTab_ == Receipt ? QStringLiteral("收:") : QStringLiteral("付:")) + name);
}

// The type list is refilled after the modal type editor closes, keeping any text already typed.
void TjxccnRijigl_lr_w::showTypes(int index)
{
    if (index == Receipt) {
        ui::showModal(*shourutypegl_w);
        refillCombo(tabs_[Receipt].type, cashbank::typeNames(cashbank::kinds::shourutype));
    } else {
        ui::showModal(*feiyongtypegl_w);
        refillCombo(tabs_[Payment].type, cashbank::typeNames(cashbank::kinds::feiyongtype));
    }
}

// A right-click anywhere on the dialog opens the settings menu at the pointer.
void TjxccnRijigl_lr_w::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }
