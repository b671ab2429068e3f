/*
 * Edits the commission rate of each rate row of the goods kind "商品" through a per-operator work
 * table. query posts pending edits and rebuilds the work table from the rate rows that pass the
 * name, model and size filters. It also adds a temporary trigger that copies each rate edited
 * there back to its rate row by rowid, and the grid then opens the work table. FormShow resets the
 * filters, calls commission::addMissingRates and queries; closing goes ahead only once the grid
 * posts.
 */
#include "sales/tichengset.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/picker.h"
#include "base/text.h"
#include "masterdata/pinmingliebiao.h"
#include "sales/commission.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Ttichengset_w, tichengset_w)

MENU_SHOWS("提成比例设置", tichengset_w);

Ttichengset_w::Ttichengset_w() : ui::Form(QStringLiteral("tichengset_w"), QStringLiteral("业务提成设置"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ui::FieldPanel panel(this, {{QStringLiteral("品名"), ui::FieldKind::Combo, QStringLiteral("ComboBox2"), 140},
                                {QStringLiteral("型号"), ui::FieldKind::Combo, QStringLiteral("ComboBox3"), 90},
                                {QStringLiteral("规格"), ui::FieldKind::Combo, QStringLiteral("ComboBox4"), 90}},
                         3);
    ComboBox2 = panel.get<QComboBox>(QStringLiteral("ComboBox2"));
    auto* goodsCode = ui::label(QString(), this, QStringLiteral("Label_pmbm"));
    goodsCode->hide();
    // The goods by every entry whose name contains the text typed.
    goods = new ui::NameCode(ComboBox2, goodsCode, ui::NameKind::Goods, ui::Typed::Containing);
    // The name box lists only goods of the kind "商品", matching the type_typeN filter that query
    // applies to the rate rows.
    goods->narrowTo(QStringLiteral("type_typeN"), {QStringLiteral("商品")});
    ComboBox3 = panel.get<QComboBox>(QStringLiteral("ComboBox3"));
    ComboBox4 = panel.get<QComboBox>(QStringLiteral("ComboBox4"));
    Button7 = ui::button(QStringLiteral("..."), QStringLiteral("Button7"), this);
    Button7->setFixedWidth(26);
    Button2 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button2"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    auto* top = new QHBoxLayout;
    top->addLayout(panel.layout());
    top->addWidget(Button7);
    top->addWidget(Button2);
    top->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    const QList<QPair<QString, int>> columns = {{QStringLiteral("品名"), 170}, {QStringLiteral("型号"), 102},
                                                {QStringLiteral("规格"), 102}, {QStringLiteral("提成比例"), 77}};
    // Only position 3, the rate, is editable; the name, model and size are read-only copies.
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered().readOnly(i < 3);
    // tcl is the rate, and rid is the rate row's rowid that the trigger writes through, so it
    // stays hidden.
    DBGrid1->column(QStringLiteral("tcl")).format(QStringLiteral("0.00")).numeric();
    DBGrid1->column(QStringLiteral("rid")).hide();
    DBGrid1->setEnterOrder({QStringLiteral("tcl")});
    DBGrid1->setToolTip(QStringLiteral("提成比例数据格式为0.00"));

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button5}));

    ui::onClick(Button7, [] { picker::show(*pinmingliebiao_w, QStringLiteral("tichengset_w")); });
    ui::onClick(Button2, [this] { query(); });
    ui::onClick(Button5, [this] { close(); });
    resize(520, 480);
}

// The table name carries current_gonghao, so each operator rebuilds their own table; it is checked
// as an identifier before any SQL uses it.
QString Ttichengset_w::workTable() { return db::checkIdentifier(QStringLiteral("ywytichengku_") + current_gonghao); }

void Ttichengset_w::FormShow()
{
    reset();
    // addMissingRates runs before the query, so whatever it writes to the rate table is in the
    // work table the grid opens.
    commission::addMissingRates();
    goods->refill();
    query();
}

// Closing is refused while the grid cannot post, so a typed rate is not dropped on close.
bool Ttichengset_w::FormCloseQuery() { return DBGrid1->post(); }

void Ttichengset_w::reset()
{
    for (QComboBox* b : {ComboBox3, ComboBox4})
        b->setEditText(QString());
    goods->clear();
}

// The rows of the goods kind "商品" matching the filters go to the operator's work table, each
// goods shown as its card names it now (as the rate row copied it only for a code the catalogue
// lacks); a temporary trigger stores each rate typed there into its rate row. The name box
// chooses goods by their codes (every goods whose name holds the text typed).
void Ttichengset_w::query()
{
    // Pending edits are posted first, because the work table is dropped and rebuilt below and
    // would lose an unposted rate.
    if (!DBGrid1->post())
        return;
    const QString work = workTable();
    // Used both in the select list and in the model and size filters, so a filter matches the text
    // the grid shows.
    auto shown = [](const char* column) {
        return QStringLiteral("case when g.goods_bianma is null then r.%1 else g.%1 end").arg(QLatin1String(column));
    };
    QString where = QStringLiteral(" where r.type_typeN='商品'");
    db::Params params;
    // The rate rows of the goods the box chooses, a row of a goods deleted since by the name it stored.
    if (const QString chosen = goods->condition(QStringLiteral("goods_bianma"), QStringLiteral("goods_name"), params); !chosen.isEmpty())
        where += QStringLiteral(" and r.rowid in (select rowid from %1 where %2)").arg(db::checkIdentifier(tab_ywytichengku), chosen);
    const QList<QPair<QString, QComboBox*>> likes = {{shown("goods_xinghao"), ComboBox3}, {shown("goods_guige"), ComboBox4}};
    for (const auto& [column, box] : likes) {
        const QString typed = box->currentText().trimmed();
        if (typed.isEmpty())
            continue;
        where += QStringLiteral(" and %1 like ?").arg(column) + text::likeEscapeClause();
        params << text::likeContains(typed);
    }
    {
        // The drop, the create and the trigger run in one immediate transaction, so the rebuild is
        // applied as a whole or not at all.
        db::Transaction tx(db::Transaction::Mode::Immediate);
        db::exec(QStringLiteral("drop table if exists ") + work);
        // rid keeps the rate row's rowid, and the work rows are ordered by goods code.
        db::exec(QStringLiteral("create table ") + work +
                     QStringLiteral(" as select %1 as goods_name,%2 as goods_xinghao,%3 as goods_guige,r.tcl,r.rowid as rid from ")
                         .arg(shown("goods_name"), shown("goods_xinghao"), shown("goods_guige")) +
                     db::checkIdentifier(tab_ywytichengku) + QStringLiteral(" r left join ") + db::checkIdentifier(tab_goodsku) +
                     QStringLiteral(" g on g.goods_bianma=r.goods_bianma") + where + QStringLiteral(" order by r.goods_bianma"),
                 params);
        // The temp trigger belongs to this connection. It writes new.tcl to the rate row whose
        // rowid the work row keeps in rid, which is how a rate typed in the grid reaches the rate
        // table.
        db::exec(QStringLiteral("create temp trigger if not exists %1_tcl after update of tcl on main.%1 begin "
                                "update %2 set tcl=new.tcl where rowid=new.rid; end")
                     .arg(work, db::checkIdentifier(tab_ywytichengku)));
        tx.commit();
    }
    // The grid edits the work table keyed by the work table's own rowid.
    DBGrid1->openTable(work, QStringLiteral("rowid"));
}

void Ttichengset_w::choosePicked()
{
    pinmingliebiao_w->writeChoice(goods, ComboBox3, ComboBox4);
}

void Ttichengset_w::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* resetItem = menu.addAction(QStringLiteral("复位"));
    // The menu is built on each right-click, and only its reset item acts.
    if (menu.exec(e->globalPos()) == resetItem)
        ui::guarded([this] { reset(); });
}

PICKER_ENTRY(pinmingliebiao_w, "tichengset_w")
{
    tichengset_w->choosePicked();
}
