/*
 * Writes and reads BIFF8 records byte by byte, so the result does not depend on the machine's byte
 * order. The Put functions append to a growing buffer, AppendRecord puts a header before finished
 * data, and ReadSubstream splits a stream back into such records.
 */
#include "xls/Biff8Records.h"

namespace Biff8 {

void PutU8(QByteArray& out, quint8 v) {
  out.append(char(v));
}

void PutU16(QByteArray& out, quint16 v) {
  out.append(char(v & 0xFF));
  out.append(char(v >> 8));
}

void PutU32(QByteArray& out, quint32 v) {
  PutU16(out, quint16(v & 0xFFFF));
  PutU16(out, quint16(v >> 16));
}

quint16 GetU16(const char* p) {
  // Plain char may be signed: a low byte of 0xFF would widen to -1 and overwrite the high byte.
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return quint16(u[0] | (u[1] << 8));
}

quint32 GetU32(const char* p) {
  return quint32(GetU16(p)) | (quint32(GetU16(p + 2)) << 16);
}

void AppendRecord(QByteArray& out, quint16 type, const QByteArray& data) {
  PutU16(out, type);
  PutU16(out, quint16(data.size()));
  out.append(data);
}

void AppendUnicodeChars(QByteArray& out, const QString& text) {
  bool latin1 = true;
  for (QChar c : text)
    if (c.unicode() > 0xFF) {
      latin1 = false;
      break;
    }
  if (latin1) {
    PutU8(out, 0);
    out.append(text.toLatin1());
  } else {
    PutU8(out, 1);
    for (QChar c : text) PutU16(out, c.unicode());
  }
}

QByteArray LabelRecord(quint16 row, quint16 column, quint16 xf, const QString& text) {
  const QString cut = text.left(kLabelMaxChars);
  QByteArray data;
  // Four 16-bit fields and the flag byte make 9; a character takes at most 2 more.
  data.reserve(9 + 2 * cut.size());
  PutU16(data, row);
  PutU16(data, column);
  PutU16(data, xf);
  PutU16(data, quint16(cut.size()));
  AppendUnicodeChars(data, cut);
  QByteArray record;
  AppendRecord(record, kLabel, data);
  return record;
}

std::optional<std::vector<Record>> ReadSubstream(const QByteArray& stream, qsizetype offset) {
  std::vector<Record> records;
  int depth = 0;
  qsizetype pos = offset;
  while (pos + 4 <= stream.size()) {
    const quint16 type = GetU16(stream.constData() + pos);
    const quint16 length = GetU16(stream.constData() + pos + 2);
    if (pos + 4 + length > stream.size()) return std::nullopt;
    records.push_back({pos, type, stream.mid(pos + 4, length)});
    pos += 4 + length;
    if (type == kBof) ++depth;
    // BOF, BOF, EOF, EOF takes the depth through 1, 2, 1, 0, so the inner EOF does not end the
    // reading.
    if (type == kEof && --depth == 0) return records;
    // An EOF in first place brings the depth to -1 and is turned down here too.
    if (records.size() == 1 && type != kBof) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace Biff8
