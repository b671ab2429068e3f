// The voucher entry screen (制证, pingzhenIngl_w): its building (the five rows of cells, the hidden
// labels, the summary builder's panel, the buttons and their keys), its mode, month and word, the
// openers the other ledger screens call, and its closing. Pages, cells, loading, saving and the
// summary builder live in the screen's other files (voucherentry*.cpp). Calls ledger/, core/,
// masterdata/ (the parties), db/, base/ and ui/.
#include "ledger/pingzhenIngl.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/paths.h"
#include "base/picker.h"
#include "base/settings.h"
#include "core/pingzhenIngl_srf.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemufind.h"
#include "ledger/kemugl.h"
#include "ledger/pingzhenDateset.h"
#include "ledger/pingzhenTotalbiao.h"
#include "ledger/pingzhendate.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhengsljeLR.h"
#include "ledger/pingzhengzigl.h"
#include "ledger/voucherentryinternal.h"
#include "ledger/voucherquery.h"
#include "ledger/zhaiyaogl.h"
#include "masterdata/partyforms.h"
#include "ui/datebox.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

REGISTER_FORM(TpingzhenIngl_w, pingzhenIngl_w)

namespace v = ledger::vouchers;
using namespace ledger::voucherentry;

namespace {

const QString kEntryItem = QStringLiteral("凭证录入");  // the main-window item of voucher entry

// setTabChangesFocus makes Tab move to the next cell instead of inserting a tab into the text; the
// fixed height keeps the five lines level.
QPlainTextEdit* memo(const QString& name, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setTabChangesFocus(true);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setFixedHeight(40);
    return m;
}

// The pattern takes an optional minus sign, up to 13 digits, and at most two decimals: "-1234.56"
// is accepted and "1.234" is not. Every part is optional, so an empty cell passes.
QLineEdit* amountCell(const QString& name, QWidget* parent)
{
    auto* e = ui::lineEdit(name, parent);
    e->setAlignment(Qt::AlignRight);
    // Two decimals at most and 13 integer digits.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,13}(\\.\\d{0,2})?")), e));
    return e;
}

// Values are later reached by objectName through findChild, not through the returned pointer, so
// each name must be unique; the labels are never placed in a layout.
QLabel* hidden(const QString& name, QWidget* parent)
{
    auto* l = ui::label(QString(), parent, name);
    l->hide();
    return l;
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

QFrame* panel(const QString& name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

}  // namespace

TpingzhenIngl_w::TpingzhenIngl_w() : ui::Form(QStringLiteral("pingzhenIngl_w"), QStringLiteral("制证"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    // Header.
    auto* head = new QHBoxLayout;
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setFixedWidth(60);
    auto* wordLabel = new ui::ClickLabel(QStringLiteral("凭证字"), QStringLiteral("Label20"), this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this);
    ComboBox5->setFixedWidth(80);
    Label2 = ui::label(QStringLiteral("记账凭证"), this, QStringLiteral("Label2"));
    QFont titleFont = Label2->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    Label2->setFont(titleFont);
    Label2->setStyleSheet(QStringLiteral("color: teal"));
    head->addWidget(ui::label(QStringLiteral("凭证号"), this));
    head->addWidget(Edit1);
    head->addWidget(wordLabel);
    head->addWidget(ComboBox5);
    head->addStretch();
    head->addWidget(Label2);
    head->addStretch();
    layout->addLayout(head);

    auto* dateRow = new QHBoxLayout;
    // nian and yue are plain labels written only by setDate and read by month(); only the day, Ri,
    // can be typed.
    nian = ui::label(QString(), this, QStringLiteral("nian"));
    yue = ui::label(QString(), this, QStringLiteral("yue"));
    Ri = ui::lineEdit(QStringLiteral("Ri"), this);
    Ri->setAlignment(Qt::AlignRight);
    Ri->setFrame(false);
    Ri->setFixedWidth(24);
    auto* dayLabel = new ui::ClickLabel(QStringLiteral("日"), QStringLiteral("Label_ri"), this);
    // Stays hidden until the 日 label is clicked; its dateChanged handler below acts only while it
    // is visible.
    DateTimePicker1 = new ui::DateBox(QStringLiteral("DateTimePicker1"), this, QStringLiteral("dd"));
    DateTimePicker1->hide();
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    Edit2->setAlignment(Qt::AlignRight);
    Edit2->setFixedWidth(40);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this);
    Edit3->setReadOnly(true);
    Edit3->setAlignment(Qt::AlignRight);
    Edit3->setFixedWidth(50);
    dateRow->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{nian, ui::label(QStringLiteral("年"), this), yue,
                                                      ui::label(QStringLiteral("月"), this), Ri, dayLabel})
        dateRow->addWidget(w);
    dateRow->addStretch();
    dateRow->addWidget(ui::label(QStringLiteral("附件"), this));
    dateRow->addWidget(Edit2);
    dateRow->addWidget(ui::label(QStringLiteral("张"), this));
    dateRow->addWidget(Edit3);
    layout->addLayout(dateRow);

    // The five lines with their hidden values.
    ScrollBox1 = new QWidget(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* grid = new QGridLayout(ScrollBox1);
    grid->setSpacing(1);
    const QStringList titles = {QStringLiteral("摘        要"), QStringLiteral("科              目"),
                                QStringLiteral("借       方"), QStringLiteral("贷       方")};
    for (int c = 0; c < titles.size(); ++c)
        grid->addWidget(ui::label(titles[c], ScrollBox1), 0, c, Qt::AlignCenter);
    for (int n = 1; n <= 5; ++n) {
        zy[n - 1] = memo(QStringLiteral("zy%1").arg(n), ScrollBox1);
        km[n - 1] = memo(QStringLiteral("km%1").arg(n), ScrollBox1);
        jf[n - 1] = amountCell(QStringLiteral("jf%1").arg(n), ScrollBox1);
        df[n - 1] = amountCell(QStringLiteral("df%1").arg(n), ScrollBox1);
        grid->addWidget(zy[n - 1], n, 0);
        grid->addWidget(km[n - 1], n, 1);
        grid->addWidget(jf[n - 1], n, 2);
        grid->addWidget(df[n - 1], n, 3);
        // The form receives the key and focus events of every cell through its own eventFilter.
        for (QWidget* w : std::initializer_list<QWidget*>{zy[n - 1], km[n - 1], jf[n - 1], df[n - 1]})
            w->installEventFilter(this);
        zy[n - 1]->viewport()->installEventFilter(this);  // the memos take the mouse on their viewport
        km[n - 1]->viewport()->installEventFilter(this);
        for (const char* base : {"Label_kmdm", "Label_dj", "Label_sl", "Label_djh", "label_hpbm", "label_guige",
                                 "label_jgstate"})
            hidden(QLatin1String(base) + QString::number(n), this);
        // The code belongs to the account text it was picked with: any change of the text drops
        // it, and only a pick or Enter in the cell sets it again (writers set the text first).
        QLabel* code = findChild<QLabel*>(QStringLiteral("Label_kmdm%1").arg(n));
        connect(km[n - 1], &QPlainTextEdit::textChanged, code, [code] { code->clear(); });
    }
    // The summary and account columns get 3 parts of the width each, and the two amount columns 2
    // each.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    layout->addWidget(ScrollBox1);

    // Footer.
    auto* foot = new QHBoxLayout;
    rmbdx = ui::label(QString(), this, QStringLiteral("rmbdx"));
    jftotal = ui::label(QString(), this, QStringLiteral("jftotal"));
    dftotal = ui::label(QString(), this, QStringLiteral("dftotal"));
    jftotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dftotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    foot->addWidget(ui::label(QStringLiteral(" 合 计:"), this));
    foot->addWidget(rmbdx, 4);
    foot->addWidget(jftotal, 2);
    foot->addWidget(dftotal, 2);
    layout->addLayout(foot);
    auto* signs = new QHBoxLayout;
    Label5 = ui::label(QStringLiteral("制证:"), this, QStringLiteral("Label5"));
    signs->addWidget(Label5);
    signs->addWidget(ui::label(QStringLiteral("登帐:"), this, QStringLiteral("Label6")));
    signs->addWidget(ui::label(QStringLiteral("审核:"), this, QStringLiteral("Label7")));
    signs->addWidget(ui::label(QStringLiteral("主管:"), this, QStringLiteral("Label8")));
    layout->addLayout(signs);

    // The entry panel.
    Panel_pzlr = panel(QStringLiteral("Panel_pzlr"), this);
    auto* entry = new QHBoxLayout(Panel_pzlr);
    // An empty function leaves the button without a click handler. The button is returned so that
    // the callers that need one can keep it.
    const auto add = [this](QHBoxLayout* row, const QString& text, const QString& name, std::function<void()> f) {
        QPushButton* b = ui::button(text, name, this);
        row->addWidget(b);
        if (f)
            ui::onClick(b, std::move(f));
        return b;
    };
    // Shared by Button1, Button13 and the popup menu's 摘要管理 item, so all three open the same
    // dialog.
    const auto summaries = [] { ui::showModal(*zhaiyaogl_w); };
    add(entry, QStringLiteral("&Z摘要"), QStringLiteral("Button1"), summaries);
    add(entry, QStringLiteral("&K科目"), QStringLiteral("Button2"), [] { ui::showModal(*kemugl_w); });
    add(entry, QStringLiteral("&U上翻"), QStringLiteral("Button3"), [this] { previousPage(); });
    add(entry, QStringLiteral("&O下翻"), QStringLiteral("Button4"), [this] { nextPage(); });
    add(entry, QStringLiteral("&R恢复"), QStringLiteral("Button6"), {});
    Button5 = add(entry, QStringLiteral("&N插入"), QStringLiteral("Button5"), [this] { Button5Click(); });
    QPushButton* clearLine = add(entry, QStringLiteral("&D删除"), QStringLiteral("Button7"), [this] { emptyLine(); });
    add(entry, QStringLiteral("&P打印"), QStringLiteral("Button8"), {});
    add(entry, QStringLiteral("&T其它"), QStringLiteral("Button10"), {});
    // Button9's caption doubles as the mode flag: editMode() compares it with kEditSave.
    Button9 = add(entry, kNewSave, QStringLiteral("Button9"), [this] { Button9Click(); });
    add(entry, QStringLiteral("&X退出"), QStringLiteral("Button11"), [this] { close(); });
    layout->addWidget(Panel_pzlr);

    // The browse panel, in the same place.
    Panel_pzcz = panel(QStringLiteral("Panel_pzcz"), this);
    Panel_pzcz->setFixedHeight(44);
    auto* browse = new QHBoxLayout(Panel_pzcz);
    QPushButton* f2 = add(browse, QStringLiteral("F2摘要"), QStringLiteral("Button13"), summaries);
    f2->setShortcut(Qt::Key_F2);
    add(browse, QStringLiteral("&U上翻"), QStringLiteral("Button14"), [this] { browsePage(-1); });
    add(browse, QStringLiteral("&O下翻"), QStringLiteral("Button15"), [this] { browsePage(1); });
    add(browse, QStringLiteral("&M首张"), QStringLiteral("Button16"), [this] { browseVoucher(0); });
    // The lambdas read foundAt_ when clicked, not when built, so next and previous always step
    // from the voucher now shown; first and last pass 0 and INT_MAX.
    add(browse, QStringLiteral("&N下张"), QStringLiteral("Button17"), [this] { browseVoucher(foundAt_ + 1); });
    add(browse, QStringLiteral("&E尾张"), QStringLiteral("Button18"), [this] { browseVoucher(INT_MAX); });
    add(browse, QStringLiteral("&L上张"), QStringLiteral("Button19"), [this] { browseVoucher(foundAt_ - 1); });
    add(browse, QStringLiteral("凭证汇总"), QStringLiteral("Button22"), {});
    add(browse, QStringLiteral("模拟记帐"), QStringLiteral("Button20"), {});
    browsePrint = add(browse, QStringLiteral("&P打印"), QStringLiteral("Button21"), {});
    add(browse, QStringLiteral("&X退出"), QStringLiteral("Button23"), [this] { close(); });
    Button26 = add(browse, QStringLiteral("凭证汇总"), QStringLiteral("Button26"), [this] { Button26Click(); });
    layout->addWidget(Panel_pzcz);
    Panel_pzcz->hide();
    Button9->installEventFilter(this);
    browsePrint->installEventFilter(this);

    // The summary builder, over the lines.
    Panel_zy = panel(QStringLiteral("Panel_zy"), this);
    Panel_zy->setFrameShape(QFrame::Box);
    Panel_zy->setAutoFillBackground(true);
    auto* b = new QGridLayout(Panel_zy);
    RadioButton5 = radio(QStringLiteral("原料"), QStringLiteral("RadioButton5"), Panel_zy);
    RadioButton6 = radio(QStringLiteral("商品"), QStringLiteral("RadioButton6"), Panel_zy);
    RadioButton3 = radio(QStringLiteral("购"), QStringLiteral("RadioButton3"), Panel_zy);
    RadioButton4 = radio(QStringLiteral("销"), QStringLiteral("RadioButton4"), Panel_zy);
    RadioButton7 = radio(QStringLiteral("加"), QStringLiteral("RadioButton7"), Panel_zy);
    RadioButton1 = radio(QStringLiteral("借方"), QStringLiteral("RadioButton1"), Panel_zy);
    RadioButton2 = radio(QStringLiteral("贷方"), QStringLiteral("RadioButton2"), Panel_zy);
    // Each call makes its own exclusive group: RadioButton5 and 6, RadioButton3, 4 and 7, and
    // RadioButton1 and 2. One of each is checked by default below.
    const auto group = [this](std::initializer_list<QRadioButton*> buttons) {
        auto* g = new QButtonGroup(Panel_zy);
        for (QRadioButton* r : buttons)
            g->addButton(r);
    };
    group({RadioButton5, RadioButton6});
    group({RadioButton3, RadioButton4, RadioButton7});
    group({RadioButton1, RadioButton2});
    RadioButton5->setChecked(true);
    RadioButton3->setChecked(true);
    RadioButton1->setChecked(true);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), Panel_zy);
    ComboBox2 = ui::comboBox(QStringLiteral("ComboBox2"), Panel_zy);
    ComboBox3 = ui::comboBox(QStringLiteral("ComboBox3"), Panel_zy);
    // The goods of the kind chosen, by code; a name of no goods builds the summary without a code.
    goods_ = new ui::NameCode(ComboBox1, nullptr, ui::NameKind::Goods);
    goods_->allowUnlisted();
    narrowGoods();
    ComboBox3->addItems({QStringLiteral("冷拉"), QStringLiteral("冷退"), QStringLiteral("原退"), QStringLiteral("冷退磨"),
                         QStringLiteral("直发")});
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), Panel_zy);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), Panel_zy);
    // Quantity and price start at "0" instead of empty.
    for (QLineEdit* e : {Edit4, Edit5}) {
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0"));
    }
    auto* specLabel = new ui::ClickLabel(QStringLiteral("规格"), QStringLiteral("Label_gg"), Panel_zy);
    auto* options = new QHBoxLayout;
    options->addWidget(ui::label(QStringLiteral("选项"), Panel_zy));
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton5, RadioButton6, RadioButton3, RadioButton4, RadioButton7})
        options->addWidget(w);
    b->addLayout(options, 0, 0, 1, 4);
    b->addWidget(ui::label(QStringLiteral("钢种"), Panel_zy), 1, 0);
    b->addWidget(ComboBox1, 1, 1);
    b->addWidget(specLabel, 1, 2);
    b->addWidget(ComboBox2, 1, 3);
    b->addWidget(ui::label(QStringLiteral("数量"), Panel_zy), 2, 0);
    b->addWidget(Edit4, 2, 1);
    b->addWidget(ui::label(QStringLiteral("单价"), Panel_zy), 2, 2);
    b->addWidget(Edit5, 2, 3);
    b->addWidget(ui::label(QStringLiteral("状态"), Panel_zy), 3, 0);
    b->addWidget(ComboBox3, 3, 1);
    b->addWidget(RadioButton1, 3, 2);
    b->addWidget(RadioButton2, 3, 3);
    QPushButton* ok = ui::button(QStringLiteral("确定"), QStringLiteral("Button12"), Panel_zy);
    QPushButton* drop = ui::button(QStringLiteral("放弃"), QStringLiteral("Button27"), Panel_zy);
    b->addLayout(ui::buttonRow({ok, drop}), 4, 0, 1, 4);
    Panel_zy->hide();
    ui::onClick(ok, [this] { Button12Click(); });
    // 放弃 records the panel as closed in summary_panel_state before hiding it.
    ui::onClick(drop, [this] {
        summary_panel_state = QStringLiteral("noPanel_zy");
        Panel_zy->hide();
    });
    // Only the RadioButton5 and RadioButton6 pair changes the goods names offered; the other
    // options leave ComboBox1 as it is.
    ui::onClick(RadioButton5, [this] { fillGoodsNames(); });
    ui::onClick(RadioButton6, [this] { fillGoodsNames(); });
    // Seeds the spec with "ф" and puts the cursor after it, so typing goes on from the symbol.
    ui::onClicked(specLabel, [this] {
        ComboBox2->setEditText(QStringLiteral("ф"));
        ComboBox2->setFocus();
        ComboBox2->lineEdit()->end(false);
    });
    // Enter walks ComboBox1, ComboBox2, Edit4, Edit5, ComboBox3 and then confirms; the two number
    // fields are selected on entry, so typing replaces the 0.
    ui::onEnter(ComboBox1, [this] { ComboBox2->setFocus(); });
    ui::onEnter(ComboBox2, [this] {
        Edit4->selectAll();
        Edit4->setFocus();
    });
    ui::onEnter(Edit4, [this] {
        Edit5->selectAll();
        Edit5->setFocus();
    });
    ui::onEnter(Edit5, [this] { ComboBox3->setFocus(); });
    ui::onEnter(ComboBox3, [this] { Button12Click(); });

    // Header behaviour.
    ui::onEnter(Edit1, [this] { Edit1KeyPress(); });
    ui::onEnter(Edit2, [this] { zy[0]->setFocus(); });
    ui::onEnter(Ri, [this] { zy[0]->setFocus(); });
    ui::onClicked(wordLabel, [this] { Label20Click(); });
    // Label20Click and setWord change ComboBox5 with settingWord_ set, so their changes do not run
    // ComboBox5Change; only the user's own choice of word does.
    connect(ComboBox5, &QComboBox::currentTextChanged, this, ui::handler([this] {
                if (!settingWord_)
                    ComboBox5Change();
            }));
    ui::onClicked(dayLabel, [this] {
        DateTimePicker1->move(304, 43);
        DateTimePicker1->show();
        DateTimePicker1->raise();
        DateTimePicker1->setFocus();
    });
    // The picker is hidden before setDate, so later date changes made while it is hidden do
    // nothing. Choosing another day of the same month changes only Ri; a day in another month also
    // gives a new voucher the next number for that month and word.
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, ui::handler([this] {
                if (!DateTimePicker1->isVisible())
                    return;
                DateTimePicker1->hide();
                const QString before = month();
                setDate(DateTimePicker1->date());
                // A new voucher shows the number it will be stored under.
                if (!editMode() && month() != before)
                    Edit1->setText(QString::number(v::nextNumber(month(), ComboBox5->currentText())));
            }));

    // The popup menu.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const QString& text, std::function<void()> f) {
        QAction* a = PopupMenu1->addAction(text);
        connect(a, &QAction::triggered, this, ui::handler(std::move(f)));
        return a;
    };
    const auto screen = [this](const QString& text, const QString& mainItem, std::function<void()> f) {
        ui::screenItem(PopupMenu1, text, mainItem, std::move(f));
    };
    item(QStringLiteral("日期设置"), [] { ui::showModal(*pingzhenDateset_w); });
    // After the word dialog closes, Label20Click reloads the words, so new or renamed ones appear,
    // and leaves none chosen.
    QAction* words = item(QStringLiteral("凭证字设置"), [this] {
        ui::showModal(*pingzhengzigl_w);
        Label20Click();
    });
    item(QStringLiteral("中文输入法设置"), [] { ui::showModal(*pingzhenIngl_srf_w); });
    PopupMenu1->addSeparator();
    QAction* remove = item(QStringLiteral("凭证删除"), [this] { N2Click(); });
    PopupMenu1->addSeparator();
    screen(QStringLiteral("科目管理"), QStringLiteral("会计科目"), [] { ui::showModal(*kemugl_w); });
    screen(QStringLiteral("摘要管理"), QStringLiteral("摘要管理"), summaries);
    PopupMenu1->addSeparator();
    screen(QStringLiteral("供应商管理"), QStringLiteral("供应商管理"), [] { ui::showModal(*gysgl_w); });
    screen(QStringLiteral("客户管理"), QStringLiteral("客户管理"), [] { ui::showModal(*khgl_w); });
    // The menu opens at the point right-clicked, mapped to screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });

    // Vouchers and their words are written under "凭证录入" only, whichever screen opened this
    // one (the detail ledgers and the voucher query open it too): without that right it shows
    // and browses.
    for (QWidget* w : std::initializer_list<QWidget*>{Button9, Button5, clearLine})
        ui::gateLike(w, kEntryItem);
    for (QAction* a : {words, remove})
        ui::gateLike(a, kEntryItem);

    // Sets the size last, after every row and panel has been added.
    resize(562, 418);
}

TpingzhenIngl_w::~TpingzhenIngl_w()
{
    // The shared lines pointer is cleared only when it still names this form, so one set for
    // another form is left alone.
    if (ledger::voucherLines() == this)
        ledger::setVoucherLines(nullptr);
}

// True only while Button9 reads kEditSave; any other caption means a new voucher.
bool TpingzhenIngl_w::editMode() const { return Button9->text() == kEditSave; }

// yue is zero-padded by setDate, so month 7 gives "…-07". The result is the month string passed to
// v::nextNumber.
QString TpingzhenIngl_w::month() const { return nian->text() + QLatin1Char('-') + yue->text(); }

// Month and day are padded to two digits; year and month go into labels, and the day into the
// editable Ri.
void TpingzhenIngl_w::setDate(const QDate& date)
{
    nian->setText(QString::number(date.year()));
    yue->setText(QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0')));
    Ri->setText(QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0')));
}

// settingWord_ is raised for the whole reload so that clearing and refilling ComboBox5 does not
// run ComboBox5Change. The words come ordered by pzz_bianma and trimmed, and the edit text is
// cleared at the end, so no word is chosen.
void TpingzhenIngl_w::Label20Click()
{
    settingWord_ = true;
    ComboBox5->clear();
    const db::ResultSet r = db::select(QStringLiteral("select pzz_name from pingzhengziku order by pzz_bianma"));
    for (const auto& row : r.rows())
        ComboBox5->addItem(row[0].toString().trimmed());
    ComboBox5->clearEditText();
    settingWord_ = false;
}

// Writes the word without running ComboBox5Change, as the openers need.
void TpingzhenIngl_w::setWord(const QString& word)
{
    settingWord_ = true;
    ComboBox5->setEditText(word);
    settingWord_ = false;
}

// ---- the openers ----

void TpingzhenIngl_w::openForEntry()
{
    // Leaves Edit1, the word and the date as they were; only the mode, title and panels change.
    pingzhen_mode = Mode::Entry;
    setWindowTitle(QStringLiteral("制证"));
    ScrollBox1->setEnabled(true);
    Panel_pzcz->hide();
    Panel_pzlr->show();
}

// Same data as openForListRow, but on the entry panel with the lines editable.
void TpingzhenIngl_w::openForLedger(const QString& pzdate, qint64 number, const QString& word)
{
    pingzhen_mode = Mode::Ledger;
    rowDate_ = pzdate;
    Edit1->setText(QString::number(number));
    setWord(word.trimmed());
    ScrollBox1->setEnabled(true);
    Panel_pzcz->hide();
    Panel_pzlr->show();
}

// found is copied, and the position starts at the first key; an empty list leaves Edit1 as it was.
void TpingzhenIngl_w::openForBrowse(const std::vector<v::Key>& found)
{
    pingzhen_mode = Mode::Browse;
    found_ = found;
    foundAt_ = 0;
    ScrollBox1->setEnabled(false);
    Panel_pzcz->show();
    Panel_pzlr->hide();
    if (!found_.empty())
        Edit1->setText(QString::number(found_.front().number));
}

// Shows one voucher on the browse panel with the lines disabled, so it can be read but not
// changed.
void TpingzhenIngl_w::openForListRow(const QString& pzdate, qint64 number, const QString& word)
{
    pingzhen_mode = Mode::ListRow;
    rowDate_ = pzdate;
    ScrollBox1->setEnabled(false);
    Panel_pzcz->show();
    Panel_pzlr->hide();
    Edit1->setText(QString::number(number));
    setWord(word.trimmed());
}

void TpingzhenIngl_w::closeEvent(QCloseEvent* e)
{
    // The base handler decides first; when it rejects the close, nothing of the screen is torn
    // down.
    ui::Form::closeEvent(e);
    if (!e->isAccepted())
        return;
    Panel_zy->hide();
    if (ledger::voucherLines() == this)
        ledger::setVoucherLines(nullptr);
    // The date dialog opened for this screen closes with it.
    if (pingzhendate_w->isVisible())
        pingzhendate_w->close();
}
