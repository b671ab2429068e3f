/*
 * Writes, reads and deletes customer receipts in shoukuanmingxiku, and runs the receipt list
 * screen that uses them. Each write first passes documents::closedDayRefusal for the new date, and
 * update and remove also pass closedRowsRefusal for the stored row; a non-empty reason is thrown
 * as db::DbError before any SQL runs. The list hands adding and editing to the dialog
 * xsskgl_sklr_w, which calls back appendsave or editsave. The customer picker returns its code
 * through PICKER_ENTRY handlers, keyed by the caller name each form sets in FormShow.
 */
#include "sales/xsskgl.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/picker.h"
#include "base/settings.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "sales/salesreports.h"
#include "sales/xsskgl_sklr.h"
#include "ui/namecode.h"
#include "ui/popupgate.h"

REGISTER_FORM(Txsskgl_w, xsskgl_w)

MENU_ACTION("销售收款")
{
    xsskgl_w->setEntryMode(true);
    ui::showModal(*xsskgl_w);
}

MENU_ACTION("销售收款查询", "销售收款明细表")
{
    xsskgl_w->setEntryMode(false);
    ui::showModal(*xsskgl_w);
}

namespace receipts {

namespace {

// Every statement below joins this name into its SQL text, so it goes through db::checkIdentifier
// each time.
QString table() { return db::checkIdentifier(tab_shoukuanmingxiku); }

// The values are bound in the insert's column order; update depends on sklx sitting at index 6 of
// this list.
db::Params values(const Receipt& r)
{
    // The throw comes before any statement runs, so a refused date writes nothing and the refusal
    // text becomes the error message.
    if (const QString why = documents::closedDayRefusal(r.skdate); !why.isEmpty())
        throw db::DbError(why);
    // The amount is rounded to the settings' decimals, or keptAmount is stored unchanged when the
    // dialog left it alone; skzhao and the two codes are bound untrimmed.
    return {r.skzhaiyao.trimmed(), r.kh_name.trimmed(), r.skdate.toString(QStringLiteral("yyyy-MM-dd")),
            money::toStore(r.skjine, appSettings().amountDecimals(), r.keptAmount), r.skzhu.trimmed(), r.skzhao,
            r.sklx.trimmed(), r.skfs.trimmed(), r.kh_bianma, r.yewuyuan.trimmed(), r.zh_bianma};
}

// Why the stored row of ID is fixed: it is dated in a year carried over.
void refuseClosedRow(qint64 id)
{
    // The row is found by ID and its stored skdate is judged; an empty reason lets the change go
    // ahead.
    if (const QString why = documents::closedRowsRefusal(table(), QStringLiteral("skdate"), QStringLiteral("ID"), id);
        !why.isEmpty())
        throw db::DbError(why);
}

}  // namespace

qint64 add(const Receipt& r)
{
    db::exec(QStringLiteral("insert into ") + table() +
                 QStringLiteral("(skzhaiyao,kh_name,skdate,skjine,skzhu,skzhao,sklx,skfs,kh_bianma,yewuyuan,zh_bianma) "
                                "values(?,?,?,?,?,?,?,?,?,?,?)"),
             values(r));
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Receipt& r)
{
    // The stored date is checked here and the new date in values, so a receipt can neither leave a
    // closed period nor be moved into one.
    refuseClosedRow(id);
    db::Params v = values(r);
    // Removing index 6 leaves ten values lined up with the ten placeholders, and the appended ID
    // fills the last one.
    v.removeAt(6);  // sklx: no dialog shows it, the stored one stays
    v << id;
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set skzhaiyao=?,kh_name=?,skdate=?,skjine=?,skzhu=?,skzhao=?,skfs=?,"
                                       "kh_bianma=?,yewuyuan=?,zh_bianma=? where ID=?"),
                    v) > 0;
}

void remove(qint64 id)
{
    refuseClosedRow(id);
    db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=?"), {id});
}

Receipt load(qint64 id)
{
    // Text columns other than the summary and the customer name come back trimmed; the date is
    // parsed in the yyyy-MM-dd form that values writes.
    const db::ResultSet s = db::select(QStringLiteral("select * from ") + table() + QStringLiteral(" where ID=?"), {id});
    Receipt r;
    r.skzhaiyao = s.field("skzhaiyao").asString();
    r.kh_name = s.field("kh_name").asString();
    r.skdate = QDate::fromString(s.field("skdate").asString(), QStringLiteral("yyyy-MM-dd"));
    r.skjine = s.field("skjine").asFloat();
    r.skzhu = s.field("skzhu").trimmed();
    r.skzhao = s.field("skzhao").trimmed();
    r.sklx = s.field("sklx").trimmed();
    r.skfs = s.field("skfs").trimmed();
    r.kh_bianma = s.field("kh_bianma").asInteger();
    r.yewuyuan = s.field("yewuyuan").trimmed();
    r.zh_bianma = s.field("zh_bianma").asInteger();
    return r;
}

}  // namespace receipts

namespace {

// The receivables screens belong to the cash side; they open by name once they exist.
void showReceivables(const QString& caption, const QString& option)
{
    // The form is looked up by name at run time. When none exists or it is not a QDialog, the menu
    // item does nothing; otherwise every radio button whose text equals option is checked.
    auto* screen = qobject_cast<QDialog*>(app::form(QStringLiteral("jxcgocomemingxibiao_w")));
    if (!screen)
        return;
    screen->setWindowTitle(caption);
    for (QRadioButton* b : screen->findChildren<QRadioButton*>())
        if (b->text() == option)
            b->setChecked(true);
    ui::showModal(*screen);
}

}  // namespace

// The base screen gets the table, the date, amount and customer columns, the button names, the
// grid captions and widths, and the report caption. The members after it are this screen's names
// for the base's widgets.
Txsskgl_w::Txsskgl_w()
    : MoneyListScreen({QStringLiteral("xsskgl_w"), QStringLiteral("销售收款"), &tab_shoukuanmingxiku, QStringLiteral("skdate"),
                       QStringLiteral("skjine"), QStringLiteral("kh_bianma"), QStringLiteral("收款日期"),
                       QStringLiteral("客户"), QStringLiteral("Panel_kh"), QStringLiteral("ComboBox_kh"),
                       QStringLiteral("Button3"), QStringLiteral("Label_kh"),
                       {QStringLiteral("Button1"), QStringLiteral("Button7"), QStringLiteral("Button2"),
                        QStringLiteral("Button5"), QStringLiteral("Button6"), QStringLiteral("Button4"), QString(),
                        QStringLiteral("Button9")},
                       {{QStringLiteral("摘要"), 119}, {QStringLiteral("客户"), 183}, {QStringLiteral("收款日期"), 63},
                        {QStringLiteral("金额"), 82}, {QStringLiteral("开户行"), 82}, {QStringLiteral("银行帐号"), 100},
                        {QStringLiteral("收款类型"), 64}},
                       {QStringLiteral("skfs"), QStringLiteral("kh_bianma"), QStringLiteral("yewuyuan"),
                        QStringLiteral("zh_bianma"), QStringLiteral("ID")},
                       QStringLiteral("销售收款明细表"), ui::NameKind::Customer, QStringLiteral("kh_name"), QStringLiteral("skzhu")}),
      Panel_kh(Panel_party), ComboBox_kh(partyBox), Button3(partyButton), Label_kh(partyCode), Button2(addButton),
      Button5(editButton), Button6(deleteButton)
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ui::screenItem(PopupMenu1, QStringLiteral("帐户设置"), QStringLiteral("帐户设置"),
                   [] { ui::showScreen(QStringLiteral("jxczhanghugl_w")); });
    ui::screenItem(PopupMenu1, QStringLiteral("应收应付期初数据设置"), QStringLiteral("应收应付期初"),
                   [] { ui::showScreen(QStringLiteral("jxcgocomeqcdatagl_w")); });
    ui::screenItem(PopupMenu1, QStringLiteral("阅览应收应付明细表"), QStringLiteral("应收应付明细"),
                   [] { showReceivables(QStringLiteral("应收应付明细表"), QStringLiteral("明细")); });
    ui::screenItem(PopupMenu1, QStringLiteral("阅览应收应付汇总表"), QStringLiteral("应收应付汇总"),
                   [] { showReceivables(QStringLiteral("应收应付汇总表"), QStringLiteral("汇总")); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("复位")), &QAction::triggered, this, ui::handler([this] { popupReset(); }));
}

// Each opening starts with no customer; the account stays.
void Txsskgl_w::FormShow()
{
    // The customer picker's handlers are keyed by this name. The dialog sets its own key when it
    // opens, so reopening the list sends picks here again.
    caller_form_name2 = QStringLiteral("xsskgl_w");
    chooseParty(QString());
    MoneyListScreen::FormShow();
}

void Txsskgl_w::openPartyPicker()
{
    picker::show(*danweiliebiao_w, QStringLiteral("xsskgl_w"), QStringLiteral("客户"), QStringLiteral("客户列表"), 2);
}

void Txsskgl_w::openAdd()
{
    // Cleared before the mode is set and before showing, so a new receipt never starts from the
    // last one's fields.
    xsskgl_sklr_w->clearEntry();
    xsskgl_sklr_w->setMode(Txsskgl_sklr_w::Mode::Add);
    ui::showModal(*xsskgl_sklr_w);
}

void Txsskgl_w::openEdit(qint64 id)
{
    // The row is read from the table by ID, and the ID is handed to the dialog, whose LoadedRecord
    // tracks that row.
    xsskgl_sklr_w->fill(id, receipts::load(id));
    xsskgl_sklr_w->setMode(Txsskgl_sklr_w::Mode::Edit);
    ui::showModal(*xsskgl_sklr_w);
}

void Txsskgl_w::removeRow(qint64 id) { receipts::remove(id); }

report::ReportForm* Txsskgl_w::printForm() const { return bb_xsskmxb_w; }

void Txsskgl_w::appendsave(const receipts::Receipt& r) { added(receipts::add(r)); }

bool Txsskgl_w::editsave(const receipts::Receipt& r)
{
    // The row written is the one the dialog's LoadedRecord loaded in fill; changed is given the
    // update to run on its ID.
    return changed(*xsskgl_sklr_w->loaded, [&](qint64 id) { return receipts::update(id, r); });
}

void Txsskgl_w::popupReset()
{
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    chooseParty(QString());
    ComboBox_zh->setEditText(QString());
}


void Txsskgl_w::contextMenuEvent(QContextMenuEvent* e) { PopupMenu1->exec(e->globalPos()); }

// The key xsskgl_w chooses the customer on the list; the key xsskgl_sklr_w chooses it in the
// receipt dialog.
PICKER_ENTRY(danweiliebiao_w, "xsskgl_w") { xsskgl_w->chooseParty(danweiliebiao_w->chosenCode()); }

PICKER_ENTRY(danweiliebiao_w, "xsskgl_sklr_w") { xsskgl_sklr_w->customer->pick(danweiliebiao_w->chosenCode()); }
