#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

// The please-wait window: no caption text, light grey, an image, the heading and the message
// label `Label2`. Shown without being modal and painted at once.
class Waitfrm : public QDialog {
  Q_OBJECT
 public:
  explicit Waitfrm(QWidget* parent = nullptr);
  void SetMessage(const QString& text);
  // Shows it and lets it paint before the caller blocks on database work.
  void ShowNow();

 private:
  QLabel* label2_;
};

// Disables a window and shows Waitfrm with a message for the length of a scope; restores both on
// every way out.
class BusyScope {
 public:
  BusyScope(QWidget* window, const QString& message);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<QWidget> window_;
  bool wasEnabled_;
  Waitfrm* wait_;
};
