#pragma once
#include "ui/filechooser.h"

// Picks a document (.doc) for the contract card.
class Tload_tongyong_open_w : public ui::FilePickerForm {
    Q_OBJECT
public:
    Tload_tongyong_open_w();
};

extern Tload_tongyong_open_w* load_tongyong_open_w;
