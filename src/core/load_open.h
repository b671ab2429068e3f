#pragma once
#include "ui/filechooser.h"

// Picks an Excel workbook (.xls or .xlsx) for the imports.
class Tload_open_w : public ui::FilePickerForm {
    Q_OBJECT
public:
    Tload_open_w();
};

extern Tload_open_w* load_open_w;
