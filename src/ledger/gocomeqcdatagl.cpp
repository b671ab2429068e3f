/*
 * Lists the receivable and payable openings of the chosen set and hands them to the
 * gocomeqcdatagl_lr_w dialog for adding and changing. listSql builds the query for the checked
 * kind, and Button2Click narrows it by the search text, first against names and then against
 * codes. Each change of the search box or the kind reruns the query, and the dialog is filled from
 * the current row through showRecordContent when there is one. 新增 and 修改 set the dialog's mode
 * through its save caption before showing it, and printing reuses the grid's own query and
 * parameters.
 */
#include "ledger/gocomeqcdatagl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/text.h"
#include "ledger/accountsets.h"
#include "ledger/bb_gocomestart.h"
#include "ledger/gocomeqcdatagl_lr.h"
#include "ledger/openings.h"
#include "ui/datagrid.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "ui/widgets.h"

REGISTER_FORM(Tgocomeqcdatagl_w, gocomeqcdatagl_w)

MENU_ACTION("往来期初")
{
    // The screen needs a chosen account set; without one the action stops before showing anything.
    if (!ledger::requireChosenSet())
        return;
    ui::showModal(*gocomeqcdatagl_w);
}

namespace op = ledger::openings;

Tgocomeqcdatagl_w::Tgocomeqcdatagl_w() : ui::Form(QStringLiteral("gocomeqcdatagl_w"), QStringLiteral("期初数据"))
{
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), this);
    auto radio = [this](const QString& text, const QString& name) {
        auto* r = new QRadioButton(text, this);
        r->setObjectName(name);
        return r;
    };
    RadioButton1 = radio(QStringLiteral("应付"), QStringLiteral("RadioButton1"));
    RadioButton2 = radio(QStringLiteral("应收"), QStringLiteral("RadioButton2"));
    RadioButton3 = radio(QStringLiteral("全部"), QStringLiteral("RadioButton3"));
    // 应付 starts checked, so payable() is true until the user picks another kind.
    RadioButton1->setChecked(true);
    Button2 = ui::button(QStringLiteral("查询"), QStringLiteral("Button2"), this);
    // 查询 stays hidden: typing in the search box and clicking a kind already run the same query.
    Button2->hide();
    auto* top = new QHBoxLayout;
    top->addWidget(ui::label(QStringLiteral("科目"), this));
    top->addWidget(Edit3);
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        top->addWidget(r);
    top->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("单位编码")).width(58).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("单位名称")).width(233).titleCentered();
    DBGrid1->column(2).title(QStringLiteral("借贷")).width(28).titleCentered();
    DBGrid1->column(3).title(QStringLiteral("期初余额")).width(95).format(QStringLiteral("0.00")).titleCentered();
    // Columns 4 to 7 receive jiefang, daifang, beiyong1 and beiyong2 from listSql's eight-column
    // select; they are opened with the rest but not shown.
    for (int i = 4; i <= 7; ++i)
        DBGrid1->column(i).hide();

    w1 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("w1"), this);
    w2 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("w2"), this);
    w4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("w4"), this);
    w3 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("w3"), this);
    Button1 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button1"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({w1, w2, w4, w3, Button1}));

    // Every keystroke reruns the search, so the list follows the box as it is typed.
    connect(Edit3, &QLineEdit::textChanged, this, ui::handler([this] { Button2Click(); }));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ui::onClick(r, [this] { Button2Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    // A double click on a row acts as 修改.
    DBGrid1->setDoubleClickHandler([this] { w2Click(); });
    ui::onClick(w1, [this] { w1Click(); });
    ui::onClick(w2, [this] { w2Click(); });
    ui::onClick(w4, [this] { w4Click(); });
    ui::onClick(w3, [this] { w3Click(); });
    ui::onClick(Button1, [this] { close(); });
    resize(520, 420);
}

bool Tgocomeqcdatagl_w::payable() const { return RadioButton1->isChecked(); }

void Tgocomeqcdatagl_w::FormShow()
{
    const std::optional<ledger::AccountSet> set = ledger::loadSet(zhangtao_bianma.toLongLong());
    // The dialog's 期初 date takes the chosen set's start date when the set loads; otherwise it is
    // given an invalid QDate.
    gocomeqcdatagl_lr_w->DateTimePicker1->setDate(set ? set->start_date : QDate());
    // The blocker keeps clear() from running the query through textChanged, so the list is opened
    // once, by the explicit Button2Click below.
    const QSignalBlocker quiet(Edit3);
    Edit3->clear();
    Button2Click();
}

QString Tgocomeqcdatagl_w::listSql() const
{
    // The kinds are the program's own constant prefixes.
    const QString kind = RadioButton1->isChecked()   ? QStringLiteral("kemudm like '2121%'")
                         : RadioButton2->isChecked() ? QStringLiteral("kemudm like '1131%'")
                                                     : QStringLiteral("(kemudm like '2121%' or kemudm like '1131%')");
    // Each opening shows the name its account bears now (the stored name for an account the
    // chart no longer holds); the search and the print read that name too.
    return QStringLiteral("select * from (select o.kemudm, coalesce((select c.name from %2 c where c.ID_T=o.kemudm), o.name) as name, "
                          "o.fangxiang, o.jine, o.jiefang, o.daifang, o.beiyong1, o.beiyong2 from %1 o) where %3")
        .arg(db::checkIdentifier(tab_gocomeqichuku), db::checkIdentifier(tab_kemuku), kind);
}

void Tgocomeqcdatagl_w::Button2Click()
{
    // The search text as part of the name first, then as part of the code.
    const QString base = listSql();
    // The text is trimmed before it becomes the pattern bound to each ? below.
    const QString typed = text::likeContains(Edit3->text().trimmed());
    const QString tail = QStringLiteral(" like ?") + text::likeEscapeClause() + QStringLiteral(" order by kemudm");
    DBGrid1->open(base + QStringLiteral(" and name") + tail, {typed});
    // Only when no name matches is the same text tried against the codes; a name hit never shows
    // code hits alongside it.
    if (DBGrid1->isEmpty())
        DBGrid1->open(base + QStringLiteral(" and kemudm") + tail, {typed});
    // With rows present the dialog is filled from the current one, so it is ready when 修改 opens
    // it.
    if (!DBGrid1->isEmpty())
        showRecordContent();
}

void Tgocomeqcdatagl_w::showRecordContent()
{
    Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
    // The dialog's name list is narrowed by the checked kind; with 全部 checked payable() is false
    // and the receivable prefix is used.
    d->fillNames(payable() ? op::kPayable : op::kReceivable);
    d->nameCode->load(DBGrid1->field(QStringLiteral("kemudm")).trimmed(), DBGrid1->field(QStringLiteral("name")).trimmed());
    const db::Field amount = DBGrid1->field(QStringLiteral("jine"));
    // A null amount leaves the box empty; otherwise it is written with up to 15 significant digits
    // in 'g' form, e.g. 1200.5 shows as "1200.5" and 100 as "100".
    d->Edit1->setText(amount.isNull() ? QString() : QString::number(amount.asFloat(), 'g', 15));
    // The side is trimmed so a padded "借 " still matches the radio caption compared in showSide.
    d->showSide(DBGrid1->field(QStringLiteral("fangxiang")).trimmed());
}

void Tgocomeqcdatagl_w::w1Click()
{
    // A new opening needs one kind, so 全部 is refused.
    if (RadioButton3->isChecked()) {
        ui::messages().error(QStringLiteral("请选择应付或应收。"));
        return;
    }
    Tgocomeqcdatagl_lr_w* d = gocomeqcdatagl_lr_w;
    d->loaded->startNew();
    d->Edit1->clear();
    d->nameCode->clear();
    // This caption is what the dialog's adding() compares against, so it puts the dialog into add
    // mode.
    d->Button1->setText(QStringLiteral("新增保存(&S)"));
    d->ComboBox5->setEnabled(true);
    d->Button3->setEnabled(true);
    (payable() ? d->RadioButton4 : d->RadioButton3)->setChecked(true);
    d->fillNames(payable() ? op::kPayable : op::kReceivable);
    ui::showModal(*d);
}

void Tgocomeqcdatagl_w::w2Click()
{
    // Without a current row there is nothing to change.
    if (DBGrid1->currentRow() < 0)
        return;
    // The row's account, amount and side go into the dialog first; then the dialog's loaded record
    // is bound to that row's kemudm in the opening table.
    showRecordContent();
    gocomeqcdatagl_lr_w->loaded->load(tab_gocomeqichuku, QStringLiteral("kemudm"), DBGrid1->field(QStringLiteral("kemudm")).trimmed());
    // A change keeps the row's account: name and code stay as they are.
    gocomeqcdatagl_lr_w->Button1->setText(QStringLiteral("修改后保存(&S)"));
    gocomeqcdatagl_lr_w->ComboBox5->setEnabled(false);
    gocomeqcdatagl_lr_w->Button3->setEnabled(false);
    ui::showModal(*gocomeqcdatagl_lr_w);
}

void Tgocomeqcdatagl_w::w4Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const QString code = DBGrid1->field(QStringLiteral("kemudm")).trimmed();
    // The code is taken before asking; remove deletes by that code and the list is then reopened.
    if (!ui::messages().question(QStringLiteral("你确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    op::remove(code);
    // Reopening reruns the grid's last query with the same kind and search text.
    DBGrid1->reopen();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tgocomeqcdatagl_w::w3Click()
{
    // The rows the list shows.
    if (DBGrid1->isEmpty())
        return;
    // The title is set before the preview; the query and bound parameters come straight from the
    // grid, search text included.
    bb_gocomestart_w->bt->text = QStringLiteral("往来帐期初数据明细表");
    bb_gocomestart_w->openAndPreview(QStringLiteral("正在准备打印,请稍候..."), DBGrid1->sql(), DBGrid1->params());
}
