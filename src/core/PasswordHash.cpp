/*
 * Hashes and checks operator passwords with libsodium, initialising the library on first use.
 * Stored texts without the argon2id prefix are treated as plain passwords.
 */
#include "PasswordHash.h"

#include "Errors.h"

#include <sodium.h>

namespace {
void InitSodium() {
    // sodium_init runs once per process; if it failed, every later call throws again instead of
    // retrying.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw Exception(QStringLiteral("无法初始化密码库"));
}
} // namespace

QString HashPassword(const QString& password) {
    InitSodium();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw Exception(QStringLiteral("内存不足,无法保存密码"));
    // The hash is NUL-terminated ASCII, so Latin-1 reads it unchanged.
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool VerifyPassword(const QString& stored, const QString& password) {
    // A plain stored text matches only an identical password.
    if (!IsPasswordHash(stored)) return stored == password;
    InitSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
