/*
 * Edits which permission lines an operator holds. FormShow fills the operator combo box from the
 * login table, with each item carrying its staff number as data. It then calls ComboBox1Change,
 * which loads that operator's grants into the right-hand list. The move buttons and double-clicks
 * change only that list. Nothing reaches storage until Button1Click saves the list for the chosen
 * staff number and reloads it.
 */
#include "core/quanxianset.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "base/forms.h"
#include "core/caozuoyuangl.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "base/permissions.h"
#include "db/database.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tquanxianset_w, quanxianset_w)

MENU_SHOWS("权限设置", quanxianset_w);

Tquanxianset_w::Tquanxianset_w() : ui::Form(QStringLiteral("quanxianset_w"), QStringLiteral("权限设置"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    Label3 = ui::label(QString(), this, QStringLiteral("Label3"));
    // Label3 only mirrors the chosen staff number and stays hidden.
    Label3->hide();
    auto* chooser = new QHBoxLayout;
    chooser->addWidget(ui::label(QStringLiteral("操作员"), this));
    chooser->addWidget(ComboBox1, 1);
    grid->addLayout(chooser, 0, 0, 1, 3);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // The left list holds the whole master list in its given order, blank lines and headings
    // included.
    ListBox1->addItems(permissionMasterList());
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    grid->addWidget(ui::label(QStringLiteral("权限列表"), this), 1, 0);
    grid->addWidget(ui::label(QStringLiteral("已有权限"), this), 1, 2);
    grid->addWidget(ListBox1, 2, 0);
    grid->addWidget(ListBox2, 2, 2);

    SpeedButton1 = ui::button(QStringLiteral(">"), QStringLiteral("SpeedButton1"), this);
    SpeedButton2 = ui::button(QStringLiteral("<"), QStringLiteral("SpeedButton2"), this);
    SpeedButton3 = ui::button(QStringLiteral(">>"), QStringLiteral("SpeedButton3"), this);
    SpeedButton4 = ui::button(QStringLiteral("<<"), QStringLiteral("SpeedButton4"), this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        moves->addWidget(b);
    moves->addStretch();
    grid->addLayout(moves, 2, 1);

    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button2"), this);
    grid->addLayout(ui::buttonRow({Button1, Button2}), 3, 0, 1, 3);

    // activated is emitted only on a user's choice, so an index set from code, as in FormShow,
    // does not reach ComboBox1Change; FormShow calls it itself.
    connect(ComboBox1, &QComboBox::activated, this, ui::handler([this] { ComboBox1Change(); }));
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, ui::handler([this] { SpeedButton1Click(); }));
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, ui::handler([this] { SpeedButton2Click(); }));
    ui::onClick(SpeedButton1, [this] { SpeedButton1Click(); });
    ui::onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    ui::onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    ui::onClick(SpeedButton4, [this] { SpeedButton4Click(); });
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { close(); });
    resize(480, 460);
}

void Tquanxianset_w::FormShow()
{
    // Names can repeat: each item keeps its own staff number.
    const db::ResultSet rows = db::select(QStringLiteral("select xingming, gonghao from ") +
                                          db::checkIdentifier(tab_login) + QStringLiteral(" order by rowid"));
    ComboBox1->clear();
    for (int r = 0; r < rows.recordCount(); ++r)
        ComboBox1->addItem(db::Field(rows.value(r, 0)).trimmed(), rows.value(r, 1).toLongLong());
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    // Called even when the list is empty; chosenNumber then gives 0 and the grants for number 0
    // are requested.
    ComboBox1Change();
    Button1->setFocus();
}

qint64 Tquanxianset_w::chosenNumber() const
{
    // currentIndex is -1 when the combo box is empty, which gives 0 instead of reading absent item
    // data.
    return ComboBox1->currentIndex() < 0 ? 0 : ComboBox1->currentData().toLongLong();
}

void Tquanxianset_w::ComboBox1Change()
{
    const qint64 n = chosenNumber();
    Label3->setText(QString::number(n));
    ListBox2->clear();
    ListBox2->addItems(grantedPermissions(n));
}

QStringList Tquanxianset_w::grantedLines() const
{
    QStringList lines;
    for (int i = 0; i < ListBox2->count(); ++i)
        lines << ListBox2->item(i)->text();
    return lines;
}

void Tquanxianset_w::SpeedButton1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // canGrant decides, given the lines already granted, whether the selected master line may be
    // added; with no selection nothing happens.
    if (item && canGrant(item->text(), grantedLines()))
        ListBox2->addItem(item->text());
}

// Deleting the item removes it from the list; with no current item the pointer is null and delete
// does nothing.
void Tquanxianset_w::SpeedButton2Click() { delete ListBox2->currentItem(); }

void Tquanxianset_w::SpeedButton3Click()
{
    ListBox2->clear();
    // Replaces the grants with every master line, blank separators and headings included.
    ListBox2->addItems(permissionMasterList());
}

void Tquanxianset_w::SpeedButton4Click() { ListBox2->clear(); }

void Tquanxianset_w::Button1Click()
{
    // The role check comes first, so a non-administrator gets the message even when no operator is
    // chosen.
    if (!operators::isAdministrator()) {
        ui::messages().error(QStringLiteral("不能设置权限。"));
        return;
    }
    if (ComboBox1->currentIndex() < 0)
        return;
    savePermissions(chosenNumber(), grantedLines());
    // Reloading from storage shows what was actually saved rather than what is in the list.
    ComboBox1Change();
    ui::messages().info(QStringLiteral("权限已设置。"));
}
