#pragma once

#include <QDialog>
#include <vector>

#include "print/PageModel.h"

class QPrinter;
class QPrintPreviewWidget;

// The report on screen before it goes to paper: the pages of its finished jobs as the printer
// will print them, drawn from the same page operations. "Εκτύπωση" accepts the dialog (the caller
// then sends the jobs to the printer); closing it prints nothing.
class PrintPreviewFrm : public QDialog {
  Q_OBJECT
 public:
  PrintPreviewFrm(QPrinter& printer, std::vector<PageDocument> documents, QWidget* owner);

  QPrintPreviewWidget* Preview() const { return preview_; }
  int PageCount() const;

 private:
  std::vector<PageDocument> documents_;
  QPrintPreviewWidget* preview_;
};
