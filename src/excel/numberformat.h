#pragma once
#include <QString>
#include <optional>

// Numbers as a worksheet shows them: the text a number cell displays by its number format
// (leading zeros, fixed decimals, a percent, a date), which an import takes where it reads such
// a cell into a text column.
namespace excel {

// The code of a built-in number format by its id, as a Chinese Excel shows it ("0.00" for 2,
// "yyyy/m/d" for 14); empty for an id with no code of its own here.
QString builtinFormat(int id);

// Whether the number format (its id, and its code where the workbook gives one) shows dates or
// times.
bool isDateFormat(int id, const QString& code);

// A number as the format "General" shows it: a whole number up to 2^53 with all its digits
// ("6222021234567890"), any other with up to 15 significant digits ("3.5", "1.5E-07").
QString generalNumber(double value);

// The text a cell of the number format shows for the value: the format's own code, or the
// built-in one of its id where the code is empty; a date format shows the date the value counts
// (from 1900, or from 1904 with date1904); "General" is also written "G/通用格式", literals among
// the digits show among them ("000-0000-0000"), and the room "_x" leaves is a space, nothing at
// the text's ends. None for a format this reader cannot show as Excel does: scientific
// notation, fractions, conditions, digits padded with spaces ('?'), elapsed times, an unknown
// built-in id, a date before 1900 or after 9999; and none for digits past 2^53, which the cell
// does not hold.
std::optional<QString> shownNumber(double value, int id, const QString& code, bool date1904);

}  // namespace excel
