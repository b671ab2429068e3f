/*
 * The reminder list and its storage. The reminders functions read and write shiwutixingku rows,
 * always under the logged-in operator's number in gonghao, and Tshiwutixinggl_w searches them by a
 * time window, a keyword and a state. Add and edit open the shiwutixinggl_lr_w dialog, filled from
 * the grid's current row. The dialog's save calls back appendsave or editsave, which store through
 * reminders and reopen the grid on the row. While the list is shown, a three-second timer asks
 * unhandledCount and shows the red notice.
 */
#include "office/shiwutixinggl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/text.h"
#include "office/records.h"
#include "ui/loadedrecord.h"
#include "office/shiwutixinggl_lr.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tshiwutixinggl_w, shiwutixinggl_w)

MENU_SHOWS("事务提醒", shiwutixinggl_w);

namespace reminders {

namespace {
QString table() { return db::checkIdentifier(tab_shiwutixingku); }
// The fixed, zero-padded format makes the string order of txdate equal its time order, which the
// >= and <= comparisons in find depend on.
QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
}  // namespace

qint64 add(const Reminder& r)
{
    // The owner is the operator's number, not the staff number shown in the dialog; an unhandled
    // reminder stores an empty state, which unhandledCount and the 未处理 filter look for.
    db::exec(QStringLiteral("insert into ") + table() + QStringLiteral("(gonghao,xingming,txdate,state,zhaiyao) values(?,?,?,?,?)"),
             {office::operatorNumber(), r.xingming.trimmed(), timeText(r.txdate), r.handled ? kHandled : QString(""),
              r.zhaiyao});
    // last_insert_rowid gives the ID of the row just inserted on this connection, which appendsave
    // uses to locate the new row.
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Reminder& r)
{
    // The gonghao condition makes a row of another operator match nothing, so the changed-row
    // count is 0 and update returns false.
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set xingming=?,txdate=?,state=?,zhaiyao=? where ID=? and gonghao=?"),
                    {r.xingming.trimmed(), timeText(r.txdate), r.handled ? kHandled : QString(""), r.zhaiyao, id,
                     office::operatorNumber()}) > 0;
}

void remove(qint64 id)
{
    // The same owner condition applies: an ID of another operator deletes nothing.
    db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=? and gonghao=?"), {id, office::operatorNumber()});
}

qint64 unhandledCount()
{
    // Counts across all times, unlike find, which keeps to its window.
    return db::scalar(QStringLiteral("select count(*) from ") + table() + QStringLiteral(" where gonghao=? and state=''"),
                      {office::operatorNumber()})
        .toLongLong();
}

}  // namespace reminders

namespace {

QTimeEdit* timeEdit(const QString& name, QWidget* parent)
{
    auto* t = new QTimeEdit(parent);
    t->setObjectName(name);
    // Hours and minutes only; find adds the seconds itself.
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

}  // namespace

Tshiwutixinggl_w::Tshiwutixinggl_w() : ui::Form(QStringLiteral("shiwutixinggl_w"), QStringLiteral("事务提醒"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Label1 = ui::label(QStringLiteral("你有事务要处理..."), this, QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Label1->hide();
    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch();
    top->addWidget(Button2);
    top->addWidget(Button3);
    top->addWidget(Button4);

    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    // Index 0 is the time search; N1Click depends on that order.
    ComboBox1->addItems({QStringLiteral("提醒时间"), QStringLiteral("提醒内容")});
    Panel_date = new QWidget(this);
    Panel_date->setObjectName(QStringLiteral("Panel_date"));
    Panel_date->setFixedWidth(380);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    DateTimePicker3 = timeEdit(QStringLiteral("DateTimePicker3"), Panel_date);
    DateTimePicker4 = timeEdit(QStringLiteral("DateTimePicker4"), Panel_date);
    auto* dates = new QHBoxLayout(Panel_date);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(ui::label(QStringLiteral("起始"), Panel_date));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(DateTimePicker3);
    dates->addWidget(ui::label(QStringLiteral("终止"), Panel_date));
    dates->addWidget(DateTimePicker2);
    dates->addWidget(DateTimePicker4);
    Panel_gjz = new QWidget(this);
    Panel_gjz->setObjectName(QStringLiteral("Panel_gjz"));
    Panel_gjz->setFixedWidth(388);
    ui::FieldPanel keyword(Panel_gjz, {{"关键字", ui::FieldKind::Text, "Edit1"}});
    Panel_gjz->setLayout(keyword.layout());
    Edit1 = keyword.get<QLineEdit>("Edit1");
    Label2 = static_cast<QLabel*>(keyword.caption("Edit1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Panel_gjz->hide();
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    bar->addWidget(ComboBox1);
    bar->addWidget(Panel_date);
    bar->addWidget(Panel_gjz);
    bar->addWidget(Button1);
    bar->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Column order follows the select in find: gonghao, xingming, txdate, state, zhaiyao, then ID,
    // which is hidden but still read by currentId.
    DBGrid1->column(0).title(QStringLiteral("员工号")).width(46).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("姓名")).titleCentered();
    DBGrid1->column(2).title(QStringLiteral("提醒时间")).width(97).titleCentered();
    DBGrid1->column(3).title(QStringLiteral("处理状态")).width(50).titleCentered();
    DBGrid1->column(4).title(QStringLiteral("内容")).width(500).titleCentered();
    DBGrid1->column(5).hide();
    DBGrid1->setFrozenColumns(2);
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });

    RadioButton1 = new QRadioButton(QStringLiteral("已处理"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("未处理"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("全部"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setChecked(true);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2), static_cast<QWidget*>(RadioButton3)})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(Button5);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addLayout(bar);
    box->addWidget(DBGrid1, 1);
    box->addLayout(bottom);

    auto* popup = new QMenu(this);
    QAction* n1 = popup->addAction(QStringLiteral("复位"));
    n1->setObjectName(QStringLiteral("N1"));
    connect(n1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) { popup->popup(mapToGlobal(at)); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ticks every three seconds while running; FormShow starts it and hideEvent stops it, so a
    // hidden list runs no queries.
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, ui::handler([this] { Timer1Timer(); }));

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox1Click(); }));
    // Enter in the start date, the start time or the end time jumps to the end date, and Enter
    // there searches.
    for (QWidget* w : {static_cast<QWidget*>(DateTimePicker1), static_cast<QWidget*>(DateTimePicker3),
                       static_cast<QWidget*>(DateTimePicker4)})
        ui::onEnter(w, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { find(); });
    ui::onEnter(Edit1, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(900, 480);
}

void Tshiwutixinggl_w::FormShow()
{
    // The reset runs before the search, so each showing starts from the time search, full-day
    // times, no keyword and all states.
    N1Click();
    find();
    Timer1->start();
}

void Tshiwutixinggl_w::hideEvent(QHideEvent* e)
{
    Label1->hide();
    // The notice is hidden as well, so an old notice does not show when the form comes back before
    // the first tick.
    Timer1->stop();
    ui::Form::hideEvent(e);
}

void Tshiwutixinggl_w::N1Click()
{
    // setCurrentIndex only emits a change when the index differs, so on index 0 the switch is
    // called directly.
    if (ComboBox1->currentIndex() != 0)
        ComboBox1->setCurrentIndex(0);  // runs the switch
    else
        ComboBox1Click();
    // The window starts at midnight, so that no reminder of the day is missed.
    DateTimePicker3->setTime(QTime(0, 0, 0));
    // find reads only hours and minutes, so these seconds do not matter; the window still ends at
    // 23:59:59.
    DateTimePicker4->setTime(QTime(23, 59, 59));
    // Clearing the keyword matters even under the time search, because find filters by Edit1
    // whenever it holds text.
    Edit1->clear();
    RadioButton3->setChecked(true);
}

void Tshiwutixinggl_w::ComboBox1Click()
{
    const bool byTime = ComboBox1->currentText() == QStringLiteral("提醒时间");
    // Only the time search shows the date panel; any other item shows the keyword panel, captioned
    // with that item's text.
    Panel_date->setVisible(byTime);
    Panel_gjz->setVisible(!byTime);
    if (!byTime)
        Label2->setText(ComboBox1->currentText());
}

void Tshiwutixinggl_w::find()
{
    // When the dates are out of order, nothing is searched and the grid keeps its rows.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    // The time window counts from the first second of the start minute to the last of the end minute.
    const QString t1 = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                       DateTimePicker3->time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":00");
    // For a start of 08:30 and an end of 17:45, the bounds end in 08:30:00 and 17:45:59, so a
    // reminder at 17:45:30 is included.
    const QString t2 = DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd ")) +
                       DateTimePicker4->time().toString(QStringLiteral("HH:mm")) + QStringLiteral(":59");
    QString where = QStringLiteral(" where gonghao=? and txdate>=? and txdate<=?");
    // Only the operator's own reminders, whatever the other conditions.
    db::Params params{office::operatorNumber(), t1, t2};
    const QString typed = Edit1->text().trimmed();
    // The keyword is a contains match on zhaiyao and applies whenever Edit1 has text, whichever
    // panel is shown.
    if (!typed.isEmpty()) {
        where += QStringLiteral(" and zhaiyao like ?") + text::likeEscapeClause();
        params << text::likeContains(typed);
    }
    // 已处理 compares with the handled mark, 未处理 with the empty state, and 全部 adds no condition.
    if (RadioButton1->isChecked()) {
        where += QStringLiteral(" and state=?");
        params << reminders::kHandled;
    } else if (RadioButton2->isChecked()) {
        where += QStringLiteral(" and state=''");
    }
    shiwutixing_where = where;
    DBGrid1->open(QStringLiteral("select gonghao,xingming,txdate,state,zhaiyao,ID from ") + db::checkIdentifier(tab_shiwutixingku) + where,
                  params);
    // The dialog is filled from the current row after opening, so it holds that row before any
    // edit.
    if (!DBGrid1->isEmpty())
        showRecordContent();
}

void Tshiwutixinggl_w::Timer1Timer() { Label1->setVisible(reminders::unhandledCount() > 0); }

qint64 Tshiwutixinggl_w::currentId() const
{
    return office::currentKey(DBGrid1, QStringLiteral("ID"));
}

void Tshiwutixinggl_w::showRecordContent()
{
    auto* d = shiwutixinggl_lr_w;
    // Parsed with the format timeText writes; a txdate in another form gives an invalid date and
    // time.
    const QDateTime at = QDateTime::fromString(DBGrid1->field(QStringLiteral("txdate")).trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    d->Edit4->setText(DBGrid1->field(QStringLiteral("gonghao")).asString());
    d->Edit1->setText(DBGrid1->field(QStringLiteral("xingming")).trimmed());
    // Only the exact handled mark checks the box; any other state leaves it clear.
    d->CheckBox1->setChecked(DBGrid1->field(QStringLiteral("state")).trimmed() == reminders::kHandled);
    d->DateTimePicker1->setDate(at.date());
    d->DateTimePicker3->setTime(at.time());
    d->Memo1->setPlainText(DBGrid1->field(QStringLiteral("zhaiyao")).trimmed());
}

void Tshiwutixinggl_w::Button2Click()
{
    auto* d = shiwutixinggl_lr_w;
    // The mode is set first, so the save button's caption and the later save both take the add
    // path.
    d->setMode(Tshiwutixinggl_lr_w::Mode::Append);
    d->loaded->startNew();
    // The logged-in operator's name and staff number fill the read-only fields, and the time
    // starts at now.
    d->Edit1->setText(current_xingming);
    d->Edit4->setText(current_gonghao);
    const QDateTime now = QDateTime::currentDateTime();
    d->DateTimePicker1->setDate(now.date());
    d->DateTimePicker3->setTime(now.time());
    d->CheckBox1->setChecked(false);
    d->Memo1->clear();
    ui::showModal(*d);
}

void Tshiwutixinggl_w::Button3Click()
{
    const qint64 id = currentId();
    // Nothing opens without a current row or when the row is not the operator's; mayChange shows
    // the refusal.
    if (id < 0 || !office::mayChange(tab_shiwutixingku, id))
        return;
    // The dialog is refilled from this row before load, so it does not show the reminder last
    // filled.
    showRecordContent();
    shiwutixinggl_lr_w->loaded->load(tab_shiwutixingku, QStringLiteral("ID"), id);
    shiwutixinggl_lr_w->setMode(Tshiwutixinggl_lr_w::Mode::Edit);
    ui::showModal(*shiwutixinggl_lr_w);
}

void Tshiwutixinggl_w::Button4Click()
{
    const qint64 id = currentId();
    // The message appears only after Yes, and the list reopens without the row.
    if (id >= 0 && office::removeAsked(QStringLiteral("确定要删除这条记录吗？"), [id] { reminders::remove(id); }, {DBGrid1}))
        ui::messages().info(QStringLiteral("记录已删除。"));
}

bool Tshiwutixinggl_w::appendsave()
{
    // add runs first, and its new ID is the row the grid is moved to.
    office::showAgain({DBGrid1}, QStringLiteral("ID"), reminders::add(shiwutixinggl_lr_w->reminder()));
    shiwutixinggl_lr_w->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // Always true, so the dialog's save closes it.
    return true;
}

bool Tshiwutixinggl_w::editsave()
{
    return office::rewrite(*shiwutixinggl_lr_w->loaded, {DBGrid1}, QStringLiteral("ID"), [](qint64 id) {
        if (reminders::update(id, shiwutixinggl_lr_w->reminder()))
            return true;
        // Reached when no row with that ID and the operator's number was changed; false leaves the
        // dialog open with what was typed.
        ui::messages().error(QStringLiteral("无权修改该记录。"));
        return false;
    });
}
