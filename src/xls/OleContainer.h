#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "xls/XlsFailure.h"

// Excel 97-2003 files are OLE2 compound files: a small file system of storages and streams.
// Read and written through libgsf.

// The bytes of the named top-level stream of a compound file, or why it cannot be had. The file
// must be a regular file (a link followed) of a template's size: a larger one fails as EFBIG.
XlsBytes ReadOleStream(const QString& path, const QString& streamName);

// A copy of the compound file at `path` with the top-level stream `streamName` replaced by
// `contents`; every other storage, stream and class id is copied as it was.
XlsBytes ReplaceOleStream(const QString& path, const QString& streamName,
                          const QByteArray& contents);

// A new compound file holding the streams given, in order, at its top level.
XlsBytes NewOleFile(const std::vector<std::pair<QString, QByteArray>>& streams);
