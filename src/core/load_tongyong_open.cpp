/*
 * Configures the shared file picker with .doc as both its only listed extension and its separate
 * one.
 */
#include "core/load_tongyong_open.h"

#include "base/forms.h"

Tload_tongyong_open_w::Tload_tongyong_open_w()
    : FilePickerForm(QStringLiteral("load_tongyong_open_w"), {QStringLiteral(".doc")}, QStringLiteral(".doc"))
{
}

REGISTER_FORM(Tload_tongyong_open_w, load_tongyong_open_w)
