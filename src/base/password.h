#pragma once
#include <QString>

// Operator passwords are kept as Argon2id hashes of the trimmed, upper-cased password, so
// that letter case and surrounding blanks do not matter. An empty password is stored empty.
QString normalizePassword(const QString& typed);
QString hashPassword(const QString& typed);
bool verifyPassword(const QString& typed, const QString& stored);
