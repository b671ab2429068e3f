#include "base/messages.h"

#include "base/forms.h"
#include "base/hold.h"
#include "base/permissions.h"
#include "db/database.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <sqlite3.h>

namespace ui {

namespace {

class BoxSink : public MessageSink {
public:
    void show(Icon icon, const QString& caption, const QString& text) override
    {
        QMessageBox box(toBoxIcon(icon), caption, text, QMessageBox::Ok, QApplication::activeWindow());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.setDefaultButton(QMessageBox::Ok);
        box.exec();
    }
    bool ask(Icon icon, const QString& caption, const QString& text) override
    {
        QMessageBox box(toBoxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }

private:
    static QMessageBox::Icon toBoxIcon(Icon icon)
    {
        switch (icon) {
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::None: break;
        }
        return QMessageBox::NoIcon;
    }
};

BoxSink g_boxes;
MessageSink* g_sink = nullptr;
ModalDriver g_driver;

// The user's actions so far, and the last error box with the action it ended.
quint64 g_actions = 0;
struct ShownError {
    QString text;
    quint64 action = 0;
    bool shown = false;
} g_lastError;

}  // namespace

MessageSink& messages() { return g_sink ? *g_sink : g_boxes; }

MessageSink* setMessageSink(MessageSink* sink)
{
    MessageSink* old = g_sink;
    g_sink = sink;
    g_lastError = {};
    return old;
}

void noteUserInput() { ++g_actions; }

void showError(const std::exception& e, const QString& lead)
{
    const QString message = QString::fromUtf8(e.what());
    const QString text = lead.isEmpty() ? message : lead + QLatin1Char('\n') + message;
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    if (dbError && !dbError->detail().isEmpty())
        qWarning("%s", qUtf8Printable(QStringLiteral("%1 (%2)").arg(message, dbError->detail())));
    // A lock another program holds is met again by what the screen does as it settles after the
    // first box (its list takes the focus, its tree its first item): said once for the action.
    const int primary = dbError ? dbError->code() & 0xff : 0;
    const bool lock = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (lock && g_lastError.shown && g_lastError.action == g_actions && g_lastError.text == text)
        return;
    g_lastError = {text, g_actions, lock};
    messages().error(text);
}

bool guarded(const std::function<void()>& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        showError(e);
    }
    return false;
}

namespace {

// Whether a button or popup item with that caption adds, changes or deletes records (or saves
// them): its caption, accelerators aside, holds one of the words of such work.
bool changesRecords(QString caption)
{
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&"));
    caption.remove(accelerator);
    for (const char* word : {"新增", "增加", "添加", "插入", "修改", "编辑", "删除", "保存"})
        if (caption.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

// While a main-window screen is shown to an operator who may not use its item (it is open as
// a picker: every other way in follows the item), it only picks: the buttons and popup items
// that change records are held disabled.
class PickOnly {
public:
    explicit PickOnly(QDialog& screen)
    {
        if (permissions::mayOpen(screen.objectName()))
            return;
        for (QAbstractButton* b : screen.findChildren<QAbstractButton*>())
            if (changesRecords(b->text()))
                held_ << b;
        for (QAction* a : screen.findChildren<QAction*>())
            if (changesRecords(a->text()))
                held_ << a;
        for (QObject* c : held_)
            holdDisabled(c, HoldReason::PickOnly, true);
    }
    ~PickOnly()
    {
        for (QObject* c : held_)
            if (c)
                holdDisabled(c, HoldReason::PickOnly, false);
    }
    PickOnly(const PickOnly&) = delete;
    PickOnly& operator=(const PickOnly&) = delete;

private:
    QList<QPointer<QObject>> held_;
};

}  // namespace

int showModal(QDialog& dialog)
{
    const PickOnly pickOnly(dialog);
    if (g_driver)
        return g_driver(dialog);
    return dialog.exec();
}

bool showScreen(const QString& formName)
{
    auto* screen = qobject_cast<QDialog*>(app::form(formName));
    if (!screen)
        return false;
    showModal(*screen);
    return true;
}

ModalDriver setModalDriver(ModalDriver driver)
{
    ModalDriver old = std::move(g_driver);
    g_driver = std::move(driver);
    return old;
}

}  // namespace ui
