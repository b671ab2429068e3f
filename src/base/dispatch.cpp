/*
 * Keeps the caption-to-action table in one function-local static, so the static registrars in
 * other files can add rows before main whatever order they start in. A caption added again
 * replaces its action but is listed again in captions.
 */
#include "base/dispatch.h"

#include <QHash>

namespace dispatch {

namespace {

struct Registry {
    QHash<QString, Action> rows;
    QStringList added;
};

Registry& registry()
{
    static Registry r;
    return r;
}

}  // namespace

bool add(const QString& caption, Action action)
{
    registry().rows.insert(caption, action);
    registry().added << caption;
    return true;
}

bool add(std::initializer_list<const char*> captions, Action action)
{
    for (const char* c : captions)
        add(QString::fromUtf8(c), action);
    return true;
}

bool has(const QString& caption) { return registry().rows.contains(caption); }

bool run(const QString& caption)
{
    const auto it = registry().rows.constFind(caption);
    if (it == registry().rows.constEnd())
        return false;
    // The action is copied out of the hash before it runs, so an add during the run, which may
    // move the entry, cannot pull it from under the call.
    const Action action = *it;
    ui::guarded(action);
    return true;
}

QStringList captions() { return registry().added; }

}  // namespace dispatch
