/*
 * The operator's address book. The addressbook functions keep Person rows in teleku under the
 * logged-in operator's number in gonghao, and Ttelegl_w lists and searches only that operator's
 * rows. Add and edit open the telegl_lr_w dialog, filled by clearEntry or from the stored row. Its
 * save calls back appendsave or editsave, which store through addressbook and reopen the grid on
 * the row. Print sends the operator's rows to bb_telebu_w.
 */
#include "office/telegl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/text.h"
#include "office/records.h"
#include "office/bb_telebu.h"
#include "office/telegl_lr.h"
#include "ui/datagrid.h"
#include "ui/loadedrecord.h"
#include "base/messages.h"
#include "ui/widgets.h"

REGISTER_FORM(Ttelegl_w, telegl_w)

MENU_SHOWS("通讯录", telegl_w);

namespace addressbook {

namespace {

QString table() { return db::checkIdentifier(tab_teleku); }

db::Params values(const Person& p)
{
    // The order matches the columns after gonghao in add and the set list in update; only the memo
    // stays untrimmed, and an empty photo binds a null QVariant typed QByteArray instead of the
    // empty array.
    return {text::cleanName(p.name), p.tele_O.trimmed(), p.tele_F.trimmed(), p.tele_M.trimmed(), p.tele_T.trimmed(),
            p.mail.trimmed(), p.net.trimmed(), p.danwei.trimmed(), p.address.trimmed(),
            p.birthday.toString(QStringLiteral("yyyy-MM-dd")), p.memo,
            p.photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(p.photo)};
}

}  // namespace

qint64 add(const Person& p)
{
    db::Params v = values(p);
    // gonghao is the first placeholder, so the operator's number goes in front of the twelve
    // values.
    v.prepend(office::operatorNumber());
    db::exec(QStringLiteral("insert into ") + table() +
                 QStringLiteral("(gonghao,name,tele_O,tele_F,tele_M,tele_T,mail,net,danwei,address,birthday,memo,photo) "
                                "values(?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             v);
    // last_insert_rowid gives the new row's ID on this connection, which appendsave locates.
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Person& p)
{
    db::Params v = values(p);
    // The ID and the owner fill the last two placeholders; a row of another operator matches
    // nothing, so update returns false.
    v << id << office::operatorNumber();
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set name=?,tele_O=?,tele_F=?,tele_M=?,tele_T=?,mail=?,net=?,danwei=?,address=?,"
                                       "birthday=?,memo=?,photo=? where ID=? and gonghao=?"),
                    v) > 0;
}

void remove(qint64 id)
{
    // An ID owned by another operator deletes nothing.
    db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=? and gonghao=?"), {id, office::operatorNumber()});
}

Person load(qint64 id)
{
    // Read by ID alone, with no owner condition; the list only offers the operator's own rows.
    const db::ResultSet r = db::select(QStringLiteral("select * from ") + table() + QStringLiteral(" where ID=?"), {id});
    Person p;
    p.name = r.field("name").trimmed();
    p.tele_O = r.field("tele_O").trimmed();
    p.tele_F = r.field("tele_F").trimmed();
    p.tele_M = r.field("tele_M").trimmed();
    p.tele_T = r.field("tele_T").trimmed();
    p.mail = r.field("mail").trimmed();
    p.net = r.field("net").trimmed();
    p.danwei = r.field("danwei").trimmed();
    p.address = r.field("address").trimmed();
    // The birthday is read back with the same format that values writes.
    p.birthday = QDate::fromString(r.field("birthday").trimmed(), QStringLiteral("yyyy-MM-dd"));
    p.memo = r.field("memo").trimmed();
    // Kept as raw bytes; a null photo gives an empty array, which values turns back into a null on
    // the next save.
    p.photo = r.field("photo").variant().toByteArray();
    return p;
}

QString searchColumn(const QString& field)
{
    // Captions map to column names; the captions match ComboBox5's items, and only these fixed
    // names are placed into the query text.
    static const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("姓名"), QStringLiteral("name")},       {QStringLiteral("办公电话"), QStringLiteral("tele_O")},
        {QStringLiteral("住宅电话"), QStringLiteral("tele_F")}, {QStringLiteral("移动电话"), QStringLiteral("tele_M")},
        {QStringLiteral("其它电话"), QStringLiteral("tele_T")}, {QStringLiteral("工作单位"), QStringLiteral("danwei")},
        {QStringLiteral("通讯地址"), QStringLiteral("address")}, {QStringLiteral("网址"), QStringLiteral("net")},
        {QStringLiteral("电子邮箱"), QStringLiteral("mail")},   {QStringLiteral("备注"), QStringLiteral("memo")}};
    for (const auto& [f, column] : columns)
        if (f == field)
            return column;
    // An unknown caption gives an empty name, and find then drops the text condition.
    return {};
}

}  // namespace addressbook

Ttelegl_w::Ttelegl_w() : ui::Form(QStringLiteral("telegl_w"), QStringLiteral("通讯录"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this);
    ComboBox5->addItems({QStringLiteral("姓名"), QStringLiteral("办公电话"), QStringLiteral("住宅电话"), QStringLiteral("移动电话"),
                         QStringLiteral("其它电话"), QStringLiteral("工作单位"), QStringLiteral("通讯地址"), QStringLiteral("网址"),
                         QStringLiteral("电子邮箱"), QStringLiteral("备注")});
    Label2 = ui::label(QStringLiteral("姓名"), this, QStringLiteral("Label2"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), this);
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox5);
    search->addWidget(Label2);
    search->addWidget(Edit1, 1);
    search->addWidget(Button1);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    const struct { const char* field; const char* title; int width; } columns[] = {
        {"name", "姓名", 64},       {"tele_O", "办公电话", 80}, {"tele_F", "住宅电话", 80}, {"tele_M", "移动电话", 80},
        {"tele_T", "其它电话", 80}, {"mail", "电子邮件", 80},   {"danwei", "工作单位", 120}, {"address", "地址", 120},
        {"birthday", "出生日期", 63}, {"memo", "备注", 270}};
    for (const auto& c : columns)
        DBGrid1->column(QString::fromLatin1(c.field)).title(QString::fromUtf8(c.title)).width(c.width).titleCentered();
    // Hidden columns stay in the result, so currentId can still read ID.
    for (const char* hidden : {"gonghao", "net", "ID"})
        DBGrid1->column(QString::fromLatin1(hidden)).hide();
    DBGrid1->setFrozenColumns(2);  // the hidden owner and the name
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    Button12 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button12"), this);
    Button8 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button8"), this);
    auto* box = new QVBoxLayout(this);
    box->addLayout(search);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button2, Button3, Button6, Button12, Button8}));

    connect(ComboBox5, &QComboBox::currentTextChanged, this, ui::handler([this] { ComboBox5Click(); }));
    ui::onEnter(Edit1, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button6, [this] { Button6Click(); });
    ui::onClick(Button12, [this] { Button12Click(); });
    ui::onClick(Button8, [this] { close(); });
    resize(860, 480);
}

void Ttelegl_w::FormShow() { find(); }

// The caption beside the search box follows the chosen field.
void Ttelegl_w::ComboBox5Click() { Label2->setText(ComboBox5->currentText()); }

void Ttelegl_w::find()
{
    // Whatever the field, the list holds only the operator's own rows.
    QString where = QStringLiteral(" where gonghao=?");
    db::Params params{office::operatorNumber()};
    const QString column = addressbook::searchColumn(ComboBox5->currentText());
    const QString typed = Edit1->text().trimmed();
    // Both are needed; an empty box lists all of the operator's rows.
    if (!column.isEmpty() && !typed.isEmpty()) {
        where += QStringLiteral(" and %1 like ?").arg(column) + text::likeEscapeClause();
        params << text::likeContains(typed);
    }
    DBGrid1->open(QStringLiteral("select gonghao,name,tele_O,tele_F,tele_M,tele_T,mail,net,danwei,address,birthday,memo,ID from ") +
                      db::checkIdentifier(tab_teleku) + where,
                  params);
    // The dialog is filled from the current row as soon as the list holds rows.
    if (!DBGrid1->isEmpty())
        showRecordContent();
}

qint64 Ttelegl_w::currentId() const
{
    return office::currentKey(DBGrid1, QStringLiteral("ID"));
}

void Ttelegl_w::showRecordContent()
{
    // The dialog is filled from the stored row, not from the grid, so the photo and other columns
    // the grid lacks come along.
    if (const qint64 id = currentId(); id >= 0)
        telegl_lr_w->fill(addressbook::load(id));
}

void Ttelegl_w::Button2Click()
{
    telegl_lr_w->setMode(Ttelegl_lr_w::Mode::Append);
    telegl_lr_w->loaded->startNew();
    telegl_lr_w->clearEntry();
    ui::showModal(*telegl_lr_w);
}

void Ttelegl_w::Button3Click()
{
    if (currentId() < 0)
        return;
    // The fields are filled from the stored row before load records which row the dialog changes.
    showRecordContent();
    telegl_lr_w->loaded->load(tab_teleku, QStringLiteral("ID"), currentId());
    telegl_lr_w->setMode(Ttelegl_lr_w::Mode::Edit);
    ui::showModal(*telegl_lr_w);
}

void Ttelegl_w::Button12Click()
{
    const qint64 id = currentId();
    if (id >= 0 && office::removeAsked(QStringLiteral("确定要删除这条记录吗？"), [id] { addressbook::remove(id); }, {DBGrid1}))
        ui::messages().info(QStringLiteral("记录已删除。"));
}

void Ttelegl_w::Button6Click()
{
    // Printing takes all of the operator's rows in ID order, whatever the search, with six
    // columns.
    bb_telebu_w->open(QStringLiteral("select name,tele_O,tele_F,tele_M,mail,danwei from ") + db::checkIdentifier(tab_teleku) +
                          QStringLiteral(" where gonghao=? order by ID"),
                      {office::operatorNumber()});
    bb_telebu_w->preview();
}

bool Ttelegl_w::appendsave(bool leaving)
{
    // The new ID from add is the row the grid is moved to.
    office::showAgain({DBGrid1}, QStringLiteral("ID"), addressbook::add(telegl_lr_w->person()));
    telegl_lr_w->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    // With leaving set, the save ends here without the continue question.
    if (leaving)
        return true;
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        // On Yes the fields are emptied, keep is called again after clearEntry, and the focus goes
        // to x_xm.
        telegl_lr_w->clearEntry();
        telegl_lr_w->loaded->keep();
        telegl_lr_w->x_xm->setFocus();
    } else {
        // On No the dialog closes; either way the save reports true.
        telegl_lr_w->close();
    }
    return true;
}

bool Ttelegl_w::editsave()
{
    // A false rewrite, which includes a row that another operator owns, leaves the dialog open;
    // only a stored change closes it.
    if (!office::rewrite(*telegl_lr_w->loaded, {DBGrid1}, QStringLiteral("ID"),
                         [](qint64 id) { return addressbook::update(id, telegl_lr_w->person()); }))
        return false;
    telegl_lr_w->close();
    return true;
}
