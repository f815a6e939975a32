#pragma once

#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <vector>

// The page model every report is written against: A4 pages, coordinates in millimetres from the
// top left of the page's drawing area (x to the right, y downwards), a movable horizontal origin,
// a current position, one font per report and the line advance of a print. A report draws on a
// PageModel and never on a printer class, so the same report runs onto a printer, a PDF file, a
// preview and the recording that the tests read.
//
// The model keeps what is drawn as a PageDocument (below). Ending the document hands it over as
// one finished job; what becomes of a finished job (printed, written into a PDF file, shown in a
// preview, read by a test) is the caller's business, once the report has returned.

enum class Orientation { Portrait = 1, Landscape = 2 };

// The paper size code of A4, the only size the reports use.
inline constexpr int kPaperA4 = 9;

// The width of A4 paper in twips (210 mm), the paper width the report font is scaled against.
inline constexpr double kA4WidthTwips = 11906;

// The line break inside report texts: carriage return, line feed.
inline constexpr QStringView kPrintLineBreak = u"\r\n";

// Where text continues when it runs past the bottom of a page: at the reports' top margin.
inline constexpr double kContinuationTopMm = 10;

struct FontSpec {
  QString family = QStringLiteral("Arial");
  bool bold = false;
  double pointSize = 8;

  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct SizeMm {
  double width = 0;
  double height = 0;
};

// A picture drawn into a page (the picture of a drawing surface of a window). The model only
// carries it; the backend that draws pages knows its own kind of picture. `Name` is what a
// recording shows of it.
class PagePicture {
 public:
  virtual ~PagePicture() = default;
  virtual QString Name() const = 0;
};

// One thing drawn on a page, in millimetres from the top left of the drawing area (the origin is
// already applied). A text item is one line: (x1, y1) its top left, (x2, y2) its bottom right by
// the font's measurement.
struct PageItem {
  enum class Kind { Text, Rectangle, Line, Picture };
  Kind kind = Kind::Text;
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  QString text;
  FontSpec font;
  std::shared_ptr<const PagePicture> picture;
};

struct Page {
  Orientation orientation = Orientation::Portrait;
  std::vector<PageItem> items;
};

// One print job: its pages in order.
struct PageDocument {
  std::vector<Page> pages;
  // Every text of the job, line by line, page after page: what a reader of the printout sees.
  QStringList Texts() const;
};

// What the model needs of the device it lays pages out for: the drawing area and the paper width,
// and the measurement of text in a font. The printer backend answers with the printer's own page
// layout and font metrics, the tests with fixed figures.
class PageDevice {
 public:
  virtual ~PageDevice() = default;
  virtual SizeMm PrintableSize(Orientation orientation) const = 0;
  virtual double PaperWidthTwips(Orientation orientation) const = 0;
  // The height of one line of text and the width of one line (no line break in it), in mm.
  virtual double LineHeight(const FontSpec& font) const = 0;
  virtual double LineWidth(const FontSpec& font, QStringView line) const = 0;
};

// Measuring text in the current font and unit, as layout logic (word wrap, placement) needs it.
class PageMeasure {
 public:
  virtual ~PageMeasure() = default;
  // The widest of the text's lines.
  virtual double TextWidth(QStringView text) const = 0;
  // One line height per line: a text holding k CR LF pairs measures k + 1 lines.
  virtual double TextHeight(QStringView text) const = 0;
};

class PageModel : public PageMeasure {
 public:
  // What happens to text that runs past the bottom of the page.
  enum class Overflow {
    NewPage,  // it continues on a new page at the top margin
    RunOff,   // it runs off the page, as the paper would have it (for trial layouts)
  };

  explicit PageModel(const PageDevice& device);

  // --- set-up ---
  void SetOrientation(Orientation orientation);
  Orientation GetOrientation() const { return orientation_; }
  // Only A4 (9) is known; another code is ignored, as a printer ignores a size it lacks.
  void SetPaperSize(int code);
  void SetFontName(const QString& family) { font_.family = family; }
  void SetFontBold(bool bold) { font_.bold = bold; }
  void SetFontSize(double points) { font_.pointSize = points; }
  const FontSpec& Font() const { return font_; }
  // Millimetres as the unit; this also puts the horizontal origin back at the left edge.
  void SetUnitMillimetres();
  // The coordinate of the left edge of the drawing area: -10 makes x = 0 lie 10 mm to the right
  // of the edge.
  void SetLeftEdge(double left) { left_ = left; }
  double LeftEdge() const { return left_; }
  void SetOverflow(Overflow overflow) { overflow_ = overflow; }

  // --- the page ---
  double PrintableWidth() const { return Printable().width; }
  double PrintableHeight() const { return Printable().height; }
  double PaperWidthTwips() const;

  // --- position ---
  double X() const { return x_; }
  double Y() const { return y_; }
  void SetX(double x) { x_ = x; }
  void SetY(double y) { y_ = y; }
  void SetPosition(double x, double y) {
    x_ = x;
    y_ = y;
  }

  // --- measuring ---
  double TextWidth(QStringView text) const override;
  double TextHeight(QStringView text) const override;
  double LineHeight() const;

  // --- drawing ---
  // Prints `text` at the position; a CR LF inside it starts a new line at x = 0. Afterwards x is
  // 0 and y is one line below the last line: k CR LF pairs advance y by k + 1 lines. A line that
  // would reach below the page (Overflow::NewPage) is printed at the top margin of a new page.
  void Print(QStringView text);
  // A black rectangle outline and a black line, corners in the current coordinates.
  void DrawRectangle(double x1, double y1, double x2, double y2);
  void DrawLine(double x1, double y1, double x2, double y2);
  // A picture scaled into the rectangle with top left (x, y) and the given width and height.
  void DrawPicture(std::shared_ptr<const PagePicture> picture, double x, double y, double width,
                   double height);
  // Where a block `height` high that is to start at `y` goes, so that it stays on paper: at `y`
  // when it fits below; otherwise as low as the page allows when it then still lies below all that
  // is drawn on the page (it moves up into empty lines); otherwise at the top margin of a new page.
  // With Overflow::RunOff always at `y`.
  double PlaceBlock(double y, double height);

  // Starts a new page; the position returns to the top left.
  void NewPage();
  // The pages printed so far become one finished job; nothing is finished when nothing was
  // printed. A later print starts a new job.
  void EndDocument();
  // Everything printed since the job began is discarded.
  void CancelDocument();

  // The pages of the open job, and the finished jobs in order.
  const PageDocument& OpenDocument() const { return open_; }
  const std::vector<PageDocument>& FinishedDocuments() const { return finished_; }
  std::vector<PageDocument> TakeFinishedDocuments();

 private:
  SizeMm Printable() const;
  Page& CurrentPage();
  void ContinueOnNewPage();

  const PageDevice& device_;
  Orientation orientation_ = Orientation::Portrait;
  FontSpec font_;
  double left_ = 0;
  double x_ = 0;
  double y_ = 0;
  Overflow overflow_ = Overflow::NewPage;
  // The lowest edge of what is drawn on the current page.
  double inkBottom_ = 0;
  PageDocument open_;
  std::vector<PageDocument> finished_;
};
