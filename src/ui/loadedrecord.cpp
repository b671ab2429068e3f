#include "ui/loadedrecord.h"

#include "base/messages.h"

namespace ui {

bool LoadedRecord::write(const std::function<bool(const QVariant&)>& update, const QString& said)
{
    if (!isLoaded() || !update(key_))
        return false;
    keep();
    if (!said.isEmpty())
        messages().info(said);
    return true;
}

}  // namespace ui
