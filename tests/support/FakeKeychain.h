#pragma once

#include <QString>
#include <optional>

#include "app/PasswordVault.h"

// A keychain in memory in place of the desktop's, for as long as it lives: nobody's real
// keychain is read or written. `refusal`, when set, is the reason every write is refused with.
struct FakeKeychain {
  std::optional<QString> stored;
  int writes = 0;
  QString refusal;

  FakeKeychain() {
    PasswordVault::ReplaceKeychain({[this] { return stored; },
                                    [this](const QString& password, QString* error) {
                                      ++writes;
                                      if (!refusal.isEmpty()) {
                                        if (error) *error = refusal;
                                        return false;
                                      }
                                      stored = password;
                                      return true;
                                    }});
  }
  ~FakeKeychain() { PasswordVault::ReplaceKeychain({}); }
  FakeKeychain(const FakeKeychain&) = delete;
  FakeKeychain& operator=(const FakeKeychain&) = delete;
};
