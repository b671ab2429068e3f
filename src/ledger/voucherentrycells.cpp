// The cells of the voucher entry screen: reading and writing a cell, the arrows and Enter between
// them, an amount shown with cents, the account chosen for a row with its quantity dialog, the
// difference put on a row, an empty line, and the voucher word chosen. Calls ledger/ (the vouchers,
// the chart, the account picker) and ui/.
#include "ledger/pingzhenIngl.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <climits>

#include "base/forms.h"
#include "base/messages.h"
#include "base/money.h"
#include "base/paths.h"
#include "base/picker.h"
#include "base/settings.h"
#include "db/database.h"
#include "ledger/chart.h"
#include "ledger/kemufind.h"
#include "ledger/kemugl.h"
#include "ledger/pingzhenTotalbiao.h"
#include "ledger/pingzhenfindset.h"
#include "ledger/pingzhengsljeLR.h"
#include "ledger/voucherentryinternal.h"
#include "ledger/voucherquery.h"
#include "ledger/zhaiyaogl.h"
#include "masterdata/partyforms.h"
#include "ui/datebox.h"
#include "ui/namecode.h"
#include "ui/numberbox.h"
#include "ui/popupgate.h"
#include "ui/shell.h"
#include "ui/unsavedwork.h"
#include "ui/widgets.h"

namespace v = ledger::vouchers;
using namespace ledger::voucherentry;

namespace ledger::voucherentry {

// A cell's lines, each trimmed, run together.
QString joined(const QString& text)
{
    // Drops line breaks and the spaces around each line. For example, " 1001\n[库存现金] " becomes
    // "1001[库存现金]", and an empty text stays empty.
    QString out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        out += line.trimmed();
    return out;
}

}  // namespace ledger::voucherentry

namespace {

// An amount cell shows its amount with two decimals once Enter is pressed in it or it is left
// ("500.5" and "500.50" alike); a text that is no amount stays as typed.
void showWithCents(QLineEdit* cell)
{
    // An empty cell is left empty rather than shown as 0.00.
    const QString t = cell->text().trimmed();
    if (const auto cents = t.isEmpty() ? std::nullopt : v::parseAmount(t))
        cell->setText(v::amountText(*cents));
}

// The row (1 to 5) and kind ("zy", "km", "jf", "df") of a cell name.
QString kindOf(const QString& cell) { return cell.left(2); }

}  // namespace

// Looks up a cell by object name such as "km3". The result is null when no child bears that name.
QWidget* TpingzhenIngl_w::control(const QString& name) const { return findChild<QWidget*>(name); }

// Reads plain text edits, line edits and labels. A missing widget, or one of any other kind, reads
// as an empty string.
QString TpingzhenIngl_w::text(const QString& name) const
{
    QWidget* w = control(name);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    return {};
}

void TpingzhenIngl_w::setText(const QString& name, const QString& t)
{
    // A name with no matching widget of these three kinds is silently left unwritten.
    QWidget* w = control(name);
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(t);
}

QVariant TpingzhenIngl_w::workField(const QString& field) const
{
    const int n = field.right(1).toInt();
    if (n < 1 || n > 5)
        return {};
    const v::Line l = v::page(current_page)[n - 1];
    const QString base = field.chopped(1);
    if (base == QLatin1String("shuliang"))
        return l.shuliang;
    if (base == QLatin1String("danjia"))
        return l.danjia;
    if (base == QLatin1String("yhdjhao"))
        return l.yhdjhao;
    return {};
}

void TpingzhenIngl_w::showQuantityDialog() { ui::showModal(*pingzhengsljeLR_w); }

// The cell is written only when joining changed its text, so an unchanged cell is not reset.
void TpingzhenIngl_w::normalise(QPlainTextEdit* cell)
{
    const QString t = joined(cell->toPlainText());
    if (t != cell->toPlainText())
        cell->setPlainText(t);
}

// current_row and current_cell are updated before focus moves, so the handlers that run on the
// focus change see the new cell.
void TpingzhenIngl_w::focusCell(const QString& kind, int row)
{
    current_row = row;
    current_cell = kind + QString::number(row);
    control(current_cell)->setFocus();
}

bool TpingzhenIngl_w::cellEmpty(const QString& kind, int row) const
{
    return text(kind + QString::number(row)).trimmed().isEmpty();
}

bool TpingzhenIngl_w::arrow(int key)
{
    // Arrows move between cells only while the summary builder is closed and the current cell is
    // empty. Otherwise the key goes to the cell's own text.
    if (summary_panel_state != QLatin1String("noPanel_zy") || current_cell.isEmpty())
        return false;
    const QString kind = kindOf(current_cell);
    if (!cellEmpty(kind, current_row))
        return false;
    static const QStringList order = {QStringLiteral("zy"), QStringLiteral("km"), QStringLiteral("jf"), QStringLiteral("df")};
    // Across a row the order is zy, km, jf, df. For example, Right in an empty km2 moves to jf2.
    const int at = order.indexOf(kind);
    switch (key) {
    case Qt::Key_Down:
        // At an edge (Down on row 5, Left on zy) focus stays put, but the key still counts as
        // handled and is swallowed.
        if (current_row < 5)
            focusCell(kind, current_row + 1);
        break;
    case Qt::Key_Up:
        if (current_row > 1)
            focusCell(kind, current_row - 1);
        break;
    case Qt::Key_Left:
        if (at > 0)
            focusCell(order[at - 1], current_row);
        break;
    case Qt::Key_Right:
        if (at < 3)
            focusCell(order[at + 1], current_row);
        break;
    default:
        return false;
    }
    return true;
}

bool TpingzhenIngl_w::eventFilter(QObject* watched, QEvent* event)
{
    // Hovering the save or print button records "bc" in save_button_hovered, and the event still
    // passes on to the button.
    if ((watched == Button9 || watched == browsePrint) &&
        (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)) {
        save_button_hovered = QStringLiteral("bc");
        return false;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    // Events from inside a plain text edit, such as those of its viewport, are taken as the edit's
    // own.
    if (w && qobject_cast<QPlainTextEdit*>(w->parentWidget()))
        w = w->parentWidget();
    // Only the cells placed directly in ScrollBox1 are handled here. A name such as "jf2" gives
    // kind "jf" and row 2.
    if (!w || !w->parentWidget() || w->parentWidget() != ScrollBox1)
        return ui::Form::eventFilter(watched, event);
    const QString name = w->objectName();
    const QString kind = kindOf(name);
    const int row = name.right(1).toInt();
    bool handled = false;
    switch (event->type()) {
    case QEvent::FocusIn:
        current_cell = name;
        current_row = row;
        break;
    // Leaving an amount cell shows its amount with cents.
    case QEvent::FocusOut:
        if (kind == QLatin1String("jf") || kind == QLatin1String("df"))
            showWithCents(static_cast<QLineEdit*>(w));
        break;
    case QEvent::MouseButtonPress: {
        const bool right = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        ui::guarded([&] {
            if (kind == QLatin1String("zy")) {
                current_cell = name;
                current_row = row;
                normalise(zy[row - 1]);
                // A right click on a summary opens the summary list and consumes the click.
                if (right) {
                    ui::showModal(*zhaiyaogl_w);
                    handled = true;
                }
            } else if (kind == QLatin1String("km")) {
                // Any click on an account cell clears an earlier refused pick and closes the
                // builder. A right click opens the account finder with an empty search.
                account_pick_refused.clear();
                hideBuilder();
                current_row = row;
                normalise(km[row - 1]);
                current_cell = name;
                if (right) {
                    kemufind_w->Edit1->clear();
                    kemufind_w->find();
                    ui::showModal(*kemufind_w);
                    handled = true;
                }
            } else {
                hideBuilder();
                const bool debit = kind == QLatin1String("jf");
                // The amount goes where the line already holds one.
                const QString other = debit ? QStringLiteral("df") : QStringLiteral("jf");
                // A click on an amount cell is consumed and focus goes to the side that already
                // holds an amount. For example, clicking jf2 while df2 holds 100 focuses df2.
                focusCell(cellEmpty(other, row) ? kind : other, row);
                handled = true;
            }
        });
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Only summaries from row 2 down open the builder on a double click.
        if (kind == QLatin1String("zy") && row >= 2) {
            ui::guarded([&] { openBuilder(row); });
            handled = true;
        }
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        const int key = k->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        ui::guarded([&] {
            current_cell = name;
            current_row = row;
            // Every key in an account cell except F7 and F1 resets the refused pick and
            // summary_carried, closes the builder and joins the cell's lines.
            if (kind == QLatin1String("km") && key != Qt::Key_F7 && key != Qt::Key_F1) {
                account_pick_refused.clear();
                summary_carried = 0;
                hideBuilder();
                normalise(km[row - 1]);
            }
            if (key == Qt::Key_F7) {
                // Only the jf and df cell names contain 'f', so F7 fills the difference only in an
                // amount cell. Elsewhere F7 is swallowed with no effect.
                if (current_cell.contains(QLatin1Char('f')))
                    jisuanjfchazhi();
                handled = true;
            } else if (key == Qt::Key_F1) {
                ui::openFile(QDir(programDir()).filePath(QStringLiteral("help.chm")));
                handled = true;
            } else if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
                handled = arrow(key);
            } else if (enter) {
                // Enter moves from summary to account. In an account cell it picks the account
                // through accountStep. In an amount cell it formats and saves the line, then moves
                // from debit to credit, or from credit to the next row.
                handled = true;
                if (kind == QLatin1String("zy")) {
                    hideBuilder();
                    focusCell(QStringLiteral("km"), row);
                } else if (kind == QLatin1String("km")) {
                    accountStep(row);
                } else {
                    showWithCents(static_cast<QLineEdit*>(w));
                    RecordSave();
                    if (kind == QLatin1String("jf"))
                        focusCell(QStringLiteral("df"), row);
                    else
                        gotoNextRow();
                }
            }
        });
        break;
    }
    default:
        break;
    }
    return handled || ui::Form::eventFilter(watched, event);
}

void TpingzhenIngl_w::keyPressEvent(QKeyEvent* e)
{
    // F1 opens the help file from any focus that reaches the form itself, not only from a cell.
    if (e->key() == Qt::Key_F1) {
        ui::guarded([] { ui::openFile(QDir(programDir()).filePath(QStringLiteral("help.chm"))); });
        return;
    }
    ui::Form::keyPressEvent(e);
}

void TpingzhenIngl_w::accountStep(int row)
{
    QPlainTextEdit* cell = km[row - 1];
    const QString t = joined(cell->toPlainText());
    // With both amounts empty, focus goes to the debit cell. With exactly one side filled, focus
    // moves to the next row. With both sides filled, focus stays where it is.
    const auto amounts = [&](bool selectDebit) {
        const bool debit = !cellEmpty(QStringLiteral("jf"), row), credit = !cellEmpty(QStringLiteral("df"), row);
        if (!debit && !credit) {
            if (selectDebit)
                jf[row - 1]->selectAll();
            focusCell(QStringLiteral("jf"), row);
        } else if (debit != credit) {
            gotoNextRow();
        }
    };
    if (t.isEmpty()) {
        amounts(false);
        return;
    }
    const QString code = text(QStringLiteral("Label_kmdm%1").arg(row));
    // A text with '[' and a code already held for the row counts as an account already picked, and
    // focus goes to the amounts.
    if (t.contains(QLatin1Char('[')) && !code.isEmpty()) {
        amounts(true);  // the account picked, its text as it was
        return;
    }
    // A typed search text, or an account text typed or changed by hand. A text that names an
    // account as every account text is read ("1001[库存现金]", "工行[1002001]", an account's
    // whole name) takes that account; one that names several is left to the user to pick; any
    // other text is a search whose first account the picker takes.
    const QStringList named = ledger::accountsNamedBy(t);
    current_cell = QStringLiteral("km%1").arg(row);
    // A text naming exactly one account searches by that account. Otherwise the typed text itself
    // is the search.
    kemufind_w->Edit1->setText(named.size() == 1 ? named.first() : t);
    kemufind_w->find();
    // When the text names several accounts, the finder stays open for the user to choose among
    // them.
    if (named.size() > 1) {
        ui::showModal(*kemufind_w);
        return;
    }
    // Takes the first account found. When the pick sets account_pick_refused to "z1", the finder
    // is shown again.
    kemufind_w->DBGrid1DblClick();
    if (account_pick_refused == QLatin1String("z1")) {
        ui::showModal(*kemufind_w);
        return;
    }
    // An empty account code label after the pick means nothing was taken. The search and the cell
    // are cleared and the finder is opened after the error message.
    if (text(QStringLiteral("Label_kmdm%1").arg(row)).isEmpty()) {
        kemufind_w->Edit1->clear();
        cell->clear();
        ui::messages().error(QStringLiteral("无科目内容为:") + t + QStringLiteral("的记录,请重新输入。") +
                             QStringLiteral("\r") + QStringLiteral("按回车键选择科目..."));
        ui::showModal(*kemufind_w);
    }
}

void TpingzhenIngl_w::jisuanjfchazhi()
{
    // The line is saved first, so the totals include what was just typed.
    RecordSave();
    const v::Totals t = v::workTotals();
    // Any cell that is not a debit cell fills the credit side.
    const bool credit = !current_cell.contains(QStringLiteral("jf"));
    QLineEdit* cell = credit ? df[current_row - 1] : jf[current_row - 1];
    // An amount that does not parse counts as 0. The cell is written only when balancing returns
    // an amount.
    const auto amount = v::balancing(credit, t.debit, t.credit, v::parseAmount(cell->text()).value_or(0));
    if (amount)
        cell->setText(v::cellText(*amount));
}

void TpingzhenIngl_w::emptyLine()
{
    // Only the four visible cells of the current row are cleared. The row's labels, such as its
    // account code or quantity, are left as they are.
    const int n = current_row - 1;
    zy[n]->clear();
    km[n]->clear();
    jf[n]->clear();
    df[n]->clear();
}

void TpingzhenIngl_w::ComboBox5Change()
{
    const QString word = ComboBox5->currentText().trimmed();
    static const QMap<QString, QPair<QString, QString>> titles = {
        {QStringLiteral("记帐"), {QStringLiteral("记帐凭证"), QStringLiteral("teal")}},
        {QStringLiteral("收"), {QStringLiteral("收款凭证"), QStringLiteral("green")}},
        {QStringLiteral("付"), {QStringLiteral("付款凭证"), QStringLiteral("olive")}},
        {QStringLiteral("转"), {QStringLiteral("转帐凭证"), QStringLiteral("purple")}},
    };
    // A word missing from the map falls back to 记帐凭证 in teal. For example, "收" gives 收款凭证 in
    // green.
    const auto title = titles.value(word, {QStringLiteral("记帐凭证"), QStringLiteral("teal")});
    Label2->setText(title.first);
    Label2->setStyleSheet(QStringLiteral("color: ") + title.second);
    // Outside edit mode the number becomes the next free one for the month and word, so editing a
    // voucher keeps its own number.
    if (!editMode())
        Edit1->setText(QString::number(v::nextNumber(month(), word)));
}
