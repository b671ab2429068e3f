#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;

// The caller-key protocol of the shared pickers. A caller stores a fixed key naming itself in
// caller_form_name and shows the picker modally; on acceptance the picker runs the entry of
// that key, which writes the chosen row into the caller's controls or its current grid line
// (edited, not posted), and closes. Keys are compared exactly (case matters); a key the
// picker does not know writes nothing. The key is never cleared.
//
// Each caller registers its own entry from its own .cpp; the body reads the picker's current
// row through the picker's global instance:
//
//     PICKER_ENTRY(pinmingliebiao_w, "goodsgl_w") {
//         goodsGl_w->Edit_pm->setText(pinmingliebiao_w->current("goods_name"));
//     }
inline QString caller_form_name;
inline QString caller_form_name2;  // second key of the chart-of-accounts picker

namespace picker {

using Entry = std::function<void()>;

// Adds the entry of one or more keys to a picker's table; returns true (static registrars).
bool add(const char* picker, std::initializer_list<const char*> keys, Entry entry);
// Whether the picker has an entry for the key.
bool has(const QString& picker, const QString& key);
// Runs the picker's entry for the key; false (nothing written) when there is none.
bool run(const QString& picker, const QString& key);
// The keys of a picker's table, in the order added.
QStringList keys(const QString& picker);

// Stores the caller's key and shows the picker form modally, after setting its caption, the
// caption of its list label Label1 and checking its RadioButton<kind> (1: the first kind of
// entry). Empty texts leave the picker's own. By name, nothing shows when the form does not exist.
void show(QDialog& picker, const QString& key, const QString& caption = QString(),
          const QString& listLabel = QString(), int kind = 1);
void show(const QString& picker, const QString& key, const QString& caption = QString(),
          const QString& listLabel = QString(), int kind = 1);

}  // namespace picker

#define JXC_PICKER_CAT_I(a, b) a##b
#define JXC_PICKER_CAT(a, b) JXC_PICKER_CAT_I(a, b)
#define JXC_PICKER_ENTRY_I(n, picker_instance, ...)                                            \
    static void JXC_PICKER_CAT(jxcPickerEntry, n)();                                           \
    static const bool JXC_PICKER_CAT(jxcPickerEntryAdded, n) =                                 \
        picker::add(#picker_instance, {__VA_ARGS__}, &JXC_PICKER_CAT(jxcPickerEntry, n));      \
    static void JXC_PICKER_CAT(jxcPickerEntry, n)()
#define JXC_PICKER_ENTRY_N(n, picker_instance, ...) JXC_PICKER_ENTRY_I(n, picker_instance, __VA_ARGS__)

// Defines the entry of one or more keys in the table of the picker whose global instance is
// named; the braces that follow are its body.
#define PICKER_ENTRY(picker_instance, ...) JXC_PICKER_ENTRY_N(__COUNTER__, picker_instance, __VA_ARGS__)
