#include "app/ProtectionCode.h"

#include <sodium.h>

#include <QByteArray>
#include <new>
#include <stdexcept>

namespace {

const QString kHashPrefix = QStringLiteral(crypto_pwhash_argon2id_STRPREFIX);

void EnsureSodium() {
  static const bool ready = sodium_init() >= 0;
  // Without it there is no source of salt; the library fails this way only on a broken system.
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

QString ProtectionCodeHash(const QString& code) {
  EnsureSodium();
  const QByteArray utf8 = code.toUtf8();
  char stored[crypto_pwhash_STRBYTES];
  // The interactive limits keep a save and a check well under a second on a workstation, which
  // is what an operator waits for in a dialog.
  if (crypto_pwhash_str_alg(stored, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::bad_alloc();
  }
  return QString::fromLatin1(stored);
}

bool IsProtectionCodeHash(const QString& stored) {
  return stored.startsWith(kHashPrefix);
}

bool ProtectionCodeAccepted(const QString& stored, const QString& code) {
  if (stored.isEmpty() || code.isEmpty()) return false;
  if (!IsProtectionCodeHash(stored)) return code == stored;
  EnsureSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray utf8 = code.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), utf8.constData(),
                                  static_cast<unsigned long long>(utf8.size())) == 0;
}
