#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The records of an Excel 97-2003 workbook stream (BIFF8), as far as the export writes them: a
// record is a 16-bit type, a 16-bit length and its data, all little-endian.
namespace Biff8 {

inline constexpr quint16 kBof = 0x0809;
inline constexpr quint16 kEof = 0x000A;
inline constexpr quint16 kBoundSheet = 0x0085;
inline constexpr quint16 kDimensions = 0x0200;
inline constexpr quint16 kRow = 0x0208;
inline constexpr quint16 kLabel = 0x0204;
inline constexpr quint16 kBlank = 0x0201;
inline constexpr quint16 kColInfo = 0x007D;
inline constexpr quint16 kIndex = 0x020B;
inline constexpr quint16 kDbCell = 0x00D7;
inline constexpr quint16 kFilePass = 0x002F;
inline constexpr quint16 kContinue = 0x003C;

// The rows of a worksheet: 0 to 65,535.
inline constexpr int kRowCount = 65536;
// The longest text a LABEL record holds.
inline constexpr int kLabelMaxChars = 255;
// The cell format every workbook has: the default cell XF.
inline constexpr quint16 kDefaultCellXf = 15;

void PutU8(QByteArray& out, quint8 v);
void PutU16(QByteArray& out, quint16 v);
void PutU32(QByteArray& out, quint32 v);
quint16 GetU16(const char* p);
quint32 GetU32(const char* p);

// A record with its header.
void AppendRecord(QByteArray& out, quint16 type, const QByteArray& data);
// A text as BIFF8 writes it after its length: one flag byte, then Latin-1 bytes when every
// character fits, otherwise UTF-16LE.
void AppendUnicodeChars(QByteArray& out, const QString& text);
// A text cell, cut to 255 characters.
QByteArray LabelRecord(quint16 row, quint16 column, quint16 xf, const QString& text);

// One record as found in a stream: where it starts and its parts.
struct Record {
  qsizetype offset = 0;  // of its header
  quint16 type = 0;
  QByteArray data;
};

// The records from `offset` up to and including the EOF that closes the substream begun by the
// BOF at `offset` (substreams nested inside it included). Absent when the stream ends first or a
// record overruns it.
std::optional<std::vector<Record>> ReadSubstream(const QByteArray& stream, qsizetype offset);

}  // namespace Biff8
