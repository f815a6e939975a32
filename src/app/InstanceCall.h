#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// A second start with the same settings ends at once, but first asks the running instance to come
// to the front. The running instance listens at the address its InstanceLock names (private to the
// user, one per settings folder); each request raises and activates its current main window.
class InstanceCall : public QObject {
  Q_OBJECT
 public:
  // Listens at `address`; the instance that holds the lock is the only one there, so an address
  // left by a crashed instance is taken over.
  explicit InstanceCall(const QString& address, QObject* parent = nullptr);

  // Asks the instance at `address` to come to the front. Gives up after about a second, and says
  // whether the request was delivered; a start that ends anyway needs nothing more.
  static bool AskToFront(const QString& address);

 private:
  void Answer();

  QLocalServer* server_;
};

// Brings the program's current main window to the front: shown normally if minimised, raised and
// activated; a modal dialog open over it comes up with it.
void BringProgramToFront();
