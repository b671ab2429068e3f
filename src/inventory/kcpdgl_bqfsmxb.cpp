/*
 * Lists every receipt and issue line of a period from the stock module's period table, narrowed by
 * goods, model, spec and warehouse and sorted by a chosen column. A query first rebuilds that
 * table for the two dates. It then keeps the where text, its parameters, the order and the heading
 * in fields the print reuses, so a print shows the selection of the last query. Whether the goods
 * lists offer materials or products follows from the window title, read each time the goods list
 * is filled and each time the picker opens. Showing the form refills both lists, clears the
 * filters and runs the query at once.
 */
#include "inventory/kcpdgl_bqfsmxb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "documents/doclist.h"
#include "inventory/bb_bqfsmxb.h"
#include "inventory/stock.h"
#include "masterdata/pinmingliebiao.h"
#include "ui/datagrid.h"
#include "ui/datebox.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tkcpdgl_bqfsmxb_w, kcpdgl_bqfsmxb_w)

Tkcpdgl_bqfsmxb_w::Tkcpdgl_bqfsmxb_w() : ui::Form(QStringLiteral("kcpdgl_bqfsmxb_w"), QStringLiteral("本期发生明细表"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    ui::FieldPanel panel(this,
                         {{QStringLiteral("起始"), ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), 100},
                          {QStringLiteral("终止"), ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), 100},
                          {QStringLiteral("仓库"), ui::FieldKind::Combo, QStringLiteral("ComboBox5"), 110},
                          {QStringLiteral("品名"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 140},
                          {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 100},
                          {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 100}},
                         3);
    DateTimePicker1 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = panel.get<QDateEdit>(QStringLiteral("DateTimePicker2"));
    ComboBox5 = panel.get<QComboBox>(QStringLiteral("ComboBox5"));
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    // Kept hidden: each is handed to a NameCode together with its box.
    QLabel* goodsCode = ui::label(QString(), this, QStringLiteral("Label_pmbm"));
    QLabel* warehouseCode = ui::label(QString(), this, QStringLiteral("Label_ckbm"));
    goodsCode->hide();
    warehouseCode->hide();
    // The goods and the warehouse by every entry whose name contains the text typed.
    goods = new ui::NameCode(ComboBox2, goodsCode, ui::NameKind::Goods, ui::Typed::Containing);
    warehouse = new ui::NameCode(ComboBox5, warehouseCode, ui::NameKind::Warehouse, ui::Typed::Containing);
    // fillGoods narrows the goods again before every refill, so a title set after construction
    // still decides the kind.
    goods->narrowTo(QStringLiteral("type_typeN"),
                    documents::kindsOf(materialCaption() ? documents::GoodsKind::Material : documents::GoodsKind::Product));
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), this);
    Button7->setFixedWidth(24);
    panel.layout()->addWidget(Button7, 1, 6);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button1 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button1"), this);
    auto* top = new QHBoxLayout;
    top->addLayout(panel.layout());
    top->addLayout(ui::buttonRow({Button2, Button1}));
    outer->addLayout(top);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    outer->addWidget(DBGrid1, 1);

    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("批次号"), QStringLiteral("品名"), QStringLiteral("本期入库"), QStringLiteral("本期出库"),
                         QStringLiteral("日期"), QStringLiteral("状态"), QStringLiteral("仓库")});
    // Left empty, so the first query sorts by date, the order an empty choice maps to.
    ComboBox1->setEditText(QString());
    Button4 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button4"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::label(QStringLiteral("排序"), this));
    bottom->addWidget(ComboBox1);
    bottom->addStretch();
    bottom->addWidget(Button4);
    outer->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* resetItem = PopupMenu1->addAction(QStringLiteral("复位"));
    connect(resetItem, &QAction::triggered, this, ui::handler([this] { reset(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { PopupMenu1->popup(mapToGlobal(p)); });

    // A click on the warehouse or goods caption refills that list.
    documents::DocumentListScreen::onClicked(panel.caption(QStringLiteral("ComboBox5")), [this] { fillWarehouses(); });
    documents::DocumentListScreen::onClicked(panel.caption(QStringLiteral("ComboBox2")), [this] { fillGoods(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button4, [this] { close(); });
    // The picker is given this form as its caller and the kind as 1 for materials or 2 for
    // products; its choice comes back through the PICKER_ENTRY at the end.
    ui::onClick(Button7, [this] {
        picker::show(QStringLiteral("pinmingliebiao_w"), QStringLiteral("kcpdgl_bqfsmxb_w"), QString(), QString(),
                     materialCaption() ? 1 : 2);
    });
    // Enter in the end date, warehouse, order or goods-name box runs the query; the model and spec
    // boxes do not.
    for (QWidget* w : {static_cast<QWidget*>(DateTimePicker2), static_cast<QWidget*>(ComboBox5),
                       static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2)})
        ui::onEnter(w, [this] { Button2Click(); });
    // Enter in the start date moves on to the end date instead of querying.
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    resize(820, 500);
}

bool Tkcpdgl_bqfsmxb_w::materialCaption() const
{
    const QString head = QStringLiteral("本期发生明细表[");
    const QString c = windowTitle();
    // The two characters after the bracket give the kind. For a title "本期发生明细表[材料]" the kind is
    // "材料" and the result is true. A title without the bracket gives an empty kind and false, so
    // the product lists are used.
    const QString kind = c.startsWith(head) ? c.mid(head.size(), 2) : QString();
    return kind == QStringLiteral("材料") || kind == QStringLiteral("商品");
}

void Tkcpdgl_bqfsmxb_w::fillGoods()
{
    goods->narrowTo(QStringLiteral("type_typeN"),
                    documents::kindsOf(materialCaption() ? documents::GoodsKind::Material : documents::GoodsKind::Product));
    goods->refill();
}

void Tkcpdgl_bqfsmxb_w::fillWarehouses()
{
    warehouse->refill();
}

void Tkcpdgl_bqfsmxb_w::FormShow()
{
    // Goods are filled before the reset and warehouses after it; the query then runs on the
    // cleared filters with the dates as they stand.
    fillGoods();
    reset();
    fillWarehouses();
    Button2Click();
}

void Tkcpdgl_bqfsmxb_w::reset()
{
    // orderText keeps its value, but with the order box empty the next query maps back to date
    // order.
    for (QComboBox* b : {ComboBox1, ComboBox3, ComboBox4})
        b->setEditText(QString());
    goods->clear();
    warehouse->clear();
}

void Tkcpdgl_bqfsmxb_w::Button2Click()
{
    // When periodInOrder refuses the dates, nothing is rebuilt, and the grid and the saved filter
    // stay those of the last query.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // Refills the period table for these days first; the grid and the print both read it through
    // stock::periodTable().
    stock::periodMovements(DateTimePicker1->date(), DateTimePicker2->date());
    // An empty box narrows nothing; the goods and the warehouse go by the codes of the entries
    // the box chooses, a line of an entry deleted since by the name it shows.
    documents::Where w;
    w.addChosen(goods, QStringLiteral("goods_bianma"), QStringLiteral("goods_name"));
    for (QComboBox* box : {ComboBox3, ComboBox4}) {
        const QString v = box->currentText().trimmed();
        if (!v.isEmpty())
            w.addGoodsText(box == ComboBox3 ? QStringLiteral("goods_xinghao") : QStringLiteral("goods_guige"), v);
    }
    w.addChosen(warehouse, QStringLiteral("ck_bianma"), QStringLiteral("ck_name"));
    // Saved for Button1Click, which prints with the same selection and order.
    filterText = w.sql;
    filterParams = w.params;
    heading_ = report::Heading::of(DateTimePicker1, DateTimePicker2);
    const QString o = ComboBox1->currentText().trimmed();
    static const QMap<QString, QString> orders = {
        {QString(), QStringLiteral("shdate")},
        {QStringLiteral("日期"), QStringLiteral("shdate")},
        {QStringLiteral("品名"), QStringLiteral("goods_name,goods_xinghao,goods_guige")},
        {QStringLiteral("仓库"), QStringLiteral("ck_name")},
        {QStringLiteral("本期入库"), QStringLiteral("shquantity_bqin")},
        {QStringLiteral("本期出库"), QStringLiteral("shquantity_bqout")},
        {QStringLiteral("状态"), QStringLiteral("state")},
        {QStringLiteral("批次号"), QStringLiteral("picihao")}};
    // A text not in the map, such as one typed by hand, keeps the order of the last query;
    // orderText starts as shdate.
    orderText = orders.value(o, orderText);
    // The rows and the columns' settings laid out once.
    ui::DataGrid::LayoutHold hold(DBGrid1);
    // The last column, gys_name, holds the remark periodMovements writes there (the supplier or
    // the issuing party), which is why it is titled 备注.
    DBGrid1->open(QStringLiteral("select shdate,goods_name,goods_xinghao,goods_guige,jldanwei,shquantity_bqin,shquantity_bqout,"
                                 "picihao,state,ck_name,gys_name from ") + stock::periodTable() +
                      filterText + QStringLiteral(" order by ") + orderText,
                  filterParams);
    const QString q = appSettings().quantityFormat.trimmed();
    const struct { const char* title; int width; } cols[] = {{"日期", 63},     {"品名", 133},     {"型号", 79}, {"规格", 79},
                                                             {"单位", 53},     {"本期入库", 68}, {"本期出库", 68},
                                                             {"批次号", 62},   {"状态", 52},     {"仓库", 62}, {"备注", 198}};
    // Cleared so the titles and formats set below replace those of the previous query; eleven
    // entries, one per selected column in order.
    DBGrid1->clearLayout();
    for (int i = 0; i < 11; ++i)
        DBGrid1->column(i).title(QString::fromUtf8(cols[i].title)).width(cols[i].width).titleCentered();
    // Both quantity columns display and sum in the settings' quantity format, trimmed.
    DBGrid1->column(5).format(q).footerSum(q);
    DBGrid1->column(6).format(q).footerSum(q);
    // The date column's footer counts the rows.
    DBGrid1->column(0).footerCount();
    // The date and the goods' name, model and spec stay in view when the grid scrolls sideways.
    DBGrid1->setFrozenColumns(4);
}

void Tkcpdgl_bqfsmxb_w::Button1Click()
{
    // The check uses the dates in the pickers now, while the rows printed are those of the last
    // query's filter and order.
    if (DBGrid1->isEmpty() || !ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The period of the movements built.
    bb_bqfsmxb_w->rq->text = heading_.period();
    bb_bqfsmxb_w->bt->text = QStringLiteral("本期发生明细表");
    // The rows are read behind the wait notice too: a long list can be cancelled while it is read.
    bb_bqfsmxb_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."),
                                 QStringLiteral("select * from ") + stock::periodTable() + filterText + QStringLiteral(" order by ") + orderText,
                                 filterParams);
}

// Runs when the goods picker returns to this form as caller: the chosen goods goes to the goods
// box, and its model and spec go to ComboBox3 and ComboBox4.
PICKER_ENTRY(pinmingliebiao_w, "kcpdgl_bqfsmxb_w")
{
    pinmingliebiao_w->writeChoice(kcpdgl_bqfsmxb_w->goods, kcpdgl_bqfsmxb_w->ComboBox3, kcpdgl_bqfsmxb_w->ComboBox4);
}
