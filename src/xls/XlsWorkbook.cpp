#include "xls/XlsWorkbook.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "xls/Biff8Records.h"
#include "xls/Biff8SharedStrings.h"

using namespace Biff8;

namespace {

constexpr quint16 kBiff8Version = 0x0600;
constexpr quint16 kGlobalsKind = 0x0005;
constexpr quint16 kWorksheetKind = 0x0010;
constexpr int kRowsPerBlock = 32;

constexpr quint16 kNumber = 0x0203;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kMulBlank = 0x00BE;
constexpr quint16 kString = 0x0207;
constexpr quint16 kShrFmla = 0x04BC;
constexpr quint16 kArray = 0x0221;
constexpr quint16 kTable = 0x0236;

bool IsCell(quint16 type) {
  switch (type) {
    case kBlank:
    case kNumber:
    case kLabel:
    case kBoolErr:
    case kRk:
    case kLabelSst:
    case kRString:
    case kFormula:
    case kMulRk:
    case kMulBlank:
      return true;
    default:
      return false;
  }
}

// Records that belong to the cell before them: a formula's cached text, shared and array
// formulas, data tables, and the continuation of a long record.
bool IsAttachment(quint16 type) {
  return type == kString || type == kShrFmla || type == kArray || type == kTable ||
         type == kContinue;
}

quint32 Key(quint16 row, quint16 column) {
  return (quint32(row) << 16) | column;
}

struct Cell {
  quint16 row;
  quint16 column;
  QByteArray bytes;  // the record with its header, and its attachments
};

QByteArray WithHeader(quint16 type, const QByteArray& data) {
  QByteArray out;
  AppendRecord(out, type, data);
  return out;
}

// MULRK and MULBLANK hold a run of cells in one record; split into one record per cell, so that
// any of them can be replaced.
bool SplitRun(const Record& r, std::vector<Cell>& cells) {
  const QByteArray& d = r.data;
  const int each = r.type == kMulRk ? 6 : 2;
  if (d.size() < 6 || (d.size() - 6) % each != 0) return false;
  const quint16 row = GetU16(d.constData());
  const quint16 first = GetU16(d.constData() + 2);
  const int count = int(d.size() - 6) / each;
  for (int i = 0; i < count; ++i) {
    QByteArray data;
    PutU16(data, row);
    PutU16(data, quint16(first + i));
    data.append(d.mid(4 + i * each, each));
    cells.push_back({row, quint16(first + i), WithHeader(r.type == kMulRk ? kRk : kBlank, data)});
  }
  return true;
}

QByteArray NewRow(quint16 row) {
  QByteArray data;
  PutU16(data, row);
  PutU16(data, 0);       // first column
  PutU16(data, 0);       // last column + 1
  PutU16(data, 0x00FF);  // default height, 12.75 pt
  PutU16(data, 0);
  PutU16(data, 0);
  PutU32(data, 0x000F0100);  // no own format (the cell XF 15 is not applied)
  return data;
}

void PutU32At(QByteArray& out, qsizetype at, quint32 v) {
  for (int b = 0; b < 4; ++b) out[at + b] = char((v >> (8 * b)) & 0xFF);
}

// The data of the SST record at `sst` and of the CONTINUE records that carry it on.
std::vector<QByteArray> SstParts(const std::vector<Record>& globals,
                                 std::vector<Record>::const_iterator sst) {
  std::vector<QByteArray> parts{sst->data};
  for (auto it = std::next(sst); it != globals.end() && it->type == kContinue; ++it)
    parts.push_back(it->data);
  return parts;
}

// The globals with `table` in place of their shared strings (or before their EOF when they had
// none) and without the old index of the strings, and where each record now begins.
QByteArray GlobalsWithTable(const std::vector<Record>& globals, const SharedStringTable& table,
                            std::map<qsizetype, qsizetype>& movedRecords) {
  QByteArray out;
  const bool hadTable =
      std::any_of(globals.begin(), globals.end(), [](const Record& r) { return r.type == kSst; });
  for (auto it = globals.begin(); it != globals.end(); ++it) {
    if (it->type == kSst || (!hadTable && std::next(it) == globals.end())) {
      out.append(SharedStringRecords(table, quint32(out.size())));
      if (it->type == kSst) {
        while (std::next(it) != globals.end() && std::next(it)->type == kContinue) ++it;
        continue;
      }
    }
    if (it->type == kExtSst) continue;
    movedRecords[it->offset] = out.size();
    AppendRecord(out, it->type, it->data);
  }
  return out;
}

// A sheet as the globals name it: where its BOUNDSHEET record is, where the sheet begins in the
// stream, and its kind (0 a worksheet).
struct BoundSheet {
  qsizetype recordOffset;
  quint32 position;
  quint8 kind;
};

struct Globals {
  std::vector<Record> records;
  std::vector<BoundSheet> sheets;
  quint32 firstWorksheet = 0;  // where it begins in the stream
  qsizetype end = 0;           // where the globals' EOF record ends
};

XlsFailureKind ReadGlobals(const QByteArray& workbook, Globals& globals) {
  auto records = ReadSubstream(workbook, 0);
  if (!records || records->front().data.size() < 4) return XlsFailureKind::NoGlobals;
  const QByteArray& bof = records->front().data;
  if (GetU16(bof.constData()) != kBiff8Version || GetU16(bof.constData() + 2) != kGlobalsKind)
    return XlsFailureKind::NotBiff8;
  for (const Record& r : *records) {
    if (r.type == kFilePass) return XlsFailureKind::PasswordProtected;
    if (r.type == kBoundSheet && r.data.size() >= 6)
      globals.sheets.push_back({r.offset, GetU32(r.data.constData()), quint8(r.data[5])});
  }
  const auto first = std::find_if(globals.sheets.begin(), globals.sheets.end(),
                                  [](const BoundSheet& s) { return s.kind == 0; });
  if (first == globals.sheets.end()) return XlsFailureKind::NoWorksheet;
  globals.firstWorksheet = first->position;
  globals.end = records->back().offset + 4 + records->back().data.size();
  globals.records = std::move(*records);
  return XlsFailureKind::None;
}

// The shared string table when a text is longer than a LABEL record holds, rebuilt for them; none
// otherwise, and the globals are kept as they are.
XlsFailureKind ReadStringsFor(const std::vector<XlsCell>& newCells, const Globals& globals,
                              std::optional<SharedStringTable>& strings) {
  if (std::none_of(newCells.begin(), newCells.end(),
                   [](const XlsCell& c) { return c.text.size() > kLabelMaxChars; }))
    return XlsFailureKind::None;
  const auto sst = std::find_if(globals.records.begin(), globals.records.end(),
                                [](const Record& r) { return r.type == kSst; });
  strings = sst == globals.records.end() ? SharedStringTable{}
                                         : ReadSharedStrings(SstParts(globals.records, sst));
  return strings ? XlsFailureKind::None : XlsFailureKind::SharedStringsDamaged;
}

// A worksheet in three parts: the records before its DIMENSIONS record, the cell table after it
// (its rows and cells taken apart, so that cells can be replaced), and the records after that.
struct Worksheet {
  qsizetype start = 0;  // in the workbook stream
  qsizetype end = 0;
  QByteArray before;  // without the cell index
  std::unordered_map<quint16, quint16> columnXf;
  std::map<quint16, QByteArray> rows;  // the data of the ROW records
  std::vector<Cell> cells;
  QByteArray after;
};

// The records before the cell table, and the cell format of each column they give.
void ReadSheetHead(std::vector<Record>::const_iterator from, std::vector<Record>::const_iterator to,
                   Worksheet& sheet) {
  for (auto it = from; it != to; ++it) {
    if (it->type == kIndex) continue;
    if (it->type == kColInfo && it->data.size() >= 8) {
      const quint16 first = GetU16(it->data.constData());
      const quint16 last = GetU16(it->data.constData() + 2);
      const quint16 xf = GetU16(it->data.constData() + 6);
      for (quint32 c = first; c <= last && c < 256; ++c) sheet.columnXf[quint16(c)] = xf;
    }
    AppendRecord(sheet.before, it->type, it->data);
  }
}

// The cell table from `from` on, up to the first record that is neither a row, a cell nor part of
// one; where it ends is returned in `end`.
XlsFailureKind ReadCellTable(std::vector<Record>::const_iterator from,
                             std::vector<Record>::const_iterator to, Worksheet& sheet,
                             std::vector<Record>::const_iterator& end) {
  auto it = from;
  for (; it != to; ++it) {
    if (it->type == kRow && it->data.size() >= 16) {
      sheet.rows[GetU16(it->data.constData())] = it->data;
    } else if (it->type == kDbCell) {
      // Offsets into the old table: rebuilt by the readers.
    } else if (it->type == kMulRk || it->type == kMulBlank) {
      if (!SplitRun(*it, sheet.cells)) return XlsFailureKind::CellDamaged;
    } else if (IsCell(it->type)) {
      if (it->data.size() < 6) return XlsFailureKind::CellDamaged;
      sheet.cells.push_back({GetU16(it->data.constData()), GetU16(it->data.constData() + 2),
                             WithHeader(it->type, it->data)});
    } else if (IsAttachment(it->type) && !sheet.cells.empty()) {
      sheet.cells.back().bytes.append(WithHeader(it->type, it->data));
    } else {
      break;
    }
  }
  end = it;
  return XlsFailureKind::None;
}

XlsFailureKind ReadFirstWorksheet(const QByteArray& workbook, const Globals& globals,
                                  Worksheet& sheet) {
  const auto records = ReadSubstream(workbook, globals.firstWorksheet);
  if (!records || records->front().data.size() < 4 ||
      GetU16(records->front().data.constData() + 2) != kWorksheetKind)
    return XlsFailureKind::WorksheetUnreadable;
  sheet.start = globals.firstWorksheet;
  if (sheet.start < globals.end) return XlsFailureKind::WorksheetUnreadable;
  sheet.end = records->back().offset + 4 + records->back().data.size();

  const auto dimensions = std::find_if(records->begin(), records->end(),
                                       [](const Record& r) { return r.type == kDimensions; });
  if (dimensions == records->end()) return XlsFailureKind::NoCellTable;
  ReadSheetHead(records->begin(), dimensions, sheet);
  std::vector<Record>::const_iterator rest;
  const XlsFailureKind failure = ReadCellTable(std::next(dimensions), records->end(), sheet, rest);
  if (failure != XlsFailureKind::None) return failure;
  for (; rest != records->cend(); ++rest) AppendRecord(sheet.after, rest->type, rest->data);
  return XlsFailureKind::None;
}

// The new texts in place of the cells they replace, in the format of the cell they replace, else
// their column's; the cells then in the order of the sheet.
void PlaceTexts(const std::vector<XlsCell>& newCells, Worksheet& sheet,
                std::optional<SharedStringTable>& strings) {
  std::unordered_map<quint32, quint16> replacedXf;
  for (const XlsCell& c : newCells) replacedXf.emplace(Key(c.row, c.column), kDefaultCellXf);
  std::unordered_map<quint32, bool> hadCell;
  std::erase_if(sheet.cells, [&](const Cell& c) {
    const auto found = replacedXf.find(Key(c.row, c.column));
    if (found == replacedXf.end()) return false;
    found->second = GetU16(c.bytes.constData() + 8);
    hadCell[found->first] = true;
    if (strings && GetU16(c.bytes.constData()) == kLabelSst && strings->references > 0)
      --strings->references;
    return true;
  });
  QHash<QString, quint32> shared;
  for (const XlsCell& c : newCells) {
    const quint32 key = Key(c.row, c.column);
    quint16 xf = replacedXf[key];
    if (!hadCell.count(key)) {
      const auto col = sheet.columnXf.find(c.column);
      xf = col != sheet.columnXf.end() ? col->second : kDefaultCellXf;
    }
    if (c.text.size() <= kLabelMaxChars) {
      sheet.cells.push_back({c.row, c.column, LabelRecord(c.row, c.column, xf, c.text)});
      continue;
    }
    const QString text = CellText(c.text);
    auto place = shared.constFind(text);
    if (place == shared.constEnd()) {
      place = shared.insert(text, quint32(strings->strings.size()));
      strings->strings.push_back({text, {}, {}});
    }
    ++strings->references;
    sheet.cells.push_back({c.row, c.column, LabelSstRecord(c.row, c.column, xf, *place)});
  }
  std::stable_sort(sheet.cells.begin(), sheet.cells.end(), [](const Cell& a, const Cell& b) {
    return Key(a.row, a.column) < Key(b.row, b.column);
  });
}

// The first column and the last column + 1 of each row with cells.
using Extents = std::map<quint16, std::pair<quint16, quint16>>;

// The rows' extents, set into their ROW records; a row with cells and no ROW record gets one.
Extents SetRowExtents(Worksheet& sheet) {
  Extents extent;
  for (const Cell& c : sheet.cells) {
    auto [e, added] = extent.try_emplace(c.row, c.column, quint16(c.column + 1));
    if (!added) {
      e->second.first = std::min(e->second.first, c.column);
      e->second.second = std::max(e->second.second, quint16(c.column + 1));
    }
    if (!sheet.rows.count(c.row)) sheet.rows[c.row] = NewRow(c.row);
  }
  for (auto& [row, data] : sheet.rows) {
    const auto e = extent.find(row);
    if (e == extent.end()) continue;
    data[2] = char(e->second.first & 0xFF);
    data[3] = char(e->second.first >> 8);
    data[4] = char(e->second.second & 0xFF);
    data[5] = char(e->second.second >> 8);
  }
  return extent;
}

// The data of the sheet's DIMENSIONS record: its first row, last row + 1, first column and last
// column + 1.
QByteArray Dimensions(const std::vector<Cell>& cells, const Extents& extent) {
  QByteArray dims;
  if (cells.empty()) {
    PutU32(dims, 0);
    PutU32(dims, 0);
    PutU16(dims, 0);
    PutU16(dims, 0);
  } else {
    quint16 firstColumn = 0xFFFF, lastColumn = 0;
    for (const auto& [row, e] : extent) {
      firstColumn = std::min(firstColumn, e.first);
      lastColumn = std::max(lastColumn, e.second);
    }
    PutU32(dims, cells.front().row);
    PutU32(dims, quint32(cells.back().row) + 1);
    PutU16(dims, firstColumn);
    PutU16(dims, lastColumn);
  }
  PutU16(dims, 0);
  return dims;
}

// Rows in blocks of 32, each block's ROW records before its cells.
QByteArray CellTable(const Worksheet& sheet) {
  QByteArray table;
  qsizetype cellBytes = 0;
  for (const Cell& c : sheet.cells) cellBytes += c.bytes.size();
  table.reserve(cellBytes + qsizetype(sheet.rows.size()) * 20 + 32);
  auto cell = sheet.cells.begin();
  auto row = sheet.rows.begin();
  while (row != sheet.rows.end()) {
    auto blockEnd = row;
    for (int n = 0; n < kRowsPerBlock && blockEnd != sheet.rows.end(); ++n, ++blockEnd)
      AppendRecord(table, kRow, blockEnd->second);
    const quint16 lastRow = std::prev(blockEnd)->first;
    for (; cell != sheet.cells.end() && cell->row <= lastRow; ++cell) table.append(cell->bytes);
    row = blockEnd;
  }
  for (; cell != sheet.cells.end(); ++cell) table.append(cell->bytes);
  return table;
}

QByteArray WrittenSheet(Worksheet& sheet) {
  const Extents extent = SetRowExtents(sheet);
  const QByteArray table = CellTable(sheet);
  QByteArray out;
  out.reserve(sheet.before.size() + table.size() + sheet.after.size() + 18);
  out.append(sheet.before);
  AppendRecord(out, kDimensions, Dimensions(sheet.cells, extent));
  out.append(table);
  out.append(sheet.after);
  return out;
}

// The workbook with the new globals and the new first worksheet in place of the old: each sheet's
// position in the globals moves with what changed before it, and so do the stream positions that
// the cell index of another sheet holds of its own records.
QByteArray Reassembled(const QByteArray& workbook, const Globals& globals,
                       const std::optional<SharedStringTable>& strings, const Worksheet& sheet,
                       const QByteArray& newSheet) {
  std::map<qsizetype, qsizetype> movedRecords;
  const QByteArray newGlobals = strings ? GlobalsWithTable(globals.records, *strings, movedRecords)
                                        : workbook.left(globals.end);
  const qint64 globalsDelta = qint64(newGlobals.size()) - qint64(globals.end);
  const qint64 sheetDelta = qint64(newSheet.size()) - qint64(sheet.end - sheet.start);
  auto moved = [&](qint64 position) {
    return position + globalsDelta + (position > sheet.start ? sheetDelta : 0);
  };

  QByteArray out;
  out.reserve(newGlobals.size() + workbook.size() + newSheet.size());
  out.append(newGlobals);
  out.append(workbook.constData() + globals.end, sheet.start - globals.end);
  out.append(newSheet);
  out.append(workbook.constData() + sheet.end, workbook.size() - sheet.end);
  for (const BoundSheet& s : globals.sheets) {
    const auto record = movedRecords.find(s.recordOffset);
    const qsizetype at = record == movedRecords.end() ? s.recordOffset : record->second;
    PutU32At(out, at + 4, quint32(moved(s.position)));
    if (s.position == quint32(sheet.start) || moved(s.position) == s.position) continue;
    const auto other = ReadSubstream(workbook, s.position);
    if (!other) continue;
    const auto index = std::find_if(other->begin(), other->end(),
                                    [](const Record& r) { return r.type == kIndex; });
    if (index == other->end() || index->data.size() < 16) continue;
    const qsizetype data = qsizetype(moved(index->offset)) + 4;
    for (qsizetype f = 12; f + 4 <= index->data.size(); f += 4) {
      const quint32 position = GetU32(index->data.constData() + f);
      if (position != 0) PutU32At(out, data + f, quint32(moved(position)));
    }
  }
  return out;
}

}  // namespace

XlsBytes FillFirstWorksheet(const QByteArray& workbook, const std::vector<XlsCell>& newCells) {
  Globals globals;
  std::optional<SharedStringTable> strings;
  Worksheet sheet;
  XlsFailureKind failure = ReadGlobals(workbook, globals);
  if (failure == XlsFailureKind::None) failure = ReadStringsFor(newCells, globals, strings);
  if (failure == XlsFailureKind::None) failure = ReadFirstWorksheet(workbook, globals, sheet);
  if (failure != XlsFailureKind::None) return XlsFailed(failure);
  PlaceTexts(newCells, sheet, strings);
  const QByteArray newSheet = WrittenSheet(sheet);
  return {Reassembled(workbook, globals, strings, sheet, newSheet), {}};
}
