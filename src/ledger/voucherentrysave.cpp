// Saving and deleting on the voucher entry screen: the voucher saved (new or edited), the voucher
// deleted ("凭证删除"), and the summary of the vouchers found ("凭证汇总"). Calls ledger/ (the
// vouchers, the summary table) and ui/.
#include "ledger/pingzhenIngl.h"

#include <QLineEdit>
#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemugl.h"
#include "ledger/pingzhenTotalbiao.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhengsljeLR.h"
#include "ledger/voucherentryinternal.h"
#include "ledger/voucherquery.h"
#include "ledger/zhaiyaogl.h"
#include "masterdata/partyforms.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

namespace v = ledger::vouchers;
using namespace ledger::voucherentry;

void TpingzhenIngl_w::Button9Click() { saveVoucher(); }

// The shown page is stored first so v::save writes the typed cells. The loaded key is passed only
// in edit mode, so only then is a stored voucher replaced.
bool TpingzhenIngl_w::saveVoucher()
{
    RecordSave();
    v::SaveRequest rq;
    rq.numberText = Edit1->text();
    rq.word = ComboBox5->currentText();
    rq.attachments = Edit2->text();
    rq.year = nian->text().toInt();
    rq.month = yue->text().toInt();
    rq.day = Ri->text();
    if (editMode())
        rq.loaded = loaded_;
    const v::SaveResult r = v::save(rq);
    if (!r.refusal.isEmpty()) {
        ui::messages().error(r.refusal);
        QWidget* field = nullptr;
        // Focus follows the exact refusal text, so a changed message in the vouchers module leaves
        // focus where it was unless these texts change with it.
        if (r.refusal == QLatin1String("凭证号不能为空。"))
            field = Edit1;
        else if (r.refusal == QLatin1String("凭证字不能为空。"))
            field = ComboBox5;
        else if (r.refusal.startsWith(QStringLiteral("附件")))
            field = Edit2;
        else if (r.refusal == QLatin1String("凭证日期无效。"))
            field = Ri;
        if (auto* e = qobject_cast<QLineEdit*>(field))
            e->selectAll();
        else if (field == ComboBox5)
            ComboBox5->lineEdit()->selectAll();
        if (field)
            field->setFocus();
        showRecord();
        return false;
    }
    // With "bc", a successful save goes straight on to a fresh voucher instead of staying on the
    // stored one.
    if (save_button_hovered == QLatin1String("bc")) {
        s1();
        return true;
    }
    // The screen stays on the stored voucher: saving again replaces it.
    loaded_ = r.stored;
    Edit1->setText(QString::number(r.stored.number));
    Label5->setText(QStringLiteral("制证:") + current_xingming);
    Button9->setText(kEditSave);
    // The saved lines become the baseline, so the screen no longer holds unsaved lines.
    keepShownLines();
    return true;
}

// Deletes the loaded voucher, not the typed number; the number and word only need to be non-empty.
// Without a loaded key nothing is deleted. The owner check and the confirmation both come before
// v::remove, and any non-empty refusal stops the delete.
void TpingzhenIngl_w::N2Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("凭证号不能为空。"));
        return;
    }
    if (ComboBox5->currentText().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("凭证字不能为空。"));
        return;
    }
    if (!loaded_) {
        ui::messages().error(QStringLiteral("未找到凭证号为:") + Edit1->text().trimmed() + QStringLiteral("的记录。"));
        return;
    }
    const v::Key key = *loaded_;
    if (const QString why = v::ownerRefusal(key, true); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    if (!ui::messages().question(QStringLiteral("确定要删除这条记录吗？"), QStringLiteral("删除")))
        return;
    if (const QString why = v::remove(key); !why.isEmpty()) {
        ui::messages().error(why);
        return;
    }
    // The cells stay on screen; only the key is dropped and the button set back to new-save.
    loaded_.reset();
    Button9->setText(kNewSave);
    ui::messages().info(QStringLiteral("记录已删除。"));
}

void TpingzhenIngl_w::Button26Click()
{
    // The summary table is rebuilt from the current search condition before the dialog opens.
    v::summarize(pingzhen_where);
    ui::showModal(*pingzhenTotalbiao_w);
}
