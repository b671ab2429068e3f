#pragma once
#include "ui/form.h"

namespace ui { class PhotoBox; }

// The photo window: one picture, enlarged; a double-click on it closes the window.
//   Increase_photo_w->Image1->setPhoto(bytes); ui::showModal(*Increase_photo_w);
class TIncrease_photo_w : public ui::Form {
    Q_OBJECT
public:
    TIncrease_photo_w();
    ui::PhotoBox* Image1;
};

extern TIncrease_photo_w* Increase_photo_w;
