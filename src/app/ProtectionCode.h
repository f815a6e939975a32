#pragma once

#include <QString>

// The parameters protection code as it is kept in "SPS"/"SP1".

// The stored form of a code: an Argon2id string ("$argon2id$v=19$m=…,t=…,p=…$salt$hash") that
// carries its own random salt and parameters, so every call gives a different text. Throws
// std::bad_alloc when the hash cannot be computed (its working memory cannot be had); nothing
// should then be stored.
QString ProtectionCodeHash(const QString& code);

// Whether `stored` is in the hashed form; anything else is a code kept in clear text by an earlier
// version.
bool IsProtectionCodeHash(const QString& stored);

// Whether `code` opens the parameters guarded by `stored`: a hashed form must verify; a clear-text
// form must be equal, letter case included. An empty stored value, or an empty code, opens nothing.
bool ProtectionCodeAccepted(const QString& stored, const QString& code);
