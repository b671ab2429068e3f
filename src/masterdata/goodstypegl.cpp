/*
 * Builds the goods category tree form and the dialog that adds or renames one category. The tree
 * is rebuilt from the category table one level per query, starting under parent code 1, and each
 * node shows its code and then its name. A click stores the node's code, name, parent, built-in
 * flag and level in the form, and the add, rename and delete buttons read those fields. Adding
 * asks goods::nextCategoryCode for the new code and opens one of two dialog instances, which save
 * through goods and then call tree_zcl_Refresh on goodstypegl_w. 确定 and a double-click on a leaf
 * pass the selection to the caller through picker::run.
 */
#include "masterdata/goodstypegl.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "core/pingzhenIngl_srf.h"
#include "db/database.h"
#include "masterdata/goods.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "base/messages.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgoodstypegl_w, goodstypegl_w)

Tgoodstypegl_tjzj_w* goodstypegl_tjzj_w = nullptr;
Tgoodstypegl_tjzj_w* goodstypegl_xjzj_w = nullptr;
// Both instances share one class and differ only in name and caption. Each creator stores its
// dialog in the matching global pointer, and each destroyer deletes it and sets the pointer back
// to nullptr.
static const bool goodstypegl_tjzj_w_registered = app::registerForm(
    "goodstypegl_tjzj_w",
    []() -> QObject* {
        return goodstypegl_tjzj_w = new Tgoodstypegl_tjzj_w(QStringLiteral("goodstypegl_tjzj_w"), QStringLiteral("增加同级分类"));
    },
    []() { delete goodstypegl_tjzj_w; goodstypegl_tjzj_w = nullptr; });
static const bool goodstypegl_xjzj_w_registered = app::registerForm(
    "goodstypegl_xjzj_w",
    []() -> QObject* {
        return goodstypegl_xjzj_w = new Tgoodstypegl_tjzj_w(QStringLiteral("goodstypegl_xjzj_w"), QStringLiteral("增加下级分类"));
    },
    []() { delete goodstypegl_xjzj_w; goodstypegl_xjzj_w = nullptr; });

MENU_SHOWS("商品分类", goodstypegl_w);

namespace {

bool isInteger(const QString& s)
{
    // Gives true only when the whole text parses as a 64-bit integer, so empty text and text with
    // letters, such as "12a", give false.
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// The run of digits at the start of a node's text.
QString leadingDigits(const QString& text)
{
    const QString t = text.trimmed();
    // For example, "102 饮料" gives "102", and a text that starts with a non-digit gives an empty
    // string.
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return t.left(n);
}

}  // namespace

// ---- entry dialog ----

Tgoodstypegl_tjzj_w::Tgoodstypegl_tjzj_w(const QString& name, const QString& caption) : ui::Form(name, caption)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* box = new QVBoxLayout(this);
    ui::FieldPanel fields(this, {{QStringLiteral("分类代码"), ui::FieldKind::Text, QStringLiteral("Edit1"), 160},
                                 {QStringLiteral("分类名称"), ui::FieldKind::Text, QStringLiteral("Edit2"), 160},
                                 {QStringLiteral("助记符"), ui::FieldKind::Text, QStringLiteral("Edit3"), 160}});
    box->addLayout(fields.layout());
    Edit1 = fields.get<QLineEdit>(QStringLiteral("Edit1"));
    Edit2 = fields.get<QLineEdit>(QStringLiteral("Edit2"));
    Edit3 = fields.get<QLineEdit>(QStringLiteral("Edit3"));
    // The code comes from prepare, either computed for a new category or taken from the selected
    // node, so it is shown but cannot be edited.
    Edit1->setEnabled(false);
    Button5 = ui::button(QStringLiteral("新增保存"), QStringLiteral("Button5"), this);
    Button6 = ui::button(QStringLiteral("取消"), QStringLiteral("Button6"), this);
    box->addLayout(ui::buttonRow({Button5, Button6}));
    // Enter in the name field saves at once, the same as clicking the save button.
    ui::onEnter(Edit2, [this] { Button5Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { close(); });
    // A name typed and not saved is asked about on every way out.
    new ui::TypedWork(this, [this] { return Button5Click(); });
}

void Tgoodstypegl_tjzj_w::prepare(Mode mode, const QString& caption, const QString& code, const QString& name,
                                  const QString& parent)
{
    // parent_ is used only in Add mode; a rename finds its category by the code in Edit1 alone.
    mode_ = mode;
    parent_ = parent;
    setWindowTitle(caption);
    Button5->setText(mode == Mode::Add ? QStringLiteral("新增保存") : QStringLiteral("修改后保存"));
    Edit1->setText(code);
    Edit2->setText(name);
    // The mnemonic is cleared every time, even for a rename, so it never carries over from the
    // previous use of the same instance.
    Edit3->clear();
}

bool Tgoodstypegl_tjzj_w::Button5Click()
{
    try {
        // A goods::Refused from either call leaves the dialog open with the text as typed and the
        // focus back on the name.
        if (mode_ == Mode::Add)
            goods::addCategory(Edit1->text(), Edit2->text(), parent_);
        else
            goods::renameCategory(Edit1->text(), Edit2->text());
    } catch (const goods::Refused& r) {
        ui::messages().error(r.message());
        Edit2->setFocus();
        return false;
    }
    // keep() runs before close(), so the close that follows does not treat the stored name as
    // unsaved typing.
    typedWork()->keep();
    // Rebuilds the tree on the global form so the new or renamed category appears at once.
    goodstypegl_w->tree_zcl_Refresh();
    close();
    return true;
}

// ---- tree ----

Tgoodstypegl_w::Tgoodstypegl_w() : ui::Form(QStringLiteral("goodstypegl_w"), QStringLiteral("商品分类"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* box = new QHBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    // Node text changes only through the entry dialog, never by editing in place.
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageControl1->addTab(TreeView1, QStringLiteral("商品分类"));
    PageControl1->widget(0)->setObjectName(QStringLiteral("TabSheet1"));
    box->addWidget(PageControl1, 1);

    auto* side = new QVBoxLayout;
    Button1 = ui::button(QStringLiteral("增加同级分类"), QStringLiteral("Button1"), this);
    Button7 = ui::button(QStringLiteral("增加下级分类"), QStringLiteral("Button7"), this);
    Button3 = ui::button(QStringLiteral("修改"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("确定"), QStringLiteral("Button5"), this);
    Button6 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button6"), this);
    for (QWidget* b : {Button1, Button7, Button3, Button4, Button5, Button6}) side->addWidget(b);
    side->addStretch();
    // The selection as numbers, and the level limit; never shown.
    Label1 = ui::label(QString(), this, QStringLiteral("Label1"));
    Label2 = ui::label(QString(), this, QStringLiteral("Label2"));
    Label3 = ui::label(QStringLiteral("0"), this, QStringLiteral("Label3"));
    Edit_js = ui::lineEdit(QStringLiteral("Edit_js"), this);
    // With the limit at 3, addCategory refuses to add a child under a node whose level is 3 or
    // higher.
    Edit_js->setText(QStringLiteral("3"));
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Edit_js)})
        w->hide();
    box->addLayout(side);

    setContextMenuPolicy(Qt::ActionsContextMenu);
    N3 = new QAction(QStringLiteral("中文输入法设置"), this);
    N3->setObjectName(QStringLiteral("N3"));
    addAction(N3);
    connect(N3, &QAction::triggered, this, ui::handler([] { ui::showModal(*pingzhenIngl_srf_w); }));

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // While the tree is being rebuilt, changes of the current item are ignored, so clearing
        // and refilling the tree runs no selection queries. itemClicked also reacts to a click on
        // the node that is already current, which does not change the current item.
        if (!rebuilding_) ui::guarded([&] { selectNode(item); });
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ui::guarded([&] { selectNode(item); });
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ui::guarded([&] { nodeDoubleClicked(item); });
    });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button7, [this] { Button7Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { Button5Click(); });
    ui::onClick(Button6, [this] { close(); });
    resize(420, 400);
}

void Tgoodstypegl_w::setCaptions(const QString& caption)
{
    setWindowTitle(caption);
    PageControl1->setTabText(0, caption);
}

void Tgoodstypegl_w::FormShow()
{
    PageControl1->setTabText(0, windowTitle());  // the tab follows the caption the caller gave
    // The kind is reset on every show; selectNode may later change it to the type of a selected
    // row, and tree_zcl_Refresh queries with whatever kind is then set.
    currentKind_ = goods::kindGoods();
    tree_zcl_Refresh();
    TreeView1->setFocus();
}

void Tgoodstypegl_w::tree_zcl_Refresh()
{
    rebuilding_ = true;
    TreeView1->clear();
    // The root shows the first two characters of the title and carries no code, so node() never
    // matches it against a code.
    auto* root = new QTreeWidgetItem(TreeView1, {windowTitle().left(2)});
    try {
        addChildren(root, QStringLiteral("1"));
    } catch (...) {
        rebuilding_ = false;
        throw;
    }
    root->setExpanded(true);
    // The selection survives the rebuild.
    if (QTreeWidgetItem* selected = node(selectedCode_)) {
        for (QTreeWidgetItem* up = selected->parent(); up; up = up->parent()) up->setExpanded(true);
        TreeView1->setCurrentItem(selected);
    }
    rebuilding_ = false;
}

void Tgoodstypegl_w::addChildren(QTreeWidgetItem* parent, const QString& parentCode)
{
    // Runs one query per node, so the tree's depth sets how deep the recursion goes; the parent
    // code is compared as a number, so "1" is passed as 1.
    const db::ResultSet rows =
        db::select(QStringLiteral("select ID_T, name from ") + db::checkIdentifier(tab_goodstypeku) +
                       QStringLiteral(" where type=? and ID_S=? order by ID_T"),
                   {currentKind_, parentCode.toLongLong()});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = db::Field(rows.value(r, 0)).trimmed();
        auto* item = new QTreeWidgetItem(parent, {code + QStringLiteral(" ") + db::Field(rows.value(r, 1)).trimmed()});
        // Only codes that parse as integers are searched for children, since a code that does not
        // parse cannot serve as a numeric parent.
        if (isInteger(code)) addChildren(item, code);
    }
}

QTreeWidgetItem* Tgoodstypegl_w::node(const QString& code) const
{
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    if (!root || code.isEmpty()) return root;
    // Searches breadth-first and skips the root, so the first node in level order whose leading
    // digits equal the code is returned.
    QList<QTreeWidgetItem*> todo{root};
    while (!todo.isEmpty()) {
        QTreeWidgetItem* item = todo.takeFirst();
        if (item != root && leadingDigits(item->text(0)) == code) return item;
        for (int i = 0; i < item->childCount(); ++i) todo << item->child(i);
    }
    return nullptr;
}

void Tgoodstypegl_w::selectNode(QTreeWidgetItem* item)
{
    if (!item) return;
    // Selecting the root gives an empty code; when no row matches, parentCode_ becomes "0", and
    // add, rename and delete then return without doing anything.
    selectedCode_ = item->parent() ? leadingDigits(item->text(0)) : QString();
    const db::ResultSet row = db::select(QStringLiteral("select type, name, ID_S, ys from ") +
                                             db::checkIdentifier(tab_goodstypeku) + QStringLiteral(" where ID_T=?"),
                                         {selectedCode_});
    if (row.isEmpty()) {
        selectedName_.clear();
        parentCode_ = QStringLiteral("0");
        builtIn_.clear();
    } else {
        currentKind_ = row.field("type").trimmed();
        selectedName_ = row.field("name").trimmed();
        // The parent code is read as an integer and turned back into text, so it matches the codes
        // node() compares.
        parentCode_ = QString::number(row.field("ID_S").asInteger());
        builtIn_ = row.field("ys").trimmed();
    }
    level_ = goods::categoryLevel(selectedCode_);
    Label1->setText(selectedCode_);
    Label3->setText(parentCode_);
    Label2->setText(QString::number(level_));
}

void Tgoodstypegl_w::addCategory(bool child)
{
    // "0" means no category is selected (the root, or nothing clicked yet), and that case returns
    // silently.
    if (parentCode_ == QStringLiteral("0")) return;
    if (!isInteger(selectedCode_)) {
        ui::messages().error(QStringLiteral("没有选择记录。"));
        return;
    }
    if (child && level_ >= Edit_js->text().trimmed().toInt()) {
        ui::messages().error(QStringLiteral("不能增加下级分类。"));
        return;
    }
    // For example, with "102" selected under "1", a sibling gets parent "1" and a child gets
    // parent "102".
    const QString parent = child ? selectedCode_ : parentCode_;
    QString code;
    try {
        code = goods::nextCategoryCode(parent);
    } catch (const goods::Refused& r) {
        // A refusal of the code stops here, before any dialog is opened.
        ui::messages().error(r.message());
        return;
    }
    // A child uses the xjzj instance and a sibling uses the tjzj instance, so each dialog keeps
    // its own caption.
    Tgoodstypegl_tjzj_w* dialog = child ? goodstypegl_xjzj_w : goodstypegl_tjzj_w;
    dialog->prepare(Tgoodstypegl_tjzj_w::Mode::Add, child ? QStringLiteral("增加下级分类") : QStringLiteral("增加同级分类"),
                    code, QString(), parent);
    ui::showModal(*dialog);
}

void Tgoodstypegl_w::Button1Click() { addCategory(false); }

void Tgoodstypegl_w::Button7Click() { addCategory(true); }

void Tgoodstypegl_w::Button3Click()
{
    if (parentCode_ == QStringLiteral("0")) return;
    // A rename reuses the sibling dialog in Rename mode, filled with the selected code and name.
    goodstypegl_tjzj_w->prepare(Tgoodstypegl_tjzj_w::Mode::Rename, QStringLiteral("修改同级分类"), selectedCode_,
                                selectedName_, parentCode_);
    ui::showModal(*goodstypegl_tjzj_w);
}

void Tgoodstypegl_w::Button4Click()
{
    if (parentCode_ == QStringLiteral("0")) return;
    if (builtIn_ == QStringLiteral("Y")) {
        ui::messages().error(QStringLiteral("原始分类不能删除。"));
        return;
    }
    // The code is copied before the question is asked, so the deletion acts on the node that was
    // selected when the button was clicked.
    const QString code = selectedCode_;
    if (!ui::messages().question(QStringLiteral("真的要删除该分类吗？"), QStringLiteral("删除"))) return;
    try {
        goods::removeCategory(code);
    } catch (const goods::Refused& r) {
        ui::messages().error(r.message());
        return;
    }
    tree_zcl_Refresh();
    // The deleted code is no longer in the tree, so the rebuild restores no selection; selecting
    // the root explicitly resets the stored fields to the no-selection state.
    selectNode(TreeView1->topLevelItem(0));
    ui::messages().info(QStringLiteral("分类已删除。"));
}

void Tgoodstypegl_w::writeChoice(ui::NameCode* box) const
{
    // With the root selected, the code is empty, so the caller's box is emptied rather than given
    // a category.
    if (selectedCode_.isEmpty())
        box->clear();
    else
        box->pick(selectedCode_);
}

void Tgoodstypegl_w::Button5Click()
{
    // The form closes whatever picker::run returns.
    picker::run(QStringLiteral("goodstypegl_w"), caller_form_name);
    close();
}

void Tgoodstypegl_w::nodeDoubleClicked(QTreeWidgetItem* item)
{
    if (!item) return;
    // The node is selected first, so picker entries that read selectedCode() see the node that was
    // double-clicked.
    selectNode(item);
    // A node with children is only selected; only a leaf is passed on, and the form closes only
    // when picker::run reports that an entry handled it.
    if (item->childCount() > 0) return;
    if (picker::run(QString::fromUtf8(kGoodstypeLeafPicker), caller_form_name)) close();
}
