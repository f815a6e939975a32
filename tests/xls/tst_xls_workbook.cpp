/*
 * Fills the first worksheet of small workbook streams and reads the result back record by record.
 * Biff8Book supplies the streams, sound or with one fault; the failure rows check the kind told
 * for each fault, and the filled sheet is followed from its BOUNDSHEET record to its cells and
 * extent. The last test takes the shared string table alone through SharedStringRecords and
 * ReadSharedStrings, with texts long enough to cross records, and checks the index against the
 * stream.
 */
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

#include "Biff8Book.h"
#include "xls/Biff8Records.h"
#include "xls/Biff8SharedStrings.h"
#include "xls/XlsWorkbook.h"

Q_DECLARE_METATYPE(XlsFailureKind)

using namespace Biff8;

namespace {

constexpr quint16 kMulBlank = 0x00BE;

QByteArray Label(quint16 row, quint16 column, quint16 xf, const QString& text) {
  return LabelRecord(row, column, xf, text);
}

// The stream of a book with one change.
template <typename Change>
QByteArray Made(Change change) {
  // Starts from a sound book each time, so the change is the only difference.
  Biff8Book book;
  change(book);
  return book.Stream();
}

// The records of the substream at `offset` of type `type`.
std::vector<Record> Records(const QByteArray& stream, qsizetype offset, quint16 type) {
  std::vector<Record> found;
  const auto records = ReadSubstream(stream, offset);
  // An unreadable substream gives an empty list, which the callers' size checks then report.
  if (!records) return found;
  std::copy_if(records->begin(), records->end(), std::back_inserter(found),
               [type](const Record& r) { return r.type == type; });
  return found;
}

// The text of a LABEL record as it was written: 8-bit characters or UTF-16.
QString LabelText(const QByteArray& data) {
  // Row, column and format take the first six bytes, the length is at 6, the flag at 8 and the
  // text from 9. The length counts characters, not bytes: the seven letters of ΣΥΣΤΗΜΑ fill 14
  // bytes.
  const qsizetype length = GetU16(data.constData() + 6);
  if (data[8] == 0) return QString::fromLatin1(data.constData() + 9, length);
  QString text;
  for (qsizetype i = 0; i < length; ++i) text.append(QChar(GetU16(data.constData() + 9 + 2 * i)));
  return text;
}

}  // namespace

class TestXlsWorkbook : public QObject {
  Q_OBJECT

 private slots:
  // Each fault of a template is told by its kind, and nothing is made of it.
  void failures_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("longText");
    QTest::addColumn<XlsFailureKind>("kind");
    const QByteArray whole = Biff8Book{}.Stream();
    QTest::newRow("empty stream") << QByteArray() << false << XlsFailureKind::NoGlobals;
    // The BOF record takes 20 bytes, 4 of header and 16 of data, so the cut at 30 falls inside the
    // BOUNDSHEET record.
    QTest::newRow("globals cut short") << whole.left(30) << false << XlsFailureKind::NoGlobals;
    QTest::newRow("BIFF5") << Made([&](Biff8Book& b) { b.version = 0x0500; }) << false
                           << XlsFailureKind::NotBiff8;
    QTest::newRow("password") << Made([&](Biff8Book& b) { b.password = true; }) << false
                              << XlsFailureKind::PasswordProtected;
    QTest::newRow("a chart only") << Made([&](Biff8Book& b) { b.sheetKind = 2; }) << false
                                  << XlsFailureKind::NoWorksheet;
    // One string counted, none there.
    QByteArray sst;
    PutU32(sst, 1);
    PutU32(sst, 1);
    const QByteArray damagedStrings = Made([&](Biff8Book& b) { b.sst = sst; });
    // The same damaged table is used in two rows: it matters only when a text has to go into it,
    // and a short text stays in its cell.
    QTest::newRow("damaged shared strings, a long text")
        << damagedStrings << true << XlsFailureKind::SharedStringsDamaged;
    QTest::newRow("damaged shared strings, short texts only")
        << damagedStrings << false << XlsFailureKind::None;
    // The position now points three bytes into the sheet's BOF record, where no record begins.
    QTest::newRow("sheet not where the globals say")
        << Made([&](Biff8Book& b) { b.sheetShift = 3; }) << false
        << XlsFailureKind::WorksheetUnreadable;
    // The last four bytes are the sheet's EOF record, a header without data, so the sheet has no
    // end.
    QTest::newRow("sheet cut short")
        << whole.left(whole.size() - 4) << false << XlsFailureKind::WorksheetUnreadable;
    QTest::newRow("no cell table") << Made([&](Biff8Book& b) { b.dimensions = false; }) << false
                                   << XlsFailureKind::NoCellTable;
    // Four bytes hold the row and column but leave no room for the format and the text.
    QByteArray shortCell;
    AppendRecord(shortCell, kLabel, QByteArray(4, '\0'));
    QTest::newRow("cell too short")
        << Made([&](Biff8Book& b) { b.cells = shortCell; }) << false << XlsFailureKind::CellDamaged;
    // A run of blanks is made of two-byte fields throughout, so seven bytes cannot be one.
    QByteArray brokenRun;
    AppendRecord(brokenRun, kMulBlank, QByteArray(7, '\0'));
    QTest::newRow("run of blanks of a broken length")
        << Made([&](Biff8Book& b) { b.cells = brokenRun; }) << false << XlsFailureKind::CellDamaged;
  }
  void failures() {
    QFETCH(QByteArray, stream);
    QFETCH(bool, longText);
    QFETCH(XlsFailureKind, kind);
    const XlsBytes result =
        FillFirstWorksheet(stream, {{1, 4, longText ? QString(300, u'Ω') : QStringLiteral("Α")}});
    QCOMPARE(result.failure.kind, kind);
    QCOMPARE(result.failure.systemError, 0);
    // Success and bytes go together: a failure gives no partial workbook.
    QCOMPARE(result.Ok(), kind == XlsFailureKind::None);
    QCOMPARE(result.bytes.isEmpty(), !result.Ok());
  }

  // A short text replaces the cell it falls on and keeps its format; a long one goes into a new
  // shared string table; the sheet's extent and its place in the globals follow.
  void filled() {
    const QByteArray before = Label(1, 4, 21, QStringLiteral("OLD"));
    const QByteArray stream = Made([&](Biff8Book& b) { b.cells = before; });
    const QString longText(300, u'Ω');
    const XlsBytes result =
        FillFirstWorksheet(stream, {{1, 4, QStringLiteral("ΣΥΣΤΗΜΑ")}, {2, 0, longText}});
    QVERIFY(result.Ok());

    const std::vector<Record> sheets = Records(result.bytes, 0, kBoundSheet);
    QCOMPARE(sheets.size(), size_t(1));
    const std::vector<Record> sst = Records(result.bytes, 0, kSst);
    QCOMPARE(sst.size(), size_t(1));
    // The 300 letters take 600 bytes, which fit in one record, so the SST data is the whole table
    // without any CONTINUE.
    const auto strings = ReadSharedStrings({sst.front().data});
    QVERIFY(strings);
    QCOMPARE(strings->references, 1u);
    QCOMPARE(strings->strings.size(), size_t(1));
    QCOMPARE(strings->strings.front().text, longText);

    // The sheet is reached through the position stored in the globals. They have grown by the
    // string table, so a position left as it was would miss the sheet.
    const qsizetype sheet = GetU32(sheets.front().data.constData());
    const auto bof = ReadSubstream(result.bytes, sheet);
    QVERIFY(bof);
    QCOMPARE(GetU16(bof->front().data.constData() + 2), quint16(0x0010));
    const std::vector<Record> labels = Records(result.bytes, sheet, kLabel);
    // One label and not two: the new text took the place of OLD, with its format 21.
    QCOMPARE(labels.size(), size_t(1));
    QCOMPARE(GetU16(labels.front().data.constData()), quint16(1));
    QCOMPARE(GetU16(labels.front().data.constData() + 2), quint16(4));
    QCOMPARE(GetU16(labels.front().data.constData() + 4), quint16(21));
    QCOMPARE(LabelText(labels.front().data), QStringLiteral("ΣΥΣΤΗΜΑ"));
    const std::vector<Record> shared = Records(result.bytes, sheet, kLabelSst);
    QCOMPARE(shared.size(), size_t(1));
    QCOMPARE(GetU16(shared.front().data.constData()), quint16(2));
    QCOMPARE(GetU16(shared.front().data.constData() + 2), quint16(0));
    // There was no cell at row 2, column 0 to take a format from, so the default one is used.
    QCOMPARE(GetU16(shared.front().data.constData() + 4), kDefaultCellXf);
    QCOMPARE(GetU32(shared.front().data.constData() + 6), 0u);

    const std::vector<Record> dimensions = Records(result.bytes, sheet, kDimensions);
    QCOMPARE(dimensions.size(), size_t(1));
    const QByteArray& d = dimensions.front().data;
    // The first row and column are inclusive, the ends one past the last. Cells (1, 4) and (2, 0)
    // give rows 1 to 3 and columns 0 to 5.
    QCOMPARE(GetU32(d.constData()), 1u);
    QCOMPARE(GetU32(d.constData() + 4), 3u);
    QCOMPARE(GetU16(d.constData() + 8), quint16(0));
    QCOMPARE(GetU16(d.constData() + 10), quint16(5));
    QCOMPARE(Records(result.bytes, sheet, kRow).size(), size_t(2));
  }

  // The shared strings read back as written, across every record boundary they cross: texts
  // split with their flag byte, formatting runs and phonetic blocks carried on as they are, the
  // halves of a surrogate pair never parted; the index points at each bucket's first string.
  void sharedStringsRoundTrip() {
    using namespace Biff8;
    SharedStringTable table;
    table.references = 1234;
    table.strings.push_back({u"ΗΜΕΡΟΜΗΝΙΑ"_qs, {}, {}});
    // 9000 characters of one byte each are more than a record holds, so this text is split in its
    // 8-bit form; the runs are three of four bytes.
    table.strings.push_back({QString(u"Ä"_qs).repeated(9000), QByteArray(4 * 3, 'r'), {}});
    // Text, runs and phonetic block take 10,000, 8,400 and 9,000 bytes, so each of them has to
    // cross a record boundary by itself.
    table.strings.push_back(
        {QString(u"Ω"_qs).repeated(5000), QByteArray(4 * 2100, 'x'), QByteArray(9000, 'p')});
    table.strings.push_back({QString(), {}, {}});
    // A character beyond the 16-bit range takes two UTF-16 units, so this text has 10,000 units,
    // any two of which may be a pair that must stay whole.
    const QString pairs = QString::fromUcs4(U"\U0001F600").repeated(5000);
    table.strings.push_back({pairs, {}, {}});
    // The leading letter moves the pairs to odd unit positions, so a split that merely kept to
    // even ones would part them.
    table.strings.push_back({u"Ω"_qs + pairs, {}, {}});
    for (int i = 0; i < 1100; ++i) table.strings.push_back({QString::number(i), {}, {}});

    constexpr quint32 kAt = 1000;
    // The index holds positions counted from the start of the stream. The padding puts the records
    // at the place they were made for, so those positions can be used below as they are.
    const QByteArray stream = QByteArray(kAt, '\0') + SharedStringRecords(table, kAt);
    std::vector<QByteArray> parts;
    QByteArray index;
    for (qsizetype pos = kAt; pos < stream.size();) {
      const quint16 type = GetU16(stream.constData() + pos);
      const quint16 length = GetU16(stream.constData() + pos + 2);
      QVERIFY(length <= kMaxRecordData);
      const QByteArray data = stream.mid(pos + 4, length);
      // The order asked for is one SST, then CONTINUE records, then the index; once the index has
      // been read, no string data may follow.
      QCOMPARE(type, parts.empty()                        ? kSst
                     : index.isEmpty() && type != kExtSst ? kContinue
                                                          : kExtSst);
      if (type == kExtSst)
        index = data;
      else
        parts.push_back(data);
      pos += 4 + length;
    }
    QVERIFY(parts.size() > 5);
    // The last two bytes of each part but the final one are read as a UTF-16 unit. The filler
    // bytes of the other blocks cannot trip this: two 'x' give 0x7878, which is no surrogate.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
      if (parts[i].size() >= 2)
        QVERIFY(!QChar(GetU16(parts[i].constData() + parts[i].size() - 2)).isHighSurrogate());

    const auto back = ReadSharedStrings(parts);
    QVERIFY(back);
    QCOMPARE(back->references, 1234u);
    QCOMPARE(back->strings.size(), table.strings.size());
    for (size_t i = 0; i < table.strings.size(); ++i) {
      QCOMPARE(back->strings[i].text, table.strings[i].text);
      QCOMPARE(back->strings[i].runs, table.strings[i].runs);
      QCOMPARE(back->strings[i].phonetic, table.strings[i].phonetic);
    }

    const qsizetype bucket = GetU16(index.constData());
    // Rounds up, so a last bucket that is not full still counts. With the 1106 strings here,
    // buckets of 9 give 1114 / 9 = 123, while buckets of 8 would give 139, over the 128 allowed.
    const qsizetype buckets = (qsizetype(table.strings.size()) + bucket - 1) / bucket;
    QVERIFY(bucket >= 8 && buckets <= 128);
    QCOMPARE(index.size(), 2 + 8 * buckets);
    for (qsizetype b = 0; b < buckets; ++b) {
      // An entry is eight bytes after the two of the bucket size: the position in the stream, then
      // the offset within its record.
      const quint32 start = GetU32(index.constData() + 2 + 8 * b);
      const quint16 inRecord = GetU16(index.constData() + 6 + 8 * b);
      // A string begins with its character count, so the two bytes at the position must equal the
      // length of the bucket's first string.
      QCOMPARE(qsizetype(GetU16(stream.constData() + start)),
               table.strings[size_t(b * bucket)].text.size());
      // The offset counts from the record's header, so going back by it must land on the record's
      // type.
      const quint16 type = GetU16(stream.constData() + start - inRecord);
      QVERIFY(type == kSst || type == kContinue);
    }
    // Damage: data that ends before the strings it counts.
    std::vector<QByteArray> cut(parts.begin(), parts.end() - 1);
    QVERIFY(!ReadSharedStrings(cut));
  }
};

QTEST_GUILESS_MAIN(TestXlsWorkbook)
#include "tst_xls_workbook.moc"
