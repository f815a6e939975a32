#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "print/PageModel.h"

class QPrinter;

// The printer side of the page model: measuring with a printer's own page layout (its drawing
// area, inside the margins it cannot print on) and its font metrics at its resolution, and
// drawing finished documents onto it. Pages are painted in device pixels, millimetres converted
// by the printer's resolution.

class PrinterPageDevice : public PageDevice {
 public:
  explicit PrinterPageDevice(const QPrinter& printer);

  SizeMm PrintableSize(Orientation orientation) const override;
  double PaperWidthTwips(Orientation orientation) const override;
  double LineHeight(const FontSpec& font) const override;
  double LineWidth(const FontSpec& font, QStringView line) const override;

 private:
  const QFontMetricsF& Metrics(const FontSpec& font) const;

  const QPrinter& printer_;
  double pixelsPerMm_;
  mutable std::optional<FontSpec> cachedFont_;
  mutable std::optional<QFontMetricsF> cachedMetrics_;
};

// A window's picture for DrawPicture.
class ImagePicture : public PagePicture {
 public:
  ImagePicture(QString name, QImage image) : name_(std::move(name)), image_(std::move(image)) {}
  QString Name() const override { return name_; }
  const QImage& Image() const { return image_; }

 private:
  QString name_;
  QImage image_;
};

// The printer's orientation of a page.
QPageLayout::Orientation QtOrientation(Orientation orientation);

// The font of a page item as the printer draws it.
QFont PrinterFont(const FontSpec& spec);

// Which pages of a document go out: all of them, or the range chosen in the printer dialog.
enum class PageSelection { All, PrinterRange };

// Paints `document` onto `printer`, a page of the printer per page of the document. Throws
// PrintError (naming the printer or the file) when the printer cannot be opened or a page
// cannot be started.
void DrawDocument(const PageDocument& document, QPrinter& printer,
                  PageSelection selection = PageSelection::All);

// Sends a finished job where `printer` points: into its PDF file, or to the spooler as one job
// for the named printer, with its copies, duplex and colour mode. Throws PrintError with the
// file's or the spooler's reason.
void OutputDocument(const PageDocument& document, QPrinter& printer, const QString& jobTitle);
