#include "print/PageModel.h"

#include <QStringList>
#include <algorithm>

namespace {

// Measurements are sums of font advances: what is equal on paper may differ in the last bits.
constexpr double kTolerance = 1e-9;

}  // namespace

QStringList PageDocument::Texts() const {
  QStringList texts;
  for (const Page& page : pages)
    for (const PageItem& item : page.items)
      if (item.kind == PageItem::Kind::Text) texts << item.text;
  return texts;
}

PageModel::PageModel(const PageDevice& device) : device_(device) {}

void PageModel::SetOrientation(Orientation orientation) {
  orientation_ = orientation;
  // A page nothing is drawn on yet takes the new orientation; a page with something on it keeps
  // the orientation it was started in, and the next page takes the new one.
  if (!open_.pages.empty() && open_.pages.back().items.empty())
    open_.pages.back().orientation = orientation;
}

void PageModel::SetPaperSize(int) {
  // A4 is the only paper the reports know, and the only one the model lays out.
}

void PageModel::SetUnitMillimetres() {
  left_ = 0;
}

SizeMm PageModel::Printable() const {
  return device_.PrintableSize(orientation_);
}

double PageModel::PaperWidthTwips() const {
  return device_.PaperWidthTwips(orientation_);
}

double PageModel::LineHeight() const {
  return device_.LineHeight(font_);
}

double PageModel::TextWidth(QStringView text) const {
  double widest = 0;
  for (QStringView line : text.tokenize(kPrintLineBreak))
    widest = std::max(widest, device_.LineWidth(font_, line));
  return widest;
}

double PageModel::TextHeight(QStringView text) const {
  return double(text.count(kPrintLineBreak) + 1) * LineHeight();
}

Page& PageModel::CurrentPage() {
  if (open_.pages.empty()) open_.pages.push_back({orientation_, {}});
  return open_.pages.back();
}

void PageModel::ContinueOnNewPage() {
  CurrentPage();
  open_.pages.push_back({orientation_, {}});
  inkBottom_ = 0;
  y_ = kContinuationTopMm;
}

void PageModel::Print(QStringView text) {
  // Printing, even an empty text, opens the page.
  CurrentPage();
  const double height = LineHeight();
  const double bottom = PrintableHeight();
  for (QStringView line : text.tokenize(kPrintLineBreak)) {
    // Empty lines only advance: they never open a page of their own, so a page never starts
    // with the blank lines that ended the one before.
    if (!line.isEmpty()) {
      if (overflow_ == Overflow::NewPage && y_ + height > bottom + kTolerance) ContinueOnNewPage();
      PageItem item;
      item.kind = PageItem::Kind::Text;
      item.x1 = x_ - left_;
      item.y1 = y_;
      item.x2 = item.x1 + device_.LineWidth(font_, line);
      item.y2 = y_ + height;
      item.text = line.toString();
      item.font = font_;
      inkBottom_ = std::max(inkBottom_, item.y2);
      CurrentPage().items.push_back(std::move(item));
    }
    x_ = 0;
    y_ += height;
  }
}

void PageModel::DrawRectangle(double x1, double y1, double x2, double y2) {
  PageItem item;
  item.kind = PageItem::Kind::Rectangle;
  item.x1 = x1 - left_;
  item.y1 = y1;
  item.x2 = x2 - left_;
  item.y2 = y2;
  inkBottom_ = std::max({inkBottom_, y1, y2});
  CurrentPage().items.push_back(std::move(item));
}

void PageModel::DrawLine(double x1, double y1, double x2, double y2) {
  PageItem item;
  item.kind = PageItem::Kind::Line;
  item.x1 = x1 - left_;
  item.y1 = y1;
  item.x2 = x2 - left_;
  item.y2 = y2;
  inkBottom_ = std::max({inkBottom_, y1, y2});
  CurrentPage().items.push_back(std::move(item));
}

void PageModel::DrawPicture(std::shared_ptr<const PagePicture> picture, double x, double y,
                            double width, double height) {
  PageItem item;
  item.kind = PageItem::Kind::Picture;
  item.x1 = x - left_;
  item.y1 = y;
  item.x2 = item.x1 + width;
  item.y2 = y + height;
  item.picture = std::move(picture);
  inkBottom_ = std::max(inkBottom_, item.y2);
  CurrentPage().items.push_back(std::move(item));
}

double PageModel::PlaceBlock(double y, double height) {
  if (overflow_ == Overflow::RunOff) return y;
  const double bottom = PrintableHeight();
  if (y + height <= bottom + kTolerance) return y;
  if (inkBottom_ + height <= bottom + kTolerance) return bottom - height;
  ContinueOnNewPage();
  return kContinuationTopMm;
}

void PageModel::NewPage() {
  CurrentPage();
  open_.pages.push_back({orientation_, {}});
  inkBottom_ = 0;
  x_ = 0;
  y_ = 0;
}

void PageModel::EndDocument() {
  if (!open_.pages.empty()) finished_.push_back(std::move(open_));
  open_ = {};
  inkBottom_ = 0;
  x_ = 0;
  y_ = 0;
}

void PageModel::CancelDocument() {
  open_ = {};
  inkBottom_ = 0;
  x_ = 0;
  y_ = 0;
}

std::vector<PageDocument> PageModel::TakeFinishedDocuments() {
  std::vector<PageDocument> documents = std::move(finished_);
  finished_.clear();
  return documents;
}
