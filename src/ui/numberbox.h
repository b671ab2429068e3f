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
// The figure showFigure last put in the box, while the box holds the text it was shown as: as a
// grid's cell whose editor gives back the text it was given is no edit, the card saves it as it
// is stored, every digit of it, whatever the decimals set now, and the limit a typed amount is
// held to is not asked of it. The same text typed again is the same figure, left unchanged. None
// once the box holds another text.
std::optional<QVariant> unchangedFigure(const QLineEdit* box);

// A number box's figure as every box gives it to be stored: the figure showFigure put there while
// the box shows it as shown (`kept`: stored again as it is, whatever the decimals set now), else
// the number typed, held to `decimals` places (money::readHeld), as the box shows it at the settings.
struct Figure {
    std::optional<double> number;  // none for an empty box
    QVariant kept;                 // valid only for a loaded figure left unchanged
    bool typed() const { return !kept.isValid(); }
};
// Reads the box's figure; false when its text reads as no number (said and kept in the box, as
// readNumberBox refuses it).
bool readFigure(QLineEdit* box, int decimals, Figure* figure);
// The same as text, for a line that keeps its figures as text (a voucher's quantity and price):
// the text a kept figure was shown as; else the typed number held to `decimals`, written plainly
// (plainNumber); a text that reads as no number comes back trimmed, unsaid.
QString heldText(const QLineEdit* box, int decimals);

}  // namespace ui
