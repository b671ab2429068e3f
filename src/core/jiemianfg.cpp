/*
 * Lets the operator pick an interface style name and stores it in fenggeku. Each show reads the
 * stored name into the combo box through share_w's query. The confirm button writes the combo's
 * trimmed text back and closes. The login form's show reads the same table to apply the style.
 */
#include "core/jiemianfg.h"

#include <QComboBox>
#include <QGridLayout>

#include "base/forms.h"
#include "base/dispatch.h"
#include "core/share.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjiemianfg_w, jiemianfg_w)

MENU_SHOWS("界面风格", jiemianfg_w);

Tjiemianfg_w::Tjiemianfg_w() : ui::Form(QStringLiteral("jiemianfg_w"), QStringLiteral("界面风格"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    ComboBox1->addItems({QStringLiteral("标准xp风格"), QStringLiteral("岚策风格")});
    BitBtn1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::button(QStringLiteral("取消(&C)"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::label(QStringLiteral("界面风格"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    // An empty 12-pixel row 1 spaces the buttons away from the combo box.
    grid->setRowMinimumHeight(1, 12);
    grid->addWidget(BitBtn1, 2, 1);
    grid->addWidget(BitBtn2, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    ui::onClick(BitBtn1, [this] { BitBtn1Click(); });
    ui::onClick(BitBtn2, [this] { close(); });
    resize(280, 110);
}

void Tjiemianfg_w::FormShow()
{
    share_w->SQL(QStringLiteral("select * from fenggeku"));
    ComboBox1->setEditText(share_w->ADOQuery1.field("fg_name").trimmed());
}

void Tjiemianfg_w::BitBtn1Click()
{
    // The update has no where clause, so every fenggeku row gets the new name.
    share_w->SQL(QStringLiteral("update fenggeku set fg_name=?"), {ComboBox1->currentText().trimmed()});
    ui::messages().info(QStringLiteral("界面设置完毕。"));
    close();
}
