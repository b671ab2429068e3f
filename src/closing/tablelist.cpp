/*
 * Shows the data initialisation screen: one checkable row per initialisation group, a select-all
 * box and a confirm button. Button1Click collects the ticked positions and asks for confirmation.
 * It then lets every open form be left and runs initialisation::run in a waiting window. Finally
 * it restarts every form, since what they held may rest on the emptied rows.
 */
#include "closing/tablelist.h"

#include <QCheckBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/messages.h"
#include "closing/initialise.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Ttablelist_w, tablelist_w)

MENU_SHOWS("数据初始化", tablelist_w);

Ttablelist_w::Ttablelist_w() : ui::Form(QStringLiteral("tablelist_w"), QStringLiteral("数据初始化"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* warning = ui::label(QStringLiteral("注意:请慎重使用[数据初始化]"), this, QStringLiteral("Label1"));
    warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* backup = ui::label(QStringLiteral("数据初始化前请备份数据库,数据清空后将无法恢复。"), this, QStringLiteral("Label2"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // Rows are added in the order of initialisation::groups(), so a row's index is the group
    // position that initialisation::run expects.
    for (const QString& name : initialisation::groups()) {
        auto* item = new QListWidgetItem(name, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckBox1 = new QCheckBox(QStringLiteral("全选/取消全选"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("退出(&C)"), QStringLiteral("Button2"), this);

    auto* box = new QVBoxLayout(this);
    box->addWidget(warning);
    box->addWidget(backup);
    box->addWidget(CheckListBox1, 1);
    box->addWidget(CheckBox1);
    box->addLayout(ui::buttonRow({Button1, Button2}));

    ui::onClick(CheckBox1, [this] { CheckBox1Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(340, 460);
}

void Ttablelist_w::FormShow()
{
    // Every showing starts with nothing ticked, so a choice from an earlier visit is never carried
    // into a new run.
    CheckBox1->setChecked(false);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
}

void Ttablelist_w::CheckBox1Click()
{
    // Follows the box's new state; ticking single rows afterwards does not update the box.
    const Qt::CheckState state = CheckBox1->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(state);
}

QList<int> Ttablelist_w::ticked() const
{
    // Indices are gathered in ascending order, the same order initialisation::run sorts them into.
    QList<int> positions;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            positions << i;
    return positions;
}

void Ttablelist_w::Button1Click()
{
    // The groups are those ticked when the question is answered.
    const QList<int> groups = ticked();
    if (!ui::messages().question(QStringLiteral("确定要初始化数据库表吗？")))
        return;
    // With nothing ticked, the same message appears although no table was touched.
    if (groups.isEmpty()) {
        ui::messages().info(QStringLiteral("记录已清空。"));
        return;
    }
    // Work typed on a screen is asked about while the data it was typed over is still there.
    if (!ui::leaveEveryForm())
        return;
    // Cancelled: nothing was emptied.
    if (!ui::completes(QStringLiteral("正在初始化数据,请稍候..."), [&] { initialisation::run(groups); }))
        return;
    // Nothing a screen held (a document loaded, its lines) stands on the data emptied.
    ui::startEveryFormAfresh();
    // Reached only when ui::completes reported that the run finished.
    ui::messages().info(QStringLiteral("记录已清空。"));
    close();
}
