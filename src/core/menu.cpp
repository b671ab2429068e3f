#include "core/menu.h"

#include "app/forms.h"
#include "core/login.h"

REGISTER_FORM(Tmenu_w, menu_w)

Tmenu_w::Tmenu_w() : ui::Form(QStringLiteral("menu_w"))
{
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(800, 600);
}

void Tmenu_w::setProductTitle(const QString& title) { setWindowTitle(title); }

void Tmenu_w::FormShow()
{
    if (login_w)
        login_w->hide();
}
