/*
 * Puts text cells into the first worksheet of a BIFF8 workbook stream and returns a new stream.
 * The globals are read first for the list of sheets; the sheet is then split into the records
 * before its cell table, the table and the rest, and the table is written anew with the new cells
 * merged in. BIFF8 stores absolute stream positions, so the sheet list and the cell indexes of
 * other sheets are corrected last, by the amounts the globals and the filled sheet have grown or
 * shrunk. A workbook that fails one of the checks gives an empty result and a reason.
 */
#include "records/XlsWorkbook.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include "records/Biff8Records.h"
#include "records/Biff8SharedStrings.h"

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

// Apart from MULRK and MULBLANK, which hold runs, these records begin with row, column and XF
// index, two bytes each. The code that reads and replaces cells relies on that layout.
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

// Orders cells by row and then by column: row 2, column 3 gives 0x00020003, which sorts after the
// last column of row 1.
quint32 Key(quint16 row, quint16 column) {
  return (quint32(row) << 16) | column;
}

// Attachments stay in the same bytes as their cell, so sorting moves them along and replacing the
// cell drops them too.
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
  // One entry is an XF index with a 4-byte RK value, or the XF index alone. The other 6 bytes are
  // the row, the first and the last column, so 18 bytes of MULRK data hold (18 - 6) / 6 = 2 cells.
  const int each = r.type == kMulRk ? 6 : 2;
  if (d.size() < 6 || (d.size() - 6) % each != 0) return false;
  const quint16 row = GetU16(d.constData());
  const quint16 first = GetU16(d.constData() + 2);
  const int count = int(d.size() - 6) / each;
  for (int i = 0; i < count; ++i) {
    QByteArray data;
    PutU16(data, row);
    PutU16(data, quint16(first + i));
    // The entries start after the row and the first column, at byte 4, and already have the layout
    // that follows row and column in a single-cell record.
    data.append(d.mid(4 + i * each, each));
    cells.push_back({row, quint16(first + i), WithHeader(r.type == kMulRk ? kRk : kBlank, data)});
  }
  return true;
}

// The 16 bytes of a ROW record for a row the sheet did not have. The column extent stays 0 here
// and is filled in once the cells of the row are known.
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

// `why` may be null when the caller does not want the reason.
void Fail(QString* why, const QString& text) {
  if (why) *why = text;
}

// Overwrites four existing bytes, lowest first; `out` must already reach to at + 4.
void PutU32At(QByteArray& out, qsizetype at, quint32 v) {
  for (int b = 0; b < 4; ++b) out[at + b] = char((v >> (8 * b)) & 0xFF);
}

// The data of the SST record at `sst` and of the CONTINUE records that carry it on.
std::vector<QByteArray> SstParts(const std::vector<Record>& globals,
                                 std::vector<Record>::const_iterator sst) {
  // The parts stay separate instead of being joined, so the reader of the strings can see where
  // one record ends and the next begins.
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
    // Without an old table the new one goes in before the last record, which is then copied as
    // usual. With one, the old SST and its CONTINUE records are skipped, as their contents are
    // already in `table`.
    if (it->type == kSst || (!hadTable && std::next(it) == globals.end())) {
      out.append(SharedStringRecords(table, quint32(out.size())));
      if (it->type == kSst) {
        while (std::next(it) != globals.end() && std::next(it)->type == kContinue) ++it;
        continue;
      }
    }
    if (it->type == kExtSst) continue;
    // Old offset to new offset for the records that are copied. The sheet list needs it to find
    // its BOUNDSHEET records again, which shift if they follow the string table.
    movedRecords[it->offset] = out.size();
    AppendRecord(out, it->type, it->data);
  }
  return out;
}

}  // namespace

// Returns the whole new stream, or an empty array with the reason in `why`. The input is not
// modified, and its old offsets stay usable for reading right to the end of the function.
QByteArray FillFirstWorksheet(const QByteArray& workbook, const std::vector<XlsCell>& newCells,
                              QString* why) {
  const auto globals = ReadSubstream(workbook, 0);
  if (!globals || globals->front().data.size() < 4) {
    Fail(why, QStringLiteral("The workbook stream does not begin with its globals."));
    return {};
  }
  const QByteArray& bof = globals->front().data;
  if (GetU16(bof.constData()) != kBiff8Version || GetU16(bof.constData() + 2) != kGlobalsKind) {
    Fail(why, QStringLiteral("The workbook is not in the Excel 97-2003 (BIFF8) format."));
    return {};
  }
  // One BOUNDSHEET record: where it begins in the globals, the stream position of the sheet it
  // names, and the sheet's type, 0 for a worksheet.
  struct Sheet {
    qsizetype recordOffset;
    quint32 position;
    quint8 kind;
  };
  std::vector<Sheet> sheets;
  for (const Record& r : *globals) {
    // Looked for before the sheets are read, because the records after FILEPASS are encrypted and
    // their contents could not be interpreted.
    if (r.type == kFilePass) {
      Fail(why, QStringLiteral("The workbook is protected by a password."));
      return {};
    }
    if (r.type == kBoundSheet && r.data.size() >= 6)
      sheets.push_back({r.offset, GetU32(r.data.constData()), quint8(r.data[5])});
  }
  const auto first =
      std::find_if(sheets.begin(), sheets.end(), [](const Sheet& s) { return s.kind == 0; });
  if (first == sheets.end()) {
    Fail(why, QStringLiteral("The workbook has no worksheet."));
    return {};
  }
  // Texts longer than a LABEL record holds go into the shared string table, rebuilt for them.
  std::optional<SharedStringTable> strings;
  if (std::any_of(newCells.begin(), newCells.end(),
                  [](const XlsCell& c) { return c.text.size() > kLabelMaxChars; })) {
    const auto sst = std::find_if(globals->begin(), globals->end(),
                                  [](const Record& r) { return r.type == kSst; });
    // A workbook without shared strings starts from an empty table; a missing value after this
    // means that an existing table could not be read.
    strings =
        sst == globals->end() ? SharedStringTable{} : ReadSharedStrings(SstParts(*globals, sst));
    if (!strings) {
      Fail(why, QStringLiteral("The shared strings of the workbook are damaged."));
      return {};
    }
  }

  const auto sheet = ReadSubstream(workbook, first->position);
  if (!sheet || sheet->front().data.size() < 4 ||
      GetU16(sheet->front().data.constData() + 2) != kWorksheetKind) {
    Fail(why, QStringLiteral("The first worksheet cannot be read."));
    return {};
  }
  // Offset of the last record, plus its 4-byte header, plus its data: the first byte after the
  // globals.
  const qsizetype globalsEnd = globals->back().offset + 4 + globals->back().data.size();
  const qsizetype sheetStart = first->position;
  // The result is put together as globals, the bytes in between, the sheet and the rest, so a
  // sheet that begins inside the globals cannot be handled.
  if (sheetStart < globalsEnd) {
    Fail(why, QStringLiteral("The first worksheet cannot be read."));
    return {};
  }
  const qsizetype sheetEnd = sheet->back().offset + 4 + sheet->back().data.size();

  // The sheet in three parts: before its DIMENSIONS record, the cell table after it, the rest.
  const auto dimensions = std::find_if(sheet->begin(), sheet->end(),
                                       [](const Record& r) { return r.type == kDimensions; });
  if (dimensions == sheet->end()) {
    Fail(why, QStringLiteral("The first worksheet has no cell table."));
    return {};
  }
  std::unordered_map<quint16, quint16> columnXf;
  QByteArray before;
  for (auto it = sheet->begin(); it != dimensions; ++it) {
    // INDEX holds stream positions into the old cell table, which would be wrong in the new one,
    // so it is left out.
    if (it->type == kIndex) continue;
    if (it->type == kColInfo && it->data.size() >= 8) {
      const quint16 from = GetU16(it->data.constData());
      const quint16 to = GetU16(it->data.constData() + 2);
      const quint16 xf = GetU16(it->data.constData() + 6);
      // The format of each column in the range is remembered for new cells where there was none
      // before. The cap matches the 256 columns of a BIFF8 sheet, whatever the record's last
      // column says.
      for (quint32 c = from; c <= to && c < 256; ++c) columnXf[quint16(c)] = xf;
    }
    AppendRecord(before, it->type, it->data);
  }
  std::map<quint16, QByteArray> rows;
  std::vector<Cell> cells;
  auto it = std::next(dimensions);
  // Collects rows and cells until the first record that is neither. That record and everything
  // after it are copied unchanged behind the new table.
  for (; it != sheet->end(); ++it) {
    if (it->type == kRow && it->data.size() >= 16) {
      rows[GetU16(it->data.constData())] = it->data;
    } else if (it->type == kDbCell) {
      // Offsets into the old table: rebuilt by the readers.
    } else if (it->type == kMulRk || it->type == kMulBlank) {
      if (!SplitRun(*it, cells)) {
        Fail(why, QStringLiteral("A cell record of the first worksheet is damaged."));
        return {};
      }
    } else if (IsCell(it->type)) {
      if (it->data.size() < 6) {
        Fail(why, QStringLiteral("A cell record of the first worksheet is damaged."));
        return {};
      }
      cells.push_back({GetU16(it->data.constData()), GetU16(it->data.constData() + 2),
                       WithHeader(it->type, it->data)});
    } else if (IsAttachment(it->type) && !cells.empty()) {
      cells.back().bytes.append(WithHeader(it->type, it->data));
    } else {
      break;
    }
  }
  QByteArray after;
  for (; it != sheet->end(); ++it) AppendRecord(after, it->type, it->data);

  // The new texts take the format of the cell they replace, else their column's.
  std::unordered_map<quint32, quint16> replacedXf;
  for (const XlsCell& c : newCells) replacedXf.emplace(Key(c.row, c.column), kDefaultCellXf);
  std::unordered_map<quint32, bool> hadCell;
  std::erase_if(cells, [&](const Cell& c) {
    const auto found = replacedXf.find(Key(c.row, c.column));
    if (found == replacedXf.end()) return false;
    // The XF index lies at byte 8 of the stored cell: 4 bytes of header, then 2 for the row and 2
    // for the column.
    found->second = GetU16(c.bytes.constData() + 8);
    hadCell[found->first] = true;
    // The table counts how many cells refer to it, so a replaced LABELSST cell takes its reference
    // away; the test for zero keeps a count that was too low from wrapping round.
    if (strings && GetU16(c.bytes.constData()) == kLabelSst && strings->references > 0)
      --strings->references;
    return true;
  });
  QHash<QString, quint32> shared;
  for (const XlsCell& c : newCells) {
    const quint32 key = Key(c.row, c.column);
    quint16 xf = replacedXf[key];
    // An empty place takes its column's format, or the default one if no COLINFO record covers the
    // column.
    if (!hadCell.count(key)) {
      const auto col = columnXf.find(c.column);
      xf = col != columnXf.end() ? col->second : kDefaultCellXf;
    }
    // Short texts go into the cell's own record and leave the shared strings alone. Past this
    // point `strings` has a value, because it is built as soon as one new text is over the limit.
    if (c.text.size() <= kLabelMaxChars) {
      cells.push_back({c.row, c.column, LabelRecord(c.row, c.column, xf, c.text)});
      continue;
    }
    const QString text = CellText(c.text);
    auto place = shared.constFind(text);
    if (place == shared.constEnd()) {
      // The index of a new string is the table's size before it is added: after 40 strings it
      // becomes number 40. Equal long texts among the new cells share one entry, while each cell
      // still counts as a reference.
      place = shared.insert(text, quint32(strings->strings.size()));
      strings->strings.push_back({text, {}, {}});
    }
    ++strings->references;
    cells.push_back({c.row, c.column, LabelSstRecord(c.row, c.column, xf, *place)});
  }
  // The new cells were appended at the end; the block writer below and the first and last row in
  // DIMENSIONS need them in row order.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return Key(a.row, a.column) < Key(b.row, b.column);
  });

  // Rows and their extent, and the sheet's.
  std::map<quint16, std::pair<quint16, quint16>> extent;  // first column, last column + 1
  for (const Cell& c : cells) {
    // The second column is exclusive, as in the ROW record: cells in columns 3 to 7 give 3 and 8.
    auto [e, added] = extent.try_emplace(c.row, c.column, quint16(c.column + 1));
    if (!added) {
      e->second.first = std::min(e->second.first, c.column);
      e->second.second = std::max(e->second.second, quint16(c.column + 1));
    }
    // Gives every row that has a cell a ROW record, so the block writer below reaches all cells
    // through their rows.
    if (!rows.count(c.row)) rows[c.row] = NewRow(c.row);
  }
  for (auto& [row, data] : rows) {
    const auto e = extent.find(row);
    // A row without cells keeps the record it was read with, including its height and format.
    if (e == extent.end()) continue;
    data[2] = char(e->second.first & 0xFF);
    data[3] = char(e->second.first >> 8);
    data[4] = char(e->second.second & 0xFF);
    data[5] = char(e->second.second >> 8);
  }
  QByteArray dims;
  // DIMENSIONS takes the first row, the last row + 1, the first column and the last column + 1; a
  // sheet without cells has zeros in all four.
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

  QByteArray table;
  qsizetype cellBytes = 0;
  for (const Cell& c : cells) cellBytes += c.bytes.size();
  // 20 bytes are one ROW record, 4 of header and 16 of data.
  table.reserve(cellBytes + qsizetype(rows.size()) * 20 + 32);
  // Rows in blocks of 32, each block's ROW records before its cells.
  auto cell = cells.begin();
  auto row = rows.begin();
  while (row != rows.end()) {
    auto blockEnd = row;
    for (int n = 0; n < kRowsPerBlock && blockEnd != rows.end(); ++n, ++blockEnd)
      AppendRecord(table, kRow, blockEnd->second);
    const quint16 lastRow = std::prev(blockEnd)->first;
    // The cells are sorted, so one pass suffices: with rows 0 to 39, the first block writes rows 0
    // to 31 and their cells, the second rows 32 to 39 and theirs.
    for (; cell != cells.end() && cell->row <= lastRow; ++cell) table.append(cell->bytes);
    row = blockEnd;
  }
  for (; cell != cells.end(); ++cell) table.append(cell->bytes);

  QByteArray newSheet;
  // 18 bytes are the DIMENSIONS record, 4 of header and 14 of data.
  newSheet.reserve(before.size() + table.size() + after.size() + 18);
  newSheet.append(before);
  AppendRecord(newSheet, kDimensions, dims);
  newSheet.append(table);
  newSheet.append(after);

  std::map<qsizetype, qsizetype> movedRecords;
  // Without long texts the globals are copied byte for byte and movedRecords stays empty, so the
  // old record offsets still hold below.
  const QByteArray newGlobals =
      strings ? GlobalsWithTable(*globals, *strings, movedRecords) : workbook.left(globalsEnd);
  const qint64 globalsDelta = qint64(newGlobals.size()) - qint64(globalsEnd);
  const qint64 sheetDelta = qint64(newSheet.size()) - qint64(sheetEnd - sheetStart);
  // Maps an old stream position to the new one. If the globals grow by 100 bytes and the sheet by
  // 500, the filled sheet starts 100 bytes later and a sheet behind it 600 bytes later.
  auto moved = [&](qint64 position) {
    return position + globalsDelta + (position > sheetStart ? sheetDelta : 0);
  };

  QByteArray out;
  out.reserve(newGlobals.size() + workbook.size() + newSheet.size());
  out.append(newGlobals);
  out.append(workbook.constData() + globalsEnd, sheetStart - globalsEnd);
  out.append(newSheet);
  out.append(workbook.constData() + sheetEnd, workbook.size() - sheetEnd);
  for (const Sheet& s : sheets) {
    const auto record = movedRecords.find(s.recordOffset);
    const qsizetype at = record == movedRecords.end() ? s.recordOffset : record->second;
    // The sheet's position is the first field of its BOUNDSHEET record, right after the 4-byte
    // header.
    PutU32At(out, at + 4, quint32(moved(s.position)));
    // The filled sheet was written without an INDEX record, and a sheet that has not moved keeps
    // valid positions.
    if (s.position == quint32(sheetStart) || moved(s.position) == s.position) continue;
    // The cell index of another sheet holds stream positions of its own records, which moved
    // with it.
    const auto other = ReadSubstream(workbook, s.position);
    if (!other) continue;
    const auto index = std::find_if(other->begin(), other->end(),
                                    [](const Record& r) { return r.type == kIndex; });
    if (index == other->end() || index->data.size() < 16) continue;
    const qsizetype data = qsizetype(moved(index->offset)) + 4;
    // From byte 12 on, the INDEX data is a list of 4-byte stream positions. They are read from the
    // old stream and written into the new one; a zero is left as it is.
    for (qsizetype f = 12; f + 4 <= index->data.size(); f += 4) {
      const quint32 position = GetU32(index->data.constData() + f);
      if (position != 0) PutU32At(out, data + f, quint32(moved(position)));
    }
  }
  return out;
}
