#pragma once
#include <optional>

class QLineEdit;

namespace ui {

// The text of a number box outside a grid, read as a grid's number cell reads it
// (money::readNumber). An empty box reads as none. A text that reads as no number ("1.2.3",
// "2E3", "5-") is refused where it was typed: said ("'1.2.3'不是有效的浮点数值。"), kept in the
// box, selected, with the cursor; false then, and the caller says nothing more.
bool readNumberBox(QLineEdit* box, std::optional<double>* number);

}  // namespace ui
