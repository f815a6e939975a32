#pragma once

#include <QByteArray>

// Why a workbook could not be read or written, as a value: the library has no words of its own,
// so that whoever shows the failure says it in the operator's language.
enum class XlsFailureKind {
  None,
  // The compound file.
  FileUnreadable,   // the system refused it: see systemError
  NotRegularFile,   // a FIFO, a device or the like, which would block or never end
  NotCompoundFile,  // no OLE2 compound file, or a damaged one
  NoSuchStream,     // the compound file lacks the stream asked for
  StreamUnreadable,
  CopyFailed,   // the storages and streams could not be copied into the new file
  WriteFailed,  // a new compound file could not be made
  // The workbook stream (BIFF8) inside it.
  NoGlobals,  // the stream does not begin with the workbook's globals
  NotBiff8,   // another version of the format
  PasswordProtected,
  NoWorksheet,
  SharedStringsDamaged,
  WorksheetUnreadable,  // the first worksheet's records
  NoCellTable,          // the first worksheet has no DIMENSIONS record
  CellDamaged,          // a cell record of the first worksheet
};

struct XlsFailure {
  XlsFailureKind kind = XlsFailureKind::None;
  int systemError = 0;  // the errno of FileUnreadable, else 0
};

// Bytes made or read, or why there are none.
struct XlsBytes {
  QByteArray bytes;
  XlsFailure failure;
  bool Ok() const { return failure.kind == XlsFailureKind::None; }
};

inline XlsBytes XlsFailed(XlsFailureKind kind) {
  return {{}, {kind, 0}};
}
