#pragma once
#include "db/resultset.h"
#include "ledger/accountpicker.h"

// The leaf-account picker of the ledger and finance dialogs: the leaf accounts of the chosen
// set (rebuilt into nofuleikemuku at each opening); acceptance writes into the caller named by
// caller_form_name through the caller's own entry:
//     PICKER_ENTRY(kemufind1_w, "cwmingxizhang_w") { ... kemufind1_w->current("ID_T") ... }
class Tkemufind1_w : public ledger::AccountPicker {
    Q_OBJECT
public:
    Tkemufind1_w();

    void FormShow() override;
    void DBGrid1DblClick() override;
    // A field of the highlighted account, trimmed.
    QString current(const QString& field) const;

protected:
    QString table() const override;
};

extern Tkemufind1_w* kemufind1_w;
