#pragma once

#include <optional>

#include "app/DatabaseCall.h"

// The error that work on the shared connection ended in; empty when it ended well.
template <typename Work>
std::optional<DbError> FailureOf(Work&& work) {
  try {
    RunOnDatabase(std::forward<Work>(work));
  } catch (const DbError& e) {
    return e;
  }
  return std::nullopt;
}
