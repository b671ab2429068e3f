/*
 * Keeps the cashier's accounts table. The accounts namespace hands out codes inside the cash and
 * bank ranges, checks opening dates against closed years, and adds, rewrites, deletes and loads
 * rows. Each write runs in an immediate transaction that repeats its own checks. Tjxczhanghugl_w
 * lists the table with the net opening in its footer, sends adding and editing to
 * jxczhanghugl_lr_w, and refreshes once that dialog closes. While pickFor has set a key, a
 * double-click hands the row to the picker instead of editing.
 */
#include "cashbank/jxczhanghugl.h"

#include <QVBoxLayout>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "base/text.h"
#include "cashbank/balances.h"
#include "cashbank/jxczhanghugl_lr.h"
#include "db/database.h"
#include "documents/closedyear.h"
#include "documents/documents.h"
#include "ui/datagrid.h"
#include "ui/displayformat.h"
#include "ui/widgets.h"

REGISTER_FORM(Tjxczhanghugl_w, jxczhanghugl_w)

MENU_SHOWS("帐户设置", jxczhanghugl_w);

namespace accounts {

namespace {

// The table name goes through db::checkIdentifier because it is pasted into SQL text, not bound as
// a parameter.
QString table() { return db::checkIdentifier(tab_jxczhanghuku); }

// Codes are seven digits: the kind's prefix 1001 or 1002, followed by 001 to 999.
qint64 first(Kind kind) { return kind == Kind::Cash ? 1001001 : 1002001; }
qint64 last(Kind kind) { return kind == Kind::Cash ? 1001999 : 1002999; }

// Every column that names an account by its code: the journal, the sales receipts, the purchase
// payments and the cheque books, with the year archives of each.
QVector<documents::CodeColumn> namingColumns()
{
    return documents::withArchives({{tab_jxcchunaliushuizhangku, QStringLiteral("kemudm")},
                                    {tab_shoukuanmingxiku, QStringLiteral("zh_bianma")},
                                    {tab_fukuanmingxiku, QStringLiteral("zh_bianma")},
                                    {tab_zhipiaogoumaimxku, QStringLiteral("bianma")}});
}

// The parameters follow the column order of the insert and update after bianma: name, number,
// side, amount, debit, credit, date. The amount goes to jiefang or to daifang by side, and the
// other column gets 0. With keepStored the stored figure is written unrounded.
db::Params values(const Account& a)
{
    const QVariant amount = a.keepStored ? a.stored : QVariant(money::round(a.jine, appSettings().amountDecimals()));
    return {text::cleanName(a.kaihuhang), a.zhanghao.trimmed(), a.debit ? QStringLiteral("借") : QStringLiteral("贷"),
            amount, a.debit ? amount : QVariant(0.0), a.debit ? QVariant(0.0) : amount,
            a.jzdate.toString(QStringLiteral("yyyy-MM-dd"))};
}

}  // namespace

bool kindOf(qint64 code, Kind* kind)
{
    // The test is on text, so 1002005 gives "1002" and Bank. A code of neither prefix, such as 0,
    // returns false and leaves *kind untouched.
    const QString prefix = QString::number(code).left(4);
    if (prefix == QStringLiteral("1001"))
        *kind = Kind::Cash;
    else if (prefix == QStringLiteral("1002"))
        *kind = Kind::Bank;
    else
        return false;
    return true;
}

qint64 nextCode(Kind kind)
{
    const qint64 lo = first(kind), hi = last(kind);
    // The accounts table is added to the naming columns, so the highest code in lo..hi anywhere is
    // found. For example, a top of 1002007 gives 1002008, no code gives 1002001, and a top of
    // 1002999 gives 1003000, which is past hi, so the result is 0.
    const qint64 top =
        documents::highestNamed(namingColumns() << documents::CodeColumn{tab_jxczhanghuku, QStringLiteral("bianma")}, {{lo, hi}});
    if (top == 0)
        return lo;
    const qint64 next = top + 1;
    return next > hi ? 0 : next;
}

QString openingDateRefusal(const Account& a)
{
    const QString closed = documents::closedDayRefusal(a.jzdate);
    // A date outside every closed year passes at once.
    if (closed.isEmpty())
        return {};
    const QVariant held = db::scalar(QStringLiteral("select jzdate from %1 where bianma=?").arg(table()), {a.bianma});
    // A date inside a closed year passes only when it equals the date already stored under this
    // code. A new account has no row, so held is empty and the date is refused; an edit that keeps
    // a carried account's date passes.
    return held.toString().left(10) == a.jzdate.toString(QStringLiteral("yyyy-MM-dd")) ? QString() : closed;
}

QDate firstOpenDay()
{
    const int year = documents::lastClosedYear();
    // Closed year Y gives 1 January of Y+1; a year of 0 or less gives an invalid date.
    return year > 0 ? QDate(year + 1, 1, 1) : QDate();
}

QString add(const Account& a)
{
    // The date, name and code checks and the insert all run under one transaction; an early return
    // skips commit.
    db::Transaction t(db::Transaction::Mode::Immediate);
    if (const QString why = openingDateRefusal(a); !why.isEmpty())
        return why;
    const db::ResultSet names = db::select(QStringLiteral("select kaihuhang from ") + table());
    // Names are compared with text::sameName over every row rather than by SQL equality.
    for (const auto& r : names.rows())
        if (text::sameName(r.value(0).toString(), a.kaihuhang))
            return QStringLiteral("开户行名称不能重复。");
    if (db::scalar(QStringLiteral("select count(*) from %1 where bianma=?").arg(table()), {a.bianma}).toLongLong() > 0)
        return QStringLiteral("帐户库有重复的帐户编码,请核实。");
    db::Params p = values(a);
    // bianma goes first to match the insert's column list.
    p.prepend(a.bianma);
    db::exec(QStringLiteral("insert into %1(bianma,kaihuhang,zhanghao,fangxiang,jine,jiefang,daifang,jzdate) "
                            "values(?,?,?,?,?,?,?,?)")
                 .arg(table()),
             p);
    t.commit();
    return {};
}

void update(const Account& a)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // Unlike add, a refusal here is thrown, not returned.
    if (const QString why = openingDateRefusal(a); !why.isEmpty())
        throw db::DbError(why);
    db::Params p = values(a);
    // bianma is appended last for the where clause.
    p << a.bianma;
    db::exec(QStringLiteral("update %1 set kaihuhang=?,zhanghao=?,fangxiang=?,jine=?,jiefang=?,daifang=?,jzdate=? "
                            "where bianma=?")
                 .arg(table()),
             p);
    t.commit();
}

QString removalRefusal(qint64 bianma)
{
    // An account holds money while its opening (or the balance the year-end carried) is not
    // zero at the cent.
    const QVariant opening = db::scalar(QStringLiteral("select jine from %1 where bianma=?").arg(table()), {bianma});
    const bool holdsMoney = money::toUnits(opening.toDouble(), appSettings().amountDecimals()) != 0;
    // The naming tables, archives included, are searched only when the account holds no money.
    const bool used = holdsMoney || documents::codeNamed(namingColumns(), bianma);
    return used ? QStringLiteral("帐户已使用,不能删除。") : QString();
}

void remove(qint64 bianma)
{
    db::Transaction t(db::Transaction::Mode::Immediate);
    // The refusal is checked again inside the transaction, even though the button checks it before
    // asking.
    if (const QString why = removalRefusal(bianma); !why.isEmpty())
        throw db::DbError(why);
    db::exec(QStringLiteral("delete from %1 where bianma=?").arg(table()), {bianma});
    t.commit();
}

Account load(qint64 bianma)
{
    const db::ResultSet r = db::select(QStringLiteral("select * from %1 where bianma=?").arg(table()), {bianma});
    Account a;
    // An unknown code gives a default Account: code 0 and an invalid date.
    if (r.isEmpty())
        return a;
    a.bianma = r.field("bianma").asInteger();
    a.kaihuhang = r.field("kaihuhang").trimmed();
    a.zhanghao = r.field("zhanghao").trimmed();
    a.debit = r.field("fangxiang").trimmed() == QStringLiteral("借");
    a.jine = r.field("jine").asFloat();
    a.stored = r.field("jine").variant();
    // Only the first ten characters are parsed, so any time part of the stored value is ignored.
    a.jzdate = QDate::fromString(r.field("jzdate").asString().left(10), QStringLiteral("yyyy-MM-dd"));
    return a;
}

std::optional<qint64> totals(QString* side)
{
    const std::optional<qint64> net = cashbank::netUnits(tab_jxczhanghuku, appSettings().amountDecimals());
    *side = !net ? QString() : *net > 0 ? QStringLiteral("借") : *net < 0 ? QStringLiteral("贷") : QStringLiteral("平");
    if (!net)
        return std::nullopt;
    return *net < 0 ? -*net : *net;
}

}  // namespace accounts

Tjxczhanghugl_w::Tjxczhanghugl_w() : ui::Form(QStringLiteral("jxczhanghugl_w"), QStringLiteral("出纳帐户"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    Button4 = ui::button(QStringLiteral("新增(&A)"), QStringLiteral("Button4"), this);
    Button3 = ui::button(QStringLiteral("修改(&E)"), QStringLiteral("Button3"), this);
    Button2 = ui::button(QStringLiteral("删除(&D)"), QStringLiteral("Button2"), this);
    Button5 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button5"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setRowSelect(true);
    DBGrid1->column(QStringLiteral("bianma")).title(QStringLiteral("编码")).width(52).titleCentered();
    DBGrid1->column(QStringLiteral("kaihuhang")).title(QStringLiteral("开户行")).width(139).titleCentered()
        .footerText(QStringLiteral("余额合计:"));
    DBGrid1->column(QStringLiteral("zhanghao")).title(QStringLiteral("帐号")).width(146).titleCentered();
    DBGrid1->column(QStringLiteral("fangxiang")).title(QStringLiteral("方向")).width(32).titleCentered();
    DBGrid1->column(QStringLiteral("jine")).title(QStringLiteral("余额")).width(78).titleCentered();
    // select * also brings the two side columns and the date, which stay hidden.
    for (const char* f : {"jiefang", "daifang", "jzdate"})
        DBGrid1->column(QString::fromLatin1(f)).hide();
    DBGrid1->setDoubleClickHandler([this] { DBGrid1DblClick(); });

    auto* box = new QVBoxLayout(this);
    box->addLayout(ui::buttonRow({Button4, Button3, Button2}));
    box->addWidget(DBGrid1, 1);
    box->addLayout(ui::buttonRow({Button5}));
    ui::onClick(Button4, [this] { Button4Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button5, [this] { close(); });
    resize(500, 320);
}

void Tjxczhanghugl_w::FormShow() { find(); }

void Tjxczhanghugl_w::find()
{
    DBGrid1->open(QStringLiteral("select * from ") + db::checkIdentifier(tab_jxczhanghuku) + QStringLiteral(" order by bianma"));
    Getyue();
}

void Tjxczhanghugl_w::Getyue()
{
    QString side;
    const std::optional<qint64> units = accounts::totals(&side);
    DBGrid1->column(QStringLiteral("fangxiang")).footerText(side);
    // As a plain number, as the balances are listed: every digit, no trailing zeros.
    const int decimals = appSettings().amountDecimals();
    // With 2 decimals the format is "0.##", so a total of 12.50 shows as 12.5; with 0 decimals it
    // is "0".
    const QString plain = decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'#') : QStringLiteral("0");
    DBGrid1->column(QStringLiteral("jine")).footerText(units ? ui::formatUnits(*units, decimals, plain) : QString());
    if (!units)
        ui::messages().error(money::totalLimitMessage());
}

qint64 Tjxczhanghugl_w::currentCode() const
{
    // -1 when the grid has no current row; the buttons treat that as nothing selected.
    return DBGrid1->currentRow() < 0 ? -1 : DBGrid1->field(QStringLiteral("bianma")).asInteger();
}

void Tjxczhanghugl_w::Button4Click()
{
    jxczhanghugl_lr_w->prepareAdd();
    ui::showModal(*jxczhanghugl_lr_w);
    // The list reloads whenever the dialog closes, whether or not anything was saved.
    find();
}

void Tjxczhanghugl_w::Button3Click()
{
    if (DBGrid1->isEmpty() || currentCode() < 0)
        return;
    const qint64 code = currentCode();
    jxczhanghugl_lr_w->fill(accounts::load(code));
    jxczhanghugl_lr_w->setMode(Tjxczhanghugl_lr_w::Mode::Edit);
    ui::showModal(*jxczhanghugl_lr_w);
    find();
    // The edited account is located again after the reload.
    DBGrid1->locate(QStringLiteral("bianma"), code);
}

void Tjxczhanghugl_w::Button2Click()
{
    if (DBGrid1->isEmpty() || currentCode() < 0)
        return;
    const qint64 code = currentCode();
    // The refusal is shown before the confirmation, so a used account is never offered for
    // deletion.
    if (const QString why = accounts::removalRefusal(code); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    accounts::remove(code);
    find();
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void Tjxczhanghugl_w::pickFor(const QString& key)
{
    pickingFor_ = key;
    // Done clears pickingFor_ however pickFor leaves, so the key is held only while picker::show
    // runs.
    struct Done {
        QString& key;
        ~Done() { key.clear(); }
    } done{pickingFor_};
    picker::show(*this, key);
}

void Tjxczhanghugl_w::DBGrid1DblClick()
{
    if (DBGrid1->isEmpty())
        return;
    // If picker::run returns false, the double-click falls through to editing.
    if (!pickingFor_.isEmpty() && picker::run(QStringLiteral("jxczhanghugl_w"), pickingFor_)) {
        close();
        return;
    }
    Button3->click();  // edits as 修改 does, when 修改 may
}
