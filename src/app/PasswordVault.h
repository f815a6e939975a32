#pragma once

#include <QString>
#include <functional>
#include <optional>

// The database password in the desktop's keychain. Every call answers within a few seconds, also
// when there is no keychain service at all.
namespace PasswordVault {
// The stored password; empty when none is stored or the keychain cannot be reached.
std::optional<QString> Read();
// Stores the password; false with the reason when the keychain refuses: in Greek, followed by the
// keychain's own text after a colon when it gave one.
bool Write(const QString& password, QString* error);
// The password the program opens the database with: the stored one, or the installed default.
QString DatabasePassword();

// A keychain in place of the desktop's (the tests keep theirs in memory); an empty one puts the
// desktop's back.
struct Keychain {
  std::function<std::optional<QString>()> read;
  std::function<bool(const QString& password, QString* error)> write;
};
void ReplaceKeychain(Keychain keychain);
}  // namespace PasswordVault
