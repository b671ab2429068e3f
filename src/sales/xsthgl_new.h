#pragma once
#include "documents/documententry.h"

// Sales returns (XT; HT while Label14 reads anything but "[正常]"): stored negated.
class Txsthgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Txsthgl_new_w();
    // "校验退货有效性": every line's batch and goods must occur in an earlier issue; false (with
    // the message, that line current) at the first that does not.
    bool checkReturns();

protected:
    void afterGridLayout() override;
};

extern Txsthgl_new_w* xsthgl_new_w;
