/*
 * Implements the staff-event table calls and the list form that searches, adds, edits and deletes
 * events. find builds a parameterised condition from the date range plus the chosen field. It
 * keeps a readable copy of that condition as the search button's hint and opens the grid.
 * showRecordContent copies the current row into the shared dialog yuangongdtylgl_lr_w. The add and
 * edit buttons prepare that dialog and its LoadedRecord, and the dialog's save calls back into
 * appendsave or editsave here. Those write through staffevents and refresh the grid. Updates are
 * limited to the operator's own rows by their where clause, while remove deletes by ID alone.
 */
#include "office/yuangongdtylgl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/text.h"
#include "office/records.h"
#include "ui/loadedrecord.h"
#include "office/yuangongdtylgl_lr.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Tyuangongdtylgl_w, yuangongdtylgl_w)

MENU_SHOWS("员工动态", yuangongdtylgl_w);

namespace staffevents {

namespace {
// The table name is passed through db::checkIdentifier because it is joined into the SQL text,
// where a placeholder cannot stand for a table name.
QString table() { return db::checkIdentifier(tab_yuangongdtku); }
}  // namespace

qint64 add(const Event& e)
{
    // The owner is always the logged-in operator. The date is stored as zero-padded yyyy-MM-dd
    // text, so string comparison in find follows date order.
    db::exec(QStringLiteral("insert into ") + table() + QStringLiteral("(gonghao,xingming,gzdate,memo,bumen) values(?,?,?,?,?)"),
             {office::operatorNumber(), e.xingming.trimmed(), e.gzdate.toString(QStringLiteral("yyyy-MM-dd")), e.memo,
              e.bumen.trimmed()});
    // last_insert_rowid is per connection, so the returned ID is correct only if this runs on the
    // same connection as the insert above.
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Event& e)
{
    // The gonghao condition makes another operator's row match nothing, so the method returns
    // false when zero rows change. A missing ID also gives false.
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set xingming=?,gzdate=?,memo=?,bumen=? where ID=? and gonghao=?"),
                    {e.xingming.trimmed(), e.gzdate.toString(QStringLiteral("yyyy-MM-dd")), e.memo, e.bumen.trimmed(), id,
                     office::operatorNumber()}) > 0;
}

// There is no owner condition here, unlike update, so any operator's delete removes the row.
void remove(qint64 id) { db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=?"), {id}); }

}  // namespace staffevents

namespace {

// The condition as a reader sees it: each value written where its placeholder stands.
QString shownCondition(const QString& where, const db::Params& params)
{
    // Placeholders are replaced in order. Once params run out, any further ? is copied unchanged.
    QString out;
    int next = 0;
    for (const QChar c : where) {
        if (c != u'?' || next >= params.size()) {
            out += c;
            continue;
        }
        const QVariant& v = params[next++];
        // Strings are wrapped in single quotes with inner quotes doubled, so a'b becomes 'a''b'.
        // Other types go in bare through toString.
        out += v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'')
                                                : v.toString();
    }
    return out;
}

}  // namespace

Tyuangongdtylgl_w::Tyuangongdtylgl_w() : ui::Form(QStringLiteral("yuangongdtylgl_w"), QStringLiteral("员工动态"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button4 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button4"), this);
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this, false);
    ComboBox1->addItems({QStringLiteral("日期"), QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("部门")});
    Panel_date = new QWidget(this);
    Panel_date->setObjectName(QStringLiteral("Panel_date"));
    // Both panels share one width, so swapping them in ComboBox1Click leaves the search button in
    // place.
    Panel_date->setFixedWidth(336);
    ui::FieldPanel dates(Panel_date, {{"起始", ui::FieldKind::Date, "DateTimePicker1"}, {"终止", ui::FieldKind::Date, "DateTimePicker2"}}, 2);
    Panel_date->setLayout(dates.layout());
    DateTimePicker1 = dates.get<QDateEdit>("DateTimePicker1");
    DateTimePicker2 = dates.get<QDateEdit>("DateTimePicker2");
    Panel_gjz = new QWidget(this);
    Panel_gjz->setObjectName(QStringLiteral("Panel_gjz"));
    Panel_gjz->setFixedWidth(336);
    ui::FieldPanel keyword(Panel_gjz, {{"", ui::FieldKind::Combo, "ComboBox2"}});
    Panel_gjz->setLayout(keyword.layout());
    ComboBox2 = keyword.get<QComboBox>("ComboBox2");
    // The keyword field's caption is kept as Label2 so ComboBox1Click can retitle it after the
    // chosen field.
    Label2 = static_cast<QLabel*>(keyword.caption("ComboBox2"));
    Label2->setObjectName(QStringLiteral("Label2"));
    // Starts hidden because the first item of ComboBox1 is 日期, which shows the date panel instead.
    Panel_gjz->hide();
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    auto* bar = new QHBoxLayout;
    for (QWidget* b : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button4)})
        bar->addWidget(b);
    bar->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    bar->addWidget(ComboBox1);
    bar->addWidget(Panel_date);
    bar->addWidget(Panel_gjz);
    bar->addWidget(Button1);
    bar->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(0).title(QStringLiteral("员工号")).width(46).titleCentered();
    DBGrid1->column(1).title(QStringLiteral("姓名")).titleCentered();
    DBGrid1->column(2).title(QStringLiteral("日期")).width(63).titleCentered();
    DBGrid1->column(3).title(QStringLiteral("动态描述")).width(405).titleCentered();
    DBGrid1->column(4).title(QStringLiteral("部门")).titleCentered();
    // Column 5 is ID, selected last by find. It stays readable for currentId while hidden.
    DBGrid1->column(5).hide();
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(bar);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button5}));

    auto* popup = new QMenu(this);
    QAction* n1 = popup->addAction(QStringLiteral("复位"));
    n1->setObjectName(QStringLiteral("N1"));
    connect(n1, &QAction::triggered, this, ui::handler([this] { N1Click(); }));
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The context menu opens at the clicked point, converted to screen coordinates.
    connect(this, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& at) { popup->popup(mapToGlobal(at)); });

    // Connected only after the items are added, so the initial selection does not run
    // ComboBox1Click. The starting visibility of the panels is set by hand above.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox1Click(); }));
    // Enter moves from the start date to the end date, and Enter there runs the search.
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { find(); });
    ui::onEnter(ComboBox2, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(860, 480);
}

void Tyuangongdtylgl_w::FormShow()
{
    // The keyword is emptied before each search on show, so the chosen field stays but the
    // previous keyword does not.
    N1Click();
    find();
}

void Tyuangongdtylgl_w::N1Click() { ComboBox2->setEditText(QString()); }

void Tyuangongdtylgl_w::ComboBox1Click()
{
    const QString item = ComboBox1->currentText();
    const bool byDate = item == QStringLiteral("日期");
    Panel_date->setVisible(byDate);
    Panel_gjz->setVisible(!byDate);
    if (byDate)
        return;
    Label2->setText(item);
    // The keyword list is rebuilt on every change. Only 姓名 offers choices, which are the login
    // table's names in staff-number order. Other fields are left to free typing.
    ComboBox2->clear();
    if (item == QStringLiteral("姓名")) {
        const db::ResultSet names =
            db::select(QStringLiteral("select xingming from ") + db::checkIdentifier(tab_login) + QStringLiteral(" order by gonghao"));
        for (const auto& row : names.rows())
            ComboBox2->addItem(row.value(0).toString().trimmed());
    }
    // Filling an editable combo box puts its first item into the edit text, so it is emptied again
    // here.
    ComboBox2->setEditText(QString());
}

void Tyuangongdtylgl_w::find()
{
    // An out-of-order range stops the search, and the grid keeps its previous rows.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    QString where = QStringLiteral(" where gzdate>=? and gzdate<=?");
    db::Params params{DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")),
                      DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"))};
    const QString item = ComboBox1->currentText();
    const QString typed = ComboBox2->currentText().trimmed();
    // Name and department add a contains filter whenever chosen, whatever the keyword. A staff
    // number adds a condition only when typed, and 日期 adds nothing beyond the range.
    if (item == QStringLiteral("姓名") || item == QStringLiteral("部门")) {
        where += (item == QStringLiteral("姓名") ? QStringLiteral(" and xingming like ?") : QStringLiteral(" and bumen like ?")) +
                 text::likeEscapeClause();
        params << text::likeContains(typed);
    } else if (item == QStringLiteral("工号") && !typed.isEmpty()) {
        // A staff number that is no number matches nothing.
        where += QStringLiteral(" and gonghao=?");
        params << typed;
    }
    // With 工号 and 123 typed, the hint ends in and gonghao='123'. The value is quoted because it is
    // bound as a string.
    yuangongdt_where = shownCondition(where, params);
    Button1->setToolTip(yuangongdt_where);
    // ID is selected last, matching the hidden column 5 set in the constructor.
    DBGrid1->open(QStringLiteral("select gonghao,xingming,gzdate,memo,bumen,ID from ") + db::checkIdentifier(tab_yuangongdtku) + where,
                  params);
    // An empty result leaves the dialog's fields holding whatever they showed before.
    if (!DBGrid1->isEmpty())
        showRecordContent();
}

qint64 Tyuangongdtylgl_w::currentId() const
{
    return office::currentKey(DBGrid1, QStringLiteral("ID"));
}

void Tyuangongdtylgl_w::showRecordContent()
{
    auto* d = yuangongdtylgl_lr_w;
    d->Edit4->setText(DBGrid1->field(QStringLiteral("gonghao")).asString());
    d->Edit1->setText(DBGrid1->field(QStringLiteral("xingming")).trimmed());
    d->Edit2->setText(DBGrid1->field(QStringLiteral("bumen")).trimmed());
    d->Memo1->setPlainText(DBGrid1->field(QStringLiteral("memo")).trimmed());
    // The date text is parsed with the same yyyy-MM-dd pattern it was stored with. Text that does
    // not parse gives an invalid QDate.
    d->DateTimePicker1->setDate(QDate::fromString(DBGrid1->field(QStringLiteral("gzdate")).trimmed(), QStringLiteral("yyyy-MM-dd")));
}

void Tyuangongdtylgl_w::Button2Click()
{
    auto* d = yuangongdtylgl_lr_w;
    d->setMode(Tyuangongdtylgl_lr_w::Mode::Append);
    // The record keeper is set to a new record before the fields are prefilled with the operator's
    // name, department and number, plus today's date.
    d->loaded->startNew();
    d->Edit1->setText(current_xingming);
    d->Edit2->setText(current_bumen);
    d->Edit4->setText(current_gonghao);
    d->DateTimePicker1->setDate(QDate::currentDate());
    d->Memo1->clear();
    ui::showModal(*d);
}

void Tyuangongdtylgl_w::Button3Click()
{
    const qint64 id = currentId();
    // A negative id means there is no current row. office::mayChange decides whether this operator
    // may edit the event, and either refusal leaves the dialog unopened.
    if (id < 0 || !office::mayChange(tab_yuangongdtku, id))
        return;
    showRecordContent();
    // The fields are filled from the grid first, and then the keeper is bound to this ID in the
    // event table.
    yuangongdtylgl_lr_w->loaded->load(tab_yuangongdtku, QStringLiteral("ID"), id);
    yuangongdtylgl_lr_w->setMode(Tyuangongdtylgl_lr_w::Mode::Edit);
    ui::showModal(*yuangongdtylgl_lr_w);
}

void Tyuangongdtylgl_w::Button4Click()
{
    const qint64 id = currentId();
    // The confirmation, the delete and the grid refresh go through removeAsked. The message
    // appears only when it returns true.
    if (id >= 0 && office::removeAsked(QStringLiteral("确定要删除这条记录吗？"), [id] { staffevents::remove(id); }, {DBGrid1}))
        ui::messages().info(QStringLiteral("记录已删除。"));
}

bool Tyuangongdtylgl_w::appendsave()
{
    // The new ID from staffevents::add is handed to showAgain for DBGrid1. The event is read from
    // the dialog at this moment.
    office::showAgain({DBGrid1}, QStringLiteral("ID"), staffevents::add(yuangongdtylgl_lr_w->event()));
    yuangongdtylgl_lr_w->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    return true;
}

bool Tyuangongdtylgl_w::editsave()
{
    // The update lambda reports false with an error when no row changed, which means the event
    // belongs to another operator or no longer exists.
    return office::rewrite(*yuangongdtylgl_lr_w->loaded, {DBGrid1}, QStringLiteral("ID"), [](qint64 id) {
        if (staffevents::update(id, yuangongdtylgl_lr_w->event()))
            return true;
        ui::messages().error(QStringLiteral("无权修改该记录。"));
        return false;
    });
}
