/*
 * Lists the catalogue's goods in a grid and lets the user find, add, edit, delete and print them.
 * The filter bar shows one panel at a time, chosen by the search-field combo. find joins the
 * filled filters into one parameterised select, opens the grid with it, and keeps the SQL and
 * parameters for printing. FormShow sets currentKind_ to the goods kind and refills the name-code
 * filters, then resets and searches. Picker entries write their choices back into those filters.
 * Adding and editing open goodszl_w, whose saves come back through appendsave and editsave; these
 * write through the goods functions and reopen the grid.
 */
#include "masterdata/goodsGl.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/money.h"
#include "base/globals.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "masterdata/bb_pinmingbiao.h"
#include "masterdata/danweiliebiao.h"
#include "masterdata/dictionaries.h"
#include "masterdata/goods.h"
#include "masterdata/goodstypegl.h"
#include "masterdata/goodszl.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/loadedrecord.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/popupgate.h"
#include "ui/namecode.h"
#include "ui/namesofnow.h"
#include "ui/widgets.h"

REGISTER_FORM(TgoodsGl_w, goodsGl_w)

MENU_ACTION("商品目录")
{
    // Entry mode shows add, edit and delete, and makes a double-click edit. The first radio button
    // keeps the supplier column visible and sends kind 1 to the product picker.
    goodsGl_w->setEntryMode(true);
    goodsGl_w->RadioButton1->setChecked(true);
    ui::showModal(*goodsGl_w);
}

// The product picker writes name, model and size (规格) into the name filter.
PICKER_ENTRY(pinmingliebiao_w, "goodsgl_w")
{
    // This entry answers "goodsgl_w", the key Button10Click passes. The supplier and category
    // entries answer "goodsGl_w", the key Button8 and Button11 pass.
    pinmingliebiao_w->writeChoice(goodsGl_w->goodsFilter, goodsGl_w->Edit1, goodsGl_w->Edit2);
}

// The party picker writes the chosen supplier into the supplier filter.
PICKER_ENTRY(danweiliebiao_w, "goodsGl_w")
{
    goodsGl_w->supplierFilter->pick(danweiliebiao_w->chosenCode());
}

// The category tree writes the chosen category into the category filter.
PICKER_ENTRY(goodstypegl_w, "goodsGl_w")
{
    goodstypegl_w->writeChoice(goodsGl_w->categoryFilter);
}

void fillKeepingText(QComboBox* box, const db::ResultSet& rows)
{
    // Refills the list from the first column of rows and puts the typed text back. Signals are
    // blocked meanwhile, so no currentTextChanged handler sees the box cleared.
    const QString keep = box->currentText();
    QStringList items;
    items.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) items << db::Field(rows.value(r, 0)).trimmed();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setEditText(keep);
}

QString goodsListColumns()
{
    // The supplier and the category under the names their cards bear now (the stored ones for a
    // code no card holds); the card's own code column bears the same name, so the goods' is named
    // with its table.
    const QString goods = db::checkIdentifier(tab_goodsku);
    // The aliases goods_type and gys_name are the field names showDbgridTitleCaption styles.
    // Through lastSql_, this same column list also feeds the printed report.
    return QStringLiteral("goods_bianma,goods_name,goods_xinghao,goods_guige,goods_tiaoxingma,goods_sjf,") +
           ui::nameOfNow(ui::NameKind::Category, goods + QStringLiteral(".goods_type_bm"), goods + QStringLiteral(".goods_type")) +
           QStringLiteral(" as goods_type,jldanwei,") +
           ui::nameOfNow(ui::NameKind::Supplier, goods + QStringLiteral(".gys_bianma"), goods + QStringLiteral(".gys_name")) +
           QStringLiteral(" as gys_name,chuchang_price,xiaoshou_l_price,kucun_upx,kucun_downx,bzqixian,"
                          "zi_bianma,goods_type_bm,type_typeN,xiaoshou_f_price,plan_price,gys_bianma,zhaiyao,ppbianma,cpbianma,shquantity");
}

namespace {

QWidget* panel(const QString& name, int width, QWidget* parent)
{
    // A fixed width and a margin-free horizontal row; the constructor fills each panel later
    // through layout().
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedWidth(width);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    return w;
}

QAction* popupItem(const QString& text, const QString& name, QWidget* owner)
{
    // Adding the action to the grid makes it an entry of the grid's right-click menu, because the
    // grid uses ActionsContextMenu.
    auto* a = new QAction(text, owner);
    a->setObjectName(name);
    owner->addAction(a);
    return a;
}

double priceBound(const QString& typed)
{
    const std::optional<double> v = money::readNumber(typed);
    // A bound that is not a number throws with money's message. That happens inside find before
    // the grid opens or lastSql_ changes.
    if (!v) throw std::runtime_error(money::notANumberMessage(typed).toStdString());
    return *v;
}

}  // namespace

TgoodsGl_w::TgoodsGl_w() : ui::Form(QStringLiteral("goodsGl_w"), QStringLiteral("商品目录"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* box = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    // These texts are the values ComboBox1Change compares, so renaming one means changing it there
    // too.
    ComboBox1->addItems({QStringLiteral("供应商"), QStringLiteral("品名"), QStringLiteral("分类"), QStringLiteral("自编码"),
                         QStringLiteral("缩记符"), QStringLiteral("进价")});
    top->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    top->addWidget(ComboBox1);

    Panel_pm = panel(QStringLiteral("Panel_pm"), 429, this);
    Edit_pm = ui::comboBox(QStringLiteral("Edit_pm"), Panel_pm);
    Button10 = ui::button(QStringLiteral("..."), QStringLiteral("Button10"), Panel_pm);
    Edit1 = ui::comboBox(QStringLiteral("Edit1"), Panel_pm);
    Edit2 = ui::comboBox(QStringLiteral("Edit2"), Panel_pm);
    Button10->setFixedWidth(24);
    for (QWidget* w : {static_cast<QWidget*>(ui::label(QStringLiteral("品名"), Panel_pm)), static_cast<QWidget*>(Edit_pm),
                       static_cast<QWidget*>(Button10), static_cast<QWidget*>(ui::label(QStringLiteral("型号"), Panel_pm)),
                       static_cast<QWidget*>(Edit1), static_cast<QWidget*>(ui::label(QStringLiteral("规格"), Panel_pm)),
                       static_cast<QWidget*>(Edit2)})
        Panel_pm->layout()->addWidget(w);

    Panel_fl = panel(QStringLiteral("Panel_fl"), 221, this);
    ComboBox4 = ui::comboBox(QStringLiteral("ComboBox4"), Panel_fl);
    Button11 = ui::button(QStringLiteral("..."), QStringLiteral("Button11"), Panel_fl);
    Button11->setFixedWidth(24);
    // The hidden labels are handed to the category and supplier filters as their second widget.
    Label_flbm = ui::label(QString(), Panel_fl, QStringLiteral("Label_flbm"));
    Label_flbm->hide();
    Panel_fl->layout()->addWidget(ui::label(QStringLiteral("分类"), Panel_fl));
    Panel_fl->layout()->addWidget(ComboBox4);
    Panel_fl->layout()->addWidget(Button11);

    Panel_gys = panel(QStringLiteral("Panel_gys"), 311, this);
    Edit_gys = ui::comboBox(QStringLiteral("Edit_gys"), Panel_gys);
    Button8 = ui::button(QStringLiteral("..."), QStringLiteral("Button8"), Panel_gys);
    Button8->setFixedWidth(24);
    Label_gysbm = ui::label(QString(), Panel_gys, QStringLiteral("Label_gysbm"));
    Label_gysbm->hide();
    Panel_gys->layout()->addWidget(ui::label(QStringLiteral("供应商"), Panel_gys));
    Panel_gys->layout()->addWidget(Edit_gys);
    Panel_gys->layout()->addWidget(Button8);

    Panel_zbm = panel(QStringLiteral("Panel_zbm"), 200, this);
    Label15 = ui::label(QStringLiteral("自编码"), Panel_zbm, QStringLiteral("Label15"));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), Panel_zbm);
    Panel_zbm->layout()->addWidget(Label15);
    Panel_zbm->layout()->addWidget(Edit3);

    Panel_jj = panel(QStringLiteral("Panel_jj"), 280, this);
    // A ClickLabel, so a click switches the price range between purchase and sale price
    // (Label5Click).
    Label5 = new ui::ClickLabel(QStringLiteral("进价"), QStringLiteral("Label5"), Panel_jj);
    Edit4 = ui::lineEdit(QStringLiteral("Edit4"), Panel_jj);
    Edit5 = ui::lineEdit(QStringLiteral("Edit5"), Panel_jj);
    Panel_jj->layout()->addWidget(Label5);
    Panel_jj->layout()->addWidget(Edit4);
    Panel_jj->layout()->addWidget(ui::label(QStringLiteral("至"), Panel_jj));
    Panel_jj->layout()->addWidget(Edit5);

    for (QWidget* p : {Panel_pm, Panel_fl, Panel_gys, Panel_zbm, Panel_jj}) top->addWidget(p);
    top->addStretch();
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    Button12 = ui::button(QStringLiteral("复位(&S)"), QStringLiteral("Button12"), this);
    top->addWidget(Button1);
    top->addWidget(Button12);
    box->addLayout(top, 0, 0);

    RadioButton1 = new QRadioButton(QStringLiteral("原材料"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("产成品"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // The radio buttons stay hidden; only their state is read, by showDbgridTitleCaption and
    // Button10Click.
    RadioButton1->setChecked(true);
    RadioButton1->hide();
    RadioButton2->hide();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    showDbgridTitleCaption();
    box->addWidget(DBGrid1, 1, 0);

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    Button4->setToolTip(QStringLiteral("删除记录后不能恢复,请小心操作。"));
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    Button9 = ui::button(QStringLiteral("刷新材料明细科目"), QStringLiteral("Button9"), this);
    // Button9 is created hidden and kept out of the button row.
    Button9->hide();
    box->addLayout(ui::buttonRow({Button2, Button3, Button4, Button6, Button5}), 2, 0);

    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    N1 = popupItem(QStringLiteral("商品分类"), QStringLiteral("N1"), DBGrid1);
    N3 = popupItem(QStringLiteral("计量单位"), QStringLiteral("N3"), DBGrid1);
    ui::gateLike(N1, QStringLiteral("商品分类"));
    ui::gateLike(N3, QStringLiteral("计量单位"));
    N2 = popupItem(QStringLiteral("新增"), QStringLiteral("N2"), DBGrid1);
    N6 = popupItem(QStringLiteral("修改"), QStringLiteral("N6"), DBGrid1);
    N7 = popupItem(QStringLiteral("打印"), QStringLiteral("N7"), DBGrid1);
    N8 = popupItem(QStringLiteral("删除"), QStringLiteral("N8"), DBGrid1);
    N5 = popupItem(QStringLiteral("复位"), QStringLiteral("N5"), DBGrid1);
    connect(N1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    connect(N3, &QAction::triggered, this, ui::handler([] { ui::showModal(*jldanweigl_w); }));
    connect(N2, &QAction::triggered, this, ui::handler([this] { Button2Click(); }));
    connect(N6, &QAction::triggered, this, ui::handler([this] { Button3Click(); }));
    connect(N8, &QAction::triggered, this, ui::handler([this] { Button4Click(); }));
    connect(N5, &QAction::triggered, this, ui::handler([this] { reset(); }));

    // Changing the search field only swaps the visible panel; the other filters keep their
    // contents until reset.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox1Change(); }));
    // The category and supplier filters choose entries by their codes: a whole name typed, every
    // entry bearing it.
    // The goods filter: a text typed, every goods whose name of now contains it; a pick, its code.
    goodsFilter = new ui::NameCode(Edit_pm, nullptr, ui::NameKind::Goods, ui::Typed::Containing);
    // This narrowing uses currentKind_ before FormShow assigns it. FormShow and refillCategories
    // narrow again once it holds the goods kind.
    goodsFilter->narrowTo(QStringLiteral("type_typeN"), {currentKind_});
    categoryFilter = new ui::NameCode(ComboBox4, Label_flbm, ui::NameKind::Category, ui::Typed::Named);
    categoryFilter->narrowTo(QStringLiteral("type"), {currentKind_});
    supplierFilter = new ui::NameCode(Edit_gys, Label_gysbm, ui::NameKind::Supplier, ui::Typed::Named);
    connect(Label5, &ui::ClickLabel::clicked, this, ui::handler([this] { Label5Click(); }));
    // Enter in a filter box runs find. Enter in the lower price bound moves to the upper one,
    // because the range applies only when both bounds are filled.
    for (QWidget* w : {static_cast<QWidget*>(Edit_pm), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(ComboBox4),
                       static_cast<QWidget*>(Edit_gys), static_cast<QWidget*>(Edit3)})
        ui::onEnter(w, [this] { find(); });
    ui::onEnter(Edit4, [this] { Edit5->selectAll(); Edit5->setFocus(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button12, [this] { reset(); });
    ui::onClick(Button10, [this] { Button10Click(); });
    ui::onClick(Button11, [this] { Button11Click(); });
    // The supplier list is refilled once openSupplierPicker returns, so suppliers added meanwhile
    // appear.
    ui::onClick(Button8, [this] {
        openSupplierPicker(QStringLiteral("goodsGl_w"));
        refillSuppliers();
    });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button5, [this] { close(); });
    setEntryMode(true);
    // reset ends in ComboBox1Change, leaving only the name panel visible.
    reset();
    resize(1000, 560);
}

void TgoodsGl_w::setEntryMode(bool entry)
{
    for (QPushButton* b : {Button2, Button3, Button4}) b->setVisible(entry);
    // Outside entry mode the grid gets an empty function, so a double-click edits nothing.
    DBGrid1->setDoubleClickHandler(entry ? std::function<void()>([this] { Button3Click(); }) : std::function<void()>());
}

void TgoodsGl_w::refillSuppliers() { supplierFilter->refill(); }

void TgoodsGl_w::refillCategories()
{
    // The categories of the catalogue's kind, under the names of now.
    categoryFilter->narrowTo(QStringLiteral("type"), {currentKind_});
    categoryFilter->refill();
}

void TgoodsGl_w::FormShow()
{
    // The kind is set first, because every narrowing, refill and find below reads it.
    currentKind_ = goods::kindGoods();
    goodsFilter->narrowTo(QStringLiteral("type_typeN"), {currentKind_});
    goodsFilter->refill();
    refillSuppliers();
    refillCategories();
    reset();
    find();
}

void TgoodsGl_w::find()
{
    const QString escape = text::likeEscapeClause();
    // Label15's text, set by ComboBox1Change, picks the column the self-code box searches: "缩记符"
    // searches goods_sjf, anything else zi_bianma.
    const QString ownField = Label15->text() == QStringLiteral("缩记符") ? QStringLiteral("goods_sjf") : QStringLiteral("zi_bianma");
    QString sql = QStringLiteral("select ") + goodsListColumns() + QStringLiteral(",rowid as rid from ") +
                  db::checkIdentifier(tab_goodsku) + QStringLiteral(" where type_typeN=?");
    // p starts with the kind for type_typeN=?. Each filter below appends its SQL and its
    // parameters together, keeping placeholders and values paired in order.
    db::Params p{currentKind_};
    if (!Edit3->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and ") + ownField + QStringLiteral(" like ?") + escape;
        p << text::likeContains(Edit3->text().trimmed());
    }
    // The categories chosen and everything below them, a deleted one by the name its goods
    // stored; a name no category has finds nothing.
    if (const QString byCategory = categoryFilter->conditionUnder(QStringLiteral("goods_type_bm"), QStringLiteral("goods_type"), p);
        !byCategory.isEmpty())
        sql += QStringLiteral(" and ") + byCategory;
    if (const QString byGoods = goodsFilter->condition(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), p);
        !byGoods.isEmpty())
        sql += QStringLiteral(" and ") + byGoods;
    if (!Edit1->currentText().trimmed().isEmpty()) {
        sql += QStringLiteral(" and goods_xinghao like ?") + escape;
        p << text::likeContains(Edit1->currentText().trimmed());
    }
    if (!Edit2->currentText().trimmed().isEmpty()) {
        sql += QStringLiteral(" and goods_guige like ?") + escape;
        p << text::likeContains(Edit2->currentText().trimmed());
    }
    if (const QString bySupplier = supplierFilter->condition(QStringLiteral("gys_bianma"), QStringLiteral("gys_name"), p);
        !bySupplier.isEmpty())
        sql += QStringLiteral(" and ") + bySupplier;
    // The range needs both bounds; one bound alone is ignored. Label5's text picks the column, and
    // both ends are inclusive: "进价" 10 to 20 keeps chuchang_price from 10 through 20.
    if (!Edit4->text().trimmed().isEmpty() && !Edit5->text().trimmed().isEmpty()) {
        const QString price = Label5->text() == QStringLiteral("售价") ? QStringLiteral("xiaoshou_l_price")
                                                                        : QStringLiteral("chuchang_price");
        sql += QStringLiteral(" and (%1>=? and %1<=?)").arg(price);
        p << priceBound(Edit4->text()) << priceBound(Edit5->text());
    }
    sql += QStringLiteral(" order by goods_bianma");
    // Kept for Button6Click, so printing repeats the last search, not filters edited since.
    lastSql_ = sql;
    lastParams_ = p;
    DBGrid1->open(sql, p);
    showDbgridTitleCaption();
}

void TgoodsGl_w::showDbgridTitleCaption()
{
    const QString price = appSettings().priceFormat;
    struct Col { const char* field; const char* title; int width; };
    const Col shown[] = {{"goods_bianma", "编码", 56},   {"goods_name", "品名", 126},      {"goods_xinghao", "型号", 64},
                         {"goods_guige", "规格", 64},    {"goods_tiaoxingma", "条形码", 74}, {"goods_sjf", "缩记符", 64},
                         {"goods_type", "分类", 55},     {"jldanwei", "单位", 34},          {"gys_name", "供应商", 64},
                         {"chuchang_price", "进价", 60}, {"xiaoshou_l_price", "售价", 60},  {"kucun_upx", "库存上限", 64},
                         {"kucun_downx", "库存下限", 64}, {"bzqixian", "保质期限", 64}};
    // Each listed column gets its title, width and centred title, and is made visible.
    for (const Col& c : shown)
        DBGrid1->column(QString::fromLatin1(c.field)).title(QString::fromUtf8(c.title)).width(c.width).titleCentered().visible(true);
    DBGrid1->column(QStringLiteral("chuchang_price")).format(price);
    DBGrid1->column(QStringLiteral("xiaoshou_l_price")).format(price);
    // The supplier column shows only while the first radio button is checked.
    DBGrid1->column(QStringLiteral("gys_name")).visible(RadioButton1->isChecked());
    const Col hidden[] = {{"zi_bianma", "自编码", 64}, {"plan_price", "计划价", 64}, {"zhaiyao", "备注", 64},
                          {"ppbianma", "品牌编码", 64}, {"cpbianma", "出厂编码", 64}};
    for (const Col& c : hidden) DBGrid1->column(QString::fromLatin1(c.field)).title(QString::fromUtf8(c.title)).hide();
    // These fields stay in the result but not on screen; rid is what currentRowid and locate read.
    for (const char* f : {"goods_type_bm", "type_typeN", "xiaoshou_f_price", "gys_bianma", "shquantity", "rid"})
        DBGrid1->column(QString::fromLatin1(f)).hide();
    // Keeps the first three shown columns in place: code, name and model.
    DBGrid1->setFrozenColumns(3);
}

void TgoodsGl_w::ComboBox1Change()
{
    const QString field = ComboBox1->currentText();
    QWidget* show = nullptr;
    if (field == QStringLiteral("品名")) show = Panel_pm;
    else if (field == QStringLiteral("分类")) show = Panel_fl;
    else if (field == QStringLiteral("供应商")) show = Panel_gys;
    else if (field == QStringLiteral("进价")) show = Panel_jj;
    else if (field == QStringLiteral("自编码") || field == QStringLiteral("缩记符")) {
        // Both "自编码" and "缩记符" use one panel; the label text records which one, and find reads it.
        Label15->setText(field);
        show = Panel_zbm;
    }
    // A text matching no panel leaves the panels as they are.
    if (!show) return;
    for (QWidget* p : {Panel_pm, Panel_fl, Panel_gys, Panel_zbm, Panel_jj}) p->setVisible(p == show);
}

void TgoodsGl_w::reset()
{
    for (QLineEdit* e : {Edit3, Edit4, Edit5}) e->clear();
    categoryFilter->clear();
    supplierFilter->clear();
    goodsFilter->clear();
    for (QComboBox* c : {Edit2, Edit1}) c->setEditText(QString());
    // setCurrentText emits no change when the text is already "品名", so ComboBox1Change is called
    // directly to hide the other panels.
    if (ComboBox1->currentText() == QStringLiteral("品名")) ComboBox1Change();
    else ComboBox1->setCurrentText(QStringLiteral("品名"));
}

void TgoodsGl_w::Label5Click()
{
    // find compares this text with "售价" to choose the price column.
    Label5->setText(Label5->text() == QStringLiteral("进价") ? QStringLiteral("售价") : QStringLiteral("进价"));
    Edit4->selectAll();
    Edit4->setFocus();
}

void TgoodsGl_w::Button11Click()
{
    const QString caption = windowTitle();
    // This window's title "商品目录" starts with "商品", so it asks for "材料分类".
    picker::show(*goodstypegl_w, QStringLiteral("goodsGl_w"),
                 caption.startsWith(QStringLiteral("材料")) || caption.startsWith(QStringLiteral("商品"))
                     ? QStringLiteral("材料分类")
                     : QStringLiteral("产品分类"));
    // Refilled after the tree returns, so categories added or renamed there appear.
    refillCategories();
}

void TgoodsGl_w::Button10Click()
{
    // Kind 1 while the first radio button is checked, otherwise 2.
    picker::show(*pinmingliebiao_w, QStringLiteral("goodsgl_w"), QString(), QString(), RadioButton1->isChecked() ? 1 : 2);
    Edit_pm->setFocus();
}

void TgoodsGl_w::N1Click()
{
    // "商品目录" gives "商品分类".
    goodstypegl_w->setCaptions(windowTitle().left(2) + QStringLiteral("分类"));
    ui::showModal(*goodstypegl_w);
}

qint64 TgoodsGl_w::currentRowid() const
{
    // -1 when no row is current; rid is the rowid alias that find selects.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("rid")).asInteger();
}

void TgoodsGl_w::Button2Click()
{
    goodszl_w->setCaptions(windowTitle());
    goodszl_w->setMode(Tgoodszl_w::Mode::Add);
    goodszl_w->clearForAdd();
    ui::showModal(*goodszl_w);
}

void TgoodsGl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0) return;
    goodszl_w->setMode(Tgoodszl_w::Mode::Edit);
    // The record is read fresh from the table by rowid, not from the grid row. The rowid goes
    // along for editsave's write.
    goodszl_w->fill(currentRowid(), goods::load(currentRowid()));
    goodszl_w->setCaptions(windowTitle());
    ui::showModal(*goodszl_w);
}

void TgoodsGl_w::Button4Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0) return;
    // The rowid is read before the question, so the row deleted is the one that was current when
    // asking.
    const qint64 rowid = currentRowid();
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"))) return;
    goods::remove(rowid);
    DBGrid1->reopen();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void TgoodsGl_w::Button6Click()
{
    if (DBGrid1->isEmpty()) return;
    // The report is titled after the kind: "商品明细表".
    bb_pinmingbiao_w->bt->text = currentKind_ + QStringLiteral("明细表");
    bb_pinmingbiao_w->open(lastSql_, lastParams_);
    bb_pinmingbiao_w->preview();
}

void TgoodsGl_w::appendsave(const goods::Record& r, bool leaving)
{
    // A failing insert throws db::DbError out of here, before the grid is reopened or any message
    // shows.
    const qint64 rowid = goods::add(r);
    DBGrid1->reopen();
    // Moves the selection to the new row by its rowid.
    DBGrid1->locate(QStringLiteral("rid"), rowid);
    showDbgridTitleCaption();
    goodszl_w->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // When the caller is leaving, the continue prompt is skipped and the detail form is left to
    // it.
    if (leaving)
        return;
    // Yes clears the detail form for another item; no closes it.
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        goodszl_w->continueAdding();
        goodszl_w->loaded->keep();
    } else {
        goodszl_w->close();
    }
}

bool TgoodsGl_w::editsave(const goods::Record& r)
{
    // The update runs inside loaded->write, using the rowid write holds. The grid is reopened
    // whether or not a row was written, and the result is whatever write returns.
    return goodszl_w->loaded->write([&](const QVariant& rowid) {
        const bool written = goods::update(rowid.toLongLong(), r);
        DBGrid1->reopen();
        showDbgridTitleCaption();
        return written;
    });
}
