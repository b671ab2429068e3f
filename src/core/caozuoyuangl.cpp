#include "core/caozuoyuangl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/forms.h"
#include "core/bb_caozuoyuanmxb.h"
#include "core/caozuoyuangl_lr.h"
#include "ui/loadedrecord.h"
#include "ui/namecode.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "core/login.h"
#include "base/password.h"
#include "base/text.h"
#include "documents/documents.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tcaozuoyuangl_w, caozuoyuangl_w)

MENU_ACTION("操作员管理")
{
    caozuoyuangl_w->setEntryMode(true);
    ui::showModal(*caozuoyuangl_w);
}

namespace operators {

namespace {

// The columns of the file's tables that name an operator by staff number: the operators
// themselves, their permission rows, address books, reminders, staff events and the makers of
// vouchers (of every account set).
QVector<documents::CodeColumn> namingColumns()
{
    return documents::columnsNamed({QStringLiteral("gonghao"), QStringLiteral("zhidan_gonghao")});
}

// The columns of stored rows that name an operator by his name: a document's maker; the staff a
// trade document names (salesman, buyer, order taker, handler, receiver) and the salesman of
// money received; the handler of the cash journals; the buyer, holder and reimburser of a
// cheque; the preparer and the signer of a contract on our side; the owner of a staff event or
// a reminder. A voucher's maker and the owner of a staff record are his where the row's staff
// number is his or none. A rename takes them all, so a row's names follow it together.
// Only the names the program writes for the operator reserve his name (`reserves`): the maker
// his rights on a document go by, a voucher's maker, a cheque book's buyer and a staff record's
// owner. A salesman, handler or signer is typed freely and reserves nothing: an operator given
// that name takes those rows.
struct NameColumn {
    QString name;
    QString number = {};  // the row's staff number beside it
    bool reserves = false;
};
const QString kStaffName = QStringLiteral("xingming");
const QVector<NameColumn>& namesOfOperators()
{
    static const QVector<NameColumn> columns = {
        {QStringLiteral("caozuoyuan"), {}, true},
        {QStringLiteral("zhidanren"), QStringLiteral("zhidan_gonghao"), true},
        {QStringLiteral("gmren"), {}, true},
        {kStaffName, QStringLiteral("gonghao"), true},
        {QStringLiteral("yewuyuan")},    {QStringLiteral("caigouyuan")},
        {QStringLiteral("xiadanren")},   {QStringLiteral("jingbanyuan")},
        {QStringLiteral("jingbanren")},  {QStringLiteral("rukuyuan")},
        {QStringLiteral("jbren")},       {QStringLiteral("lyren")},
        {QStringLiteral("bxren")},       {QStringLiteral("qcren")},
        {QStringLiteral("qzren")}};
    return columns;
}

const NameColumn* nameColumnOf(const documents::CodeColumn& c)
{
    for (const NameColumn& n : namesOfOperators())
        if (n.name.compare(c.column, Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// The number column beside a name column, where its table has one.
QString numberBeside(const documents::CodeColumn& c)
{
    const NameColumn* n = nameColumnOf(c);
    return n && !n->number.isEmpty() && db::columnNames(c.table).contains(n->number, Qt::CaseInsensitive) ? n->number : QString();
}

// Whether the table is the operators' own or an account set's copy of it.
bool isOperatorTable(const QString& table)
{
    QString base = table.toLower();
    while (!base.isEmpty() && base.back().isDigit())
        base.chop(1);
    return base == tab_login.toLower();
}

// The condition that `column` names `name` (cleaned) as the rights read a maker: trimmed, so
// "李四 " and "　李四" are 李四. It keeps to the column's index: the texts beginning with the name,
// or with a blank (the ASCII ones, or one of those from U+0085 to the ideographic space).
QString namedTrimmed(const QString& column, const QString& name, db::Params& params)
{
    params << name << name << name + QStringLiteral("\U0010FFFF") << QString(QChar(0x80)) << QString(QChar(0x3001));
    return QStringLiteral("(%1=? and (%2>=? and %2<? or %2>=char(9) and %2<'!' or %2>=? and %2<?))")
        .arg(documents::trimmedText(column), column);
}

}  // namespace

QVector<documents::CodeColumn> nameColumns()
{
    QStringList names;
    for (const NameColumn& n : namesOfOperators())
        names << n.name;
    QVector<documents::CodeColumn> found;
    // A staff name counts only beside a staff number: other tables may call any name so.
    for (const documents::CodeColumn& c : documents::columnsNamed(names))
        if (!isOperatorTable(c.table) && (c.column.compare(kStaffName, Qt::CaseInsensitive) != 0 || !numberBeside(c).isEmpty()))
            found << c;
    return found;
}

qint64 proposedStaffNumber()
{
    const QString login = db::checkIdentifier(tab_login);
    const QVariant highest = db::scalar(QStringLiteral("select max(gonghao) from ") + login + QStringLiteral(" where gonghao<999"));
    qint64 n = highest.isNull() ? 1 : highest.toLongLong() + 1;
    const QVector<documents::CodeColumn> named = namingColumns();
    while (n == 999 || documents::codeNamed(named, n))
        ++n;
    return n;
}

QString staffNumberRefusal(qint64 number, qint64 own)
{
    return number != own && documents::codeNamed(namingColumns(), number) ? QStringLiteral("工号已被使用。") : QString();
}

qint64 numberOfRow(qint64 rowid)
{
    const QVariant n = db::scalar(QStringLiteral("select gonghao from ") + db::checkIdentifier(tab_login) +
                                      QStringLiteral(" where rowid=?"),
                                  {rowid});
    return n.isNull() ? -1 : n.toLongLong();
}

void carryStaffNumber(qint64 from, qint64 to)
{
    for (const documents::CodeColumn& c : namingColumns())
        if (c.table.compare(tab_login, Qt::CaseInsensitive) != 0)
            db::exec(QStringLiteral("update %1 set %2=? where %2=?").arg(db::checkIdentifier(c.table), db::checkIdentifier(c.column)),
                     {to, from});
}

bool isAdministrator() { return current_juese == kAdminRole; }

qint64 loggedInNumber()
{
    qint64 n = -1;
    return login::parseStaffNumber(current_gonghao, &n) ? n : -1;
}

bool administratorElsewhere(qint64 exceptRowid)
{
    return db::scalar(QStringLiteral("select count(*) from ") + db::checkIdentifier(tab_login) +
                          QStringLiteral(" where juese=? and rowid<>?"),
                      {kAdminRole, exceptRowid})
               .toLongLong() > 0;
}

bool nameTaken(const QString& name, qint64 rowid)
{
    const db::ResultSet rows =
        db::select(QStringLiteral("select rowid, xingming from ") + db::checkIdentifier(tab_login));
    bool taken = false;
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (!text::sameName(name, db::Field(rows.value(r, 1)).asString()))
            continue;
        if (db::Field(rows.value(r, 0)).asInteger() == rowid)
            return false;
        taken = true;
    }
    return taken;
}

QString makerNameRefusal(const QString& name, qint64 rowid)
{
    const QString cleaned = text::cleanName(name);
    if (rowid >= 0) {
        const QVariant own = db::scalar(QStringLiteral("select xingming from ") + db::checkIdentifier(tab_login) +
                                            QStringLiteral(" where rowid=?"),
                                        {rowid});
        if (text::sameName(own.toString(), cleaned))
            return {};
    }
    // A row naming another staff number beside the name (or none, on a voucher) is another's.
    const qint64 own = rowid >= 0 ? numberOfRow(rowid) : -1;
    for (const documents::CodeColumn& c : nameColumns()) {
        const NameColumn* n = nameColumnOf(c);
        if (!n || !n->reserves)
            continue;
        const QString beside = numberBeside(c);
        const QString other = beside.isEmpty() ? QString() : QStringLiteral(" and (%1 is null or %1<>?)").arg(db::checkIdentifier(beside));
        db::Params params;
        const QString named = namedTrimmed(db::checkIdentifier(c.column), cleaned, params);
        if (!beside.isEmpty())
            params << own;
        if (db::scalar(QStringLiteral("select exists(select 1 from %1 where %2%3)").arg(db::checkIdentifier(c.table), named, other),
                       params)
                .toBool())
            return QStringLiteral("该姓名已被使用。");
    }
    return {};
}

void carryName(const QString& from, const QString& to, qint64 number)
{
    const QString old = from.trimmed();
    if (old.isEmpty())
        return;  // no row names an operator without a name
    for (const documents::CodeColumn& c : nameColumns()) {
        const QString table = db::checkIdentifier(c.table), column = db::checkIdentifier(c.column);
        db::Params params{to};
        const QString named = namedTrimmed(column, old, params);
        if (const QString beside = numberBeside(c); !beside.isEmpty()) {
            params << number;
            db::exec(QStringLiteral("update %1 set %2=? where %3 and (%4 is null or %4=?)").arg(table, column, named, db::checkIdentifier(beside)),
                     params);
        } else {
            db::exec(QStringLiteral("update %1 set %2=? where %3").arg(table, column, named), params);
        }
    }
}

QString administratorNumber()
{
    const db::ResultSet row = db::select(QStringLiteral("select gonghao from ") + db::checkIdentifier(tab_login) +
                                             QStringLiteral(" where juese=? order by rowid limit 1"),
                                         {kAdminRole});
    return row.isEmpty() ? QString() : row.field("gonghao").asString();
}

}  // namespace operators

namespace {

// The list's columns: everything but the password, the résumé and the photo.
QString listSelect()
{
    return QStringLiteral("select gonghao, xingming, juese, bumen, zhiwu, quanxian, rowid as rid from ") +
           db::checkIdentifier(tab_login);
}

qint64 staffNumberOf(const QString& typed)
{
    qint64 n = 0;
    if (!login::parseStaffNumber(typed, &n))
        throw std::runtime_error(QStringLiteral("'%1'不是有效的整数值。").arg(typed.trimmed()).toStdString());
    return n;
}

}  // namespace

Tcaozuoyuangl_w::Tcaozuoyuangl_w() : ui::Form(QStringLiteral("caozuoyuangl_w"), QStringLiteral("操作员管理"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* box = new QGridLayout(this);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this, false);
    ComboBox5->setMinimumWidth(80);
    ComboBox5->addItems({QStringLiteral("姓名"), QStringLiteral("工号"), QStringLiteral("部门"), QStringLiteral("角色"),
                         QStringLiteral("权限")});
    Label2 = ui::label(QStringLiteral("姓名"), this, QStringLiteral("Label2"));
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), this);
    // 部门: the departments of now; a whole name typed chooses every department bearing it.
    ComboBox_bm = ui::comboBox(QStringLiteral("ComboBox_bm"), this);
    ComboBox_bm->hide();
    department_ = new ui::NameCode(ComboBox_bm, nullptr, ui::NameKind::Department, ui::Typed::Named);
    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox5);
    search->addWidget(Label2);
    search->addWidget(ComboBox1, 1);
    search->addWidget(ComboBox_bm, 1);
    search->addWidget(Button1);
    box->addLayout(search, 0, 0);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    const QStringList titles = {QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("角色"),
                                QStringLiteral("部门"), QStringLiteral("职务"), QStringLiteral("权限")};
    for (int i = 0; i < titles.size(); ++i)
        DBGrid1->column(i).title(titles[i]).width(80).titleCentered();
    DBGrid1->column(0).width(50);
    DBGrid1->column(5).width(760);
    DBGrid1->column(6).hide();
    box->addWidget(DBGrid1, 1, 0);

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button12 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button12"), this);
    Button4 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button4"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    box->addLayout(ui::buttonRow({Button2, Button3, Button12, Button4, Button5}), 2, 0);

    connect(ComboBox5, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox5Change(); }));
    ui::onEnter(ComboBox1, [this] { find(); });
    ui::onEnter(ComboBox_bm, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button12, [this] { Button12Click(); });
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(760, 480);
}

void Tcaozuoyuangl_w::setEntryMode(bool entry)
{
    for (QPushButton* b : {Button2, Button3, Button12})
        b->setVisible(entry);
    DBGrid1->setDoubleClickHandler(entry ? std::function<void()>([this] { Button3Click(); }) : std::function<void()>());
}

void Tcaozuoyuangl_w::FormShow()
{
    if (ComboBox5->currentIndex() != 0)
        ComboBox5->setCurrentIndex(0);  // runs ComboBox5Change
    else
        ComboBox5Change();
    find();
}

void Tcaozuoyuangl_w::ComboBox5Change()
{
    const QString field = ComboBox5->currentText();
    Label2->setText(field);
    ComboBox1->clear();
    ComboBox1->setEditText(QString());
    const bool byDepartment = field == QStringLiteral("部门");
    ComboBox1->setVisible(!byDepartment);
    ComboBox_bm->setVisible(byDepartment);
    department_->clear();
    department_->refill();
    const QString login = db::checkIdentifier(tab_login);
    QString sql;
    if (field == QStringLiteral("姓名"))
        sql = QStringLiteral("select xingming from %1 order by xingming");
    else if (field == QStringLiteral("工号"))
        sql = QStringLiteral("select gonghao from %1 order by gonghao");
    else if (field == QStringLiteral("角色"))
        sql = QStringLiteral("select distinct juese from %1 where trim(juese)<>'' order by juese");
    if (sql.isEmpty())
        return;
    const db::ResultSet rows = db::select(sql.arg(login));
    for (int r = 0; r < rows.recordCount(); ++r)
        ComboBox1->addItem(db::Field(rows.value(r, 0)).trimmed());
    ComboBox1->setEditText(QString());
}

void Tcaozuoyuangl_w::find()
{
    const QString field = ComboBox5->currentText();
    // Names, departments and roles are stored cleaned: the typed value is cleaned alike.
    const QString typed = ComboBox1->currentText().trimmed();
    const QString value = field == QStringLiteral("工号") || field == QStringLiteral("权限") ? typed
                                                                                          : text::cleanName(typed);
    QString where;
    db::Params params;
    if (field == QStringLiteral("部门")) {
        // An operator keeps his department's name: the name of now of the department chosen.
        if (const QString byName = ui::nameCondition(*department_, QStringLiteral("bumen"), params); !byName.isEmpty())
            where = QStringLiteral(" where ") + byName;
    } else if (!value.isEmpty()) {
        if (field == QStringLiteral("姓名")) {
            where = QStringLiteral(" where xingming like ?") + text::likeEscapeClause();
            params << text::likeContains(value);
        } else if (field == QStringLiteral("工号")) {
            where = QStringLiteral(" where gonghao=?");
            params << value;
        } else if (field == QStringLiteral("角色")) {
            where = QStringLiteral(" where juese=?");
            params << value;
        } else if (field == QStringLiteral("权限")) {
            where = QStringLiteral(" where quanxian like ?") + text::likeEscapeClause();
            params << text::likeContains(value);
        }
    }
    DBGrid1->open(listSelect() + where, params);
    if (!DBGrid1->isEmpty())
        fillCard(currentRowid());
}

qint64 Tcaozuoyuangl_w::currentRowid() const
{
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("rid")).asInteger();
}

void Tcaozuoyuangl_w::fillCard(qint64 rowid)
{
    const db::ResultSet row = db::select(QStringLiteral("select gonghao, xingming, juese, bumen, memo, photo from ") +
                                             db::checkIdentifier(tab_login) + QStringLiteral(" where rowid=?"),
                                         {rowid});
    auto* card = caozuoyuangl_lr_w;
    card->loaded->load(tab_login, QStringLiteral("rowid"), rowid);
    card->x2->setText(row.field("gonghao").asString());
    card->x11->setText(row.field("xingming").trimmed());
    card->ComboBox1->setEditText(row.field("juese").trimmed());
    card->department->load(QVariant(), row.field("bumen").trimmed());
    card->Edit2->clear();  // a stored password is never shown
    card->x9->setPlainText(row.field("memo").asString());
    card->setPhoto(row.field("photo").variant().toByteArray());
}

void Tcaozuoyuangl_w::Button2Click()
{
    auto* card = caozuoyuangl_lr_w;
    card->setMode(Tcaozuoyuangl_lr_w::Mode::Append);
    card->loaded->startNew();
    card->lockIdentity(false);
    card->setPhoto(QByteArray());
    card->clearEntry();
    card->x2->setText(QString::number(operators::proposedStaffNumber()));
    ui::showModal(*card);
}

void Tcaozuoyuangl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    // Only the administrator changes another operator's row.
    const bool own = DBGrid1->field(QStringLiteral("gonghao")).asInteger() == operators::loggedInNumber();
    if (!own && !operators::isAdministrator())
        return;
    fillCard(currentRowid());
    auto* card = caozuoyuangl_lr_w;
    card->lockIdentity(!operators::isAdministrator());
    card->setMode(Tcaozuoyuangl_lr_w::Mode::Edit);
    ui::showModal(*card);
}

void Tcaozuoyuangl_w::Button12Click()
{
    if (DBGrid1->isEmpty() || DBGrid1->currentRow() < 0)
        return;
    const qint64 number = DBGrid1->field(QStringLiteral("gonghao")).asInteger();
    const bool own = number == operators::loggedInNumber();
    if (!own && !operators::isAdministrator())
        return;
    if (own && DBGrid1->field(QStringLiteral("juese")).trimmed() == kAdminRole) {
        ui::messages().error(QStringLiteral("系统管理员不能删除。"));
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？")))
        return;
    const QString login = db::checkIdentifier(tab_login);
    {
        // The operator's permission rows go with him, so that a later operator given the
        // same staff number starts without them.
        db::Transaction t;
        db::exec(QStringLiteral("delete from ") + login + QStringLiteral(" where rowid=?"), {currentRowid()});
        db::exec(QStringLiteral("delete from ") + db::checkIdentifier(tab_login_quanxian) +
                     QStringLiteral(" where gonghao=? and not exists (select 1 from ") + login +
                     QStringLiteral(" where gonghao=?)"),
                 {number, number});
        t.commit();
    }
    DBGrid1->reopen();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tcaozuoyuangl_w::Button4Click()
{
    if (DBGrid1->isEmpty())
        return;
    bb_caozuoyuanmxb_w->open(QStringLiteral("select gonghao, xingming, juese, bumen from ") +
                             db::checkIdentifier(tab_login) + QStringLiteral(" order by gonghao"));
    bb_caozuoyuanmxb_w->preview();
}

bool Tcaozuoyuangl_w::appendsave(bool leaving)
{
    auto* card = caozuoyuangl_lr_w;
    const qint64 number = staffNumberOf(card->x2->text());
    db::exec(QStringLiteral("insert into ") + db::checkIdentifier(tab_login) +
                 QStringLiteral("(gonghao,xingming,pass,bumen,juese,memo,photo) values(?,?,?,?,?,?,?)"),
             {number, text::cleanName(card->x11->text()), hashPassword(card->Edit2->text()),
              card->department->nameToStore(), text::cleanName(card->ComboBox1->currentText()),
              card->memoText(), card->photoValue()});
    const qint64 rowid = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    DBGrid1->open(listSelect());
    DBGrid1->locate(QStringLiteral("rid"), rowid);
    card->loaded->keep();
    ui::messages().info(QStringLiteral("记录已新增。"));
    if (leaving)
        return true;
    if (ui::messages().question(QStringLiteral("还要继续新增记录吗？"))) {
        card->x2->setText(QString::number(operators::proposedStaffNumber()));
        card->clearEntry();
        card->setPhoto(QByteArray());  // the next operator starts without the last one's photo
        card->loaded->keep();
        card->x11->setFocus();
    } else {
        card->close();
    }
    return true;
}

bool Tcaozuoyuangl_w::editsave()
{
    return caozuoyuangl_lr_w->loaded->write([this](const QVariant& rowid) { return changeOperator(rowid.toLongLong()); });
}

bool Tcaozuoyuangl_w::changeOperator(qint64 rowid)
{
    auto* card = caozuoyuangl_lr_w;
    const QString login = db::checkIdentifier(tab_login);
    const db::ResultSet stored =
        db::select(QStringLiteral("select gonghao, xingming, juese from ") + login + QStringLiteral(" where rowid=?"), {rowid});
    if (stored.isEmpty())
        return false;
    const qint64 before = stored.field("gonghao").asInteger();
    const QString nameBefore = stored.field("xingming").trimmed();
    if (!operators::isAdministrator() && before != operators::loggedInNumber())
        return false;
    // A non-administrator keeps the staff number, name and role his rights and documents hang on.
    const bool keep = !operators::isAdministrator();
    const qint64 number = keep ? before : staffNumberOf(card->x2->text());
    const QString name = keep ? stored.field("xingming").trimmed() : text::cleanName(card->x11->text());
    const QString role = keep ? stored.field("juese").trimmed() : text::cleanName(card->ComboBox1->currentText());
    QString sets = QStringLiteral("gonghao=?, xingming=?, bumen=?, juese=?, memo=?, photo=?");
    db::Params params{number, name, card->department->nameToStore(), role, card->memoText(),
                      card->photoValue()};
    if (!card->Edit2->text().trimmed().isEmpty()) {
        sets += QStringLiteral(", pass=?");
        params << hashPassword(card->Edit2->text());
    }
    params << rowid;
    // A renamed operator may have made many documents: the save runs behind the wait notice, and
    // a cancel leaves everything as it was.
    const bool saved = ui::completes(QStringLiteral("正在保存,请稍候..."), [&] {
        db::Transaction t;
        db::exec(QStringLiteral("update ") + login + QStringLiteral(" set ") + sets + QStringLiteral(" where rowid=?"), params);
        // A renumbered operator keeps his permission rows and every record of his; a renamed one
        // every row naming him by his name (operators::nameColumns).
        if (number != before)
            operators::carryStaffNumber(before, number);
        if (name != nameBefore)
            operators::carryName(nameBefore, name, number);
        t.commit();
    });
    if (!saved)
        return false;
    // The logged-in operator's own card: the session takes the department and the name saved, as
    // a login would.
    if (before == operators::loggedInNumber()) {
        current_bumen = db::scalar(QStringLiteral("select bumen from ") + login + QStringLiteral(" where rowid=?"), {rowid})
                            .toString()
                            .trimmed();
        current_xingming = name;
    }
    DBGrid1->reopen();
    DBGrid1->locate(QStringLiteral("rid"), rowid);
    return true;
}
