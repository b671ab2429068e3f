#pragma once
#include <QDialog>
#include <QList>
#include <QMap>
#include <QQueue>
#include <QTemporaryDir>
#include <functional>

#include "base/messages.h"
#include "db/database.h"
#include "ui/shell.h"

class QColor;
namespace ui { class DataGrid; }
namespace report { struct Document; }

namespace testing {

struct RecordedMessage {
    ui::Icon icon;
    QString caption;
    QString text;
    bool question;
};

// Records every message box; questions are answered from a queue (No when it is empty).
class MessageRecorder : public ui::MessageSink {
public:
    void show(ui::Icon icon, const QString& caption, const QString& text) override;
    bool ask(ui::Icon icon, const QString& caption, const QString& text) override;

    void answer(bool yes) { answers.enqueue(yes); }
    void clear() { messages.clear(); answers.clear(); }
    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    bool contains(const QString& text) const { return texts().contains(text); }

    QList<RecordedMessage> messages;
    QQueue<bool> answers;
    int unanswered = 0;  // questions asked with an empty queue
    std::function<void()> whileAsking;  // runs while a question is on the screen
};

// Stands in for modal loops: shows the dialog (its show handler runs), runs the action queued
// for its object name, hides it again and returns the action's result (Rejected by default).
class ModalDriver {
public:
    using Action = std::function<int(QDialog&)>;
    void expect(const QString& dialogName, Action action) { actions[dialogName].enqueue(std::move(action)); }
    int run(QDialog& dialog);

    QStringList shown;  // object names in the order they were shown
    QMap<QString, QQueue<Action>> actions;
};

// A fresh database made by the real initial-database code in a temporary folder, the forms of
// the program, and the message recorder and modal driver installed. Operator 999 is logged in.
class Fixture {
public:
    Fixture();
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // Fills the operator globals from the operator's row and gates the controls that follow a
    // main-window item (as a successful login does).
    void loginAs(qint64 gonghao);
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MessageRecorder messages;
    ModalDriver modal;
    QList<QUrl> opened;  // files and pages handed to the desktop

private:
    ui::MessageSink* previousSink_ = nullptr;
    ui::ModalDriver previousDriver_;
    ui::ShellOpener previousOpener_;
};

// Renames an operator on his card, as the administrator does from 操作员管理 (修改, a name typed,
// 保存); the messages it gives are recorded as any others.
void renameOperator(Fixture& fx, qint64 number, const QString& name);

// 重新登录 from the main window as the operator of the number and password.
void reloginAs(Fixture& fx, const QString& number, const QString& password);

// Creates the program's forms once per test process.
void ensureForms();

// Makes the next watched statement's wait notice be cancelled as soon as the event loop runs
// with it on the screen (the program's polls having begun).
void cancelWaitNoticeOnceShown();

// The rows of a statement, each its values joined by "|".
QStringList statementRows(const QString& sql, const db::Params& params = {});
// The steps of a statement's query plan, each followed by ";".
QString queryPlan(const QString& sql, const db::Params& params = {});

// Whether a transaction committed while `work` ran had written the connection's temporary
// database, where the screens' results live (the end of such a transaction walks every page
// they hold).
bool writesTemporaryDatabase(const std::function<void()>& work);

// The cells of the grid's shown columns, over its first rows, whose date, document number, code
// or number (one word of Latin letters, digits and signs) the column is too narrow for, as the
// grid's style lays the cell out: each as "title: text, width of needed px"; and each such footer total the column
// is too narrow for, as "title footer: total, width of needed px".
QStringList cutCells(const ui::DataGrid& grid, int rows = 50);

// The texts of a laid-out report whose letters, painted whole as the pages are painted on a
// device of 600 dpi, ink a wider span than their element: each as "element: text, ink w of r px"
// (report pixels).
QStringList overwideTexts(const report::Document& doc);

// The bytes of a one-colour JPEG picture of the given size.
QByteArray jpegBytes(int width, int height, const QColor& color);

}  // namespace testing
