/*
 * Builds the stock taking summary screen. A grouping and a period are run through stock::run
 * behind a wait notice, and the grid then shows that summary, narrowed by the floating filter
 * panel and ordered by the chosen order or by a clicked column. find() is the only path here that
 * calls stock::run. display() only reopens the grid from filterText, filterParams and orderText,
 * which find() and sortBy() set, and printing reuses the same three members. The filter boxes are
 * NameCode bindings that the pickers fill through the PICKER_ENTRY handlers at the end, matched by
 * the tag each pick button passes. FormShow refills the lists, resets the filters and runs a query
 * for the current day.
 */
#include "inventory/kcpdgl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "documents/doclist.h"
#include "excel/toExcel.h"
#include "inventory/bb_kucunmingxibiao.h"
#include "inventory/kcpdgl_bqfsmxb.h"
#include "inventory/stock.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tkcpdgl_w, kcpdgl_w)

MENU_ACTION("库存盘点")
{
    // Title and tab text are set on each run of this entry, before the modal show.
    kcpdgl_w->setWindowTitle(QStringLiteral("库存盘点"));
    kcpdgl_w->PageControl1->setTabText(0, QStringLiteral("库存盘点"));
    ui::showModal(*kcpdgl_w);
}
MENU_SHOWS("库存盘点汇总表", kcpdgl_w);
MENU_SHOWS("库存情况分析", kcpdgl_w);

namespace {
// placePanel puts the draggable filter panel back here on every reset and every toggle of 过滤, at x
// 190, y 118, 329 wide and 239 high, so a panel dragged away comes back to one place.
const QRect kPanel(190, 118, 329, 239);
}  // namespace

Tkcpdgl_w::Tkcpdgl_w() : ui::Form(QStringLiteral("kcpdgl_w"), QStringLiteral("库存盘点"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // Before a first run completes the (empty) summary shows in the default order.
    orderText = stock::displayOrder(QString(), QString());
    auto* outer = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("库存盘点"));
    outer->addWidget(PageControl1);
    auto* page = new QVBoxLayout(TabSheet1);

    auto* top = new QHBoxLayout;
    ComboBox7 = ui::comboBox(QStringLiteral("ComboBox7"), TabSheet1, false);
    ComboBox7->addItems(stock::groupings());
    ComboBox7->setMinimumWidth(170);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), TabSheet1);
    top->addWidget(ui::label(QStringLiteral("汇总字段"), TabSheet1));
    top->addWidget(ComboBox7);
    top->addWidget(Button2);
    top->addStretch();
    Button6 = ui::button(QStringLiteral("过滤(&S)"), QStringLiteral("Button6"), TabSheet1);
    Button9 = ui::button(QStringLiteral("本期发生明细"), QStringLiteral("Button9"), TabSheet1);
    Button10 = ui::button(QStringLiteral("数据导出(&U)"), QStringLiteral("Button10"), TabSheet1);
    Button11 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button11"), TabSheet1);
    for (QPushButton* b : {Button6, Button9, Button10, Button11})
        top->addWidget(b);
    page->addLayout(top);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), TabSheet1);
    DBGrid1->setRowSelect(true);
    page->addWidget(DBGrid1, 1);

    Button3 = ui::button(QStringLiteral("复位(&E)"), QStringLiteral("Button3"), TabSheet1);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), TabSheet1);
    auto* bottom = ui::buttonRow({Button3, Button5});
    page->addLayout(bottom);

    // The hidden panel: codes, the display order and the goods kind.
    Panel9 = new QFrame(TabSheet1);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    // Edit1 mirrors the goods code: the goods box's text change and the goods picker both write
    // it, and Button3Click clears it.
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel9);
    Label_flbm = ui::label(QString(), Panel9, QStringLiteral("Label_flbm"));
    // ComboBox4's first item is empty; activating an item reruns find, which hands its text to
    // stock::displayOrder.
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), Panel9, false);
    ComboBox4->addItems({QString(), QStringLiteral("品名"), QStringLiteral("仓库"), QStringLiteral("供应商"),
                         QStringLiteral("本期入库"), QStringLiteral("本期出库"), QStringLiteral("期末结存")});
    // ComboBox6 holds the goods kind: its text decides the goods list, the pickers' arguments and
    // whether the supplier column shows.
    ComboBox6 = ui::comboBox(QStringLiteral("ComboBox6"), Panel9, false);
    ComboBox6->addItems({QStringLiteral("原材料"), QStringLiteral("产成品")});
    Panel9->hide();

    // The filter panel floats over the grid and is dragged with the mouse.
    Panel_set = new QFrame(this);
    Panel_set->setObjectName(QStringLiteral("Panel_set"));
    Panel_set->setFrameShape(QFrame::Panel);
    Panel_set->setFrameShadow(QFrame::Raised);
    Panel_set->setAutoFillBackground(true);
    ui::FieldPanel fields(Panel_set,
                          {{QStringLiteral("期初"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 100},
                           {QStringLiteral("期末"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 100},
                           {QStringLiteral("供应商"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 0, 3},
                           {QStringLiteral("仓库"), ui::FieldKind::Combo, QStringLiteral("ComboBox1"), 100},
                           {QStringLiteral("分类"), ui::FieldKind::Combo, QStringLiteral("ComboBox5"), 100},
                           {QStringLiteral("品名"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 0, 3},
                           {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("Edit2"), 100},
                           {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("Edit3"), 100},
                           {QStringLiteral("批次"), ui::FieldKind::Text, QStringLiteral("Edit4"), 100}},
                          2);
    DateTimePicker1 = fields.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = fields.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    ComboBox3 = fields.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox1 = fields.get<QComboBox>(QStringLiteral("ComboBox1"));
    ComboBox5 = fields.get<QComboBox>(QStringLiteral("ComboBox5"));
    ComboBox2 = fields.get<QComboBox>(QStringLiteral("ComboBox2"));
    Edit2 = fields.get<QComboBox>(QStringLiteral("Edit2"));
    Edit3 = fields.get<QComboBox>(QStringLiteral("Edit3"));
    Edit4 = fields.get<QLineEdit>(QStringLiteral("Edit4"));
    Button1 = ui::button(QStringLiteral("..."), QStringLiteral("Button1"), Panel_set);
    Button4 = ui::button(QStringLiteral("..."), QStringLiteral("Button4"), Panel_set);
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), Panel_set);
    for (QPushButton* b : {Button1, Button4, Button7})
        b->setFixedWidth(24);
    fields.layout()->addWidget(Button1, 1, 4);
    fields.layout()->addWidget(Button4, 2, 4);
    fields.layout()->addWidget(Button7, 3, 4);
    Label_gys = ui::label(QString(), Panel_set, QStringLiteral("Label_gys"));
    Label_pm = ui::label(QString(), Panel_set, QStringLiteral("Label_pm"));
    // The warehouse code label is never shown; it only gives the warehouse NameCode a place for
    // its code.
    QLabel* warehouseCode = ui::label(QString(), Panel_set, QStringLiteral("Label_ckbm"));
    Label_gys->hide();
    Label_pm->hide();
    warehouseCode->hide();
    // CheckBox1 reaches the query as Criteria::alarm; Button3Click does not clear it.
    CheckBox1 = new QCheckBox(QStringLiteral("库存报警"), Panel_set);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox3 = new QCheckBox(QStringLiteral("超过保质期"), Panel_set);  // changes no result
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    Button15 = ui::button(QStringLiteral("确定(&Y)"), QStringLiteral("Button15"), Panel_set);
    Button8 = ui::button(QStringLiteral("取消(&N)"), QStringLiteral("Button8"), Panel_set);
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox3);
    checks->addStretch();
    auto* panelLayout = new QVBoxLayout(Panel_set);
    panelLayout->addLayout(fields.layout());
    panelLayout->addLayout(checks);
    panelLayout->addLayout(ui::buttonRow({Button15, Button8}));
    ui::makeFloating(Panel_set);
    Panel_set->hide();

    // The supplier and the category by the entries a name names; the goods and the warehouse by
    // every entry whose name contains the text typed.
    supplier = new ui::NameCode(ComboBox3, Label_gys, ui::NameKind::Supplier, ui::Typed::Named);
    category = new ui::NameCode(ComboBox5, Label_flbm, ui::NameKind::Category, ui::Typed::Named);
    goods = new ui::NameCode(ComboBox2, Label_pm, ui::NameKind::Goods, ui::Typed::Containing);
    warehouse = new ui::NameCode(ComboBox1, warehouseCode, ui::NameKind::Warehouse, ui::Typed::Containing);
    goods->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(documents::GoodsKind::Material));  // the kind shown first
    // Keeps Edit1 equal to the goods code on every change of the goods text, typed or picked.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { Edit1->setText(goods->code()); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N3 = PopupMenu1->addAction(QStringLiteral("刷新库存金额"));
    N3->setObjectName(QStringLiteral("N3"));
    QAction* excel1 = PopupMenu1->addAction(QStringLiteral("导出Excel"));
    PopupMenu1->addAction(QStringLiteral("导出Txt"));  // does nothing
    QAction* print1 = PopupMenu1->addAction(QStringLiteral("打印"));
    QAction* filter1 = PopupMenu1->addAction(QStringLiteral("过滤"));
    QAction* reset1 = PopupMenu1->addAction(QStringLiteral("复位"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction* excel2 = PopupMenu2->addAction(QStringLiteral("导出Excel"));
    PopupMenu2->addAction(QStringLiteral("导出Txt"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // Right clicks on the form and on the grid both open PopupMenu1; the grid maps its point from
    // the viewport, since that is what the point is relative to.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });

    // Turns a member function into a slot wrapped by ui::handler, the same wrapping ComboBox4's
    // activation gets below.
    auto wrap = [this](void (Tkcpdgl_w::*f)()) { return ui::handler([this, f] { (this->*f)(); }); };
    connect(N3, &QAction::triggered, this, wrap(&Tkcpdgl_w::N3Click));
    connect(excel1, &QAction::triggered, this, wrap(&Tkcpdgl_w::exportExcel));
    connect(excel2, &QAction::triggered, this, wrap(&Tkcpdgl_w::exportExcel));
    connect(print1, &QAction::triggered, this, wrap(&Tkcpdgl_w::Button11Click));
    connect(filter1, &QAction::triggered, this, wrap(&Tkcpdgl_w::Button6Click));
    connect(reset1, &QAction::triggered, this, wrap(&Tkcpdgl_w::Button3Click));

    // Both 查询 and the panel's 确定 run find, and display then hides the panel.
    ui::onClick(Button2, [this] { find(); });
    ui::onClick(Button15, [this] { find(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button8, [this] { Panel_set->hide(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button10, [this] { PopupMenu2->popup(QCursor::pos()); });
    ui::onClick(Button11, [this] { Button11Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button5, [this] { close(); });
    ui::onClick(Button1, [this] {
        // The tag kcpdgl_gys routes the chosen supplier back to the danweiliebiao_w entry at the
        // end.
        openSupplierPicker(QStringLiteral("kcpdgl_gys"));
    });
    ui::onClick(Button7, [this] {
        // The goods picker answers under kcpdgl_pm; its last argument is 1 for 原材料 and 2
        // otherwise, following ComboBox6, and the model list is refilled after the call from the
        // goods name then in ComboBox2.
        picker::show(QStringLiteral("pinmingliebiao_w"), QStringLiteral("kcpdgl_pm"), QString(), QString(),
                     ComboBox6->currentText() == QStringLiteral("原材料") ? 1 : 2);
        fillModelList();
    });
    // The model and size lists follow the goods name typed or picked.
    using documents::DocumentListScreen;
    for (QWidget* w : {fields.caption(QStringLiteral("Edit2")), fields.caption(QStringLiteral("Edit4"))})
        DocumentListScreen::onClicked(w, [this] { fillModelList(); });
    // Clicking the spec caption or the model's text box refills the specs from both the goods name
    // and the model.
    for (QWidget* w : {fields.caption(QStringLiteral("Edit3")), static_cast<QWidget*>(Edit2->lineEdit())})
        DocumentListScreen::onClicked(w, [this] { fillSpecList(); });
    ui::onClick(Button4, [this] {
        const bool material = ComboBox6->currentText() == QStringLiteral("原材料");
        // The category picker's caption follows the goods kind; its answer comes back under the
        // tag kcpdgl_w.
        picker::show(QStringLiteral("goodstypegl_w"), QStringLiteral("kcpdgl_w"),
                     material ? QStringLiteral("商品分类") : QStringLiteral("产品分类"));
    });
    // Enter in any of these boxes queries at once; the model and spec boxes are not among them.
    for (QWidget* w : {static_cast<QWidget*>(ComboBox7), static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox5), static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(ComboBox6), static_cast<QWidget*>(DateTimePicker2)})
        ui::onEnter(w, [this] { find(); });
    // Enter in the start date only moves on to the end date.
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    connect(ComboBox4, &QComboBox::activated, this, ui::handler([this] { find(); }));
    // A header click sorts by that column's field through sortBy, without rerunning the summary.
    connect(DBGrid1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ui::guarded([&] { sortBy(c); }); });

    // Both dates start at today, so a first query covers a single day.
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    resize(800, 520);
}

QString Tkcpdgl_w::kindText() const
{
    // Any text but 原材料, an empty one included, reads as 产成品.
    return ComboBox6->currentText() == QStringLiteral("原材料") ? QStringLiteral("原材料") : QStringLiteral("产成品");
}

namespace {

documents::GoodsKind goodsKind(const Tkcpdgl_w* w)
{
    return w->kindText() == QStringLiteral("原材料") ? documents::GoodsKind::Material : documents::GoodsKind::Product;
}

}  // namespace

void Tkcpdgl_w::fillModelList()
{
    // Model lists are filled only when the setting links name, model and spec; fillSpecList below
    // has no such check.
    if (appSettings().linkNameModelSpec)
        documents::DocumentListScreen::fillModels(Edit2, ComboBox2->currentText(), goodsKind(this));
}

void Tkcpdgl_w::fillSpecList()
{
    documents::DocumentListScreen::fillSpecs(Edit3, ComboBox2->currentText(), Edit2->currentText(), goodsKind(this));
}

void Tkcpdgl_w::fillLists()
{
    // The goods list is narrowed to the kinds of the current goods kind before the four boxes are
    // refilled, so a change of ComboBox6 shows in the goods list at the next FormShow.
    goods->narrowTo(QStringLiteral("type_typeN"), documents::kindsOf(goodsKind(this)));
    for (ui::NameCode* box : {warehouse, supplier, goods, category})
        box->refill();
}

void Tkcpdgl_w::FormShow()
{
    // Order matters: the grouping goes back to its first entry and the lists are refilled before
    // the reset, and find then runs on the reset dates, today to today.
    ComboBox7->setCurrentIndex(0);
    fillLists();
    Button3Click();
    find();
}

void Tkcpdgl_w::placePanel() { Panel_set->setGeometry(kPanel); }

void Tkcpdgl_w::Button3Click()
{
    // Reset puts the panel back in place and clears every filter box and both dates; CheckBox1,
    // the grouping, the order and the goods kind keep their values.
    placePanel();
    category->clear();
    supplier->clear();
    goods->clear();
    Edit1->clear();
    Edit4->clear();
    Edit2->setEditText(QString());
    Edit3->setEditText(QString());
    warehouse->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    CheckBox3->setChecked(false);
}

void Tkcpdgl_w::Button6Click()
{
    placePanel();
    // The filter button toggles the panel and raises it when shown, so it floats over the grid.
    Panel_set->setVisible(!Panel_set->isVisible());
    if (Panel_set->isVisible())
        Panel_set->raise();
}

void Tkcpdgl_w::find()
{
    // A long period or a fine grouping takes a while: the summary is rebuilt behind the wait
    // notice, and a cancel keeps the previous summary and what the grid shows.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const QDate d1 = DateTimePicker1->date(), d2 = DateTimePicker2->date();
    const QString grouping = ComboBox7->currentText();
    if (!ui::completes(QStringLiteral("正在查询,请稍候..."), [&] { stock::run(d1, d2, grouping); }))
        return;
    // Model, spec, alarm and batch go to stock::displayFilter, which builds the base condition
    // that the chosen boxes below are added to.
    stock::Criteria c;
    c.model = Edit2->currentText();
    c.spec = Edit3->currentText();
    c.alarm = CheckBox1->isChecked();
    c.batch = Edit4->text();
    summary::Filter f = stock::displayFilter(c);
    // Goods, warehouse and supplier by the entries their boxes choose, a row of an entry deleted
    // since by the name it shows; the categories with those under them, a deleted one by the name
    // its rows show; a batch named stands alone.
    if (c.batch.trimmed().isEmpty()) {
        f.chosen(QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), supplier)
            .chosen(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), goods)
            .chosen(QStringLiteral("ck_bianma"), QStringLiteral("ck_name"), warehouse);
        // conditionUnder fills values, and they are added only with a non-empty condition, so with
        // no category chosen nothing is added.
        db::Params values;
        if (const QString under = category->conditionUnder(QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), values);
            !under.isEmpty())
            f.add(under, values);
    }
    // display, sortBy and printing reuse these members, so they change only after a completed run.
    filterText = f.where;
    filterParams = f.params;
    // The order choice is passed with the current order, which may be a field name that a header
    // click set.
    orderText = stock::displayOrder(ComboBox4->currentText(), orderText);
    display();
}

void Tkcpdgl_w::display()
{
    // The quantity format serves both the four quantity columns and their footer sums.
    const QString q = appSettings().quantityFormat.trimmed();
    struct C { const char* title; int width; bool shown; };
    const C cols[] = {{"条形码", 96, false}, {"编码", 58, false},     {"品名", 98, true},     {"型号", 70, true},
                      {"规格", 60, true},    {"单位", 30, true},      {"期初结存", 76, true}, {"本期入库", 76, true},
                      {"本期出库", 76, true}, {"期末结存", 76, true}, {"单价", 56, true},     {"期末余额", 70, true},
                      {"分类", 60, true},    {"供应商", 120, true},   {"库存下限", 60, true}, {"", 64, false},
                      {"仓库名", 60, true},  {"", 63, false},         {"批次号", 80, true},   {"", 64, false}};
    // The columns are stated before the rows come, so that the footers are summed with the count,
    // and the grid laid out once.
    ui::DataGrid::LayoutHold hold(DBGrid1);
    DBGrid1->clearLayout();
    // Each of the first 20 columns takes its title, width and visibility from cols; only the last
    // of them, column 19, keeps its title uncentered.
    for (int i = 0; i < 20; ++i) {
        ui::GridColumn col = DBGrid1->column(i);
        col.title(QString::fromUtf8(cols[i].title)).width(cols[i].width).visible(cols[i].shown);
        if (i < 19)
            col.titleCentered();
    }
    DBGrid1->column(20).visible(false);  // the warehouse code
    // The supplier column, shown by cols, is hidden again unless the goods kind is 原材料.
    DBGrid1->column(13).visible(ComboBox6->currentText() == QStringLiteral("原材料"));
    // Columns 6 to 9, the opening, in, out and closing quantities, each get a footer sum.
    for (int i = 6; i <= 9; ++i)
        DBGrid1->column(i).format(q).footerSum(q);
    DBGrid1->column(10).format(appSettings().priceFormat.trimmed());
    const QString amount = appSettings().amountFormat.trimmed();
    DBGrid1->column(11).format(amount).alignRight().footerSum(amount);
    // Column 0's footer counts the rows even though cols hides that column.
    DBGrid1->column(0).footerCount();
    // Button11Click prints the same statement, built from filterText and orderText.
    DBGrid1->open(stock::summaryStatement(filterText, orderText), filterParams, stock::summaryRows(filterText));
    // The first three columns stay fixed while scrolling; of them, only 品名 is shown by default.
    DBGrid1->setFrozenColumns(3);
    // Every display hides the filter panel, so a query from 确定 closes it.
    Panel_set->hide();
}

void Tkcpdgl_w::sortBy(int column)
{
    // A header click before any grid is open, or on a column past the field list, does nothing.
    if (!DBGrid1->isOpen() || column < 0 || column >= DBGrid1->fieldNames().size())
        return;
    // The clicked field name passes db::checkIdentifier before it becomes the order text; the
    // summary is not rerun, so the period and grouping stay those of the last find.
    orderText = db::checkIdentifier(DBGrid1->fieldNames().at(column));
    display();
}

void Tkcpdgl_w::Button11Click()
{
    // An empty grid prints nothing.
    if (DBGrid1->isEmpty())
        return;
    bb_kucunmingxibiao_w->QRLabel1->text = QStringLiteral("库存明细表");
    // The report reads the same statement and parameters as the grid, so it follows the current
    // filter and order.
    bb_kucunmingxibiao_w->open(stock::summaryStatement(filterText, orderText), filterParams);
    bb_kucunmingxibiao_w->preview();
}

void Tkcpdgl_w::N3Click()
{
    // Repricing uses the grouping and dates now on screen, which may differ from those of the last
    // find; a false result leaves the grid as it was.
    if (!stock::reprice(ComboBox7->currentText(), DateTimePicker1->date(), DateTimePicker2->date()))
        return;
    display();
}

void Tkcpdgl_w::exportExcel()
{
    // The export screen works on the grid named in excel_export_grid, so it is set before the
    // modal show.
    excel_export_grid = DBGrid1;
    ui::showModal(*toExcel_w);
}

void Tkcpdgl_w::Button9Click()
{
    kcpdgl_bqfsmxb_w->setWindowTitle(QStringLiteral("本期发生明细表"));
    // Only the period is handed to the detail screen, not the filters.
    kcpdgl_bqfsmxb_w->DateTimePicker1->setDate(DateTimePicker1->date());
    kcpdgl_bqfsmxb_w->DateTimePicker2->setDate(DateTimePicker2->date());
    ui::showModal(*kcpdgl_bqfsmxb_w);
}


// What the pickers write into the filter panel.
PICKER_ENTRY(danweiliebiao_w, "kcpdgl_gys")
{
    // Answers Button1's picker: the supplier box takes the chosen code.
    kcpdgl_w->supplier->pick(danweiliebiao_w->chosenCode());
}
PICKER_ENTRY(pinmingliebiao_w, "kcpdgl_pm")
{
    // Picking goods sets the goods box by code, Edit1 to the same code, and the model and spec
    // boxes to the picked row's values.
    kcpdgl_w->goods->pick(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    kcpdgl_w->Edit1->setText(pinmingliebiao_w->currentText(QStringLiteral("goods_bianma")));
    kcpdgl_w->Edit2->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")));
    kcpdgl_w->Edit3->setEditText(pinmingliebiao_w->currentText(QStringLiteral("goods_guige")));
}
PICKER_ENTRY(goodstypegl_w, "kcpdgl_w")
{
    // Answers Button4's picker, which writes its choice into the category binding directly.
    goodstypegl_w->writeChoice(kcpdgl_w->category);
}
