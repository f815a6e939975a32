/*
 * Shows finished jobs in a dialog by replaying their recorded pages. The constructor hands the
 * printer to Qt's preview widget, which emits paintRequested whenever it needs the pages; the
 * handler then joins the kept jobs and draws them. The buttons only zoom or end the dialog with
 * accept or reject, and nothing here sends a job to the printer.
 */
#include "print/PrintPreviewFrm.h"

#include <QDialogButtonBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AccessKeys.h"
#include "app/AppTexts.h"
#include "app/ScreenFit.h"
#include "print/PrintTexts.h"
#include "print/PrinterDevice.h"

namespace {

// One document of pages for the preview: the jobs one after the other.
PageDocument JoinedJobs(const std::vector<PageDocument>& documents) {
  // Jobs of 2 and 3 pages become one document of 5; each page keeps its own orientation.
  PageDocument all;
  for (const PageDocument& d : documents)
    all.pages.insert(all.pages.end(), d.pages.begin(), d.pages.end());
  return all;
}

}  // namespace

PrintPreviewFrm::PrintPreviewFrm(QPrinter& printer, std::vector<PageDocument> documents,
                                 QWidget* owner)
    : QDialog(owner), documents_(std::move(documents)) {
  setObjectName(QStringLiteral("PrintPreviewFrm"));
  setWindowTitle(AppTitle() + QStringLiteral(" / ") + kPreviewCaptionText.toString());
  auto* layout = new QVBoxLayout(this);
  // The widget keeps this pointer, so the printer must outlive the dialog.
  preview_ = new QPrintPreviewWidget(&printer, this);
  preview_->setObjectName(QStringLiteral("Preview"));
  // May run more than once, so it draws from the member and leaves the jobs in place.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
    // A page the preview cannot draw leaves it empty; the print itself tells its own failure.
    try {
      DrawDocument(JoinedJobs(documents_), *target);
    } catch (const std::exception&) {
    }
  });
  layout->addWidget(preview_, 1);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* zoomIn =
      buttons->addButton(WithAccessKey(kPreviewZoomInText, u'Μ'), QDialogButtonBox::ActionRole);
  QPushButton* zoomOut =
      buttons->addButton(WithAccessKey(kPreviewZoomOutText, u'Σ'), QDialogButtonBox::ActionRole);
  zoomIn->setObjectName(QStringLiteral("ZoomInButton"));
  zoomOut->setObjectName(QStringLiteral("ZoomOutButton"));
  QPushButton* print =
      buttons->addButton(WithAccessKey(kPreviewPrintText, u'Ε'), QDialogButtonBox::AcceptRole);
  print->setObjectName(QStringLiteral("PrintButton"));
  QPushButton* close =
      buttons->addButton(WithAccessKey(kPreviewCloseText, u'Κ'), QDialogButtonBox::RejectRole);
  close->setObjectName(QStringLiteral("CloseButton"));
  // The lambda drops the bool that clicked carries; connected directly, it would arrive as the
  // zoom factor.
  connect(zoomIn, &QPushButton::clicked, preview_, [this] { preview_->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, preview_, [this] { preview_->zoomOut(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  preview_->setViewMode(QPrintPreviewWidget::SinglePageView);
  preview_->fitInView();
  resize(900, 1000);
  KeepWithinScreen(this);
}

int PrintPreviewFrm::PageCount() const {
  // Counts the pages the widget has rendered, not those in documents_, so it is meaningful only
  // after paintRequested has run.
  return preview_->pageCount();
}
