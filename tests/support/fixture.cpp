/*
 * Builds a fresh test world and inspects what the program then shows, paints and stores. Fixture
 * makes a new database in a temporary folder, points the program at it, resets settings, creates
 * the forms once and logs in an operator. While it lives, message boxes go to MessageRecorder,
 * modal dialogs go to ModalDriver and opened links go to its list, and its destructor restores the
 * previous hooks. Tests queue answers before the code under test asks.
 */
#include "support/fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <sqlite3.h>

#include "base/forms.h"
#include "base/globals.h"
#include "core/login.h"
#include "core/login_again.h"
#include "core/menu.h"
#include "base/paths.h"
#include "base/settings.h"
#include "core/caozuoyuangl.h"
#include "core/caozuoyuangl_lr.h"
#include "db/database.h"
#include "report/render.h"
#include "report/report.h"
#include "ui/datagrid.h"
#include "ui/popupgate.h"
#include "ui/waitnotice.h"

namespace testing {

void MessageRecorder::show(ui::Icon icon, const QString& caption, const QString& text)
{
    messages << RecordedMessage{icon, caption, text, false};
}

// Records the question first, then runs whileAsking so a test can act while the box is up; with no
// queued answer the question counts as unanswered and is answered no.
bool MessageRecorder::ask(ui::Icon icon, const QString& caption, const QString& text)
{
    messages << RecordedMessage{icon, caption, text, true};
    if (whileAsking)
        whileAsking();
    if (answers.isEmpty()) {
        ++unanswered;
        return false;
    }
    return answers.dequeue();
}

QStringList MessageRecorder::texts() const
{
    QStringList t;
    for (const auto& m : messages)
        t << m.text;
    return t;
}

// Shows the dialog so its widgets act as visible, then runs the next action queued under its
// object name and returns that action's result; with none queued it returns Rejected. Every
// showing is added to shown.
int ModalDriver::run(QDialog& dialog)
{
    const QString name = dialog.objectName();
    shown << name;
    dialog.show();
    int result = QDialog::Rejected;
    auto it = actions.find(name);
    if (it != actions.end() && !it->isEmpty()) {
        Action a = it->dequeue();
        result = a(dialog);
    }
    dialog.hide();
    return result;
}

// Lists cells among the first rows, and footer totals, whose one-word printable ASCII text is
// wider than its column; texts with a space or any other character are skipped.
QStringList cutCells(const ui::DataGrid& grid, int rows)
{
    QTableView* view = grid.view();
    static const QRegularExpression word(QStringLiteral("^[!-~]+$"));
    QStringList cut;
    for (int c = 0; c < grid.fieldNames().size(); ++c) {
        if (!grid.isColumnVisible(c))
            continue;
        for (int r = 0; r < std::min(rows, grid.rowCount()); ++r) {
            const QString text = grid.cellText(r, c);
            // The cell as the style lays it out (the text's ink, its margins) and the grid line.
            const int needed = view->sizeHintForIndex(view->model()->index(r, c)).width() + (view->showGrid() ? 1 : 0);
            if (word.match(text).hasMatch() && grid.columnWidth(c) < needed)
                cut << QStringLiteral("%1: %2, %3 of %4 px").arg(grid.title(c), text).arg(grid.columnWidth(c)).arg(needed);
        }
        // The footer's total, between the footer cell's margins of 3 px.
        const QString total = grid.footerText(c);
        const QWidget* footer = grid.findChild<QWidget*>(QStringLiteral("footer"));
        // The 6 is the two 3 px margins; without a footer widget the view's font is measured, but
        // the check below then skips the total.
        const int needed = QFontMetrics(footer ? footer->font() : view->font()).horizontalAdvance(total) + 6;
        if (footer && footer->isVisibleTo(&grid) && word.match(total).hasMatch() && grid.columnWidth(c) < needed)
            cut << QStringLiteral("%1 footer: %2, %3 of %4 px").arg(grid.title(c), total).arg(grid.columnWidth(c)).arg(needed);
    }
    return cut;
}

QStringList overwideTexts(const report::Document& doc)
{
    // Each text painted alone as the pages are painted, in a place wide enough that nothing cuts
    // it, on a device of the resolution a PDF is written at.
    constexpr double dpi = 600;
    // Image pixels per report pixel, 600/96 = 6.25, so an ink run of 125 image pixels reads as 20
    // px.
    constexpr double scale = dpi / 96;
    QHash<QString, double> inked;
    auto inkWidth = [&](const report::Item& item) {
        // Widths are cached by font family, size, weight and text, so a repeated label is painted
        // once; other item fields do not affect the width.
        const QString key = QStringLiteral("%1|%2|%3|%4").arg(item.font.family).arg(item.font.points).arg(item.font.bold).arg(item.text);
        if (const auto known = inked.constFind(key); known != inked.cend())
            return *known;
        // An em in report pixels, at 96 per 72, so 9 pt gives 12 px.
        const double em = item.font.points * 96 / 72;
        const qsizetype lines = item.text.count(u'\n') + 1;
        report::Item alone = item;
        alone.align = Qt::AlignLeft;
        // The rect starts one em in and is two em wider than one em per character; the image
        // extends one em beyond it on each side, so nothing clips the ink.
        alone.rect = QRectF(em, em, (item.text.size() + 2) * em, (lines + 1) * em);
        report::Document one;
        one.pages.append(report::Page{{alone}});
        QImage image(qCeil((item.text.size() + 4) * em * scale), qCeil((lines + 3) * em * scale), QImage::Format_Grayscale8);
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter p(&image);
        report::paintPage(p, one, 0);
        p.end();
        auto inkAt = [&](int x) {
            for (int y = 0; y < image.height(); ++y)
                if (image.constScanLine(y)[x] < 160)
                    return true;
            return false;
        };
        int first = 0, last = image.width() - 1;
        while (first <= last && !inkAt(first))
            ++first;
        while (last >= first && !inkAt(last))
            --last;
        // The width runs from the first to the last inked column, in report pixels; a text that
        // paints nothing measures 0.
        const double width = last < first ? 0 : (last - first + 1) / scale;
        inked.insert(key, width);
        return width;
    };
    QStringList over;
    for (const report::Page& page : doc.pages)
        for (const report::Item& item : page.items) {
            if (item.kind != report::Item::Text || item.text.trimmed().isEmpty())
                continue;
            const double width = inkWidth(item);
            if (width > item.rect.width())
                over << QStringLiteral("%1: %2, ink %3 of %4 px").arg(item.name, item.text).arg(width, 0, 'f', 1).arg(item.rect.width());
        }
    return over;
}

QByteArray jpegBytes(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

void ensureForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    app::createForms();
    // The forms go before the application object does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { app::destroyForms(); });
    qAddPostRoutine([] { app::destroyForms(); });
}

// Each fixture gets its own temporary folder and database file, set as the data folder and
// database path before settings load. The hooks are swapped before the login, so anything the
// login shows is recorded too.
Fixture::Fixture()
{
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    const QString file = dir.filePath(db::defaultFileName());
    db::createDatabase(file);
    setDataDir(dir.path());
    db::setDatabasePath(file);
    jxc_suffix.clear();
    assignTableNames();
    settings::mutableCurrent() = Settings{};
    settings::load();
    ensureForms();
    previousSink_ = ui::setMessageSink(&messages);
    previousDriver_ = ui::setModalDriver([this](QDialog& d) { return modal.run(d); });
    previousOpener_ = ui::setShellOpener([this](const QUrl& url) { opened << url; });
    loginAs(999);
}

Fixture::~Fixture()
{
    ui::setMessageSink(previousSink_);
    ui::setModalDriver(previousDriver_);
    ui::setShellOpener(previousOpener_);
    db::release();
}

// Reads the operator's row from the login table and makes it current; an unknown number throws
// rather than leaving the previous operator logged in.
void Fixture::loginAs(qint64 gonghao)
{
    const db::ResultSet row = db::select(QStringLiteral("select * from login where gonghao=?"), {gonghao});
    if (row.isEmpty())
        throw std::runtime_error("no such operator");
    login::setOperatorGlobals(QString::number(gonghao), row);
    ui::gatePopupItems();  // as the main window does at every login
}

// Queues the relogin dialog's answer, which types the number and password and clicks its button,
// then chooses the menu's relogin item, which shows that dialog.
void reloginAs(Fixture& fx, const QString& number, const QString& password)
{
    fx.modal.expect(QStringLiteral("login_again_w"), [number, password](QDialog&) {
        login_again_w->Edit1->setEditText(number);
        login_again_w->Edit2->setText(password);
        QTest::mouseClick(login_again_w->speedButton1, Qt::LeftButton);
        return 0;
    });
    menu_w->activate(QStringLiteral("重新登录"));
}

// Opens the operator list in entry mode and selects the operator's row. It then queues the edit
// dialog's answer, the new name and a click on Button1, and clicks the button that opens that
// dialog.
void renameOperator(Fixture& fx, qint64 number, const QString& name)
{
    caozuoyuangl_w->setEntryMode(true);
    caozuoyuangl_w->FormShow();
    ui::DataGrid* g = caozuoyuangl_w->DBGrid1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->value(r, QStringLiteral("gonghao")).toLongLong() == number)
            g->setCurrentRow(r);
    fx.modal.expect(QStringLiteral("caozuoyuangl_lr_w"), [name](QDialog&) {
        caozuoyuangl_lr_w->x11->setText(name);
        QTest::mouseClick(caozuoyuangl_lr_w->Button1, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    caozuoyuangl_w->Button3Click();
}

// The zero timer fires on the first event loop pass after this returns and cancels any wait notice
// open then, such as one shown during the caller's long statement.
void cancelWaitNoticeOnceShown()
{
    {
        // Polls begin a tenth of a second after the first statement watched in the program.
        const db::Interruptible warm([] { return false; });
        // A short statement, under a guard that never asks to stop, starts the watch's clock.
        db::scalar("with recursive n(i) as (select 1 union all select i+1 from n where i<5000) select count(*) from n");
    }
    QTest::qWait(150);
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* notice = qobject_cast<QProgressDialog*>(top); notice && top->objectName() == ui::waitNoticeName())
                notice->cancel();
    });
}

// Each row becomes its fields' text joined by |, so a row of 7 and abc reads 7|abc.
QStringList statementRows(const QString& sql, const db::Params& params)
{
    const db::ResultSet r = db::select(sql, params);
    QStringList rows;
    for (int i = 0; i < r.recordCount(); ++i) {
        QStringList v;
        for (int c = 0; c < r.fieldCount(); ++c)
            v << db::Field(r.value(i, c)).asString();
        rows << v.join(QLatin1Char('|'));
    }
    return rows;
}

// Joins the detail of each SQLite query plan step, each followed by a semicolon, so a test can
// search one string for an index name.
QString queryPlan(const QString& sql, const db::Params& params)
{
    const db::ResultSet steps = db::select(QStringLiteral("explain query plan ") + sql, params);
    QString plan;
    for (int i = 0; i < steps.recordCount(); ++i)
        plan += steps.value(i, QStringLiteral("detail")).toString() + QLatin1Char(';');
    return plan;
}

// Reports whether work wrote the temporary database: a commit hook keeps the highest transaction
// state that temp had at any commit.
bool writesTemporaryDatabase(const std::function<void()>& work)
{
    int highest = SQLITE_TXN_NONE;  // the temporary database's state at each commit
    sqlite3_commit_hook(
        db::sqliteHandle(),
        [](void* h) {
            int& state = *static_cast<int*>(h);
            state = std::max(state, sqlite3_txn_state(db::sqliteHandle(), "temp"));
            return 0;
        },
        &highest);
    try {
        work();
    } catch (...) {
        sqlite3_commit_hook(db::sqliteHandle(), nullptr, nullptr);
        throw;
    }
    sqlite3_commit_hook(db::sqliteHandle(), nullptr, nullptr);
    return highest >= SQLITE_TXN_WRITE;
}

}  // namespace testing
