#include "print/PrinterDevice.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "data/FileErrors.h"
#include "data/WholeFile.h"
#include "print/PdfWhole.h"
#include "print/PrintError.h"
#include "print/PrintTexts.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTwipsPerMm = 1440 / kMmPerInch;
// Lines and frames: a thin black line, as on the printers the reports were made for.
constexpr double kPenWidthMm = 0.2;
// How long the spooler may take to accept a job.
constexpr int kSpoolerTimeoutMs = 60000;

QPageLayout LayoutIn(const QPrinter& printer, Orientation orientation) {
  QPageLayout layout = printer.pageLayout();
  layout.setOrientation(QtOrientation(orientation));
  return layout;
}

PrintError FailureOf(const QPrinter& printer, const QString& reason) {
  return printer.outputFormat() == QPrinter::PdfFormat
             ? PrintError(PrintError::Target::File, printer.outputFileName(), reason)
             : PrintError(PrintError::Target::Printer, printer.printerName(), reason);
}

void DrawItem(QPainter& painter, const PageItem& item, double scale) {
  switch (item.kind) {
    case PageItem::Kind::Text: {
      const QFont font = PrinterFont(item.font);
      if (painter.font() != font) painter.setFont(font);
      // The item's top is the top of the line; text is drawn on its baseline.
      const QFontMetricsF metrics(painter.font(), painter.device());
      painter.drawText(QPointF(item.x1 * scale, item.y1 * scale + metrics.ascent()), item.text);
      break;
    }
    case PageItem::Kind::Rectangle:
      painter.drawRect(QRectF(QPointF(item.x1 * scale, item.y1 * scale),
                              QPointF(item.x2 * scale, item.y2 * scale))
                           .normalized());
      break;
    case PageItem::Kind::Line:
      painter.drawLine(QPointF(item.x1 * scale, item.y1 * scale),
                       QPointF(item.x2 * scale, item.y2 * scale));
      break;
    case PageItem::Kind::Picture:
      if (const auto* image = dynamic_cast<const ImagePicture*>(item.picture.get()))
        painter.drawImage(QRectF(QPointF(item.x1 * scale, item.y1 * scale),
                                 QPointF(item.x2 * scale, item.y2 * scale)),
                          image->Image());
      break;
  }
}

// Hands a PDF file to the spooler for the named printer; its refusal comes back as a PrintError.
void Spool(const QString& pdfPath, const QPrinter& printer, const QString& jobTitle) {
  QStringList arguments{QStringLiteral("-d"), printer.printerName(),
                        QStringLiteral("-n"), QString::number(std::max(1, printer.copyCount())),
                        QStringLiteral("-t"), jobTitle};
  switch (printer.duplex()) {
    case QPrinter::DuplexLongSide:
      arguments << QStringLiteral("-o") << QStringLiteral("sides=two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      arguments << QStringLiteral("-o") << QStringLiteral("sides=two-sided-short-edge");
      break;
    case QPrinter::DuplexNone:
      arguments << QStringLiteral("-o") << QStringLiteral("sides=one-sided");
      break;
    case QPrinter::DuplexAuto:
      break;
  }
  if (printer.colorMode() == QPrinter::GrayScale)
    arguments << QStringLiteral("-o") << QStringLiteral("print-color-mode=monochrome");
  if (printer.collateCopies()) arguments << QStringLiteral("-o") << QStringLiteral("collate=true");
  arguments << QStringLiteral("--") << pdfPath;

  QProcess lp;
  lp.start(QStringLiteral("lp"), arguments);
  if (!lp.waitForStarted())
    throw PrintError(PrintError::Target::Printer, printer.printerName(),
                     kSpoolerMissingReason.toString());
  if (!lp.waitForFinished(kSpoolerTimeoutMs)) {
    lp.kill();
    lp.waitForFinished();
    throw PrintError(PrintError::Target::Printer, printer.printerName(),
                     kSpoolerSilentReason.toString());
  }
  if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
    QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    if (reason.isEmpty()) reason = kSpoolerSilentReason.toString();
    throw PrintError(PrintError::Target::Printer, printer.printerName(), reason);
  }
}

// The job into the printer's PDF file, which is replaced only by a whole one: drawn into a
// temporary beside it, checked to its end, then renamed over it.
void OutputPdfFile(const PageDocument& document, QPrinter& printer, const QString& jobTitle) {
  const QString target = printer.outputFileName();
  if (target.isEmpty())
    throw PrintError(PrintError::Target::File, QString(), kDrawingFailedReason.toString());
  WholeFile file(target);
  if (!file.Open()) throw PrintError(PrintError::Target::File, target, file.Reason());
  {
    // The printer keeps the operator's file name for the next print.
    printer.setOutputFileName(file.TemporaryPath());
    const auto restore = qScopeGuard([&] { printer.setOutputFileName(target); });
    printer.setDocName(jobTitle);
    try {
      DrawDocument(document, printer, PageSelection::PrinterRange);
    } catch (const PrintError& e) {
      throw PrintError(PrintError::Target::File, target, e.Reason());
    }
  }
  if (!PdfIsWhole(file.TemporaryPath())) file.Reject();
  if (!file.Reason().isEmpty() || !file.Commit())
    throw PrintError(PrintError::Target::File, target, file.Reason());
}

}  // namespace

QPageLayout::Orientation QtOrientation(Orientation orientation) {
  return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

QFont PrinterFont(const FontSpec& spec) {
  QFont font(spec.family);
  font.setBold(spec.bold);
  font.setPointSizeF(spec.pointSize);
  // Metrics at the printer's resolution, unhinted: the widths the layout measured are the widths
  // drawn, on paper and in the preview alike.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

PrinterPageDevice::PrinterPageDevice(const QPrinter& printer)
    : printer_(printer), pixelsPerMm_(printer.resolution() / kMmPerInch) {}

SizeMm PrinterPageDevice::PrintableSize(Orientation orientation) const {
  const QRectF area = LayoutIn(printer_, orientation).paintRect(QPageLayout::Millimeter);
  return {area.width(), area.height()};
}

double PrinterPageDevice::PaperWidthTwips(Orientation orientation) const {
  const QRectF paper = LayoutIn(printer_, orientation).fullRect(QPageLayout::Millimeter);
  return std::round(paper.width() * kTwipsPerMm);
}

const QFontMetricsF& PrinterPageDevice::Metrics(const FontSpec& font) const {
  if (!cachedFont_ || !(*cachedFont_ == font)) {
    // QPrinter is a paint device only through a non-const pointer; measuring changes nothing.
    cachedMetrics_.emplace(PrinterFont(font), const_cast<QPrinter*>(&printer_));
    cachedFont_ = font;
  }
  return *cachedMetrics_;
}

double PrinterPageDevice::LineHeight(const FontSpec& font) const {
  return Metrics(font).height() / pixelsPerMm_;
}

double PrinterPageDevice::LineWidth(const FontSpec& font, QStringView line) const {
  return Metrics(font).horizontalAdvance(line.toString()) / pixelsPerMm_;
}

void DrawDocument(const PageDocument& document, QPrinter& printer, PageSelection selection) {
  if (document.pages.empty()) return;
  int first = 0;
  int last = int(document.pages.size()) - 1;
  if (selection == PageSelection::PrinterRange && printer.printRange() == QPrinter::PageRange &&
      printer.fromPage() > 0) {
    first = std::min(last, printer.fromPage() - 1);
    last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, last);
  }
  printer.setPageOrientation(QtOrientation(document.pages[first].orientation));
  QPainter painter;
  if (!painter.begin(&printer)) {
    QString reason = kDrawingFailedReason.toString();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      const int fd = ::open(QFile::encodeName(printer.outputFileName()).constData(),
                            O_WRONLY | O_APPEND | O_CLOEXEC);
      if (fd < 0)
        reason = FileErrorText(errno);
      else
        ::close(fd);
    }
    throw FailureOf(printer, reason);
  }
  const double scale = printer.resolution() / kMmPerInch;
  QPen pen(Qt::black);
  pen.setWidthF(kPenWidthMm * scale);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  for (int p = first; p <= last; ++p) {
    const Page& page = document.pages[p];
    if (p > first) {
      printer.setPageOrientation(QtOrientation(page.orientation));
      if (!printer.newPage()) {
        painter.end();
        throw FailureOf(printer, kDrawingFailedReason.toString());
      }
    }
    for (const PageItem& item : page.items) DrawItem(painter, item, scale);
  }
  if (!painter.end()) throw FailureOf(printer, kDrawingFailedReason.toString());
}

void OutputDocument(const PageDocument& document, QPrinter& printer, const QString& jobTitle) {
  if (document.pages.empty()) return;
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    OutputPdfFile(document, printer, jobTitle);
    return;
  }
  if (printer.printerName().isEmpty())
    throw PrintError(PrintError::Target::Printer, QString(), kNoPrinterReason.toString());
  if (!QPrinterInfo::availablePrinterNames().contains(printer.printerName()))
    throw PrintError(PrintError::Target::Printer, printer.printerName(),
                     kUnknownPrinterReason.toString());

  // The job is drawn into a PDF file with the printer's own page layout (so the drawing area is
  // the one the report was laid out on) and handed to the spooler, whose answer is checked.
  // A folder of its own (made here, so that its error number is the one told), gone with the job.
  // Qt names no temporary folder when TMPDIR names a missing one.
  const QString temporaryFolder = QDir::tempPath();
  if (temporaryFolder.isEmpty())
    throw PrintError(PrintError::Target::Printer, printer.printerName(), FileErrorText(ENOENT));
  QByteArray folder = QFile::encodeName(temporaryFolder + QStringLiteral("/sentarix-job-XXXXXX"));
  if (!::mkdtemp(folder.data()))
    throw PrintError(PrintError::Target::Printer, printer.printerName(), FileErrorText(errno));
  const auto removeFolder =
      qScopeGuard([&] { QDir(QFile::decodeName(folder)).removeRecursively(); });
  const QString path = QFile::decodeName(folder) + QStringLiteral("/job.pdf");
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setOutputFileName(path);
  pdf.setFullPage(false);
  pdf.setResolution(printer.resolution());
  pdf.setPageLayout(printer.pageLayout());
  pdf.setPrintRange(printer.printRange());
  pdf.setFromTo(printer.fromPage(), printer.toPage());
  pdf.setDocName(jobTitle);
  try {
    DrawDocument(document, pdf, PageSelection::PrinterRange);
  } catch (const PrintError& e) {
    throw PrintError(PrintError::Target::Printer, printer.printerName(), e.Reason());
  }
  // A job cut short by a full temporary folder would come out as a few pages, or none.
  if (!PdfIsWhole(path))
    throw PrintError(PrintError::Target::Printer, printer.printerName(),
                     IncompleteFileReason(path));
  Spool(path, printer, jobTitle);
}
