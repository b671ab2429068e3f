#pragma once
#include "ui/form.h"

// The main window. Each showing runs its show sequence, which hides the login form.
class Tmenu_w : public ui::Form {
    Q_OBJECT
public:
    Tmenu_w();

    void FormShow() override;
    // The title that login sets: the window's caption.
    void setProductTitle(const QString& title);
};

extern Tmenu_w* menu_w;
