#include "app/Waitfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "app/ScreenFit.h"
#include "app/ShellTexts.h"

Waitfrm::Waitfrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Waitfrm"));
  KeepWithinScreen(this);
  setWindowTitle(QString());
  setModal(false);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(224, 224, 224));
  setPalette(p);

  auto* image = new QLabel(this);
  image->setObjectName(QStringLiteral("Image1"));
  image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
  auto* heading = new QLabel(ShellTexts::kPleaseWait.toString(), this);
  heading->setObjectName(QStringLiteral("Label1"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  label2_ = new QLabel(this);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);

  auto* texts = new QVBoxLayout;
  texts->addWidget(heading);
  texts->addWidget(label2_);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(image, 0, Qt::AlignTop);
  layout->addLayout(texts, 1);
  setMinimumWidth(360);
}

void Waitfrm::SetMessage(const QString& text) {
  label2_->setText(text);
}

void Waitfrm::ShowNow() {
  // Over the window it stands for: its fit to the screen at its first show would otherwise keep
  // it where it was made, in the screen's corner.
  if (QWidget* over = parentWidget()) {
    adjustSize();
    move(over->window()->frameGeometry().center() - rect().center());
  }
  show();
  raise();
  repaint();
  QApplication::processEvents();
}

void Waitfrm::reject() {}

void Waitfrm::closeEvent(QCloseEvent* event) {
  event->ignore();
}

BusyScope::BusyScope(QWidget* window, const QString& message, WindowAfterBusy after)
    : window_(window),
      wasEnabled_(after == WindowAfterBusy::Enabled || (window && window->isEnabled())),
      wait_(new Waitfrm(window)) {
  if (window_) window_->setEnabled(false);
  // A window of its own, but a child of the one disabled, which disables it too: its texts would
  // be greyed out.
  wait_->setEnabled(true);
  wait_->SetMessage(message);
  wait_->ShowNow();
}

BusyScope::~BusyScope() {
  delete wait_;
  if (window_) window_->setEnabled(wasEnabled_);
  QApplication::processEvents();
}
