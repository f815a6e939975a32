#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The shared string table of an Excel 97-2003 workbook (the SST record of its globals with the
// CONTINUE records that carry it on, and the EXTSST record that indexes it). A text cell longer
// than a LABEL record holds refers to a string of this table by its place (LABELSST).
namespace Biff8 {

inline constexpr quint16 kSst = 0x00FC;
inline constexpr quint16 kExtSst = 0x00FF;
inline constexpr quint16 kLabelSst = 0x00FD;

// The most a record carries after its header; the rest goes into CONTINUE records.
inline constexpr int kMaxRecordData = 8224;
// The longest text a cell holds.
inline constexpr int kCellMaxChars = 32767;

// One string of the table: its text and, kept as read, its formatting runs and phonetic block.
struct SharedString {
  QString text;
  QByteArray runs;      // 4 bytes a run
  QByteArray phonetic;  // the extended block, whatever its content
};

struct SharedStringTable {
  quint32 references = 0;  // the cells of the whole workbook that refer to a string
  std::vector<SharedString> strings;
};

// The table from the data of an SST record and of the CONTINUE records that follow it, in order.
// Absent when the data ends before the strings it counts.
std::optional<SharedStringTable> ReadSharedStrings(const std::vector<QByteArray>& parts);

// The table as an SST record with as many CONTINUE records as it needs, then its EXTSST record,
// for a table whose SST record begins at `streamOffset` of the workbook stream (the index holds
// stream positions).
QByteArray SharedStringRecords(const SharedStringTable& table, quint32 streamOffset);

// `text` as a cell holds it: whole up to 32,767 characters, cut there when longer, never between
// the two halves of a character outside the basic plane.
QString CellText(const QString& text);

// A cell with string `index` of the table.
QByteArray LabelSstRecord(quint16 row, quint16 column, quint16 xf, quint32 index);

}  // namespace Biff8
