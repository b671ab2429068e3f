#pragma once
#include "documents/documententry.h"

namespace inventory {

// Stock transfers (DB): goods moved from one warehouse (yck_name, whose code is dc_ck_bianma) to
// another (mck_name, whose code is ck_bianma), stored in kcdbku; each saved line's price becomes
// its goods' purchase price.
const documents::DocKind& transfer();

}  // namespace inventory

// The stock transfer entry.
class Tkcdbgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Tkcdbgl_new_w();
    void FormShow() override;

protected:
    void fillPrint(const QString& table, bool preview) override;
};

extern Tkcdbgl_new_w* kcdbgl_new_w;
