/*
 * Writes the selected records to an .xls workbook made from a template, or to a CSV file, and
 * words any failure for the operator. The .xls path reads the template's workbook stream, fills
 * its first worksheet in memory, puts the new stream into a copy of the container and saves that;
 * the first step that fails ends the export with its reason. The CSV path produces its lines on
 * demand from the same sheet. Both return an ExportResult, which ExportFailureMessage turns into
 * the final text.
 */
#include "records/RecordsExport.h"

#include <QDir>
#include <vector>

#include "data/FileErrors.h"
#include "data/FileTexts.h"
#include "data/WholeFile.h"
#include "records/RecordsTexts.h"
#include "xls/OleContainer.h"
#include "xls/XlsWorkbook.h"

namespace {

const QString kWorkbookStream = QStringLiteral("Workbook");
constexpr quint16 kInfoColumn = 4;    // E
// Row and column numbers count from 0 here, so 1 is the sheet's second row and column 4 is E.
constexpr quint16 kFirstDataRow = 1;  // row 2

ExportResult Failed(ExportFailure failure, const QString& detail) {
  return {failure, detail};
}

// The operator's reason for a failure of the .xls writer.
QString Reason(const XlsFailure& failure) {
  using namespace RecordsTexts;
  // With no default case, a compiler that checks enum switches can point out a kind added later
  // without a text here.
  switch (failure.kind) {
    case XlsFailureKind::None:
      return QString();
    case XlsFailureKind::FileUnreadable:
      return FileErrorText(failure.systemError);
    case XlsFailureKind::NotRegularFile:
      return FileTexts::kNotRegularFile.toString();
    case XlsFailureKind::NotCompoundFile:
      return kNotCompoundFile.toString();
    case XlsFailureKind::NoSuchStream:
      return kNoWorkbookStream.toString();
    case XlsFailureKind::StreamUnreadable:
      return kWorkbookUnreadable.toString();
    // A failed copy and a failed write share one text, as in both cases no filled copy of the
    // template came about.
    case XlsFailureKind::CopyFailed:
    case XlsFailureKind::WriteFailed:
      return kTemplateNotCopied.toString();
    case XlsFailureKind::NoGlobals:
      return kNoGlobals.toString();
    case XlsFailureKind::NotBiff8:
      return kNotBiff8.toString();
    case XlsFailureKind::PasswordProtected:
      return kPasswordProtected.toString();
    case XlsFailureKind::NoWorksheet:
      return kNoWorksheet.toString();
    case XlsFailureKind::SharedStringsDamaged:
      return kSharedStringsDamaged.toString();
    case XlsFailureKind::WorksheetUnreadable:
      return kWorksheetUnreadable.toString();
    case XlsFailureKind::NoCellTable:
      return kNoCellTable.toString();
    case XlsFailureKind::CellDamaged:
      return kCellDamaged.toString();
  }
  return QString();
}

// A template the system cannot read is missing to the operator; any other failure of the writer
// is the template's content.
ExportResult TemplateFailed(const XlsFailure& failure) {
  const bool unreadable = failure.kind == XlsFailureKind::FileUnreadable ||
                          failure.kind == XlsFailureKind::NotRegularFile;
  return Failed(unreadable ? ExportFailure::TemplateMissing : ExportFailure::TemplateNotWorkbook,
                Reason(failure));
}

ExportResult Save(const QString& target, const QByteArray& bytes) {
  WholeFile file(target);
  // The calls run in this order and stop at the first that fails, so Commit is reached only after
  // the whole content was accepted; the reason is taken while the file object still exists.
  if (!file.Open() || !file.Write(bytes) || !file.Commit())
    return Failed(ExportFailure::SaveFailed, file.Reason());
  return {};
}

}  // namespace

ExportResult WriteXlsExport(const QString& templatePath, const QString& target,
                            const ExportSheet& sheet) {
  // Checked before the template is opened. It also keeps the row numbers below within quint16:
  // with 65535 rows the last one is 1 + 65534 = 65535, the highest value the type holds.
  if (sheet.rowCount > kXlsMaxDataRows) return Failed(ExportFailure::TooManyRows, QString());
  const XlsBytes stream = ReadOleStream(templatePath, kWorkbookStream);
  if (!stream.Ok()) return TemplateFailed(stream.failure);

  std::vector<XlsCell> cells;
  // Five information cells and two cells for each record.
  cells.reserve(5 + 2 * std::size_t(sheet.rowCount));
  const QString info[] = {sheet.system, sheet.point, sheet.period, sheet.maxBound, sheet.minBound};
  // The order of `info` decides the row: index 0 goes to E2, index 4 to E6.
  for (int i = 0; i < 5; ++i) cells.push_back({quint16(1 + i), kInfoColumn, info[i]});
  for (qsizetype r = 0; r < sheet.rowCount; ++r) {
    const auto row = quint16(kFirstDataRow + r);
    cells.push_back({row, 0, sheet.cell(r, 0)});
    cells.push_back({row, 1, sheet.cell(r, 1)});
  }
  const XlsBytes workbook = FillFirstWorksheet(stream.bytes, cells);
  if (!workbook.Ok()) return TemplateFailed(workbook.failure);
  // The template is read a second time here for everything but the workbook stream; the result
  // stays in memory and the template file is not the target of the save.
  const XlsBytes file = ReplaceOleStream(templatePath, kWorkbookStream, workbook.bytes);
  if (!file.Ok()) return TemplateFailed(file.failure);
  return Save(target, file.bytes);
}

ExportResult WriteCsvExport(const QString& target, const ExportSheet& sheet) {
  using namespace RecordsTexts;
  // Labels and values are paired by position, so both arrays must keep the same order and hold
  // kInfoLines entries each.
  const QStringView labels[] = {kSystemLabel, kPointLabel, kPeriodLabel, kMaxLimitLabel,
                                kMinLimitLabel};
  const QString* values[] = {&sheet.system, &sheet.point, &sheet.period, &sheet.maxBound,
                             &sheet.minBound};
  constexpr qsizetype kInfoLines = 5;
  // The empty line keeps the information apart from the table, which a spreadsheet then takes
  // as one block under its header.
  constexpr qsizetype kHeaderLine = kInfoLines + 1;
  // Maps a line number to its fields: 0 to 4 are the information, 5 is empty, 6 is the header, and
  // 7 is record 0. It holds references to the locals and the sheet, so it must not outlive this
  // call.
  const auto line = [&](qsizetype i) -> QStringList {
    if (i < kInfoLines) return {labels[i].toString(), *values[i]};
    if (i < kHeaderLine) return {};
    if (i == kHeaderLine)
      return {kDateColumnTitle.toString(), kReadingColumnTitle.toString(),
              CommonTexts::kNumberColumnTitle.toString(), CommonTexts::kUnitColumnTitle.toString()};
    const qsizetype r = i - kHeaderLine - 1;
    // Calling an empty std::function throws, so a missing `reading` is replaced by empty fields.
    // `cell` has no such fallback and must be set whenever there are rows.
    const ReadingFields reading = sheet.reading ? sheet.reading(r) : ReadingFields{};
    return {sheet.cell(r, 0), sheet.cell(r, 1), reading.number, reading.unit};
  };
  // The line count is the 7 lines before the table's data plus one per record, so an export of no
  // rows still has its information and header.
  if (const auto reason = WriteCsvFile(target, kHeaderLine + 1 + sheet.rowCount, line))
    return Failed(ExportFailure::SaveFailed, *reason);
  return {};
}

QString ExportFailureMessage(const ExportResult& result, const QString& target,
                             const QString& templatePath, qsizetype rowCount) {
  using namespace RecordsTexts;
  const QString file = QDir::toNativeSeparators(target);
  const QString templ = QDir::toNativeSeparators(templatePath);
  switch (result.failure) {
    case ExportFailure::None:
      return QString();
    case ExportFailure::TemplateMissing:
      // The two-argument form replaces both places in one pass, so a path that contains "%2" is
      // not itself filled in, as it would be by chained calls.
      return kTemplateMissing.toString().arg(templ, result.detail);
    case ExportFailure::TemplateNotWorkbook:
      return kTemplateNotWorkbook.toString().arg(templ, result.detail);
    case ExportFailure::TooManyRows:
      // Chained calls will do here, since the inserted numbers contain no percent sign.
      return kTooManyRows.toString().arg(rowCount).arg(kXlsMaxDataRows);
    case ExportFailure::SaveFailed:
      return kSaveFailed.toString().arg(file, result.detail);
  }
  return QString();
}
