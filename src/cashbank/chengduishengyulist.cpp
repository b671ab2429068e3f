/*
 * Lists the rows of chengduishengyuku whose jiefang is above zero, filtered by a contains-match of
 * the typed text on chengduibm, and hands the chosen row to chengduigl_lr_w. The grid is queried
 * again on show and on each change to Edit1. A double-click or Button1 copies the row's bill
 * number, party, amount, bank and maturity date into that dialog's fields, then closes the list.
 */
#include "cashbank/chengduishengyulist.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/forms.h"
#include "base/messages.h"
#include "base/text.h"
#include "cashbank/chengduigl_lr.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/numberbox.h"
#include "ui/widgets.h"

REGISTER_FORM(Tchengduishengyulist_w, chengduishengyulist_w)

Tchengduishengyulist_w::Tchengduishengyulist_w() : ui::Form(QStringLiteral("chengduishengyulist_w"), QStringLiteral("剩余承兑"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("承兑号")).width(110).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("单位名称")).width(183).titleCentered();
    // Columns 2 to 9 are hidden, so only the number and the unit name show.
    for (int i = 2; i < 10; ++i)
        DBGrid1->column(i).hide();
    DBGrid1->setDoubleClickHandler([this] { Button1Click(); });
    Button1 = ui::button(QStringLiteral("确定(&O)"), QStringLiteral("Button1"), this);
    auto* box = new QVBoxLayout(this);
    box->addWidget(Edit1);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button1}));
    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { Find(); }));
    ui::onClick(Button1, [this] { Button1Click(); });
    resize(330, 300);
}

void Tchengduishengyulist_w::FormShow()
{
    Find();
    Edit1->selectAll();
    Edit1->setFocus();
}

void Tchengduishengyulist_w::Find()
{
    // The trimmed text goes in as a bound parameter built by text::likeContains, and the escape
    // clause follows the like; only bills with jiefang above zero are listed.
    DBGrid1->open(QStringLiteral("select * from chengduishengyuku where jiefang>0 and chengduibm like ?") + text::likeEscapeClause() +
                      QStringLiteral(" order by chengduibm"),
                  {text::likeContains(Edit1->text().trimmed())});
}

void Tchengduishengyulist_w::Button1Click()
{
    // With no current row, the dialog is left untouched and the list stays open.
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    auto* d = chengduigl_lr_w;
    d->Edit3->setText(DBGrid1->field(QStringLiteral("chengduibm")).trimmed());
    // The party comes from the row's ID through bills::partyOfRow, not from the unit name shown in
    // the grid.
    d->heldBillParty(bills::partyOfRow(DBGrid1->field(QStringLiteral("ID")).asInteger()));
    // What the bill holds, as it is held: the amount paid out of it unless typed over.
    ui::showFigure(d->Edit2, DBGrid1->field(QStringLiteral("jiefang")).variant());
    d->ComboBox1->setEditText(DBGrid1->field(QStringLiteral("cpyinhang")).trimmed());
    // Only the first ten characters of dqdate are parsed as yyyy-MM-dd, so a stored time part is
    // ignored; any other form gives an invalid date.
    d->DateTimePicker2->setDate(QDate::fromString(DBGrid1->field(QStringLiteral("dqdate")).asString().left(10), QStringLiteral("yyyy-MM-dd")));
    close();
}
