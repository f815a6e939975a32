/*
 * Carries a one-line request over a local socket from a second start to the running instance.
 * AskToFront() connects, sends the line and waits a limited time at each step, needing no event
 * loop; Answer() runs from the other side's event loop and raises the windows.
 */
#include "app/InstanceCall.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QWidget>

#include "app/MainWindowBase.h"

// Off unless asked for ("sentarix.instance.info=true"): says what a second start brought about.
Q_LOGGING_CATEGORY(lcInstance, "sentarix.instance", QtWarningMsg)

namespace {

constexpr int kAnswerWithinMs = 1000;
constexpr char kToFront[] = "front\n";

void Raise(QWidget* window) {
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

}  // namespace

InstanceCall::InstanceCall(const QString& address, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Must come before listen(): on Unix, a socket file left behind makes listen() fail because the
  // address is in use.
  QLocalServer::removeServer(address);
  if (!server_->listen(address)) {
    qCWarning(lcInstance) << "not listening at" << address << server_->errorString();
    return;
  }
  connect(server_, &QLocalServer::newConnection, this, &InstanceCall::Answer);
  qCInfo(lcInstance) << "listening at" << address;
}

void InstanceCall::Answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [socket] {
      // Data may arrive in pieces: "fro" waits in the buffer until "nt\n" completes the line.
      // readLine() keeps the line end, so kToFront has one too.
      while (socket->canReadLine()) {
        if (socket->readLine() == kToFront) BringProgramToFront();
      }
    });
  }
}

bool InstanceCall::AskToFront(const QString& address) {
  QLocalSocket socket;
  socket.connectToServer(address);
  if (!socket.waitForConnected(kAnswerWithinMs)) return false;
  socket.write(kToFront);
  const bool sent = socket.waitForBytesWritten(kAnswerWithinMs);
  socket.disconnectFromServer();
  // The disconnect may already be complete, and waiting is only valid on a socket that is still
  // connected.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kAnswerWithinMs);
  return sent;
}

void BringProgramToFront() {
  // The main window is only hidden while another main window is shown: the visible one is current.
  QWidget* current = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<MainWindowBase*>(widget) && widget->isVisible()) {
      current = widget;
      break;
    }
  }
  if (current) Raise(current);
  QWidget* modal = QApplication::activeModalWidget();
  // Raised after the main window, so that the dialog ends up on top and active.
  if (modal && modal != current) Raise(modal);
  qCInfo(lcInstance).noquote() << "brought to the front:"
                               << (current ? current->objectName() : QStringLiteral("-"))
                               << (modal ? modal->objectName() : QString());
}
