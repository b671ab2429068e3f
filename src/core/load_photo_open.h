#pragma once
#include "ui/filechooser.h"

// Picks a photo (.jpg) for the operator card, the goods card and the address book.
class Tload_photo_open_w : public ui::FilePickerForm {
    Q_OBJECT
public:
    Tload_photo_open_w();
};

extern Tload_photo_open_w* load_photo_open_w;
