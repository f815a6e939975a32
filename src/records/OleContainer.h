#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Excel 97-2003 files are OLE2 compound files: a small file system of storages and streams.
// Read and written through libgsf.

// The bytes of the named top-level stream of a compound file, or why it cannot be had.
struct OleStream {
  std::optional<QByteArray> bytes;
  bool unreadable = false;  // the file is missing or cannot be read at all
  QString why;
};
OleStream ReadOleStream(const QString& path, const QString& streamName);

// A copy of the compound file at `path` with the top-level stream `streamName` replaced by
// `contents`; every other storage, stream and class id is copied as it was. Empty with `why` on
// failure.
QByteArray ReplaceOleStream(const QString& path, const QString& streamName,
                            const QByteArray& contents, QString* why);

// A new compound file holding the streams given, in order, at its top level.
QByteArray NewOleFile(const std::vector<std::pair<QString, QByteArray>>& streams, QString* why);
