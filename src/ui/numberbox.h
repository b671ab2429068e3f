#pragma once
#include <QVariant>
#include <optional>

class QLineEdit;

namespace ui {

// The text of a number box outside a grid, read as a grid's number cell reads it
// (money::readNumber). An empty box reads as none. A text that reads as no number ("1.2.3",
// "2E3", "5-") is refused where it was typed: said ("'1.2.3'不是有效的浮点数值。"), kept in the
// box, selected, with the cursor; false then, and the caller says nothing more.
bool readNumberBox(QLineEdit* box, std::optional<double>* number);

// Puts a stored figure (a number, or past 15 digits its decimal text: money::figure) in a box
// for editing as a grid's number cell puts it in its editor: every digit of it (editText).
void showFigure(QLineEdit* box, const QVariant& figure);
// The figure showFigure last put in the box, while the box still holds it as shown and nothing
// was typed in it since: as a grid's cell left unchanged is no edit, the card saves it as it is
// stored, every digit of it, and past the limit a typed amount is held to as well. None once the
// user typed in the box (even the same text again), or the box holds another text.
std::optional<QVariant> unchangedFigure(const QLineEdit* box);

}  // namespace ui
