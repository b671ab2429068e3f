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
    for (int i = 0; i < columns.size(); ++i)
        DBGrid1->column(i).title(columns[i].first).width(columns[i].second).titleCentered().readOnly(i < 3);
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

QString Ttichengset_w::workTable() { return db::checkIdentifier(QStringLiteral("ywytichengku_") + current_gonghao); }

void Ttichengset_w::FormShow()
{
    reset();
    commission::addMissingRates();
    query();
}

bool Ttichengset_w::FormCloseQuery()
{
    DBGrid1->post();
    return true;
}

void Ttichengset_w::reset()
{
    for (QComboBox* b : {ComboBox2, ComboBox3, ComboBox4})
        b->setEditText(QString());
}

// The rows of the goods kind "商品" matching the filters go to the operator's work table; a
// temporary trigger stores each rate typed there into its rate row.
void Ttichengset_w::query()
{
    DBGrid1->post();
    const QString work = workTable();
    QString where = QStringLiteral(" where type_typeN='商品'");
    db::Params params;
    const QList<QPair<QString, QComboBox*>> likes = {{QStringLiteral("goods_name"), ComboBox2},
                                                     {QStringLiteral("goods_xinghao"), ComboBox3},
                                                     {QStringLiteral("goods_guige"), ComboBox4}};
    for (const auto& [column, box] : likes) {
        const QString typed = box->currentText().trimmed();
        if (typed.isEmpty())
            continue;
        where += QStringLiteral(" and %1 like ?").arg(column) + text::likeEscapeClause();
        params << text::likeContains(typed);
    }
    {
        db::Transaction tx(db::Transaction::Mode::Immediate);
        db::exec(QStringLiteral("drop table if exists ") + work);
        db::exec(QStringLiteral("create table ") + work +
                     QStringLiteral(" as select goods_name,goods_xinghao,goods_guige,tcl,rowid as rid from ") +
                     db::checkIdentifier(tab_ywytichengku) + where + QStringLiteral(" order by goods_bianma"),
                 params);
        db::exec(QStringLiteral("create temp trigger if not exists %1_tcl after update of tcl on main.%1 begin "
                                "update %2 set tcl=new.tcl where rowid=new.rid; end")
                     .arg(work, db::checkIdentifier(tab_ywytichengku)));
        tx.commit();
    }
    DBGrid1->openTable(work, QStringLiteral("rowid"));
}

void Ttichengset_w::chooseGoods(const QString& name, const QString& model, const QString& spec)
{
    ComboBox2->setEditText(name);
    ComboBox3->setEditText(model);
    ComboBox4->setEditText(spec);
}

void Ttichengset_w::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* resetItem = menu.addAction(QStringLiteral("复位"));
    if (menu.exec(e->globalPos()) == resetItem)
        ui::guarded([this] { reset(); });
}

PICKER_ENTRY(pinmingliebiao_w, "tichengset_w")
{
    tichengset_w->chooseGoods(pinmingliebiao_w->currentText(QStringLiteral("goods_name")),
                              pinmingliebiao_w->currentText(QStringLiteral("goods_xinghao")),
                              pinmingliebiao_w->currentText(QStringLiteral("goods_guige")));
}
