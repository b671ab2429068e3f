/*
 * Configures the shared file picker for photos, listing both .jpg and .JPG and passing .jpg
 * separately.
 */
#include "core/load_photo_open.h"

#include "base/forms.h"

Tload_photo_open_w::Tload_photo_open_w()
    : FilePickerForm(QStringLiteral("load_photo_open_w"), {QStringLiteral(".jpg"), QStringLiteral(".JPG")},
                     QStringLiteral(".jpg"))
{
}

REGISTER_FORM(Tload_photo_open_w, load_photo_open_w)
