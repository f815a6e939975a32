// Makes the template of the records export: an Excel 97-2003 workbook (BIFF8 in an OLE2 compound
// file) with one worksheet. Row 1 holds the column titles of the dates (A) and readings (B) and the
// sheet's title (D1); D2 to D6 name the information the export writes into E2 to E6.
//   sentarix-records-template OUTPUT
#include <QCoreApplication>
#include <QSaveFile>
#include <cstdio>

#include "records/RecordsTexts.h"
#include "xls/Biff8Records.h"
#include "xls/OleContainer.h"

using namespace Biff8;

namespace {

constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kTextFormat = 49;  // the built-in number format "@"
constexpr quint16 kAutomaticColour = 64;
constexpr quint8 kGreekCharset = 161;

// The cell formats after the 16 that every workbook begins with.
enum : quint16 { kHeaderXf = 16, kLabelXf, kInfoXf, kDataXf, kTitleXf };

// Opens a substream. `kind` tells them apart: 0x0005 for the workbook globals, 0x0010 for the
// worksheet. Each one must be closed by its own kEof record.
QByteArray Bof(quint16 kind) {
  QByteArray d;
  PutU16(d, 0x0600);
  PutU16(d, kind);
  PutU16(d, 0x0DBB);
  PutU16(d, 0x07CC);
  PutU32(d, 0);
  PutU32(d, 0x06);
  return d;
}

// The height is in twentieths of a point, so 200 is 10 pt and 280 is 14 pt. The length byte counts
// characters, not bytes, and must match the name appended after it.
QByteArray Font(quint16 twips, bool bold) {
  QByteArray d;
  PutU16(d, twips);
  PutU16(d, 0);
  PutU16(d, 0x7FFF);  // automatic colour
  PutU16(d, bold ? 700 : 400);
  PutU16(d, 0);
  PutU8(d, 0);
  PutU8(d, 2);  // swiss
  PutU8(d, kGreekCharset);
  PutU8(d, 0);
  const QString name = QStringLiteral("Arial");
  PutU8(d, quint8(name.size()));
  AppendUnicodeChars(d, name);
  return d;
}

enum class Border { None, Thin };

// Builds one cell or style format. `font` and `format` are indexes, so they depend on the order in
// which Globals writes the fonts.
QByteArray Xf(quint16 font, quint16 format, bool style, quint8 horizontal, Border border) {
  QByteArray d;
  PutU16(d, font);
  PutU16(d, format);
  PutU16(d, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent, a cell the Normal style
  // The horizontal alignment sits in the low bits and the vertical one from bit 4: centred (2)
  // gives 0x22, left (1) gives 0x21.
  PutU8(d, quint8(horizontal | (2 << 4)));  // vertically at the bottom
  PutU8(d, 0);
  PutU8(d, 0);
  PutU8(d, style ? 0 : 0xFC);  // a cell format sets all its attributes itself
  const quint32 line = border == Border::Thin ? 1 : 0;
  const quint32 colour = border == Border::Thin ? kAutomaticColour : 0;
  // Four line styles of 4 bits each, then the left and right colours of 7 bits each. A thin border
  // gives 0x1111 for the lines and 0x20401111 with colour 64 in both places; no border gives 0.
  PutU32(d, line | (line << 4) | (line << 8) | (line << 12) | (colour << 16) | (colour << 23));
  PutU32(d, colour | (colour << 7));
  PutU16(d, quint16(kAutomaticColour | (65 << 7)));
  return d;
}

// Writes the workbook globals. Fonts and cell formats carry no number of their own: their position
// in the stream is their index, so adding or moving one renumbers those after it. `sheetOffsetAt`
// receives the position of the four bytes that main fills in once the globals' length is known.
QByteArray Globals(const QString& sheetName, qsizetype* sheetOffsetAt) {
  QByteArray out;
  AppendRecord(out, kBof, Bof(0x0005));
  QByteArray d;
  PutU16(d, 1200);  // UTF-16
  AppendRecord(out, kCodePage, d);
  d.clear();
  for (int v : {0, 0, 0x4000, 0x2800, 0x0038, 0, 0, 1, 0x0258}) PutU16(d, quint16(v));
  AppendRecord(out, kWindow1, d);
  d.clear();
  PutU16(d, 0);
  AppendRecord(out, kDateMode, d);
  // Fonts 0 to 3, then 5 (there is no font 4): plain, bold, plain, plain, the title's.
  AppendRecord(out, kFont, Font(200, false));
  AppendRecord(out, kFont, Font(200, true));
  AppendRecord(out, kFont, Font(200, false));
  AppendRecord(out, kFont, Font(200, false));
  AppendRecord(out, kFont, Font(280, true));
  // Fifteen style formats take indexes 0 to 14 and the plain cell format takes 15. The five after
  // it must stay in the order of the enum, from kHeaderXf = 16 to kTitleXf = 20.
  for (int i = 0; i < 15; ++i) AppendRecord(out, kXf, Xf(0, 0, true, 0, Border::None));
  AppendRecord(out, kXf, Xf(0, 0, false, 0, Border::None));            // 15
  AppendRecord(out, kXf, Xf(1, kTextFormat, false, 2, Border::Thin));  // header
  AppendRecord(out, kXf, Xf(1, kTextFormat, false, 1, Border::None));  // label
  AppendRecord(out, kXf, Xf(0, kTextFormat, false, 1, Border::Thin));  // information
  AppendRecord(out, kXf, Xf(0, kTextFormat, false, 2, Border::None));  // data
  AppendRecord(out, kXf, Xf(5, kTextFormat, false, 1, Border::None));  // title
  d.clear();
  PutU16(d, 0x8000);  // the built-in style Normal, on format 0
  PutU8(d, 0);
  PutU8(d, 0xFF);
  AppendRecord(out, kStyle, d);
  d.clear();
  PutU32(d, 0);  // the sheet's offset, set when known
  PutU8(d, 0);   // visible
  PutU8(d, 0);   // worksheet
  // One byte holds the length, so the name must stay within 255 characters.
  PutU8(d, quint8(sheetName.size()));
  AppendUnicodeChars(d, sheetName);
  *sheetOffsetAt = out.size() + 4;
  // The position was taken before this append: a record starts with 4 bytes of type and length,
  // and the offset is the first field of the body.
  AppendRecord(out, kBoundSheet, d);
  AppendRecord(out, kEof, {});
  return out;
}

// Formats a single column, given as both the first and the last of its range. Widths are stored in
// 1/256 of a character, so 22 characters become 5632.
QByteArray ColumnInfo(quint16 column, quint16 widthChars, quint16 xf) {
  QByteArray d;
  PutU16(d, column);
  PutU16(d, column);
  PutU16(d, quint16(widthChars * 256));
  PutU16(d, xf);
  PutU16(d, 0);
  PutU16(d, 0);
  return d;
}

// `endColumn` is one past the last cell, and `height` is in twentieths of a point: 400 is 20 pt,
// 300 is 15 pt.
QByteArray RowRecord(quint16 row, quint16 firstColumn, quint16 endColumn, quint16 height) {
  QByteArray d;
  PutU16(d, row);
  PutU16(d, firstColumn);
  PutU16(d, endColumn);
  PutU16(d, height);
  PutU16(d, 0);
  PutU16(d, 0);
  PutU32(d, 0x000F0140);  // its own height
  return d;
}

// A cell with a format but no value.
QByteArray Blank(quint16 row, quint16 column, quint16 xf) {
  QByteArray d;
  PutU16(d, row);
  PutU16(d, column);
  PutU16(d, xf);
  return d;
}

// Writes the worksheet substream: column formats, used area, rows, cells, then the window
// settings. Rows and columns count from 0 here, so row 1, column 3 is D2.
QByteArray Sheet() {
  using namespace RecordsTexts;
  QByteArray out;
  AppendRecord(out, kBof, Bof(0x0010));
  AppendRecord(out, kColInfo, ColumnInfo(0, 22, kDataXf));
  AppendRecord(out, kColInfo, ColumnInfo(1, 18, kDataXf));
  AppendRecord(out, kColInfo, ColumnInfo(2, 4, kDefaultCellXf));
  AppendRecord(out, kColInfo, ColumnInfo(3, 18, kLabelXf));
  AppendRecord(out, kColInfo, ColumnInfo(4, 44, kInfoXf));
  QByteArray d;
  // The used area, with ends one past the last: rows 0 to 5 and columns 0 to 4, that is A1 to E6.
  // It has to grow with any cell added outside it.
  PutU32(d, 0);
  PutU32(d, 6);
  PutU16(d, 0);
  PutU16(d, 5);
  PutU16(d, 0);
  AppendRecord(out, kDimensions, d);
  AppendRecord(out, kRow, RowRecord(0, 0, 4, 400));
  for (quint16 r = 1; r <= 5; ++r) AppendRecord(out, kRow, RowRecord(r, 3, 5, 300));
  out.append(LabelRecord(0, 0, kHeaderXf, kDateColumnTitle.toString()));
  out.append(LabelRecord(0, 1, kHeaderXf, kReadingColumnTitle.toString()));
  out.append(LabelRecord(0, 3, kTitleXf, QStringLiteral("ΑΡΧΕΙΟ ΚΑΤΑΓΡΑΦΩΝ")));
  // The order decides the row of each label, from D2 for the system to D6 for the lower limit. The
  // loop's count, the rows above and the used area all rely on there being five.
  const QStringView labels[] = {kSystemLabel, kPointLabel, kPeriodLabel, kMaxLimitLabel,
                                kMinLimitLabel};
  for (quint16 i = 0; i < 5; ++i) {
    out.append(LabelRecord(quint16(1 + i), 3, kLabelXf, labels[i].toString() + u':'));
    // Gives the cell beside the label its border and text format while it is still empty.
    AppendRecord(out, kBlank, Blank(quint16(1 + i), 4, kInfoXf));
  }
  d.clear();
  for (int v : {0x06B6, 0, 0, int(kAutomaticColour), 0, 0, 0}) PutU16(d, quint16(v));
  PutU32(d, 0);
  AppendRecord(out, kWindow2, d);
  AppendRecord(out, kEof, {});
  return out;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The program's own name is the first argument, so exactly one output path is accepted.
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: sentarix-records-template OUTPUT\n");
    return 2;
  }
  qsizetype offsetAt = 0;
  QByteArray workbook = Globals(RecordsTexts::kTemplateSheetName.toString(), &offsetAt);
  // Offsets count from the start of the workbook stream, so the length of the globals is where the
  // sheet will begin. It must be read before the sheet is appended.
  const auto sheetOffset = quint32(workbook.size());
  // Stored lowest byte first: an offset of 0x0412 is written as 12 04 00 00.
  for (int b = 0; b < 4; ++b) workbook[offsetAt + b] = char((sheetOffset >> (8 * b)) & 0xFF);
  workbook.append(Sheet());

  const XlsBytes file = NewOleFile({{QStringLiteral("Workbook"), workbook}});
  if (!file.Ok()) {
    std::fprintf(stderr, "cannot make the compound file of %s\n", qPrintable(args[1]));
    return 1;
  }
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failure leaves an
  // existing output as it was. A short write counts as a failure too.
  QSaveFile out(args[1]);
  if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size() ||
      !out.commit()) {
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(args[1]),
                 qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
