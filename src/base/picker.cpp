/*
 * Keeps, per picker name, an ordered table of caller keys and the entries they run. PICKER_ENTRY
 * registrars fill it through add during static initialisation, and has, run and keys look it up.
 * show stores the caller's key in caller_form_name, sets the picker's texts and kind, then shows
 * it modally.
 */
#include "base/picker.h"

#include "base/forms.h"
#include "base/messages.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <vector>

namespace picker {

namespace {
struct Row {
    QString key;
    Entry entry;
};
// A function-local static is built on first use, so registrars in any file can add whatever the
// order of static initialisation.
QHash<QString, std::vector<Row>>& tables()
{
    static QHash<QString, std::vector<Row>> t;
    return t;
}
const Row* find(const QString& picker, const QString& key)
{
    const auto it = tables().constFind(picker);
    if (it == tables().constEnd()) return nullptr;
    // The first matching row wins, so a key added twice to one picker runs only its first entry.
    for (const Row& r : *it)
        if (r.key == key) return &r;  // exact, case-sensitive
    return nullptr;
}
}  // namespace

bool add(const char* picker, std::initializer_list<const char*> keys, Entry entry)
{
    auto& table = tables()[QString::fromUtf8(picker)];
    // Keys are appended, never replaced: each key gets its own row holding a copy of the entry.
    for (const char* k : keys) table.push_back({QString::fromUtf8(k), entry});
    return true;
}

bool has(const QString& picker, const QString& key) { return find(picker, key) != nullptr; }

bool run(const QString& picker, const QString& key)
{
    const Row* r = find(picker, key);
    if (!r) return false;
    r->entry();
    return true;
}

QStringList keys(const QString& picker)
{
    QStringList out;
    // value() yields an empty vector for an unknown picker, so the list is empty.
    for (const Row& r : tables().value(picker)) out << r.key;
    return out;
}

}  // namespace picker

namespace picker {

void show(QDialog& form, const QString& key, const QString& caption, const QString& listLabel, int kind)
{
    caller_form_name = key;
    if (!listLabel.isEmpty())
        if (auto* l = form.findChild<QLabel*>(QStringLiteral("Label1")))
            l->setText(listLabel);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // kind 2 looks for "RadioButton2"; when no such button exists, the picker's current choice
    // stays.
    if (auto* r = form.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(kind)))
        r->setChecked(true);
    ui::showModal(form);
}

void show(const QString& picker, const QString& key, const QString& caption, const QString& listLabel, int kind)
{
    // The key is stored even when no form of that name exists and nothing shows.
    caller_form_name = key;
    if (auto* form = qobject_cast<QDialog*>(app::form(picker)))
        show(*form, key, caption, listLabel, kind);
}

}  // namespace picker
