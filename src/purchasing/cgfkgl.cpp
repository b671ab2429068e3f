/*
 * Stores supplier payments in the payment table and runs the payment list screen over them. The
 * payments namespace turns a Payment into a parameter list for insert and update, reads one back
 * by ID and deletes by ID. Add and update refuse a payment whose own date falls in a year carried
 * over, and update and delete refuse a stored row dated there; both refusals throw db::DbError
 * before anything is written. Tcgfkgl_w is a MoneyListScreen set up in its constructor. Its hooks
 * open the payment dialog in add or edit mode, and the dialog calls back appendsave or editsave to
 * write.
 */
#include "purchasing/cgfkgl.h"


#include "base/dispatch.h"
#include "base/forms.h"
#include "base/globals.h"
#include "base/money.h"
#include "base/settings.h"
#include "base/picker.h"
#include "documents/closedyear.h"
#include "masterdata/danweiliebiao.h"
#include "purchasing/cgfkgl_fklr.h"
#include "purchasing/summaryreports.h"
#include "ui/namecode.h"
#include "base/messages.h"

REGISTER_FORM(Tcgfkgl_w, cgfkgl_w)

MENU_ACTION("采购付款")
{
    // Entry mode is set before the screen is shown; the query menu item shows the same screen with
    // entry mode off.
    cgfkgl_w->setEntryMode(true);
    ui::showModal(*cgfkgl_w);
}

MENU_ACTION("采购付款查询", "采购付款明细表")
{
    cgfkgl_w->setEntryMode(false);
    ui::showModal(*cgfkgl_w);
}

namespace payments {

namespace {

// The table name is checked because it is joined into the SQL text rather than bound as a
// parameter.
QString table() { return db::checkIdentifier(tab_fukuanmingxiku); }

db::Params values(const Payment& p)
{
    // An empty refusal text means the date is open; any other text is thrown, so add and update
    // write nothing.
    if (const QString why = documents::closedDayRefusal(p.fkdate); !why.isEmpty())
        throw db::DbError(why);
    // The order here must match the column list of add's insert and update's set clause. Texts are
    // trimmed, the date is stored as yyyy-MM-dd text that load parses with the same format, and
    // the amount goes through money::toStore with the settings' decimals and keptAmount.
    return {p.fkzhaiyao.trimmed(), p.gys_name.trimmed(), p.fkdate.toString(QStringLiteral("yyyy-MM-dd")),
            money::toStore(p.fkjine, appSettings().amountDecimals(), p.keptAmount), p.fkzhu.trimmed(), p.fkzhao.trimmed(),
            p.fklx.trimmed(), p.fkfs.trimmed(), p.gys_bianma, p.zh_bianma};
}

// Why the stored row of ID is fixed: it is dated in a year carried over.
void refuseClosedRow(qint64 id)
{
    // This checks the date already stored for the row, not the new one, so a payment in a closed
    // year can be neither changed nor moved out of it.
    if (const QString why = documents::closedRowsRefusal(table(), QStringLiteral("fkdate"), QStringLiteral("ID"), id);
        !why.isEmpty())
        throw db::DbError(why);
}

}  // namespace

qint64 add(const Payment& p)
{
    db::exec(QStringLiteral("insert into ") + table() +
                 QStringLiteral("(fkzhaiyao,gys_name,fkdate,fkjine,fkzhu,fkzhao,fklx,fkfs,gys_bianma,zh_bianma) "
                                "values(?,?,?,?,?,?,?,?,?,?)"),
             values(p));
    // last_insert_rowid gives the ID of the row just inserted on this connection, which becomes
    // the new payment's ID.
    return db::scalar(QStringLiteral("select last_insert_rowid()")).toLongLong();
}

bool update(qint64 id, const Payment& p)
{
    // The stored row is checked before values() checks the new date; either check throws.
    refuseClosedRow(id);
    db::Params v = values(p);
    // The ID is appended last to match the final placeholder in "where ID=?".
    v << id;
    // The result is true only when at least one row was affected.
    return db::exec(QStringLiteral("update ") + table() +
                        QStringLiteral(" set fkzhaiyao=?,gys_name=?,fkdate=?,fkjine=?,fkzhu=?,fkzhao=?,fklx=?,fkfs=?,"
                                       "gys_bianma=?,zh_bianma=? where ID=?"),
                    v) > 0;
}

void remove(qint64 id)
{
    refuseClosedRow(id);
    db::exec(QStringLiteral("delete from ") + table() + QStringLiteral(" where ID=?"), {id});
}

Payment load(qint64 id)
{
    // Mirrors values(): texts are trimmed, the date is parsed with the same format, and both codes
    // are read as integers; keptAmount is left empty.
    const db::ResultSet r = db::select(QStringLiteral("select * from ") + table() + QStringLiteral(" where ID=?"), {id});
    Payment p;
    p.fkzhaiyao = r.field("fkzhaiyao").trimmed();
    p.gys_name = r.field("gys_name").trimmed();
    p.fkdate = QDate::fromString(r.field("fkdate").asString(), QStringLiteral("yyyy-MM-dd"));
    p.fkjine = r.field("fkjine").asFloat();
    p.fkzhu = r.field("fkzhu").trimmed();
    p.fkzhao = r.field("fkzhao").trimmed();
    p.fklx = r.field("fklx").trimmed();
    p.fkfs = r.field("fkfs").trimmed();
    p.gys_bianma = r.field("gys_bianma").asInteger();
    p.zh_bianma = r.field("zh_bianma").asInteger();
    return p;
}

}  // namespace payments

// The setup fields are positional, so their order must match what MoneyListScreen expects; the
// eight column titles with widths line up with the eight data fields of a payment. The four
// members alias the base class's party widgets under this form's names.
Tcgfkgl_w::Tcgfkgl_w()
    : MoneyListScreen({QStringLiteral("cgfkgl_w"), QStringLiteral("采购付款"), &tab_fukuanmingxiku, QStringLiteral("fkdate"),
                       QStringLiteral("fkjine"), QStringLiteral("gys_bianma"), QStringLiteral("付款日期"),
                       QStringLiteral("供应商"), QStringLiteral("Panel_gys"), QStringLiteral("ComboBox_gys"),
                       QStringLiteral("Button_gys"), QStringLiteral("Label_gys"),
                       {QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3"),
                        QStringLiteral("Button5"), QStringLiteral("Button6"), QStringLiteral("Button4"),
                        QStringLiteral("Button7"), QStringLiteral("Button8")},
                       {{QStringLiteral("摘要"), 119}, {QStringLiteral("供应商"), 183}, {QStringLiteral("付款日期"), 63},
                        {QStringLiteral("金额"), 82}, {QStringLiteral("开户行"), 82}, {QStringLiteral("银行帐号"), 102},
                        {QStringLiteral("付款类型"), 64}, {QStringLiteral("付款方式"), 64}},
                       {QStringLiteral("gys_bianma"), QStringLiteral("zh_bianma"), QStringLiteral("ID")},
                       QStringLiteral("采购付款明细表"), ui::NameKind::Supplier, QStringLiteral("gys_name"), QStringLiteral("fkzhu")}),
      Panel_gys(Panel_party), ComboBox_gys(partyBox), Button_gys(partyButton), Label_gys(partyCode)
{
}

void Tcgfkgl_w::openPartyPicker() { openSupplierPicker(QStringLiteral("cgfkgl_w")); }

void Tcgfkgl_w::openAdd()
{
    // A new payment starts from emptied fields before Add mode sets the save caption.
    cgfkgl_fklr_w->clearEntry();
    cgfkgl_fklr_w->setMode(Tcgfkgl_fklr_w::Mode::Add);
    ui::showModal(*cgfkgl_fklr_w);
}

void Tcgfkgl_w::openEdit(qint64 id)
{
    // The stored payment is loaded into the dialog first; Edit mode then makes the dialog's store
    // call editsave instead of appendsave.
    cgfkgl_fklr_w->fill(id, payments::load(id));
    cgfkgl_fklr_w->setMode(Tcgfkgl_fklr_w::Mode::Edit);
    ui::showModal(*cgfkgl_fklr_w);
}

void Tcgfkgl_w::removeRow(qint64 id) { payments::remove(id); }

report::ReportForm* Tcgfkgl_w::printForm() const { return bb_cgfkmxb_w; }

// The new row's ID from payments::add is passed to added.
void Tcgfkgl_w::appendsave(const payments::Payment& p) { added(payments::add(p)); }

bool Tcgfkgl_w::editsave(const payments::Payment& p)
{
    // changed gets the dialog's loaded record and a writer that takes its ID; the result is false
    // when payments::update wrote no row.
    return changed(*cgfkgl_fklr_w->loaded, [&](qint64 id) { return payments::update(id, p); });
}

// Both entries answer the supplier list; the key tells them apart, this one for the list screen's
// party box and the next for the dialog's supplier box.
PICKER_ENTRY(danweiliebiao_w, "cgfkgl_w") { cgfkgl_w->chooseParty(danweiliebiao_w->chosenCode()); }

PICKER_ENTRY(danweiliebiao_w, "cgfkgl_fklr_w") { cgfkgl_fklr_w->supplier->pick(danweiliebiao_w->chosenCode()); }

