#pragma once
// Operator passwords are stored as argon2id hashes (libsodium's crypto_pwhash_str).

#include <QString>

// The hash text of a password. Throws Exception when the machine cannot spare the memory.
QString HashPassword(const QString& password);
// True when the password matches the stored text. A stored text that is not a hash (an older
// database) is compared as it stands.
bool VerifyPassword(const QString& stored, const QString& password);
// True when the stored text is a hash of ours.
bool IsPasswordHash(const QString& stored);
