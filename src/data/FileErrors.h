#pragma once

#include <QString>

// The operator's reason for a failed file operation, in Greek, by the system's error number
// (errno); an error without a text of its own is named by its number and name.
QString FileErrorText(int errorNumber);
