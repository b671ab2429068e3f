#pragma once
#include <functional>

namespace ui {

// Typed work not saved, before a load, a new one or a close takes it away, is asked about:
// "当前单数据没有保存,确定要保存吗？". Yes runs save (true when it stored the work).
enum class UnsavedWork { Saved, Declined, Refused };
UnsavedWork askAboutUnsavedWork(const std::function<bool()>& save);

}  // namespace ui
