#include "xls/Biff8SharedStrings.h"

#include <algorithm>

#include "xls/Biff8Records.h"

namespace Biff8 {
namespace {

constexpr quint8 kHighByte = 0x01;
constexpr quint8 kPhonetic = 0x04;
constexpr quint8 kRich = 0x08;
constexpr qsizetype kRunSize = 4;
// The index keeps one entry per bucket of strings, at most 128 of them, each bucket at least 8.
constexpr qsizetype kMinBucket = 8;
constexpr qsizetype kMaxBuckets = 128;

// The data of the SST record and its CONTINUE records as one run of bytes, with the places where
// one record ends: a text's characters start each record anew with their own flag byte.
class PartReader {
 public:
  explicit PartReader(const std::vector<QByteArray>& parts) : parts_(parts) {}

  // Bytes that run on into the next record as they are.
  bool Bytes(qsizetype n, QByteArray& out) {
    while (n > 0) {
      if (AtPartEnd() && !NextPart()) return false;
      const qsizetype take = std::min(n, Part().size() - pos_);
      out.append(Part().constData() + pos_, take);
      pos_ += take;
      n -= take;
    }
    return true;
  }

  bool Number(qsizetype size, quint32& value) {
    QByteArray bytes;
    if (!Bytes(size, bytes)) return false;
    value = 0;
    for (qsizetype i = size - 1; i >= 0; --i) value = (value << 8) | quint8(bytes[i]);
    return true;
  }

  bool Chars(qsizetype count, bool highByte, QString& out) {
    out.reserve(count);
    while (count > 0) {
      if (AtPartEnd()) {
        if (!NextPart()) return false;
        highByte = (quint8(Part()[pos_++]) & kHighByte) != 0;
      }
      const qsizetype size = highByte ? 2 : 1;
      const qsizetype take = std::min(count, (Part().size() - pos_) / size);
      if (take == 0) return false;
      const char* p = Part().constData() + pos_;
      for (qsizetype i = 0; i < take; ++i)
        out.append(QChar(highByte ? GetU16(p + 2 * i) : quint16(quint8(p[i]))));
      pos_ += take * size;
      count -= take;
    }
    return true;
  }

 private:
  const QByteArray& Part() const { return parts_[part_]; }
  bool AtPartEnd() const { return pos_ >= Part().size(); }
  bool NextPart() {
    if (part_ + 1 >= parts_.size()) return false;
    ++part_;
    pos_ = 0;
    return true;
  }

  const std::vector<QByteArray>& parts_;
  size_t part_ = 0;
  qsizetype pos_ = 0;
};

// Writes records of at most kMaxRecordData bytes: the SST first, then CONTINUE records.
class RecordWriter {
 public:
  qsizetype Room() const { return kMaxRecordData - data_.size(); }
  // Where the next byte lands: from the start of the records written, and inside its record
  // counted from that record's header.
  qsizetype NextOffset() const { return out_.size() + 4 + data_.size(); }
  qsizetype NextInRecord() const { return 4 + data_.size(); }
  QByteArray& Data() { return data_; }
  void Flush() {
    AppendRecord(out_, type_, data_);
    data_.clear();
    type_ = kContinue;
  }
  QByteArray Finish() {
    Flush();
    return out_;
  }

 private:
  QByteArray out_;
  QByteArray data_;
  quint16 type_ = kSst;
};

bool NeedsHighByte(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

void WriteString(RecordWriter& w, const SharedString& s) {
  const bool high = NeedsHighByte(s.text);
  const qsizetype charSize = high ? 2 : 1;
  QByteArray& d = w.Data();
  const qsizetype count = s.text.size();
  quint8 flags = high ? kHighByte : 0;
  if (!s.runs.isEmpty()) flags |= kRich;
  if (!s.phonetic.isEmpty()) flags |= kPhonetic;
  PutU16(d, quint16(count));
  PutU8(d, flags);
  if (!s.runs.isEmpty()) PutU16(d, quint16(s.runs.size() / kRunSize));
  if (!s.phonetic.isEmpty()) PutU32(d, quint32(s.phonetic.size()));

  qsizetype i = 0;
  while (i < count) {
    qsizetype take = std::min(count - i, w.Room() / charSize);
    // Both halves of a surrogate pair stay in one record: readers decode each record's part alone.
    if (take > 0 && i + take < count && s.text[i + take - 1].isHighSurrogate()) --take;
    if (take == 0) {
      w.Flush();
      PutU8(w.Data(), high ? kHighByte : 0);
      continue;
    }
    QByteArray& data = w.Data();
    for (qsizetype k = i; k < i + take; ++k) {
      if (high)
        PutU16(data, s.text[k].unicode());
      else
        PutU8(data, quint8(s.text[k].unicode()));
    }
    i += take;
  }
  for (qsizetype r = 0; r + kRunSize <= s.runs.size(); r += kRunSize) {
    if (w.Room() < kRunSize) w.Flush();
    w.Data().append(s.runs.constData() + r, kRunSize);
  }
  qsizetype done = 0;
  while (done < s.phonetic.size()) {
    if (w.Room() == 0) w.Flush();
    const qsizetype take = std::min(s.phonetic.size() - done, w.Room());
    w.Data().append(s.phonetic.constData() + done, take);
    done += take;
  }
}

// The bytes a string's header and its first character take: they never part.
qsizetype HeadSize(const SharedString& s) {
  qsizetype size = 3;
  if (!s.runs.isEmpty()) size += 2;
  if (!s.phonetic.isEmpty()) size += 4;
  if (s.text.isEmpty()) return size;
  const qsizetype units = s.text.size() > 1 && s.text[0].isHighSurrogate() ? 2 : 1;
  return size + units * (NeedsHighByte(s.text) ? 2 : 1);
}

}  // namespace

std::optional<SharedStringTable> ReadSharedStrings(const std::vector<QByteArray>& parts) {
  if (parts.empty() || parts.front().size() < 8) return std::nullopt;
  SharedStringTable table;
  table.references = GetU32(parts.front().constData());
  const quint32 unique = GetU32(parts.front().constData() + 4);
  std::vector<QByteArray> rest = parts;
  rest.front().remove(0, 8);
  PartReader in(rest);
  // Each string takes at least three bytes: a count beyond the data is damage, not a reason to
  // reserve gigabytes.
  qsizetype bytes = 0;
  for (const QByteArray& p : rest) bytes += p.size();
  if (qsizetype(unique) > bytes / 3 + 1) return std::nullopt;
  table.strings.reserve(unique);
  for (quint32 n = 0; n < unique; ++n) {
    quint32 count = 0, flags = 0, runs = 0, phonetic = 0;
    if (!in.Number(2, count) || !in.Number(1, flags)) return std::nullopt;
    if ((flags & kRich) && !in.Number(2, runs)) return std::nullopt;
    if ((flags & kPhonetic) && !in.Number(4, phonetic)) return std::nullopt;
    if (phonetic > quint32(bytes)) return std::nullopt;
    SharedString s;
    if (!in.Chars(count, (flags & kHighByte) != 0, s.text)) return std::nullopt;
    if (!in.Bytes(qsizetype(runs) * kRunSize, s.runs)) return std::nullopt;
    if (!in.Bytes(phonetic, s.phonetic)) return std::nullopt;
    table.strings.push_back(std::move(s));
  }
  return table;
}

QByteArray SharedStringRecords(const SharedStringTable& table, quint32 streamOffset) {
  const qsizetype count = qsizetype(table.strings.size());
  const qsizetype bucket = std::max(kMinBucket, (count + kMaxBuckets - 1) / kMaxBuckets);
  RecordWriter w;
  PutU32(w.Data(), table.references);
  PutU32(w.Data(), quint32(count));
  QByteArray index;
  PutU16(index, quint16(bucket));
  for (qsizetype n = 0; n < count; ++n) {
    const SharedString& s = table.strings[size_t(n)];
    if (w.Room() < HeadSize(s)) w.Flush();
    if (n % bucket == 0) {
      PutU32(index, streamOffset + quint32(w.NextOffset()));
      PutU16(index, quint16(w.NextInRecord()));
      PutU16(index, 0);
    }
    WriteString(w, s);
  }
  QByteArray out = w.Finish();
  AppendRecord(out, kExtSst, index);
  return out;
}

QString CellText(const QString& text) {
  if (text.size() <= kCellMaxChars) return text;
  qsizetype keep = kCellMaxChars;
  if (text[keep - 1].isHighSurrogate()) --keep;
  return text.left(keep);
}

QByteArray LabelSstRecord(quint16 row, quint16 column, quint16 xf, quint32 index) {
  QByteArray data;
  PutU16(data, row);
  PutU16(data, column);
  PutU16(data, xf);
  PutU32(data, index);
  QByteArray record;
  AppendRecord(record, kLabelSst, data);
  return record;
}

}  // namespace Biff8
