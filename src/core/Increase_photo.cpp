/*
 * Builds the photo window as one PhotoBox filling the form, registered under Increase_photo_w.
 */
#include "core/Increase_photo.h"

#include <QVBoxLayout>

#include "base/forms.h"
#include "ui/photo.h"

TIncrease_photo_w::TIncrease_photo_w() : Form(QStringLiteral("Increase_photo_w"), QStringLiteral("图片"))
{
    resize(480, 400);
    Image1 = new ui::PhotoBox(QStringLiteral("Image1"), this);
    Image1->setToolTip(QStringLiteral("双击关闭窗体"));
    auto* box = new QVBoxLayout(this);
    // Zero margins let the picture fill the window to its edges.
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Image1);
    connect(Image1, &ui::PhotoBox::doubleClicked, this, [this] { close(); });
}

REGISTER_FORM(TIncrease_photo_w, Increase_photo_w)
