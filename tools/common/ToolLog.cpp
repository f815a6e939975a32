/*
 * Builds a message into one UTF-8 line, hands it to the stream in a single write and flushes at
 * once; log lines carry the local time and a level, progress lines only the text.
 */
#include "common/ToolLog.h"

#include <QDateTime>
#include <cstdio>

namespace {

void Write(std::FILE* stream, const char* level, const QString& text) {
  const QByteArray line =
      (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) +
       QString::fromLatin1(level) + text + u'\n')
          .toUtf8();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stream);
  std::fflush(stream);
}

}  // namespace

void LogInfo(const QString& text) {
  Write(stderr, "", text);
}

void LogWarning(const QString& text) {
  Write(stderr, "warning: ", text);
}

void LogError(const QString& text) {
  Write(stderr, "error: ", text);
}

void PrintProgress(const QString& text) {
  const QByteArray line = (text + u'\n').toUtf8();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  // Standard output may be buffered when it goes to a file or pipe, so without this, progress
  // would show late.
  std::fflush(stdout);
}
