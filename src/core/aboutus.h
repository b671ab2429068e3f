#pragma once
#include "ui/form.h"

// The about box: the product's name, its mark and a greeting; closed with the close box.
class Taboutus_w : public ui::Form {
    Q_OBJECT
public:
    Taboutus_w();
    void FormShow() override;
};

extern Taboutus_w* aboutus_w;
