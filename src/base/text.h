#pragma once
#include <QString>

// Text that reaches the database.
namespace text {

// The escape character of every LIKE search; statements write `... like ? escape '\'`.
inline constexpr char16_t kLikeEscape = u'\\';
// " escape '\'" to append after a LIKE placeholder.
QString likeEscapeClause();

// Escapes %, _ and the escape character so that typed text matches literally.
QString likeEscape(const QString& typed);
// Patterns for a bound LIKE value: contains, starts with, ends with.
QString likeContains(const QString& typed);
QString likeStartsWith(const QString& typed);
QString likeEndsWith(const QString& typed);

// A memo as it is stored: each line trimmed, the lines run together without a separator.
QString joinLines(const QString& memo);

// A name as it is stored and compared: Unicode NFC, invisible characters removed (format
// characters such as zero-width spaces and joiners, direction marks and the BOM; control
// characters; the Hangul fillers and the combining grapheme joiner), then trimmed. Returns an
// empty string when nothing visible is left or the text holds a NUL or an unpaired surrogate,
// so the caller refuses it with the field's "…不能为空。" message.
QString cleanName(const QString& typed);

// The start of the text, at most `limit` long and never ending inside a surrogate pair. Measured
// in characters, a pair counts as one; in UTF-16 units (Excel's count of a cell's characters), as two.
enum class Measure { Characters, Utf16Units };
QString leftCharacters(const QString& text, qsizetype limit, Measure measure = Measure::Characters);

// The longest name that is stored: the name fields of the cards take no more, and an import
// refuses a longer one.
inline constexpr int kNameMaxLength = 255;

// Whether two names are the same once cleaned, regardless of letter case and of full or half
// width (so "O'Brien" and "o'brien ", "BOLT" and "ＢＯＬＴ", or a composed and a decomposed "é",
// are one name). Two names that clean to nothing are not the same name. SQL statements ask the
// same as same_name(a, b).
bool sameName(const QString& a, const QString& b);

}  // namespace text
