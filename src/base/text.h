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

// A name as it is stored and compared: trimmed, Unicode NFC, format characters (zero-width
// spaces and joiners, direction marks, BOM) removed. Returns an empty string when nothing
// visible is left or the text holds a NUL or an unpaired surrogate, so the caller refuses it
// with the field's "…不能为空。" message.
QString cleanName(const QString& typed);

}  // namespace text
