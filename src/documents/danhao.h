#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Document numbers: a two-letter kind prefix, the document date as yyyyMMdd and a three-digit
// daily sequence ("CD20051208006"). One register (danhaoku) holds the numbers of every kind's
// stored documents; a number enters it when its document is saved and leaves it when the
// document is deleted or saved again under another date.
namespace danhao {

// The most documents of one kind on one day.
inline constexpr int kMaxPerDay = 999;

// "yyyyMMdd" of a date.
QString dayKey(const QDate& date);
// prefix + day key + the sequence written with three digits (1 → "001").
QString compose(const QString& prefix, const QDate& date, int sequence);
// The number following the highest of the day (empty: none yet), or nothing when the day is
// full (the highest already ends in 999).
std::optional<QString> next(const QString& prefix, const QDate& date, const QString& highest);
// The day key inside a number (characters 3 to 10), "" when the number is too short.
QString dayKeyOf(const QString& number);
// The date inside a number; invalid when its characters 3 to 10 are no existing date.
QDate dateOf(const QString& number);
// The sequence inside a number (characters 11 to 13); 0 when they are not a number.
int sequenceOf(const QString& number);
// Whether a typed number is one of the kind: 13 characters (trimmed), the prefix (either
// case), an existing date and a three-digit sequence from 001 to 999.
bool isWellFormed(const QString& text, const QString& prefix);
// A number whose first two characters are the prefix in other letters ("xt20240322005") as a
// number of the prefix, in the prefix's own letters; any other text as it is.
QString inLetters(const QString& number, const QString& prefix);
// The number of a bare sequence typed on a day: one character gets "00" in front, two get
// "0", longer texts are taken as typed.
QString fromSequence(const QString& prefix, const QDate& date, const QString& typed);

// Statements on the register.

// The message refusing a new document of a full day.
QString dayFullMessage();
// The message of a new document whose number was taken meanwhile and that takes another.
QString replacedMessage(const QString& number);
// Draws the next number of the kind for the day: one more than the highest number of that
// day found in the register or in the kind's document table (so a number of a stored
// document is never given again, also after the register was emptied). Throws
// db::DbError with dayFullMessage() when the day is full.
QString draw(const QString& prefix, const QDate& date, const QString& documentTable);
// The kind's registered numbers of the day, in order.
QStringList dayList(const QString& prefix, const QDate& date);
bool isRegistered(const QString& number);
// Whether the number is taken: registered or carried by rows of the document table.
bool isTaken(const QString& number, const QString& documentTable);
void add(const QString& number);     // throws db::DbError when it is registered already
void remove(const QString& number);  // no error when it is absent

}  // namespace danhao
