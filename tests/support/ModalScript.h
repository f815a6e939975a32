#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Plays the operator in the modal windows that a flow opens, one step per window, in order. A
// window beyond the steps is counted and closed, so that a wrong flow fails instead of hanging.
class ModalScript : public QObject {
 public:
  using Step = std::function<void(QWidget*)>;

  explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
    timer_.start(10);
  }
  int unexpected = 0;
  bool AllPlayed() const { return steps_.empty(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == handled_) return;
    handled_ = modal;
    if (steps_.empty()) {
      ++unexpected;
      modal->close();
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(modal);
  }

  std::deque<Step> steps_;
  QPointer<QWidget> handled_;
  QTimer timer_;
};
