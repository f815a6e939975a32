#pragma once

#include <QDialog>

#include "app/DialogResults.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The code-entry dialog: a prompt set by the caller and one field that shows "*" for each
// character. The caller shows it modally and reads Results(); OK hands over the text as typed.
class Passwordfrm : public QDialog {
  Q_OBJECT

 public:
  explicit Passwordfrm(QWidget* parent = nullptr);

  const DialogResults& Results() const { return results_; }

  QLabel* Label1;
  QLineEdit* txtPassword;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 public slots:
  void accept() override;
  void reject() override;

 private:
  DialogResults results_;
};
