#include "records/RecordsExport.h"

#include <QDir>
#include <QStringConverter>
#include <vector>

#include "data/WholeFile.h"
#include "records/OleContainer.h"
#include "records/RecordsTexts.h"
#include "records/XlsWorkbook.h"

namespace {

const QString kWorkbookStream = QStringLiteral("Workbook");
constexpr quint16 kInfoColumn = 4;    // E
constexpr quint16 kFirstDataRow = 1;  // row 2

ExportResult Failed(ExportFailure failure, const QString& detail) {
  return {failure, detail};
}

ExportResult Save(const QString& target, const QByteArray& bytes) {
  WholeFile file(target);
  if (!file.Open() || !file.Write(bytes) || !file.Commit())
    return Failed(ExportFailure::SaveFailed, file.Reason());
  return {};
}

// A CSV field: quoted when it holds the separator, a quote or a line break.
QString CsvField(const QString& text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

}  // namespace

ExportResult WriteXlsExport(const QString& templatePath, const QString& target,
                            const ExportSheet& sheet) {
  if (sheet.rowCount > kXlsMaxDataRows) return Failed(ExportFailure::TooManyRows, QString());
  const OleStream stream = ReadOleStream(templatePath, kWorkbookStream);
  if (stream.unreadable) return Failed(ExportFailure::TemplateMissing, stream.why);
  if (!stream.bytes) return Failed(ExportFailure::TemplateNotWorkbook, stream.why);

  std::vector<XlsCell> cells;
  cells.reserve(5 + 2 * std::size_t(sheet.rowCount));
  const QString info[] = {sheet.system, sheet.point, sheet.period, sheet.maxBound, sheet.minBound};
  for (int i = 0; i < 5; ++i) cells.push_back({quint16(1 + i), kInfoColumn, info[i]});
  for (qsizetype r = 0; r < sheet.rowCount; ++r) {
    const auto row = quint16(kFirstDataRow + r);
    cells.push_back({row, 0, sheet.cell(r, 0)});
    cells.push_back({row, 1, sheet.cell(r, 1)});
  }
  QString why;
  const QByteArray workbook = FillFirstWorksheet(*stream.bytes, cells, &why);
  if (workbook.isEmpty()) return Failed(ExportFailure::TemplateNotWorkbook, why);
  const QByteArray file = ReplaceOleStream(templatePath, kWorkbookStream, workbook, &why);
  if (file.isEmpty()) return Failed(ExportFailure::TemplateNotWorkbook, why);
  return Save(target, file);
}

ExportResult WriteCsvExport(const QString& target, const ExportSheet& sheet) {
  WholeFile file(target);
  if (!file.Open()) return Failed(ExportFailure::SaveFailed, file.Reason());
  using namespace RecordsTexts;
  const std::pair<QStringView, const QString*> info[] = {{kSystemLabel, &sheet.system},
                                                         {kPointLabel, &sheet.point},
                                                         {kPeriodLabel, &sheet.period},
                                                         {kMaxLimitLabel, &sheet.maxBound},
                                                         {kMinLimitLabel, &sheet.minBound}};
  QString text;
  text.reserve(64 * 1024);
  text.append(QChar(0xFEFF));
  for (const auto& [label, value] : info)
    text += CsvField(label.toString()) + u';' + CsvField(*value) + QStringLiteral("\r\n");
  constexpr qsizetype kChunk = 4096;
  for (qsizetype r = 0; r < sheet.rowCount; ++r) {
    text += CsvField(sheet.cell(r, 0));
    text += u';';
    text += CsvField(sheet.cell(r, 1));
    text += QStringLiteral("\r\n");
    if (r % kChunk == kChunk - 1) {
      if (!file.Write(text.toUtf8())) return Failed(ExportFailure::SaveFailed, file.Reason());
      text.clear();
    }
  }
  if (!file.Write(text.toUtf8()) || !file.Commit())
    return Failed(ExportFailure::SaveFailed, file.Reason());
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
      return kTemplateMissing.toString().arg(templ, result.detail);
    case ExportFailure::TemplateNotWorkbook:
      return kTemplateNotWorkbook.toString().arg(templ, result.detail);
    case ExportFailure::TooManyRows:
      return kTooManyRows.toString().arg(rowCount).arg(kXlsMaxDataRows);
    case ExportFailure::SaveFailed:
      return kSaveFailed.toString().arg(file, result.detail);
  }
  return QString();
}
