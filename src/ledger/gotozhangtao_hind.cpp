/*
 * Lists the account sets from zhangtaoku in code order and shows the highlighted set's details in
 * the labels beside the list. Confirming makes sure the set's tables exist, chooses the set and
 * closes; adding and deleting go through newzhangtao_w, after which the list is reloaded.
 */
#include "ledger/gotozhangtao_hind.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "ledger/Editzhangtao.h"
#include "ledger/accountsets.h"
#include "ledger/newzhangtao.h"
#include "ui/datagrid.h"
#include "ui/popupgate.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgotozhangtao_hind_w, gotozhangtao_hind_w)

MENU_SHOWS("选择账套", gotozhangtao_hind_w);

Tgotozhangtao_hind_w::Tgotozhangtao_hind_w()
    : ui::Form(QStringLiteral("gotozhangtao_hind_w"), QStringLiteral("选择账套"))
{
    // A tool window with only a close button in its frame.
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    layOutSetGrid(DBGrid1, 64, 225);
    auto* box = new QGroupBox(QStringLiteral("账套信息"), this);
    auto* details = new QVBoxLayout(box);
    Label1 = ui::label(QString(), box, QStringLiteral("Label1"));
    Label2 = ui::label(QString(), box, QStringLiteral("Label2"));
    // Label3 keeps this fixed text; showDetails rewrites only the other four labels.
    Label3 = ui::label(QStringLiteral("科目分级:хххх.ххх.ххх.ххх"), box, QStringLiteral("Label3"));
    Label4 = ui::label(QString(), box, QStringLiteral("Label4"));
    Label5 = ui::label(QString(), box, QStringLiteral("Label5"));
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5})
        details->addWidget(l);
    Button9 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button9"), this);
    Button10 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button10"), this);
    Button1 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button1"), this);
    // The add and delete buttons are gated as the named 新建账套 and 删除账套 entries are.
    ui::gateLike(Button1, QStringLiteral("新建账套"));
    Button2 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button2"), this);
    ui::gateLike(Button2, QStringLiteral("删除账套"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Button9, Button10, Button1, Button2})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(right);

    // The labels follow every change of the highlighted row.
    connect(DBGrid1, &ui::DataGrid::currentRowChanged, this, ui::handler([this] { showDetails(); }));
    DBGrid1->setDoubleClickHandler([this] { Button9Click(); });
    ui::onEnter(DBGrid1->view(), [this] { Button9Click(); });
    ui::onClick(Button9, [this] { Button9Click(); });
    ui::onClick(Button10, [this] { close(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    resize(560, 320);
}

void Tgotozhangtao_hind_w::FormShow()
{
    // Sets made by an earlier build gain the copies of bases added since.
    ledger::ensureAllSets();
    Refreshshow();
}

void Tgotozhangtao_hind_w::Refreshshow()
{
    DBGrid1->open(QStringLiteral("select * from zhangtaoku order by bianma"));
    // The first set is highlighted and the list takes the focus so Enter confirms at once;
    // showDetails is also called directly so the labels match the reloaded list.
    DBGrid1->setCurrentRow(0);
    DBGrid1->view()->setFocus();
    showDetails();
}

void Tgotozhangtao_hind_w::showDetails()
{
    const bool any = DBGrid1->currentRow() >= 0;
    // With no current row each field reads empty, so a label shows only its caption, e.g. "启用日期:".
    auto field = [&](const char* name) { return any ? DBGrid1->field(QLatin1String(name)).trimmed() : QString(); };
    Label1->setText(QStringLiteral("单位性质:") + field("gsxz"));
    Label2->setText(QStringLiteral("会计主管:") + field("zgkj_name"));
    Label4->setText(QStringLiteral("所属行业:") + field("sshy"));
    Label5->setText(QStringLiteral("启用日期:") + field("start_date"));
}

void Tgotozhangtao_hind_w::Button9Click()
{
    if (DBGrid1->currentRow() < 0) {
        ui::messages().error(QStringLiteral("没有选择核算单位。"));
        return;
    }
    const qint64 code = DBGrid1->field(QStringLiteral("bianma")).asInteger();
    // The set's tables are ensured before chooseSet, so whatever reacts to the choice finds them.
    ledger::ensureSetTables(code);
    ledger::chooseSet(code);
    close();
}

void Tgotozhangtao_hind_w::Button1Click()
{
    newzhangtao_w->setMode(Tnewzhangtao_w::Mode::Create);
    ui::showModal(*newzhangtao_w);
    // Reloaded after the modal dialog closes, so a set it created shows in the list.
    Refreshshow();
}

void Tgotozhangtao_hind_w::Button2Click()
{
    if (DBGrid1->currentRow() < 0)
        return;
    // The highlighted set's code goes to newzhangtao_w in delete mode; the list is reloaded
    // afterwards whatever the dialog did.
    newzhangtao_w->showFor(DBGrid1->field(QStringLiteral("bianma")).asInteger(), Tnewzhangtao_w::Mode::Delete);
    Refreshshow();
}
