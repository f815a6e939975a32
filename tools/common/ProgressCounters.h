#pragma once

#include <QtGlobal>

// The server's progress counters of copying a controller's log (`..._Pagebyteswrit(t)` and
// `..._Lastpagesn`): the bytes copied so far and the number of the page the last byte went to.
// A controller keeps its log in pages of 256 bytes; a record takes 8 of them, an event 16. Both
// counters are 0 exactly when nothing was copied.
inline constexpr qint32 kLogPageBytes = 256;
inline constexpr qint32 kRecordBytes = 8;
inline constexpr qint32 kEventBytes = 16;

struct ProgressCounters {
  qint32 bytesWritten = 0;
  qint32 lastPage = 0;
};

constexpr ProgressCounters CountersFor(qint64 items, qint32 itemBytes) {
  const qint64 bytes = items * itemBytes;
  return {static_cast<qint32>(bytes),
          static_cast<qint32>((bytes + kLogPageBytes - 1) / kLogPageBytes)};
}

// How many items the counter of bytes stands for.
constexpr qint64 ItemsCopied(qint32 bytesWritten, qint32 itemBytes) {
  return bytesWritten / itemBytes;
}
