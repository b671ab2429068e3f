/*
 * Keeps the contract register. Functions in contracts read and write the contract table by rowid
 * inside immediate transactions. They keep contract numbers unique, counting numbers left behind
 * in the receipt and payment table, and carry those rows along when a contract is renumbered.
 * Thetonggl_w lists contracts: the search field chosen in ComboBox5 decides which of four input
 * panels is shown, and find turns that panel's input into a where clause. Add and change open the
 * hetonggl_lr_w card in the matching mode after loading the row into it. Delete asks before
 * removing, and afterSave selects the saved row again.
 */
#include "office/hetonggl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/text.h"
#include "office/hetonggl_lr.h"
#include "office/hetonggl_sfkuan.h"
#include "office/hetongtypegl.h"
#include "office/records.h"
#include "ui/loadedrecord.h"
#include "ui/datebox.h"
#include "ui/datagrid.h"
#include "ui/fields.h"
#include "base/messages.h"
#include "ui/popupgate.h"
#include "ui/widgets.h"

REGISTER_FORM(Thetonggl_w, hetonggl_w)

MENU_SHOWS("合同档案", hetonggl_w);

namespace contracts {

namespace {

QString table() { return db::checkIdentifier(tab_hetongku); }

// Twenty-four columns in a fixed order; values() must yield its parameters in this same order,
// with htfile as the twenty-fifth.
const QString kColumns = QStringLiteral(
    "htbianma,htname,yifang,httype,htjine,qddate,jhgq,qsdate,zzdate,dotype,qcren,qzren,wf_kaihuhang,wf_zhanghao,"
    "sjgq,yf_qzren,yf_tele,yf_address,yf_kaihuhang,yf_zhanghao,yf_startdate,yf_enddate,htmemo,wjm");

// Dates are stored as yyyy-MM-dd text, so the text comparisons on qddate in find order them as
// dates. An invalid date is stored as a string-typed NULL.
QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant(QMetaType::fromType<QString>());
}

// Text that does not parse gives an invalid QDate, which dateValue writes back as NULL.
QDate dateOf(const db::Field& f) { return QDate::fromString(f.trimmed(), QStringLiteral("yyyy-MM-dd")); }

db::Params values(const Contract& c, const Document& document)
{
    // The number is trimmed and upper-cased, so " ab-1" and "AB-1" collide. An absent actual
    // duration is stored as an integer-typed NULL. The memo is kept as typed.
    return {c.htbianma.trimmed().toUpper(), c.htname.trimmed(), text::cleanName(c.yifang), c.httype.trimmed(),
            money::toStore(c.htjine, appSettings().amountDecimals(), c.keptAmount), dateValue(c.qddate), c.jhgq,
            dateValue(c.qsdate), dateValue(c.zzdate), c.dotype.trimmed(), c.qcren.trimmed(), c.qzren.trimmed(),
            c.wf_kaihuhang.trimmed(), c.wf_zhanghao.trimmed(),
            c.sjgq ? QVariant(*c.sjgq) : QVariant(QMetaType::fromType<qint64>()), c.yf_qzren.trimmed(),
            c.yf_tele.trimmed(), c.yf_address.trimmed(), c.yf_kaihuhang.trimmed(), c.yf_zhanghao.trimmed(),
            dateValue(c.yf_startdate), dateValue(c.yf_enddate), c.htmemo, c.wjm.trimmed(), document};
}

// Whether the number is taken for the row `self` (-1: a new contract): another contract has
// it, or receipts or payments name it that are not the row's own (a deleted contract leaves
// its money under its number, which a new holder would take over).
bool numberTaken(const QString& number, qint64 self)
{
    const QString n = number.trimmed().toUpper();
    // Example: for a new contract (self -1) numbered AB-1, the first test finds any contract with
    // AB-1. The second is true when receipt rows carry AB-1 and no contract has rowid -1, which is
    // always. When editing row 5 that keeps AB-1, no other row has it, and its receipts belong to
    // row 5, so the result is false.
    return db::scalar(QStringLiteral("select exists(select 1 from %1 where htbianma=? and rowid<>?) or "
                                     "(exists(select 1 from %2 where htbianma=?) and "
                                     "not exists(select 1 from %1 where htbianma=? and rowid=?))")
                          .arg(table(), db::checkIdentifier(tab_hetongsfkuanmxku)),
                      {n, self, n, n, self})
        .toBool();
}

const QString kDuplicate = QStringLiteral("合同编号不能重复。");

}  // namespace

QString listSelect() { return QStringLiteral("select ") + kColumns + QStringLiteral(", rowid as rid from ") + table(); }

Document noDocument() { return QVariant(QMetaType::fromType<QByteArray>()); }

QString add(const Contract& c, const Document& document, qint64* rowid)
{
    // The duplicate check and the insert run in one immediate transaction, so no other writer can
    // take the number between them.
    db::Transaction lock(db::Transaction::Mode::Immediate);
    if (numberTaken(c.htbianma, -1))
        return kDuplicate;
    // Twenty-four "?," plus a final "?" give the 25 placeholders for kColumns and htfile.
    db::exec(QStringLiteral("insert into %1(%2,htfile) values(%3)")
                 .arg(table(), kColumns, QStringLiteral("?,").repeated(24) + QStringLiteral("?")),
             values(c, document));
    // Read before commit, in the same transaction, so it is the rowid of this insert.
    const qint64 id = db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
    lock.commit();
    // The caller may pass null when it does not need the new rowid.
    if (rowid)
        *rowid = id;
    return {};
}

QString update(qint64 rowid, const Contract& c, const Document& document)
{
    db::Transaction lock(db::Transaction::Mode::Immediate);
    // A contract deleted meanwhile is written nowhere, nor are the receipts of a blank number.
    if (!db::scalar(QStringLiteral("select exists(select 1 from ") + table() + QStringLiteral(" where rowid=?)"), {rowid}).toBool())
        return ui::recordDeletedMessage();
    if (numberTaken(c.htbianma, rowid))
        return kDuplicate;
    QString sets;
    // Builds "htbianma=?,…,htfile=?" in the same order as values(), and the rowid is appended
    // after them for the where clause.
    for (const QString& column : (kColumns + QStringLiteral(",htfile")).split(QLatin1Char(',')))
        sets += (sets.isEmpty() ? QString() : QStringLiteral(",")) + column + QStringLiteral("=?");
    // The old number is read before the update and normalised like values() does, so the receipt
    // rows can be found under it.
    const QString before = db::scalar(QStringLiteral("select htbianma from ") + table() + QStringLiteral(" where rowid=?"), {rowid})
                               .toString()
                               .trimmed()
                               .toUpper();
    db::Params params = values(c, document);
    params << rowid;
    db::exec(QStringLiteral("update ") + table() + QStringLiteral(" set ") + sets + QStringLiteral(" where rowid=?"), params);
    // The contract's receipts and payments are known by its number: they follow it, and its name.
    db::exec(QStringLiteral("update ") + db::checkIdentifier(tab_hetongsfkuanmxku) +
                 QStringLiteral(" set htbianma=?,htname=? where htbianma=?"),
             {params.at(0), params.at(1), before});
    lock.commit();
    return {};
}

// Only the contract row goes. Its receipts and payments remain under its number, which numberTaken
// then treats as taken.
void remove(qint64 rowid) { db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where rowid=?"), {rowid}); }

Contract load(qint64 rowid, Document* document)
{
    // select * also brings htfile, the stored document.
    const db::ResultSet r =
        db::select(QStringLiteral("select *, rowid as rid from ") + table() + QStringLiteral(" where rowid=?"), {rowid});
    // A row deleted since the list was read raises an error carrying the deleted-record message.
    if (r.isEmpty())
        throw db::DbError(ui::recordDeletedMessage());
    Contract c;
    c.htbianma = r.field("htbianma").trimmed();
    c.htname = r.field("htname").trimmed();
    c.yifang = r.field("yifang").trimmed();
    c.httype = r.field("httype").trimmed();
    c.htjine = r.field("htjine").asFloat();
    c.qddate = dateOf(r.field("qddate"));
    c.jhgq = r.field("jhgq").asInteger();
    c.qsdate = dateOf(r.field("qsdate"));
    c.zzdate = dateOf(r.field("zzdate"));
    c.dotype = r.field("dotype").trimmed();
    c.qcren = r.field("qcren").trimmed();
    c.qzren = r.field("qzren").trimmed();
    c.wf_kaihuhang = r.field("wf_kaihuhang").trimmed();
    c.wf_zhanghao = r.field("wf_zhanghao").trimmed();
    // A NULL actual duration leaves sjgq unset rather than 0.
    if (!r.field("sjgq").isNull())
        c.sjgq = r.field("sjgq").asInteger();
    c.yf_qzren = r.field("yf_qzren").trimmed();
    c.yf_tele = r.field("yf_tele").trimmed();
    c.yf_address = r.field("yf_address").trimmed();
    c.yf_kaihuhang = r.field("yf_kaihuhang").trimmed();
    c.yf_zhanghao = r.field("yf_zhanghao").trimmed();
    c.yf_startdate = dateOf(r.field("yf_startdate"));
    c.yf_enddate = dateOf(r.field("yf_enddate"));
    // The memo is read untrimmed, matching how values() stores it.
    c.htmemo = r.field("htmemo").asString();
    c.wjm = r.field("wjm").trimmed();
    if (document)
        *document = r.field("htfile").isNull() ? noDocument() : QVariant(r.field("htfile").variant().toByteArray());
    return c;
}

bool parseRange(const QString& low, const QString& high, double* from, double* to)
{
    bool ok1 = false, ok2 = false;
    *from = low.trimmed().toDouble(&ok1);
    *to = high.trimmed().toDouble(&ok2);
    // Both bounds must parse as numbers, so an empty box fails. A low bound above the high one is
    // passed on unchanged.
    return ok1 && ok2;
}

}  // namespace contracts

namespace {

// The choices the 执行状态 search offers in ComboBox1.
const QStringList kStates = {QStringLiteral("合同实施前"), QStringLiteral("合同实施中"), QStringLiteral("合同已实施")};

}  // namespace

Thetonggl_w::Thetonggl_w() : ui::Form(QStringLiteral("hetonggl_w"), QStringLiteral("合同管理"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    ComboBox5 = ui::comboBox(QStringLiteral("ComboBox5"), this, false);
    ComboBox5->addItems({QStringLiteral("合同编号"), QStringLiteral("合同名称"), QStringLiteral("乙方单位"),
                         QStringLiteral("合同分类"), QStringLiteral("签订日期"), QStringLiteral("金额"),
                         QStringLiteral("工期"), QStringLiteral("起草人"), QStringLiteral("签字人"),
                         QStringLiteral("执行状态")});

    Panel_date = office::searchPanel(QStringLiteral("Panel_date"), this);
    DateTimePicker1 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker1"), {}, Panel_date));
    DateTimePicker2 = static_cast<QDateEdit*>(ui::FieldPanel::make(ui::FieldKind::Date, QStringLiteral("DateTimePicker2"), {}, Panel_date));
    auto* dates = static_cast<QHBoxLayout*>(Panel_date->layout());
    dates->addWidget(ui::label(QStringLiteral("起始"), Panel_date));
    dates->addWidget(DateTimePicker1);
    dates->addWidget(ui::label(QStringLiteral("终止"), Panel_date));
    dates->addWidget(DateTimePicker2);

    Panel_cb = office::searchPanel(QStringLiteral("Panel_cb"), this);
    Label_cb = ui::label(QString(), Panel_cb, QStringLiteral("Label_cb"));
    ComboBox1 = ui::comboBox(QStringLiteral("ComboBox1"), Panel_cb);
    static_cast<QHBoxLayout*>(Panel_cb->layout())->addWidget(Label_cb);
    static_cast<QHBoxLayout*>(Panel_cb->layout())->addWidget(ComboBox1);
    static_cast<QHBoxLayout*>(Panel_cb->layout())->addStretch();

    Panel_je = office::searchPanel(QStringLiteral("Panel_je"), this);
    Label_je = ui::label(QString(), Panel_je, QStringLiteral("Label_je"));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel_je);
    Edit2 = ui::lineEdit(QStringLiteral("Edit2"), Panel_je);
    ui::acceptNumbersOnly(Edit1);
    ui::acceptNumbersOnly(Edit2);
    auto* je = static_cast<QHBoxLayout*>(Panel_je->layout());
    je->addWidget(Label_je);
    je->addWidget(Edit1);
    je->addWidget(ui::label(QStringLiteral("至"), Panel_je));
    je->addWidget(Edit2);

    Panel_text = office::searchPanel(QStringLiteral("Panel_text"), this);
    Label_text = ui::label(QString(), Panel_text, QStringLiteral("Label_text"));
    Edit3 = ui::lineEdit(QStringLiteral("Edit3"), Panel_text);
    static_cast<QHBoxLayout*>(Panel_text->layout())->addWidget(Label_text);
    static_cast<QHBoxLayout*>(Panel_text->layout())->addWidget(Edit3);

    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    Button4 = ui::button(QStringLiteral("复位(&S)"), QStringLiteral("Button4"), this);
    auto* search = new QHBoxLayout;
    search->addWidget(ui::label(QStringLiteral("搜索字段"), this));
    search->addWidget(ComboBox5);
    for (QWidget* p : {Panel_date, Panel_cb, Panel_je, Panel_text})
        search->addWidget(p);
    search->addWidget(Button1);
    search->addWidget(Button4);
    search->addStretch();

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    // Titles in the order of kColumns, one for each of the 24 selected columns.
    const struct { const char* title; int width; } columns[] = {
        {"编号", 86}, {"合同名称", 175}, {"乙方单位", 140}, {"合同分类", 76}, {"金额", 86}, {"签定日期", 63},
        {"计划工期", 63}, {"计划起始日", 63}, {"计划终止日", 63}, {"执行状态", 68}, {"起草人", 53}, {"签字人", 53},
        {"公司开户行", 96}, {"公司帐号", 125}, {"实际工期", 63}, {"乙方签字人", 73}, {"乙方电话", 86},
        {"乙方地址", 116}, {"乙方开户行", 96}, {"乙方帐号", 125}, {"实施起始日", 63}, {"实施终止日", 63},
        {"备注", 180}, {"文件名", 160}};
    for (int i = 0; i < 24; ++i)
        DBGrid1->column(i).title(QString::fromUtf8(columns[i].title)).width(columns[i].width).titleCentered();
    // rid holds the rowid that currentRowid reads; it stays in the result but is not shown.
    DBGrid1->column(QStringLiteral("rid")).hide();
    // The number and name stay in view while the other columns scroll.
    DBGrid1->setFrozenColumns(2);
    // A double-click on a row changes that contract, as the change button does.
    DBGrid1->setDoubleClickHandler([this] { Button3Click(); });

    Button2 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button2"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button12 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button12"), this);
    Button6 = ui::button(QStringLiteral("打印(&P)"), QStringLiteral("Button6"), this);
    Button8 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button8"), this);

    auto* box = new QVBoxLayout(this);
    box->addLayout(search);
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button2, Button3, Button12, Button6, Button8}));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const QString& caption, const QString& name, std::function<void()> f) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, ui::handler(std::move(f)));
        return a;
    };
    // The receipts, payments and settlement items each open their own page of the contract money
    // window.
    N2 = item(QStringLiteral("收款情况"), QStringLiteral("N2"), [] { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Receipts); });
    N3 = item(QStringLiteral("付款情况"), QStringLiteral("N3"), [] { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Payments); });
    N5 = item(QStringLiteral("结算查询"), QStringLiteral("N5"), [] { hetonggl_sfkuan_w->openPage(Thetonggl_sfkuan_w::Page::Settlement); });
    for (QAction* a : {N2, N3, N5})
        ui::gateLike(a, a->text());
    PopupMenu1->addSeparator();
    N6 = item(QStringLiteral("阅读文件"), QStringLiteral("N6"), [this] { N6Click(); });
    PopupMenu1->addSeparator();
    N1 = item(QStringLiteral("复位"), QStringLiteral("N1"), [this] { N1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The form and the grid both pop up the same menu, each placing it from its own coordinates.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->mapToGlobal(at)); });

    // Changing the search field switches the visible panel.
    connect(ComboBox5, &QComboBox::currentIndexChanged, this, ui::handler([this] { ComboBox5Click(); }));
    ui::onEnter(DateTimePicker1, [this] { DateTimePicker2->setFocus(); });
    ui::onEnter(DateTimePicker2, [this] { find(); });
    ui::onEnter(Edit3, [this] { find(); });
    ui::onEnter(ComboBox1, [this] { find(); });
    ui::onClick(Button1, [this] { find(); });
    ui::onClick(Button4, [this] { N1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button12, [this] { Button12Click(); });
    ui::onClick(Button8, [this] { close(); });
    // Shows the panel of the initial search field before the window is first shown.
    ComboBox5Click();
    resize(900, 520);
}

void Thetonggl_w::FormShow()
{
    // Each showing resets the search to the signing date from today to today and lists what it
    // finds.
    N1Click();
    find();
}

void Thetonggl_w::N1Click()
{
    // setCurrentIndex emits its change signal, which switches the panel, only when the index
    // really changes. When 签订日期 is already current, the switch is called directly instead.
    const int signing = ComboBox5->findText(QStringLiteral("签订日期"));
    if (ComboBox5->currentIndex() != signing)
        ComboBox5->setCurrentIndex(signing);  // runs the switch
    else
        ComboBox5Click();
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    ComboBox1->setEditText(QString());
}

void Thetonggl_w::ComboBox5Click()
{
    // A field that matches none of the branches leaves the panels as they are.
    const QString field = ComboBox5->currentText().trimmed();
    QWidget* shown = nullptr;
    if (field == QStringLiteral("签订日期")) {
        shown = Panel_date;
    } else if (QStringList{"合同编号", "合同名称", "起草人", "签字人"}.contains(field)) {
        shown = Panel_text;
        Label_text->setText(field);
    } else if (QStringList{"乙方单位", "合同分类", "执行状态"}.contains(field)) {
        shown = Panel_cb;
        Label_cb->setText(field);
        ComboBox1->clear();
        // The party search gets a wider box than the category and state searches.
        ComboBox1->setFixedWidth(field == QStringLiteral("乙方单位") ? 214 : 136);
        if (field == QStringLiteral("合同分类"))
            ComboBox1->addItems(office::contractTypeNames());
        else if (field == QStringLiteral("执行状态"))
            ComboBox1->addItems(kStates);
        // Clears the text after filling the list, so no item is preselected and the search starts
        // empty.
        ComboBox1->setEditText(QString());
    } else if (field == QStringLiteral("金额") || field == QStringLiteral("工期")) {
        shown = Panel_je;
        Label_je->setText(field);
    }
    if (!shown)
        return;
    for (QWidget* p : {Panel_date, Panel_cb, Panel_je, Panel_text})
        p->setVisible(p == shown);
}

void Thetonggl_w::find()
{
    // Stops when the two search dates are out of order.
    if (!ui::periodInOrder(DateTimePicker1, DateTimePicker2))
        return;
    const QString field = ComboBox5->currentText();
    const QString typed = Edit3->text().trimmed();
    const QString chosen = ComboBox1->currentText().trimmed();
    // The signing period filters every search except the number search. Example: 合同名称 with "供"
    // gives qddate between the two dates and htname containing 供.
    QString where = QStringLiteral(" where qddate>=? and qddate<=?");
    db::Params params{DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")),
                      DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"))};
    auto contains = [&](const char* column, const QString& value) {
        where += QStringLiteral(" and %1 like ?").arg(QLatin1String(column)) + text::likeEscapeClause();
        params << text::likeContains(value);
    };
    if (field == QStringLiteral("合同编号")) {
        where = QStringLiteral(" where htbianma like ?") + text::likeEscapeClause();
        params = {text::likeContains(typed)};
    } else if (field == QStringLiteral("合同名称")) {
        contains("htname", typed);
    } else if (field == QStringLiteral("乙方单位")) {
        contains("yifang", chosen);
    } else if (field == QStringLiteral("合同分类")) {
        contains("httype", chosen);
    } else if (field == QStringLiteral("执行状态")) {
        contains("dotype", chosen);
    } else if (field == QStringLiteral("起草人")) {
        contains("qcren", typed);
    } else if (field == QStringLiteral("签字人")) {
        contains("qzren", typed);
    } else if (field == QStringLiteral("金额") || field == QStringLiteral("工期")) {
        double low = 0, high = 0;
        // On a range that is not numeric, the grid is closed and nothing is listed. The amount and
        // duration searches also keep the signing period.
        if (!contracts::parseRange(Edit1->text(), Edit2->text(), &low, &high)) {
            DBGrid1->close();
            ui::messages().error(QStringLiteral("查询范围必须为数字。"));
            return;
        }
        where += field == QStringLiteral("金额") ? QStringLiteral(" and htjine>=? and htjine<=?")
                                                  : QStringLiteral(" and jhgq>=? and jhgq<=?");
        params << low << high;
    }
    DBGrid1->open(contracts::listSelect() + where, params);
}

qint64 Thetonggl_w::currentRowid() const
{
    return office::currentKey(DBGrid1, QStringLiteral("rid"));
}

bool Thetonggl_w::showRecordContent()
{
    // A negative rowid means the grid has no current row, so nothing is loaded.
    const qint64 rowid = currentRowid();
    if (rowid < 0)
        return false;
    contracts::Document document;
    // load raises an error if the row was deleted since it was listed.
    const contracts::Contract c = contracts::load(rowid, &document);
    // The card records which row it is editing before its fields are filled.
    hetonggl_lr_w->loaded->load(tab_hetongku, QStringLiteral("rowid"), rowid);
    hetonggl_lr_w->fill(c, document);
    return true;
}

void Thetonggl_w::Button2Click()
{
    auto* card = hetonggl_lr_w;
    // Append mode, a new loaded record and an empty card, in that order, before the card is shown.
    card->setMode(Thetonggl_lr_w::Mode::Append);
    card->loaded->startNew();
    card->clearEntry();
    ui::showModal(*card);
}

void Thetonggl_w::Button3Click()
{
    // Without a current row, or with a row that no longer exists, the card is not opened.
    if (!showRecordContent())
        return;
    hetonggl_lr_w->setMode(Thetonggl_lr_w::Mode::Edit);
    ui::showModal(*hetonggl_lr_w);
}

void Thetonggl_w::Button12Click()
{
    const qint64 rowid = currentRowid();
    // The confirmation is shown only when a row is selected. The notice appears only when
    // removeAsked reports true.
    if (rowid >= 0 && office::removeAsked(QStringLiteral("确定要删除这条记录吗？"), [rowid] { contracts::remove(rowid); }, {DBGrid1}))
        ui::messages().info(QStringLiteral("记录已删除。"));
}

void Thetonggl_w::N6Click()
{
    if (!showRecordContent())
        return;
    // The stored file is opened only when the card's file state after loading is Load. A failure
    // to open gives the error below.
    if (hetonggl_lr_w->fileState == Thetonggl_lr_w::FileState::Load && !contracts::openDocument(hetonggl_lr_w->filePath))
        ui::messages().error(QStringLiteral("该文件不能打开。"));
}

void Thetonggl_w::afterSave(qint64 rowid)
{
    // Lists again and selects the saved row by its rid.
    office::showAgain({DBGrid1}, QStringLiteral("rid"), rowid);
}
