/*
 * Configures the shared file picker to list .xls and .xlsx files, passing .xls separately.
 */
#include "core/load_open.h"

#include "base/forms.h"

Tload_open_w::Tload_open_w()
    : FilePickerForm(QStringLiteral("load_open_w"), {QStringLiteral(".xls"), QStringLiteral(".xlsx")},
                     QStringLiteral(".xls"))
{
}

REGISTER_FORM(Tload_open_w, load_open_w)
