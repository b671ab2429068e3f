#include "ui/unsavedwork.h"

#include "base/messages.h"

namespace ui {

UnsavedWork askAboutUnsavedWork(const std::function<bool()>& save)
{
    if (!messages().question(QStringLiteral("当前单数据没有保存,确定要保存吗？")))
        return UnsavedWork::Declined;
    return save() ? UnsavedWork::Saved : UnsavedWork::Refused;
}

}  // namespace ui
