#pragma once

#include <QDialog>

#include "app/DialogResults.h"

class QComboBox;
class QLabel;

// The two-list choice dialog. OK answers the list indexes of both lists in decimal; the caller
// maps them back to its entries' item data.
class Selectionfrm : public QDialog {
  Q_OBJECT
 public:
  explicit Selectionfrm(QWidget* parent = nullptr);

  QLabel* Label1() const { return label1_; }
  QComboBox* Selcombo() const { return selcombo_; }
  QComboBox* Selcombo2() const { return selcombo2_; }

  const DialogResults& Results() const { return results_; }

 private:
  QLabel* label1_;
  QComboBox* selcombo_;
  QComboBox* selcombo2_;
  DialogResults results_;
};
