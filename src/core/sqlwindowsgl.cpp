/*
 * Lets an operator with the query permission run SQL typed into a memo. Memo1Change keeps an
 * upper-cased copy of the text and shows the warning panel, with the command button, when the text
 * names DELETE or DROP. Button1Click runs only text that compiles to one read-only statement that
 * returns rows, and shows those rows in the grid. Button3Click runs one statement of any kind,
 * after the typed access code is verified against the stored hash. Both compile through
 * compileFirst on the program's SQLite connection and run behind a notice that can be cancelled.
 */
#include "core/sqlwindowsgl.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <sqlite3.h>

#include "base/forms.h"
#include "base/dispatch.h"
#include "base/globals.h"
#include "base/password.h"
#include "db/database.h"
#include "db/schema.h"
#include "ui/datagrid.h"
#include "base/messages.h"
#include "ui/waitnotice.h"
#include "ui/widgets.h"

REGISTER_FORM(Tsqlwindowsgl_w, sqlwindowsgl_w)

namespace {

const QString kPermission = QStringLiteral("管理员查询");
const QString kCountLabel = QStringLiteral("符合条件的记录数:");

struct FirstStatement {
    sqlite3_stmt* statement = nullptr;  // finalized by the holder
    bool more = false;                  // something but blanks and comments follows it
    // sqlite3_finalize on a null statement is a no-op, so a holder whose compile failed can still
    // be destroyed.
    ~FirstStatement() { sqlite3_finalize(statement); }
};

// Compiles the first statement of text on the program's connection; throws DbError when it does
// not compile. A text that follows and does not compile counts as a statement too.
void compileFirst(const QString& text, FirstStatement& out)
{
    sqlite3* h = db::sqliteHandle();
    const QByteArray utf8 = text.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(h, utf8.constData(), -1, &out.statement, &tail) != SQLITE_OK)
        throw db::lastError(h);
    sqlite3_stmt* next = nullptr;
    // The tail is compiled only to learn whether another statement follows. Blanks or comments
    // alone yield OK and a null statement, so more stays false. "select 1; select 2" sets more,
    // and so does a tail that fails to compile.
    out.more = sqlite3_prepare_v2(h, tail, -1, &next, nullptr) != SQLITE_OK || next;
    sqlite3_finalize(next);
}

}  // namespace

// Only for operators whose permission string holds the keyword, whatever way the item is reached.
MENU_ACTION("管理员查询")
{
    if (!current_quanxian.contains(kPermission)) {
        ui::messages().error(QStringLiteral("无权使用管理员查询。"));
        return;
    }
    ui::showModal(*sqlwindowsgl_w);
}

Tsqlwindowsgl_w::Tsqlwindowsgl_w() : ui::Form(QStringLiteral("sqlwindowsgl_w"), QStringLiteral("高级查询"))
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFixedHeight(130);

    Panel_notice = new QFrame(this);
    Panel_notice->setObjectName(QStringLiteral("Panel_notice"));
    Panel_notice->setFrameShape(QFrame::StyledPanel);
    Panel_notice->setFixedWidth(190);
    auto* notice = new QVBoxLayout(Panel_notice);
    QLabel* heading = ui::label(QStringLiteral("! 特别注意"), Panel_notice);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: #c00000;"));
    notice->addWidget(heading);
    notice->addWidget(ui::label(QStringLiteral("请慎重使用　DELETE、DROP"), Panel_notice));
    notice->addWidget(ui::label(QStringLiteral("UPDATE等命令。"), Panel_notice));
    Edit1 = ui::lineEdit(QStringLiteral("Edit1"), Panel_notice);
    ui::maskAsPassword(Edit1);
    notice->addWidget(Edit1);
    Button3 = ui::button(QStringLiteral("执行命令(&D)"), QStringLiteral("Button3"), Panel_notice);
    notice->addWidget(Button3);

    Button1 = ui::button(QStringLiteral("查询(&F)"), QStringLiteral("Button1"), this);
    Button2 = ui::button(QStringLiteral("SQL语句清除(&E)"), QStringLiteral("Button2"), this);
    Button4 = ui::button(QStringLiteral("关闭(&C)"), QStringLiteral("Button4"), this);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    Label1 = ui::label(kCountLabel, this, QStringLiteral("Label1"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(Memo1, 1);
    top->addWidget(Panel_notice);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button4);
    layout->addLayout(buttons);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label1);

    connect(Memo1, &QPlainTextEdit::textChanged, this, ui::handler([this] { Memo1Change(); }));
    connect(Edit1, &QLineEdit::textChanged, this, ui::handler([this] { Edit1Change(); }));
    ui::onClick(Button1, [this] { Button1Click(); });
    ui::onClick(Button2, [this] { Button2Click(); });
    ui::onClick(Button3, [this] { Button3Click(); });
    ui::onClick(Button4, [this] { close(); });
    // Called once so the panel's visibility matches the empty memo before the first edit; the
    // command button starts disabled until a code is typed.
    Memo1Change();
    Button3->setEnabled(false);
    resize(680, 500);
}

void Tsqlwindowsgl_w::FormShow()
{
    // A code typed at an earlier showing does not open the button for the next one.
    Edit1->clear();
    Button3->setEnabled(false);
}

void Tsqlwindowsgl_w::Memo1Change()
{
    QStringList lines = Memo1->toPlainText().split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed().toUpper();
    // Lines are joined with nothing between them, so a keyword split over two lines, such as "DEL"
    // and "ETE", also shows the panel.
    sql_window_text = lines.join(QString());
    Panel_notice->setVisible(sql_window_text.contains(QLatin1String("DELETE")) ||
                             sql_window_text.contains(QLatin1String("DROP")));
}

// The code is checked when the button is pressed: its hash is slow to compute on purpose.
void Tsqlwindowsgl_w::Edit1Change() { Button3->setEnabled(!Edit1->text().trimmed().isEmpty()); }

bool Tsqlwindowsgl_w::accessCodeAccepted(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return false;
    const QString stored = db::scalar(QStringLiteral("select fangwenma from sqlwindowsetku")).toString();
    // An empty stored code refuses every typed code.
    return !stored.trimmed().isEmpty() && verifyPassword(typed, stored);
}

QString Tsqlwindowsgl_w::readingStatement(const QString& text)
{
    FirstStatement first;
    try {
        compileFirst(text, first);
    } catch (const db::DbError&) {
        // Any compile error means the text is not a query; the caller shows its own message.
        return QString();
    }
    sqlite3_stmt* st = first.statement;
    // A statement that writes, changes the connection (ATTACH, BEGIN: no rows) or waits for
    // values is not a query; nothing but blanks and comments may follow it.
    const bool reads = st && sqlite3_stmt_readonly(st) && sqlite3_column_count(st) > 0 &&
                       sqlite3_bind_parameter_count(st) == 0 && !first.more;
    // sqlite3_sql gives the text of the compiled statement alone, and it is copied before the
    // holder finalizes the statement.
    return reads ? QString::fromUtf8(sqlite3_sql(st)) : QString();
}

void Tsqlwindowsgl_w::Button1Click()
{
    if (sql_window_text.trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("SQL文本不能为空。"));
        return;
    }
    const QString statement = readingStatement(Memo1->toPlainText().trimmed());
    if (statement.isEmpty()) {
        ui::messages().error(QStringLiteral("非法的SQL命令。"));
        return;
    }
    Label1->setText(kCountLabel);
    try {
        ui::interruptible(QStringLiteral("正在查询,请稍候..."), [&] { DBGrid1->open(statement); });
    } catch (const db::DbError& e) {
        // The low byte of the code is SQLite's primary result code, so an extended interrupt code
        // also counts as a cancel.
        if ((e.code() & 0xff) == SQLITE_INTERRUPT)
            ui::messages().info(QStringLiteral("查询已取消。"));
        else
            ui::messages().error(QStringLiteral("非法的SQL命令。"));
        return;
    }
    // The count is set only after a complete open; on error or cancel the label keeps the bare
    // caption set above.
    Label1->setText(kCountLabel + QString::number(DBGrid1->rowCount()));
}

void Tsqlwindowsgl_w::Button2Click() { Memo1->clear(); }

void Tsqlwindowsgl_w::Button3Click()
{
    // Proceeds only while the panel is visible and the button enabled, that is, text naming DELETE
    // or DROP with a code typed.
    if (Panel_notice->isHidden() || !Button3->isEnabled())
        return;
    if (!accessCodeAccepted(Edit1->text())) {
        ui::messages().error(QStringLiteral("访问码错,请重新输入。"));
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    FirstStatement first;
    try {
        compileFirst(Memo1->toPlainText().trimmed(), first);
    } catch (const db::DbError& e) {
        // What SQLite found wrong goes to standard error with the standard box.
        ui::showError(db::DbError(QStringLiteral("非法的SQL命令。"), e.code(), e.detail()));
        return;
    }
    // Text with a second statement, or with a trailing part that does not compile, is refused as a
    // whole before any of it runs.
    if (first.more) {
        ui::messages().error(QStringLiteral("一次只能执行一条SQL命令。"));
        return;
    }
    // Text of only blanks or comments compiles to no statement and is ignored without a message.
    if (!first.statement)
        return;
    const QString statement = QString::fromUtf8(sqlite3_sql(first.statement));
    // The statement is finalized before db::exec compiles the text again, and the pointer is
    // nulled so the holder's destructor does not finalize it a second time.
    sqlite3_finalize(first.statement);
    first.statement = nullptr;
    ui::interruptible(QStringLiteral("正在执行,请稍候..."), [&statement] { db::exec(statement); });
}
