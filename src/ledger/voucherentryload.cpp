// Loading and insertion on the voucher entry screen: a voucher number typed and loaded, the
// voucher of the screen's mode loaded and its header shown, and an empty line inserted at the
// current row ("&N插入"). Calls ledger/ (the vouchers) and ui/.
#include "ledger/pingzhenIngl.h"

#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemugl.h"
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

// Checks that the typed number is a positive whole number ("12" passes; "0", "-3" and "abc" are
// refused) and that the word is not empty. Each refusal selects the box at fault. With unsaved
// typed lines, a number with no stored voucher is refused before any question is asked, and Edit1
// goes back to the shown number. An existing number loads only if leaveTypedLines lets the lines
// go.
void TpingzhenIngl_w::Edit1KeyPress()
{
    bool ok = false;
    const qint64 number = Edit1->text().trimmed().toLongLong(&ok);
    if (!ok || number <= 0) {
        ui::messages().error(QStringLiteral("无效的凭证号。"));
        Edit1->selectAll();
        Edit1->setFocus();
        return;
    }
    if (ComboBox5->currentText().trimmed().isEmpty()) {
        ui::messages().error(QStringLiteral("凭证字不能为空。"));
        ComboBox5->lineEdit()->selectAll();
        ComboBox5->setFocus();
        return;
    }
    if (holdsUnsavedLines()) {
        // A number no voucher has is refused over the typed lines, which stay under their number.
        if (!v::exists({month(), ComboBox5->currentText().trimmed(), number})) {
            const QString typed = Edit1->text().trimmed();
            Edit1->setText(shownNumber());
            ui::messages().error(missingNumber(typed));
            Edit1->selectAll();
            Edit1->setFocus();
            return;
        }
        if (!leaveTypedLines())
            return;
    }
    scpzdanju();
    Edit1->selectAll();
    Edit1->setFocus();
}

// Only the first ten characters of pzdate are read as the date, so any time part after it is
// ignored. loaded_ keeps the key that later saves and deletes act on.
void TpingzhenIngl_w::loaded(const v::Header& h)
{
    Edit2->setText(QString::number(h.danjucount));
    setDate(QDate::fromString(h.pzdate.left(10), QStringLiteral("yyyy-MM-dd")));
    Label5->setText(QStringLiteral("制证:") + h.zhidanren);
    setWord(h.key.word);
    loaded_ = h.key;
}

// Chooses the lookup key by mode. Entry and Ledger use the screen's month and word, Browse uses
// the month and word of the current found entry, and ListRow looks the voucher up by the row's
// date. Browse with nothing found returns without touching the screen.
void TpingzhenIngl_w::scpzdanju()
{
    const qint64 number = Edit1->text().trimmed().toLongLong();
    const QString word = ComboBox5->currentText().trimmed();
    std::optional<v::Header> h;
    switch (pingzhen_mode) {
    case Mode::Entry:
    case Mode::Ledger:
        h = v::load({month(), word, number});
        break;
    case Mode::Browse:
        if (found_.empty())
            return;
        h = v::load({found_[foundAt_].month, found_[foundAt_].word, number});
        break;
    case Mode::ListRow:
        h = v::loadByDate(rowDate_, number, word);
        break;
    }
    if (!h) {
        const QString typed = Edit1->text().trimmed();
        resetCells();
        loaded_.reset();
        // On a miss, Entry starts a new voucher through s1. Other modes keep the emptied cells as
        // the baseline and switch the button to new-save.
        if (pingzhen_mode == Mode::Entry) {
            Edit1->clear();
            Edit2->clear();
            Edit3->clear();
            ui::messages().error(missingNumber(typed));
            s1();
        } else {
            Button9->setText(kNewSave);
            keepShownLines();
            ui::messages().error(missingNumber(typed));
        }
        return;
    }
    loaded(*h);
    // Only Entry and Ledger switch to edit-save. Every mode restarts at page 1, row 1, and records
    // the loaded lines as the unsaved-lines baseline.
    if (pingzhen_mode == Mode::Entry || pingzhen_mode == Mode::Ledger)
        Button9->setText(kEditSave);
    showTotals();
    current_page = 1;
    current_row = 1;
    shownPage_ = 1;
    showRecord();
    updatePages();
    keepShownLines();
    if (pingzhen_mode != Mode::ListRow)
        Edit2->setFocus();
}

// The shown page is stored first so the insertion acts on the typed cells. The line is dated with
// the screen's month and the typed day.
void TpingzhenIngl_w::Button5Click()
{
    RecordSave();
    v::insertEmptyLine(current_page, current_row, month() + QLatin1Char('-') + Ri->text().trimmed(),
                       Edit1->text().trimmed().toLongLong());
    showRecord();
    updatePages();
}
