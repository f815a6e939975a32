#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into a signal of the event loop (through a pipe written by the
// handler), so that a program ended from outside stops between two pieces of work, never inside a
// transaction.
class StopSignal : public QObject {
  Q_OBJECT
 public:
  explicit StopSignal(QObject* parent = nullptr);
  ~StopSignal() override;

 signals:
  void Raised(int signalNumber);

 private:
  QSocketNotifier* notifier_ = nullptr;
};
