/*
 * Hashes and checks operator passwords with libsodium's Argon2 string format, normalizing the
 * typed text the same way on both sides. A password that normalizes to empty is stored as an empty
 * string, not a hash.
 */
#include "base/password.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void ensureSodium()
{
    // Runs once per process; sodium_init returns 1 when libsodium is already initialised, so any
    // result from 0 up counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString normalizePassword(const QString& typed) { return typed.trimmed().toUpper(); }

QString hashPassword(const QString& typed)
{
    const QByteArray plain = normalizePassword(typed).toUtf8();
    if (plain.isEmpty())
        return QString();
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& typed, const QString& stored)
{
    const QByteArray plain = normalizePassword(typed).toUtf8();
    const QByteArray hash = stored.trimmed().toLatin1();
    // An empty stored value matches only a typed password that is blank after trimming. Any other
    // stored text must carry the "$argon2" prefix to be checked at all.
    if (hash.isEmpty())
        return plain.isEmpty();
    if (plain.isEmpty() || !hash.startsWith("$argon2"))
        return false;
    ensureSodium();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    static_cast<unsigned long long>(plain.size())) == 0;
}
