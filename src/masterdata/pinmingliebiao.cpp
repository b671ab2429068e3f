/*
 * A picker for goods: a keyword box and a category box sit above a grid of goods, and each edit in
 * either box reruns Find. Find builds one query from the keyword and from byCategory's condition.
 * FormShow clears the keyword and keeps the category only while it still finds goods, then refills
 * the categories and queries once. A double-click, or Enter in the grid, hands the choice to
 * picker::run under caller_form_name and closes the window. current and writeChoice read the
 * grid's current row. The finding_ flag stops the queries that FormShow's own clearing of the
 * boxes would set off.
 */
#include "masterdata/pinmingliebiao.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "base/forms.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "masterdata/goods.h"
#include "masterdata/goodsGl.h"
#include "ui/datagrid.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "base/messages.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Tpinmingliebiao_w, pinmingliebiao_w)

Tpinmingliebiao_w::Tpinmingliebiao_w() : ui::Form(QStringLiteral("pinmingliebiao_w"), QStringLiteral("品名"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* box = new QGridLayout(this);
    auto* filters = new QHBoxLayout;
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->setMinimumWidth(140);
    Label2 = new ui::ClickLabel(QStringLiteral("分类"), QStringLiteral("Label2"), this);
    filters->addWidget(ui::label(QStringLiteral("关键字"), this, QStringLiteral("Label1")));
    filters->addWidget(Edit1, 1);
    filters->addWidget(Label2);
    filters->addWidget(ComboBox1);
    box->addLayout(filters, 0, 0);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Only the first six of the eleven selected columns get titles and widths; the loop stops at
    // titles.size().
    const QList<QPair<QString, int>> titles = {{QStringLiteral("编码"), 56}, {QStringLiteral("品名"), 129},
                                               {QStringLiteral("型号"), 69}, {QStringLiteral("规格"), 69},
                                               {QStringLiteral("单位"), 40}, {QStringLiteral("分类"), 45}};
    for (int i = 0; i < titles.size(); ++i) DBGrid1->column(i).title(titles[i].first).width(titles[i].second).titleCentered();
    // The code column stays in the result for current("goods_bianma") and writeChoice, but is not
    // shown.
    DBGrid1->column(0).hide();
    // Columns 6 to 10 are zi_bianma, goods_tiaoxingma, the two prices and goods_type_bm. They are
    // hidden but still readable through current().
    for (int i = 6; i <= 10; ++i) DBGrid1->column(i).hide();
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });
    box->addWidget(DBGrid1, 1, 0);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(QStringLiteral("材料"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("产品"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("全部"), GroupBox1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton1->setChecked(true);
    // The material/product/all choice is built with 材料 checked, but its box is never shown.
    GroupBox1->hide();

    Button6 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button6"), this);
    box->addLayout(ui::buttonRow({Button6}), 2, 0);

    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    N1 = new QAction(QStringLiteral("商品目录"), this);
    ui::gateLike(N1, QStringLiteral("商品目录"));
    N1->setObjectName(QStringLiteral("N1"));
    DBGrid1->addAction(N1);
    // The grid's context menu holds this one item, which opens the goods catalogue.
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));

    // Each keystroke in the keyword box queries again.
    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { Find(); }));
    // The category filter: every category whose name of now contains the text typed, or the one
    // picked from its list.
    category = new ui::NameCode(ComboBox1, nullptr, ui::NameKind::Category, ui::Typed::Containing);
    category->narrowTo(QStringLiteral("type"), {goods::kindGoods()});
    // Typing in the category box or picking from its list also queries again.
    connect(ComboBox1, &QComboBox::editTextChanged, this, ui::handler([this] { Find(); }));
    // Enter in the keyword box only moves focus to the grid, so a second Enter accepts the current
    // row.
    ui::onEnter(Edit1, [this] { DBGrid1->view()->setFocus(); });
    ui::onEnter(DBGrid1->view(), [this] { DBGrid1DblClick(); });
    connect(Label2, &ui::ClickLabel::clicked, this, ui::handler([this] { Label2Click(); }));
    ui::onClick(Button6, [this] { close(); });
    resize(470, 420);
}

void Tpinmingliebiao_w::Find()
{
    // Set while FormShow clears the boxes, so their change signals do not each run a query.
    if (finding_) return;
    setWindowTitle(QStringLiteral("商品目录"));
    N1->setText(QStringLiteral("商品目录"));
    // The keyword parameter comes first, to match the first placeholder. byCategory then appends
    // its own parameters in the order its clauses appear.
    db::Params params{text::likeContains(Edit1->text().trimmed())};
    // The category under the name the tree gives it now (the stored one for a code it no longer has).
    const QString goods = db::checkIdentifier(tab_goodsku);
    DBGrid1->open(QStringLiteral("select goods_bianma,goods_name,goods_xinghao,goods_guige,jldanwei,") +
                      ui::nameOfNow(ui::NameKind::Category, goods + QStringLiteral(".goods_type_bm"), goods + QStringLiteral(".goods_type")) +
                      QStringLiteral(" as goods_type,zi_bianma,goods_tiaoxingma,chuchang_price,xiaoshou_l_price,goods_type_bm from ") +
                      goods + QStringLiteral(" where goods_name like ?") + text::likeEscapeClause() +
                      byCategory(params) + QStringLiteral(" order by goods_bianma"),
                  params);
}

QString Tpinmingliebiao_w::byCategory(db::Params& params) const
{
    // The goods kind is always bound to type_typeN=?. The category's condition is added only when
    // the category box yields one.
    params << goods::kindGoods();
    const QString chosen = category->condition(QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), params);
    return QStringLiteral(" and type_typeN=?") + (chosen.isEmpty() ? QString() : QStringLiteral(" and ") + chosen);
}

void Tpinmingliebiao_w::refillCategories() { category->refill(); }

void Tpinmingliebiao_w::FormShow()
{
    // The category chosen last time stays while it still finds goods.
    db::Params params;
    // Here the limit 1 lets the count stop at the first matching goods, so the test gives 0 or 1
    // rather than a full count.
    const bool finds = db::scalar(QStringLiteral("select count(*) from (select 1 from ") + db::checkIdentifier(tab_goodsku) +
                                      QStringLiteral(" where 1") + byCategory(params) + QStringLiteral(" limit 1)"),
                                  params)
                           .toLongLong() > 0;
    // With finding_ set, clearing the two boxes runs no query. The one Find below runs after the
    // category list is refilled.
    finding_ = true;
    // An empty category box removes the category filter, so the list falls back to every goods of
    // the kind.
    if (!finds) ComboBox1->setEditText(QString());
    Edit1->clear();
    finding_ = false;
    refillCategories();
    Find();
    Edit1->setFocus();
}

void Tpinmingliebiao_w::Label2Click()
{
    refillCategories();
}

QVariant Tpinmingliebiao_w::current(const QString& field) const
{
    // With no current row, the result is an invalid QVariant, so currentText gives an empty
    // string.
    if (DBGrid1->currentRow() < 0) return {};
    const db::Field f = DBGrid1->field(field);
    // The two price columns come back as numbers; every other column comes back as trimmed text.
    if (field == QStringLiteral("chuchang_price") || field == QStringLiteral("xiaoshou_l_price")) return f.asFloat();
    return f.trimmed();
}

void Tpinmingliebiao_w::writeChoice(ui::NameCode* goods, QComboBox* model, QComboBox* spec) const
{
    // If the goods box cannot pick the current code, the model and size boxes are left as they
    // were.
    if (!goods->pick(currentText(QStringLiteral("goods_bianma"))))
        return;
    model->setEditText(currentText(QStringLiteral("goods_xinghao")));
    spec->setEditText(currentText(QStringLiteral("goods_guige")));
}

void Tpinmingliebiao_w::DBGrid1DblClick()
{
    // On an empty grid, or with no current row, nothing is handed over and the window stays open.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0) return;  // stays open
    // The caller's name is passed before close(), while the current row is still in the grid.
    picker::run(QStringLiteral("pinmingliebiao_w"), caller_form_name);
    close();
}

void Tpinmingliebiao_w::N1Click()
{
    // The catalogue can change goods and categories, so the picker reloads everything once it
    // closes.
    ui::showModal(*goodsGl_w);
    FormShow();
}
