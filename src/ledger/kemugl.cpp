/*
 * Shows the chosen set's chart as five trees, one per account class, and adds, changes and deletes
 * accounts through two instances of one dialog class. Clicking a node records the account in
 * selected_ and level_, which the add, edit, delete and confirm buttons then read. 增加同级 takes its
 * code from nextCodeUnder for the selected account's parent, 增加下级 from ledger::childProposal, and
 * both may first ask whether the parent should take accounts. A save or delete rebuilds only the
 * current tab's tree; choosing another set marks the trees stale, and the next showing rebuilds
 * all five and clears the selection.
 */
#include "ledger/kemugl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "ledger/accountsets.h"
#include "ledger/bb_kemumxbiao.h"
#include "ledger/kemufind.h"
#include "base/messages.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

REGISTER_FORM(Tkemugl_w, kemugl_w)
REGISTER_FORM(Tkemugl_tjzj_w, kemugl_tjzj_w)
REGISTER_FORM(Tkemugl_xjzj_w, kemugl_xjzj_w)

MENU_ACTION("会计科目")
{
    // The chart belongs to a set, so nothing opens without one.
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*kemugl_w);
}

namespace {

// One key per tab in tab order; classKey_ holds the current tab's key and currentTab maps it back
// to an index.
const char* const kClassKeys[5] = {"kemu_zcl", "kemu_fzl", "kemu_syzqyl", "kemu_cbl", "kemu_syl"};
const QString kRoot = QStringLiteral("会计科目");
const QString kThreeColumns = QStringLiteral("三栏式");
const QString kQuantity = QStringLiteral("数量金额");

// An account that vouchers or openings book keeps them when accounts go under it: the user is
// told first and may stop.
bool parentMayTakeAccount(const QString& parent)
{
    const QString question = ledger::subAccountQuestion(parent);
    // No question means no prompt and the add goes ahead.
    return question.isEmpty() || ui::messages().question(question);
}

void addNodes(QTreeWidgetItem* parent, const std::vector<ledger::TreeNode>& nodes)
{
    for (const ledger::TreeNode& n : nodes)
        addNodes(new QTreeWidgetItem(parent, {n.code + QStringLiteral("  ") + n.name}), n.children);
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

}  // namespace

// ---- the account dialog ----

Tkemugl_tjzj_w::Tkemugl_tjzj_w()
    : Tkemugl_tjzj_w(QStringLiteral("kemugl_tjzj_w"), QStringLiteral("增加同级科目"), QStringLiteral("确定"))
{
}

// The same dialog class under its own name, caption and save caption; prepare leaves this
// instance's save caption as given here.
Tkemugl_xjzj_w::Tkemugl_xjzj_w()
    : Tkemugl_tjzj_w(QStringLiteral("kemugl_xjzj_w"), QStringLiteral("增加下级科目"), QStringLiteral("确定(&O)"))
{
}

Tkemugl_tjzj_w::Tkemugl_tjzj_w(const QString& name, const QString& caption, const QString& saveCaption)
    : ui::Form(name, caption)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), this);
    grid->addWidget(ui::label(QStringLiteral("科目代码"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(ui::label(QStringLiteral("助记符"), this), 0, 2);
    grid->addWidget(Edit3, 0, 3);
    grid->addWidget(ui::label(QStringLiteral("科目名称"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 3);

    auto* kind = new QGroupBox(QStringLiteral("科目性质"), this);
    auto* kl = new QHBoxLayout(kind);
    for (int i = 0; i < 5; ++i) {
        // The class radios follow ledger::accountClasses in order, so radio i matches tab i of the
        // chart.
        classes[i] = radio(ledger::accountClasses()[i], QStringLiteral("RadioButton%1").arg(i + 1), kind);
        kl->addWidget(classes[i]);
    }
    auto* format = new QGroupBox(QStringLiteral("帐户格式"), this);
    auto* fl = new QHBoxLayout(format);
    RadioButton_sls = radio(kThreeColumns, QStringLiteral("RadioButton_sls"), format);
    RadioButton_slje = radio(kQuantity, QStringLiteral("RadioButton_slje"), format);
    RadioButton_sls->setChecked(true);
    fl->addWidget(RadioButton_sls);
    fl->addWidget(RadioButton_slje);
    // Shown as offered; not stored.
    auto* side = new QGroupBox(QStringLiteral("余额方向"), this);
    auto* sl = new QHBoxLayout(side);
    for (const char* t : {"借方", "贷方"})
        sl->addWidget(radio(QString::fromUtf8(t), QString(), side));
    // A default is checked in each group so neither starts with nothing chosen.
    side->findChildren<QRadioButton*>().first()->setChecked(true);
    auto* category = new QGroupBox(QStringLiteral("科目类别"), this);
    auto* cl = new QHBoxLayout(category);
    for (const char* t : {"普通类", "银行类", "往来类"})
        cl->addWidget(radio(QString::fromUtf8(t), QString(), category));
    category->findChildren<QRadioButton*>().first()->setChecked(true);
    grid->addWidget(kind, 2, 0, 1, 4);
    grid->addWidget(format, 3, 0, 1, 2);
    grid->addWidget(side, 3, 2, 1, 2);
    grid->addWidget(category, 4, 0, 1, 4);

    Button5 = ui::button(saveCaption, QStringLiteral("Button5"), this);
    Button6 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("Button6"), this);
    grid->addLayout(ui::buttonRow({Button5, Button6}), 5, 0, 1, 4);
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { close(); });
    // What is typed and not saved is asked about on every way out.
    new ui::TypedWork(this, [this] { return Button5Click(); });
}

void Tkemugl_tjzj_w::prepare(Mode mode, const QString& caption, const QString& code, const QString& name,
                             const QString& type, const QString& format, const QString& parent)
{
    mode_ = mode;
    parent_ = parent;
    setWindowTitle(caption);
    if (objectName() == QLatin1String("kemugl_tjzj_w"))
        Button5->setText(mode == Mode::Add ? QStringLiteral("新增保存(&S)") : QStringLiteral("修改后保存(&S)"));
    Edit1->setText(code);
    // The code is typed only when adding; when editing it names the account to update.
    Edit1->setEnabled(mode == Mode::Add);
    Edit2->setText(name);
    // A type that is not one of the classes gives -1, and no class is checked.
    const int c = ledger::accountClasses().indexOf(type);
    for (int i = 0; i < 5; ++i)
        classes[i]->setChecked(i == c);
    // A child takes its parent's class; only a first-level account chooses one.
    for (QRadioButton* r : classes)
        r->setEnabled(mode == Mode::Add && parent == QLatin1String("1"));
    (format == kQuantity ? RadioButton_slje : RadioButton_sls)->setChecked(true);
}

QString Tkemugl_tjzj_w::chosenClass() const
{
    // The first checked in this order, as the dialog has always read them.
    for (int i : {0, 3, 1, 4, 2})
        if (classes[i]->isChecked())
            return ledger::accountClasses()[i];
    // With no class checked an empty class is returned and passed to addAccount as it is.
    return {};
}

QString Tkemugl_tjzj_w::chosenFormat() const { return RadioButton_slje->isChecked() ? kQuantity : kThreeColumns; }

bool Tkemugl_tjzj_w::Button5Click()
{
    const QString why =
        mode_ == Mode::Add
            ? ledger::addAccount({Edit1->text(), Edit2->text(), parent_, chosenClass(), chosenFormat(), {}})
            : ledger::updateAccount(Edit1->text(), Edit2->text(), chosenFormat());
    if (!why.isEmpty()) {
        ui::messages().error(why);
        // On a refused save the dialog stays open with its text, and false tells the caller
        // nothing was stored.
        return false;
    }
    // The typed work is marked kept before closing, so the close is not treated as leaving unsaved
    // work.
    typedWork()->keep();
    // Only the tab shown is rebuilt.
    kemugl_w->RefreshTree();
    close();
    return true;
}

// ---- the chart ----

Tkemugl_w::Tkemugl_w() : ui::Form(QStringLiteral("kemugl_w"), QStringLiteral("会计科目"))
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < 5; ++i) {
        TreeView[i] = new QTreeWidget;
        TreeView[i]->setObjectName(QStringLiteral("TreeView%1").arg(i + 1));
        TreeView[i]->setHeaderHidden(true);
        TreeView[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        TreeView[i]->setUniformRowHeights(true);
        PageControl1->addTab(TreeView[i], ledger::accountClasses()[i]);
        connect(TreeView[i], &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { ui::guarded([&] { selectNode(item); }); });
        connect(TreeView[i], &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { ui::guarded([&] { nodeDoubleClicked(item); }); });
    }
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int tab) { classKey_ = QLatin1String(kClassKeys[qBound(0, tab, 4)]); });

    Button1 = ui::button(QStringLiteral("增加同级科目"), QStringLiteral("Button1"), this);
    Button7 = ui::button(QStringLiteral("增加下级科目"), QStringLiteral("Button7"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button5"), this);
    Button6 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button6"), this);
    Button8 = ui::button(QStringLiteral("刷新(&R)"), QStringLiteral("Button8"), this);
    Button9 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button9"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button1, Button7, Button3, Button4, Button5, Button6, Button8, Button9})
        buttons->addWidget(b);
    buttons->addStretch();
    // Never shown: the selection's code, level and parent.
    Label1 = ui::label(QString(), this, QStringLiteral("Label1"));
    Label2 = ui::label(QString(), this, QStringLiteral("Label2"));
    Label3 = ui::label(QString(), this, QStringLiteral("Label3"));
    for (QLabel* l : {Label1, Label2, Label3})
        l->hide();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { close(); });
    ui::onClick(Button8, [this] { refreshAll(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    // Choosing a set only marks the trees stale; they are rebuilt on the next FormShow.
    ledger::onSetChosen([this] { stale_ = true; });
    resize(520, 440);
}

void Tkemugl_w::rebuild(int tab)
{
    QTreeWidget* tree = TreeView[tab];
    // The old root leaves the view in one removal and its accounts go with it; the new one is
    // built apart and handed over whole, so the view takes in one insertion, not one per account.
    while (tree->topLevelItemCount() > 0)
        delete tree->takeTopLevelItem(0);
    auto* root = new QTreeWidgetItem(QStringList{kRoot});
    // The items come from ledger::classTree for the tab's class, all under one root node named
    // 会计科目.
    addNodes(root, ledger::classTree(ledger::accountClasses()[tab]));
    tree->addTopLevelItem(root);
    root->setExpanded(true);
}

void Tkemugl_w::tree_zcl_Refresh() { rebuild(0); }
void Tkemugl_w::tree_fzl_Refresh() { rebuild(1); }
void Tkemugl_w::tree_syzqyl_Refresh() { rebuild(2); }
void Tkemugl_w::tree_cbl_Refresh() { rebuild(3); }
void Tkemugl_w::tree_syl_Refresh() { rebuild(4); }

void Tkemugl_w::refreshAll()
{
    for (int tab = 0; tab < 5; ++tab)
        rebuild(tab);
    // stale_ is cleared only after all five trees are rebuilt.
    stale_ = false;
}

int Tkemugl_w::currentTab() const
{
    for (int i = 0; i < 5; ++i)
        if (classKey_ == QLatin1String(kClassKeys[i]))
            return i;
    // A key matching none of the five gives tab 0.
    return 0;
}

void Tkemugl_w::RefreshTree() { rebuild(currentTab()); }

void Tkemugl_w::FormShow()
{
    // Unless a set was chosen since, the trees and the selection stay as they were.
    if (!stale_)
        return;
    // The selection named an account of the set shown before.
    selected_ = {};
    level_ = 0;
    refreshAll();
}

void Tkemugl_w::selectNode(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString code = ledger::leadingCode(item->text(0));
    // An account that is not found still keeps its code, with every other field empty.
    selected_ = ledger::findAccount(code).value_or(ledger::Account{code, {}, {}, {}, {}, {}});
    // level_ comes from the code alone, so it is set even when the account is not found.
    level_ = ledger::levelOf(code);
    Label1->setText(selected_.code);
    Label2->setText(QString::number(level_));
    Label3->setText(selected_.parent);
}

void Tkemugl_w::nodeDoubleClicked(QTreeWidgetItem* item)
{
    // Nodes with children do nothing on a double click.
    if (item && item->childCount() == 0)
        Button3->click();  // edits as 修改 does, when 修改 may
}

void Tkemugl_w::Button1Click()
{
    bool ok = false;
    // Only a numeric code counts as a selection; an empty or non-numeric code is refused.
    selected_.code.toLongLong(&ok);
    if (!ok) {
        ui::messages().error(QStringLiteral("没有选择科目。"));
        return;
    }
    // The question concerns the parent, since the new account becomes its child.
    if (!parentMayTakeAccount(selected_.parent))
        return;
    // The code is proposed for the parent and class; the name starts empty, and class, format and
    // parent are the selected account's.
    kemugl_tjzj_w->prepare(Tkemugl_tjzj_w::Mode::Add, QStringLiteral("增加同级科目"),
                           ledger::nextCodeUnder(selected_.parent.toLongLong(), selected_.type), QString(),
                           selected_.type, selected_.format, selected_.parent);
    ui::showModal(*kemugl_tjzj_w);
}

void Tkemugl_w::Button7Click()
{
    // Under the root (or with nothing chosen) a first-level account of the tab's class.
    const bool root = selected_.code.isEmpty() || level_ == 0;
    // Under the root the new account takes the current tab's class; otherwise the selected
    // account's class.
    const QString type = root ? ledger::accountClasses()[currentTab()] : selected_.type;
    const ledger::ChildProposal p = ledger::childProposal(selected_.code, root ? 0 : level_, type);
    // A refusal from childProposal is shown and nothing opens.
    if (!p.refusal.isEmpty()) {
        ui::messages().error(p.refusal);
        return;
    }
    // Under the root there is no account to ask about.
    if (!root && !parentMayTakeAccount(selected_.code))
        return;
    kemugl_xjzj_w->Edit3->clear();
    kemugl_xjzj_w->prepare(Tkemugl_tjzj_w::Mode::Add, QStringLiteral("增加下级科目"), p.code, QString(), type,
                           root ? QString() : selected_.format, root ? QStringLiteral("1") : selected_.code);
    ui::showModal(*kemugl_xjzj_w);
}

void Tkemugl_w::Button3Click()
{
    // Editing reuses the sibling dialog in edit mode, where prepare relabels its save and locks
    // the code.
    kemugl_tjzj_w->prepare(Tkemugl_tjzj_w::Mode::Edit, QStringLiteral("修改同级科目"), selected_.code, selected_.name,
                           selected_.type, selected_.format, selected_.parent);
    ui::showModal(*kemugl_tjzj_w);
}

void Tkemugl_w::Button4Click()
{
    // A built-in account, builtIn "Y", is refused before anything else is checked.
    if (selected_.builtIn == QLatin1String("Y")) {
        ui::messages().error(QStringLiteral("原始科目不能删除。"));
        return;
    }
    // An empty code or level 0 means no account is selected.
    if (selected_.code.isEmpty() || level_ == 0) {
        ui::messages().error(QStringLiteral("没有选择科目。"));
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除该科目吗？"), QStringLiteral("删除")))
        return;
    if (const QString why = ledger::deleteAccount(selected_.code); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    // The current tab is rebuilt only after a successful delete.
    RefreshTree();
}

void Tkemugl_w::Button5Click()
{
    // Opened from pingzhenIngl with a selection, confirming passes the account to the voucher's
    // picker: its search box takes the code, the list is reopened and whichever row it highlights
    // is taken as on a double click.
    if (caller_form_name2 == QLatin1String("pingzhenIngl") && !selected_.code.isEmpty()) {
        kemufind_w->Edit1->setText(selected_.code);
        kemufind_w->find();
        kemufind_w->DBGrid1DblClick();
    }
    close();
}

void Tkemugl_w::Button9Click()
{
    // The print holds the set's whole chart by code, not only the tab shown.
    bb_kemumxbiao_w->open(QStringLiteral("select * from %1 order by id_t").arg(db::checkIdentifier(tab_kemuku)));
    bb_kemumxbiao_w->preview();
}

QTreeWidgetItem* Tkemugl_w::node(int tab, const QString& code) const
{
    // A breadth-first search from the tab's top item; an empty tree yields a null item, which is
    // skipped, giving nullptr.
    QList<QTreeWidgetItem*> todo{TreeView[tab]->topLevelItem(0)};
    while (!todo.isEmpty()) {
        QTreeWidgetItem* item = todo.takeFirst();
        if (!item)
            continue;
        // An empty code can match only the top item, never a node below it.
        if (ledger::leadingCode(item->text(0)) == code && !(code.isEmpty() && item->parent()))
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            todo << item->child(i);
    }
    return nullptr;
}
