/*
 * Reads only the last 1024 bytes to find the end marker and the offset before it, then seeks to
 * that offset to check the table's keyword.
 */
#include "print/PdfWhole.h"

#include <QFile>
#include <algorithm>

namespace {

// The trailer ("startxref", its offset, "%%EOF") is a few dozen bytes at the end.
constexpr qint64 kTailBytes = 1024;

}  // namespace

bool PdfIsWhole(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  const qint64 tailStart = std::max<qint64>(0, size - kTailBytes);
  if (!file.seek(tailStart)) return false;
  const QByteArray tail = file.read(size - tailStart).trimmed();
  if (!tail.endsWith("%%EOF")) return false;
  const qsizetype keyword = tail.lastIndexOf("startxref");
  if (keyword < 0) return false;
  // 9 and 5 are the lengths of "startxref" and "%%EOF": from "startxref 1234 %%EOF" this leaves
  // 1234.
  const QByteArray number = tail.mid(keyword + 9, tail.size() - 5 - keyword - 9).trimmed();
  bool ok = false;
  const qint64 offset = number.toLongLong(&ok);
  if (!ok || offset <= 0 || offset + 4 > tailStart + keyword) return false;
  return file.seek(offset) && file.read(4) == "xref";
}
