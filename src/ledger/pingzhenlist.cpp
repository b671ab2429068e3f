/*
 * Lists the voucher lines that match the shared pingzhen_where filter, which the query screen
 * fills before run is called. run resets the grid to its default columns and opens the query.
 * settingsRerun reopens the query and shows the optional columns whose boxes pingzhenlist_set_w
 * checks. 查阅凭证 passes the current row's date, number and word to the entry screen. 打印 fills the
 * print table with the same filter and order, so the printout matches the list.
 */
#include "ledger/pingzhenlist.h"

#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "ledger/bb_pzmingxidan.h"
#include "ledger/chart.h"
#include "ledger/pingzhenIngl.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhenlist_set.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "ui/widgets.h"

REGISTER_FORM(Tpingzhenlist_w, pingzhenlist_w)

namespace {

// The columns of a voucher line in their stored order, named rather than "*".
const QString kListColumns = QStringLiteral(
    "pingzhenbianhao,pzdate,pingzhenzihao,shenhe,guozhang,zhaiyao,kemu,jiefang,daifang,danjucount,orderId,"
    "zhidanren,shenheren,dengzhangren,kemudm,shuliang,danjia,yhdjhao,goods_bianma,guige,jgstate");

// An optional column: its title and width, applied by settingsRerun, and the index of the check
// box in pingzhenlist_set_w that decides whether it is shown.
struct Optional {
    const char* field;
    const char* title;
    int width;
    int box;  // the settings' check box
};
// run hides all nine of these columns. Box numbers 1, 6 and 12 are not used here: the settings
// dialog hides boxes 1 and 6, and box 12 selects all.
const Optional kOptional[] = {
    {"shenhe", "审核", 30, 2},          {"guozhang", "过帐", 30, 5},     {"danjucount", "单据张数", 54, 3},
    {"zhidanren", "制单人", 43, 4},     {"shenheren", "审核人", 43, 7},  {"dengzhangren", "登帐人", 43, 9},
    {"shuliang", "数量", 48, 8},        {"danjia", "单价", 48, 10},      {"yhdjhao", "银行单据号", 83, 11},
};

}  // namespace

Tpingzhenlist_w::Tpingzhenlist_w() : ui::Form(QStringLiteral("pingzhenlist_w"), QStringLiteral("凭证列表"))
{
    auto* layout = new QVBoxLayout(this);
    // The heading fields are read-only. Edit4 and Edit5 also provide the date range that scpzdanju
    // prints above the lines.
    ui::FieldPanel head(this,
                        {{QStringLiteral("凭证号"), ui::FieldKind::ReadOnly, QStringLiteral("Edit1"), 60},
                         {QStringLiteral("至"), ui::FieldKind::ReadOnly, QStringLiteral("Edit2"), 60},
                         {QStringLiteral("凭证日期"), ui::FieldKind::ReadOnly, QStringLiteral("Edit4"), 90},
                         {QStringLiteral("至"), ui::FieldKind::ReadOnly, QStringLiteral("Edit5"), 90},
                         {QStringLiteral("张数"), ui::FieldKind::ReadOnly, QStringLiteral("Edit3"), 60}},
                        5);
    layout->addLayout(head.layout());
    Edit1 = head.get<QLineEdit>(QStringLiteral("Edit1"));
    Edit2 = head.get<QLineEdit>(QStringLiteral("Edit2"));
    Edit4 = head.get<QLineEdit>(QStringLiteral("Edit4"));
    Edit5 = head.get<QLineEdit>(QStringLiteral("Edit5"));
    Edit3 = head.get<QLineEdit>(QStringLiteral("Edit3"));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    // Whole rows are selected, so the current row identifies one voucher line for 查阅凭证.
    DBGrid1->setRowSelect(true);
    layout->addWidget(DBGrid1, 1);
    Button12 = ui::button(QStringLiteral("查阅凭证(&R)"), QStringLiteral("Button12"), this);
    Button13 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button13"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    layout->addLayout(ui::buttonRow({Button12, Button13, Button2}));
    ui::onClick(Button12, [this] { Button12Click(); });
    ui::onClick(Button13, [this] { scpzdanju(); });
    ui::onClick(Button2, [this] { close(); });
    // A double click does the same as 查阅凭证, including the check for a current row.
    DBGrid1->setDoubleClickHandler([this] { Button12Click(); });

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("显示栏目设置")), &QAction::triggered, this,
            ui::handler([] { ui::showModal(*pingzhenlist_set_w); }));
    // For an item view, the position of a context-menu request is given in viewport coordinates,
    // which is why it is mapped to global coordinates through the viewport.
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });
    resize(760, 460);
}

// The kemu column is swapped for the chart's shown-account expression and aliased back to kemu, so
// the grid column keeps its name. Every other column is qualified by the alias v.
void Tpingzhenlist_w::open()
{
    // The lines stay in list order after the settings too; each account under the chart's names
    // of now.
    QStringList columns = kListColumns.split(QLatin1Char(','));
    for (QString& c : columns)
        c = c == QLatin1String("kemu") ? ledger::shownAccount(QStringLiteral("v")) + QStringLiteral(" as kemu")
                                       : QStringLiteral("v.") + c;
    // The table name is spliced into the SQL, so it is passed through checkIdentifier first. The
    // filter's values are bound through pingzhen_where.params and are not written into the text.
    DBGrid1->open(QStringLiteral("select %1 from %2 v%3%4%5")
                      .arg(columns.join(QLatin1Char(',')), db::checkIdentifier(tab_pingzhenku),
                           ledger::shownAccountJoin(QStringLiteral("v")), pingzhen_where.where, ledger::vouchers::kListOrder),
                  pingzhen_where.params);
}

bool Tpingzhenlist_w::run()
{
    // The previous layout is cleared before the columns are set, so the columns of an earlier
    // settings re-run do not carry over into a fresh query.
    DBGrid1->clearLayout();
    // The first three columns stay in view while scrolling: voucher number, date and word.
    DBGrid1->setFrozenColumns(3);
    DBGrid1->column(QStringLiteral("pingzhenbianhao")).title(QStringLiteral("凭证号")).width(40);
    DBGrid1->column(QStringLiteral("pzdate")).title(QStringLiteral("日期")).width(63);
    DBGrid1->column(QStringLiteral("pingzhenzihao")).title(QStringLiteral("凭证字")).width(40);
    DBGrid1->column(QStringLiteral("zhaiyao")).title(QStringLiteral("摘要")).width(132);
    DBGrid1->column(QStringLiteral("kemu")).title(QStringLiteral("科目")).width(122);
    DBGrid1->column(QStringLiteral("jiefang")).title(QStringLiteral("借方")).width(65).format(QStringLiteral("0.00"));
    DBGrid1->column(QStringLiteral("daifang")).title(QStringLiteral("贷方")).width(65).format(QStringLiteral("0.00"));
    for (const Optional& o : kOptional)
        DBGrid1->column(QLatin1String(o.field)).hide();
    for (const char* f : {"orderId", "kemudm", "goods_bianma", "guige", "jgstate"})
        DBGrid1->column(QLatin1String(f)).hide();
    // 21 is the number of columns in kListColumns.
    for (int c = 0; c < 21; ++c)
        DBGrid1->column(c).titleCentered();
    open();
    // When nothing matches, the result is false and the grid stays open with no rows.
    return !DBGrid1->isEmpty();
}

void Tpingzhenlist_w::settingsRerun()
{
    // The query is reopened with the current filter before any widths are set. On an empty result
    // the method returns early and leaves the column layout as it was.
    open();
    if (DBGrid1->isEmpty())
        return;
    DBGrid1->column(QStringLiteral("pzdate")).title(QStringLiteral("制证日期")).width(63);
    DBGrid1->column(QStringLiteral("zhaiyao")).width(160);
    DBGrid1->column(QStringLiteral("kemu")).width(160);
    DBGrid1->column(QStringLiteral("jiefang")).width(80);
    DBGrid1->column(QStringLiteral("daifang")).width(80);
    // Each optional column is shown or hidden by its box in the settings dialog. For example,
    // shuliang follows CheckBox[8], titled 数量.
    for (const Optional& o : kOptional)
        DBGrid1->column(QLatin1String(o.field))
            .title(QString::fromUtf8(o.title))
            .width(o.width)
            .visible(pingzhenlist_set_w->CheckBox[o.box]->isChecked());
}

void Tpingzhenlist_w::Button12Click()
{
    // A current row below 0 means no row is selected, for example when the list is empty, so
    // nothing is opened.
    if (DBGrid1->currentRow() < 0)
        return;
    // The date, number and word together pick the voucher whose lines the entry screen loads.
    pingzhenIngl_w->openForListRow(DBGrid1->field(QStringLiteral("pzdate")).trimmed(),
                                   DBGrid1->field(QStringLiteral("pingzhenbianhao")).asInteger(),
                                   DBGrid1->field(QStringLiteral("pingzhenzihao")).trimmed());
    // Not waited for: the entry screen is shown over the list, which stays open beneath it.
    if (pingzhenIngl_w->isVisible()) {
        pingzhenIngl_w->FormShow();
    } else {
        pingzhenIngl_w->setWindowModality(Qt::ApplicationModal);
        pingzhenIngl_w->show();
    }
    // The screen is raised and activated in both cases, so it comes to the front over the list.
    pingzhenIngl_w->raise();
    pingzhenIngl_w->activateWindow();
}

void Tpingzhenlist_w::scpzdanju()
{
    // The same filter and list order as the grid are used, so the printed lines match the lines
    // listed.
    ledger::vouchers::fillPrintTable(pingzhen_where, ledger::vouchers::kListOrder);
    bb_pzmingxidan_w->rq->text = QStringLiteral("凭证日期:") + Edit4->text() + QStringLiteral(" 至 ") + Edit5->text();
    bb_pzmingxidan_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."), Tbb_pzmingxidan_w::query());
}
