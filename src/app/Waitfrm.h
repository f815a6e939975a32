#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

// The please-wait window: no caption text, light grey, an image, the heading and the message
// label `Label2`. Shown without being modal and painted at once. Neither Escape nor a close
// takes it away: it stays until the work it stands for is over and its owner removes it.
class Waitfrm : public QDialog {
  Q_OBJECT
 public:
  explicit Waitfrm(QWidget* parent = nullptr);
  void SetMessage(const QString& text);
  // Shows it and lets it paint before the caller blocks on database work.
  void ShowNow();

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* label2_;
};

// How a BusyScope leaves its window: as it found it, or taking input (when a longer scope of the
// caller disabled it first and the work ends here).
enum class WindowAfterBusy { AsBefore, Enabled };

// Disables a window and shows Waitfrm with a message for the length of a scope; removes Waitfrm
// and restores the window on every way out.
class BusyScope {
 public:
  BusyScope(QWidget* window, const QString& message,
            WindowAfterBusy after = WindowAfterBusy::AsBefore);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<QWidget> window_;
  bool wasEnabled_;
  Waitfrm* wait_;
};
