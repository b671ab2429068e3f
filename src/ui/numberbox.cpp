/*
 * Reads numbers from line edits, keeping a figure shown from a stored row exactly as stored while
 * the user leaves its text untouched. showFigure records the stored value and the text it was
 * shown as in properties of the box. unchangedFigure compares the current text with that recorded
 * text. readFigure and heldText return the kept value when the texts match, and otherwise read
 * what was typed.
 */
#include "ui/numberbox.h"

#include <QLineEdit>

#include "base/messages.h"
#include "base/money.h"
#include "ui/displayformat.h"

namespace ui {

namespace {
// The box's own properties: the figure shown and the text it was shown as.
constexpr char kFigure[] = "ui_storedFigure";
constexpr char kShown[] = "ui_storedFigureText";
}  // namespace

// A blank box passes with no number. Text that does not read as a number shows an error, focuses
// and selects the box, and returns false.
bool readNumberBox(QLineEdit* box, std::optional<double>* number)
{
    const QString typed = box->text();
    number->reset();
    if (typed.trimmed().isEmpty())
        return true;
    *number = money::readNumber(typed);
    if (*number)
        return true;
    messages().error(money::notANumberMessage(typed));
    box->setFocus();
    box->selectAll();
    return false;
}

void showFigure(QLineEdit* box, const QVariant& figure)
{
    const QString shown = editText(figure);
    box->setProperty(kFigure, figure);
    box->setProperty(kShown, shown);
    box->setText(shown);
}

std::optional<QVariant> unchangedFigure(const QLineEdit* box)
{
    const QVariant figure = box->property(kFigure);
    // A blank stored text is no amount: what the box holds is read as typed.
    if (!figure.isValid() || figure.isNull() || figure.toString().trimmed().isEmpty()
        || box->text() != box->property(kShown).toString())
        return std::nullopt;
    return figure;
}

bool readFigure(QLineEdit* box, int decimals, Figure* figure)
{
    *figure = Figure();
    if (const std::optional<QVariant> unchanged = unchangedFigure(box)) {
        figure->kept = *unchanged;
        figure->number = unchanged->toDouble();
        return true;
    }
    if (!readNumberBox(box, &figure->number))
        return false;
    // Once the text has read as a number, the value is read again through money::readHeld with the
    // given decimals.
    if (figure->number)
        figure->number = money::readHeld(box->text(), decimals);
    return true;
}

QString heldText(const QLineEdit* box, int decimals)
{
    if (const std::optional<QVariant> kept = unchangedFigure(box))
        return box->text();
    // Typed text that readHeld reads is written back as a plain number; text it cannot read is
    // returned trimmed.
    const std::optional<double> typed = money::readHeld(box->text(), decimals);
    return typed ? plainNumber(*typed) : box->text().trimmed();
}

}  // namespace ui
