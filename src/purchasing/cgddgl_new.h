#pragma once
#include "documents/documententry.h"

// Purchase orders (CD): the entry screen with its audit mark and stop flag.
class Tcgddgl_new_w : public documents::DocumentEntryScreen {
    Q_OBJECT
public:
    Tcgddgl_new_w();

    QLabel* Label20 = nullptr;        // "已审核", shown while the order carries the audit mark
    QPushButton* auditButton = nullptr;  // "审核(&H)" / "反审核(&H)"

    void setAudited(bool on);
    bool isAudited() const;
    void toggleAudit();

protected:
    void clearHeader() override;
    void headerToScreen(const documents::Document& doc) override;
    void screenToHeader(QVariantMap& header) const override;
};

extern Tcgddgl_new_w* cgddgl_new_w;
