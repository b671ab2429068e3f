/*
 * Builds the export dialog: a file-name box, a text-or-spreadsheet choice and two buttons on a
 * grid. The choice drives SaveDialog1Filter through the toggled handler, and each show empties the
 * file name. The close button only closes the form.
 */
#include "core/databasetoTxt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "base/forms.h"
#include "ui/widgets.h"

TdatabasetoTxt_w::TdatabasetoTxt_w() : Form(QStringLiteral("databasetoTxt_w"), QStringLiteral("文件导出"))
{
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    auto* group = new QGroupBox(this);
    RadioButton1 = new QRadioButton(QStringLiteral("文本"), group);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("电子表格"), group);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* choice = new QHBoxLayout(group);
    choice->addWidget(RadioButton1);
    choice->addWidget(RadioButton2);
    // The button is checked before the toggled connection below exists, so no handler runs here;
    // the next line sets the matching text filter by hand.
    RadioButton1->setChecked(true);
    SaveDialog1Filter = QStringLiteral("*.txt|*.txt");
    Button1 = ui::button(QStringLiteral("导出"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("关闭"), QStringLiteral("Button2"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(ui::label(QStringLiteral("文件名"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 2);
    grid->addWidget(group, 1, 0, 1, 3);
    grid->addWidget(Button1, 2, 1);
    grid->addWidget(Button2, 2, 2);

    // Only RadioButton1 is watched. Both buttons share the group, so checking RadioButton2
    // unchecks it, the handler gets false and the filter switches to xls.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool text) {
        SaveDialog1Filter = text ? QStringLiteral("*.txt|*.txt") : QStringLiteral("*.xls|*.xls");
    });
    ui::onClick(Button2, [this] { close(); });
}

void TdatabasetoTxt_w::FormShow() { Edit1->clear(); }

REGISTER_FORM(TdatabasetoTxt_w, databasetoTxt_w)
