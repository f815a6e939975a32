#pragma once

#include <QString>

// The tools' one-line log on standard error: the wall-clock time, then the text. Progress goes to
// standard output so that it can be silenced apart from the warnings.
void LogInfo(const QString& text);
void LogWarning(const QString& text);
void LogError(const QString& text);
void PrintProgress(const QString& text);
