// The voucher entry screen's showing, new voucher and pages: the cells emptied, the screen shown
// for a new voucher or a stored one, the typed lines and the question about them on closing, the
// page shown and read back, the totals, and the walk to the next or previous page and voucher.
// Calls ledger/ (the vouchers) and ui/.
#include "ledger/pingzhenIngl.h"

#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "core/pingzhenIngl_srf.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemufind.h"
#include "ledger/kemugl.h"
#include "ledger/pingzhenDateset.h"
#include "ledger/pingzhenTotalbiao.h"
#include "ledger/pingzhendate.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhengsljeLR.h"
#include "ledger/voucherentryinternal.h"
#include "ledger/voucherquery.h"
#include "ledger/zhaiyaogl.h"
#include "masterdata/partyforms.h"
#include "ui/datebox.h"
#include "ui/displayformat.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

namespace v = ledger::vouchers;
using namespace ledger::voucherentry;

namespace {

// s1 also asks nextNumber under this same word, so a new voucher's number belongs to it.
const QString kDefaultWord = QStringLiteral("记账");

}  // namespace

// Only the visible cells and totals are emptied; the hidden per-row labels keep their text.
void TpingzhenIngl_w::resetCells()
{
    for (int n = 0; n < 5; ++n) {
        zy[n]->clear();
        km[n]->clear();
        jf[n]->clear();
        df[n]->clear();
    }
    rmbdx->clear();
    jftotal->clear();
    dftotal->clear();
}

// Registers this screen as the target that pickers write into. The typed word survives
// Label20Click, and the browse buttons are enabled only in Browse mode.
void TpingzhenIngl_w::FormShow()
{
    caller_form_name2 = QStringLiteral("pingzhenIngl");
    ledger::setVoucherLines(this);
    fillGoodsNames();
    const QString keep = ComboBox5->currentText();
    Label20Click();
    setWord(keep);
    resetCells();
    Label5->setText(QStringLiteral("制证:") + current_xingming);
    Edit2->clear();
    hideBuilder();
    summary_panel_state = QStringLiteral("noPanel_zy");
    const bool browsing = pingzhen_mode == Mode::Browse;
    for (const char* name : {"Button16", "Button17", "Button18", "Button19", "Button20", "Button26"})
        findChild<QPushButton*>(QLatin1String(name))->setEnabled(browsing);
    switch (pingzhen_mode) {
    case Mode::Entry: {
        const QDate today = QDate::currentDate();
        const QDate first(pingzhendate_w->SpinEdit1->value(), pingzhendate_w->SpinEdit2->value(), 1);
        // Dates a new voucher in the chosen year and month on today's day, capped at the month's
        // length. For example, on the 31st with a 30-day month chosen, first.addDays(29) gives the
        // 30th.
        setDate(first.addDays(std::min(today.day(), first.daysInMonth()) - 1));
        Edit1->setEnabled(true);
        s1();
        break;
    }
    case Mode::Ledger: {
        // Ledger and Browse lock the word box. ListRow also locks the number box, so its voucher
        // cannot be changed.
        setDate(QDate::fromString(rowDate_.left(10), QStringLiteral("yyyy-MM-dd")));
        ComboBox5->setEnabled(false);
        Edit1->setEnabled(true);
        scpzdanju();
        break;
    }
    case Mode::Browse:
        Edit1->setEnabled(true);
        ComboBox5->setEnabled(false);
        scpzdanju();
        break;
    case Mode::ListRow:
        Edit1->setEnabled(false);
        ComboBox5->setEnabled(false);
        scpzdanju();
        break;
    }
}

// Starts a new voucher: page 1 of 1, the default word, the next free number for that word in the
// month, no loaded key and one attachment.
void TpingzhenIngl_w::s1()
{
    current_page = 1;
    page_count = 1;
    shownPage_ = 1;
    Edit3->setText(QStringLiteral("1/1"));
    ComboBox5->setEnabled(true);
    setWord(kDefaultWord);
    Label2->setText(QStringLiteral("记账凭证"));
    Label2->setStyleSheet(QStringLiteral("color: teal"));
    v::startWork();
    Edit1->setText(QString::number(v::nextNumber(month(), kDefaultWord)));
    Button9->setText(kNewSave);
    loaded_.reset();
    current_row = 1;
    Label5->setText(QStringLiteral("制证:") + current_xingming);
    Edit2->setText(QStringLiteral("1"));
    rmbdx->clear();
    jftotal->clear();
    dftotal->clear();
    Edit2->setFocus();
    // showRecord runs after v::startWork, so the page shown is read from the work just started.
    // keepShownLines comes last, so an untouched new voucher holds no unsaved lines.
    showRecord();
    keepShownLines();
}

void TpingzhenIngl_w::showRecord() { showPage(current_page); }

// Merges the stored work lines with the current page's cells. The list is padded up to the end of
// the current page's slots, the cells overwrite those slots, and every empty line is dropped.
// Comparisons against shownLines_ therefore ignore blank rows and which page a line sits on.
std::vector<v::Line> TpingzhenIngl_w::typedLines() const
{
    std::vector<v::Line> lines = v::workLines();
    const v::Page cells = cellsPage();
    const size_t at = size_t(current_page - 1) * v::kLinesPerPage;
    if (lines.size() < at + v::kLinesPerPage)
        lines.resize(at + v::kLinesPerPage);
    std::copy(cells.begin(), cells.end(), lines.begin() + at);
    std::erase_if(lines, [](const v::Line& l) { return l.isEmpty(); });
    return lines;
}

void TpingzhenIngl_w::keepShownLines() { shownLines_ = typedLines(); }

bool TpingzhenIngl_w::holdsUnsavedLines() const
{
    // Browse and ListRow never report unsaved lines, so they never ask before leaving.
    if (pingzhen_mode != Mode::Entry && pingzhen_mode != Mode::Ledger)
        return false;
    return typedLines() != shownLines_;
}

// A hidden screen never holds work, whatever its fields contain.
bool TpingzhenIngl_w::holdsTypedWork() { return isVisible() && (ui::Form::holdsTypedWork() || holdsUnsavedLines()); }

// Puts the shown number into Edit1 while asking, so a save stores the lines under the voucher they
// belong to rather than the newly typed number. The typed number is restored either way. Returns
// false on Refused, and the caller then stops.
bool TpingzhenIngl_w::leaveTypedLines()
{
    if (!holdsUnsavedLines())
        return true;
    const QString typed = Edit1->text();
    Edit1->setText(shownNumber());
    if (ui::askAboutUnsavedWork([this] { return saveVoucher(); }) == ui::UnsavedWork::Refused) {
        Edit1->setText(typed);
        return false;
    }
    Edit1->setText(typed);
    return true;
}

bool TpingzhenIngl_w::FormCloseQuery() { return !isVisible() || leaveTypedLines(); }

QString TpingzhenIngl_w::shownNumber() const
{
    // Gives the loaded voucher's number, or, for a new voucher, the next free number for the
    // current word.
    return QString::number(loaded_ ? loaded_->number : v::nextNumber(month(), ComboBox5->currentText().trimmed()));
}

QString TpingzhenIngl_w::missingNumber(const QString& typed) const
{
    // In Entry the message reports the last stored number, since numbers there run on
    // consecutively. Other modes echo the typed number.
    if (pingzhen_mode == Mode::Entry)
        return QStringLiteral("凭证号应连续递增,\r已有的最后一张凭证号为:") +
               QString::number(v::lastNumber(month(), ComboBox5->currentText().trimmed())) + QStringLiteral("。");
    return QStringLiteral("未找到凭证号为:") + typed + QStringLiteral("的记录。");
}

// Fills the five rows from the work page, including the hidden per-row labels that cellsPage reads
// back.
void TpingzhenIngl_w::showPage(int pagehao)
{
    const v::Page page = v::page(pagehao);
    for (int n = 1; n <= 5; ++n) {
        const v::Line& l = page[n - 1];
        zy[n - 1]->setPlainText(l.zhaiyao);
        km[n - 1]->setPlainText(l.kemu);
        jf[n - 1]->setText(v::cellText(l.jiefang));
        df[n - 1]->setText(v::cellText(l.daifang));
        setText(QStringLiteral("Label_kmdm%1").arg(n), l.kemudm);
        setText(QStringLiteral("Label_djh%1").arg(n), l.yhdjhao);
        setText(QStringLiteral("label_hpbm%1").arg(n), l.goods_bianma);
        setText(QStringLiteral("label_guige%1").arg(n), l.guige);
        setText(QStringLiteral("label_jgstate%1").arg(n), l.jgstate);
        // Written out as the quantity dialog's boxes take them back ("0.00001", never "1e-05").
        setText(QStringLiteral("Label_dj%1").arg(n), ui::plainNumber(l.danjia));
        setText(QStringLiteral("Label_sl%1").arg(n), ui::plainNumber(l.shuliang));
    }
}

v::Page TpingzhenIngl_w::cellsPage() const
{
    v::Page page;
    for (int n = 1; n <= 5; ++n) {
        v::Line& l = page[n - 1];
        l.zhaiyao = joined(zy[n - 1]->toPlainText());
        l.kemu = joined(km[n - 1]->toPlainText());
        l.kemudm = text(QStringLiteral("Label_kmdm%1").arg(n));
        l.yhdjhao = text(QStringLiteral("Label_djh%1").arg(n));
        l.goods_bianma = text(QStringLiteral("label_hpbm%1").arg(n));
        l.guige = text(QStringLiteral("label_guige%1").arg(n));
        l.jgstate = text(QStringLiteral("label_jgstate%1").arg(n));
        l.danjia = text(QStringLiteral("Label_dj%1").arg(n)).toDouble();
        l.shuliang = text(QStringLiteral("Label_sl%1").arg(n)).toDouble();
        // The cells take two decimals at most; a lone sign or point counts as empty.
        l.jiefang = v::parseAmount(jf[n - 1]->text()).value_or(0);
        l.daifang = v::parseAmount(df[n - 1]->text()).value_or(0);
    }
    return page;
}

// Page moves, inserts and saves call this first, so typed cells reach the work lines before
// anything reads them.
void TpingzhenIngl_w::RecordSave()
{
    v::storePage(current_page, cellsPage());
    showTotals();
}

void TpingzhenIngl_w::showTotals()
{
    const v::Totals t = v::workTotals();
    jftotal->setText(v::amountText(t.debit));
    dftotal->setText(v::amountText(t.credit));
    // The amount in capitals is written from the debit total only.
    rmbdx->setText(QStringLiteral("￥") + v::capitals(t.debit));
}

void TpingzhenIngl_w::updatePages()
{
    page_count = v::pageCount();
    Edit3->setText(QStringLiteral("%1/%2").arg(current_page).arg(page_count));
}

// Moves down one row, or to a fresh page after row 5. The summary just left is copied into the
// next row only while summary_carried is 0. The counter is then raised, so later moves carry
// nothing while it stays above 0.
void TpingzhenIngl_w::gotoNextRow()
{
    normalise(zy[current_row - 1]);
    const QString carried = zy[current_row - 1]->toPlainText();
    if (current_row == 5) {
        advancePage();
    } else {
        ++current_row;
    }
    focusCell(QStringLiteral("zy"), current_row);
    if (summary_carried == 0) {
        zy[current_row - 1]->setPlainText(carried);
        ++summary_carried;
    }
    updatePages();
}

// Stores an empty page when moving past the last one, so pageCount grows by one and showRecord has
// a page to read.
void TpingzhenIngl_w::advancePage()
{
    current_row = 1;
    RecordSave();
    ++current_page;
    if (current_page > v::pageCount())
        v::storePage(current_page, {});
    showRecord();
}

void TpingzhenIngl_w::nextPage()
{
    advancePage();
    zy[0]->selectAll();
    focusCell(QStringLiteral("zy"), 1);
    updatePages();
}

void TpingzhenIngl_w::previousPage()
{
    RecordSave();
    current_row = 1;
    // On page 1 the page stays put, but the cells are still saved and redrawn.
    if (current_page > 1)
        --current_page;
    showRecord();
    zy[0]->selectAll();
    focusCell(QStringLiteral("zy"), 1);
    updatePages();
}

// Browse paging is kept apart from current_page and clamped to the range 1 to pageCount. With 3
// pages, page 3 plus 1 stays on page 3, and an empty work list still shows page 1.
void TpingzhenIngl_w::browsePage(int step)
{
    shownPage_ = std::clamp(shownPage_ + step, 1, std::max(1, v::pageCount()));
    showPage(shownPage_);
}

// The index is clamped to the found list, so -1 gives the first voucher and any index past the end
// gives the last.
void TpingzhenIngl_w::browseVoucher(int to)
{
    if (found_.empty())
        return;
    foundAt_ = std::clamp(to, 0, int(found_.size()) - 1);
    Edit1->setText(QString::number(found_[foundAt_].number));
    scpzdanju();
}
