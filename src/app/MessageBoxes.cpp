/*
 * Puts a question to the operator and turns the button pressed into a MessageAnswer, unless an
 * answerer is installed: that function then replies and no box is made. The answerer sits in one
 * static shared by every call. A ScopedMessageAnswerer swaps its own in and keeps the one before,
 * so they nest and have to end in the reverse order of their making.
 */
#include "app/MessageBoxes.h"

#include <QPushButton>
#include <utility>

#include "app/ScreenFit.h"

namespace {

// An empty function, the state at the start, means that real boxes are shown.
ScopedMessageAnswerer::Answerer& CurrentAnswerer() {
  static ScopedMessageAnswerer::Answerer answerer;
  return answerer;
}

QPushButton* AddButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
  QPushButton* button = box.addButton(which);
  button->setText(text);
  return button;
}

}  // namespace

MessageAnswer ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                          const QString& text, MessageButtons buttons) {
  if (const auto& answer = CurrentAnswerer()) return answer({icon, title, text, buttons});

  QMessageBox box(parent);
  KeepWithinScreen(&box);
  box.setIcon(icon);
  box.setWindowTitle(title);
  // Left to itself Qt guesses the format, and a text holding something like "<b>" would be shown
  // as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);

  QPushButton* first = nullptr;
  QPushButton* escape = nullptr;
  switch (buttons) {
    case MessageButtons::Ok:
      first = escape = AddButton(box, QMessageBox::Ok, ButtonTexts::kOk.toString());
      break;
    case MessageButtons::OkCancel:
      first = AddButton(box, QMessageBox::Ok, ButtonTexts::kOk.toString());
      escape = AddButton(box, QMessageBox::Cancel, ButtonTexts::kCancel.toString());
      break;
    case MessageButtons::YesNo:
      first = AddButton(box, QMessageBox::Yes, ButtonTexts::kYes.toString());
      escape = AddButton(box, QMessageBox::No, ButtonTexts::kNo.toString());
      break;
  }
  box.setDefaultButton(first);
  box.setEscapeButton(escape);
  box.exec();

  // The escape button stands for every way of closing the box without pressing a button.
  const bool pressedFirst = box.clickedButton() == first;
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
      return pressedFirst ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
      return pressedFirst ? MessageAnswer::Yes : MessageAnswer::No;
  }
  // Reached only when `buttons` holds none of the three enumerators, as each case above returns.
  return MessageAnswer::Cancel;
}

ScopedMessageAnswerer::ScopedMessageAnswerer(Answerer answer)
    : previous_(std::exchange(CurrentAnswerer(), std::move(answer))) {}

ScopedMessageAnswerer::~ScopedMessageAnswerer() {
  // With A installed and then B, the end of B puts A back, and the end of A what was there before
  // it.
  CurrentAnswerer() = std::move(previous_);
}
