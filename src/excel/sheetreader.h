#pragma once
#include <QString>

// What the sheet reader (excel::readSheet1, excel::loadSheet1) gives for cells that hold no
// plain value.
namespace excel {

// Whether a cell's text is an Excel error value ("#DIV/0!", "#N/A", "#VALUE!", ...). The reader
// gives an error cell, typed or left by a formula, as the text Excel shows in it, so that it
// never reads as an empty cell or a number.
bool isErrorValue(const QString& text);

}  // namespace excel
