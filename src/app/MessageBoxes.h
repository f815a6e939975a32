#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringView>
#include <functional>

class QWidget;

// The texts of the standard buttons, on message boxes and on the program's own dialogs alike.
namespace ButtonTexts {
inline constexpr QStringView kOk = u"OK";
inline constexpr QStringView kCancel = u"Άκυρο";
inline constexpr QStringView kYes = u"Ναι";
inline constexpr QStringView kNo = u"Όχι";
}  // namespace ButtonTexts

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One message box as asked for: what a test answering in place of the operator gets to see.
struct MessageRequest {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;  // lines separated by CR LF
  MessageButtons buttons = MessageButtons::Ok;
};

// Shows a modal message box and returns the button pressed. The first button is the default;
// Escape and the title bar's close button answer Cancel on OK/Cancel and No on Yes/No (OK on a
// box that has only OK).
MessageAnswer ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                          const QString& text, MessageButtons buttons = MessageButtons::Ok);

// While one lives, ShowMessage shows nothing and hands each request to `answer` instead: window
// tests answer the boxes of a flow this way and see exactly what the operator would have read.
class ScopedMessageAnswerer {
 public:
  using Answerer = std::function<MessageAnswer(const MessageRequest&)>;
  explicit ScopedMessageAnswerer(Answerer answer);
  ~ScopedMessageAnswerer();
  ScopedMessageAnswerer(const ScopedMessageAnswerer&) = delete;
  ScopedMessageAnswerer& operator=(const ScopedMessageAnswerer&) = delete;

 private:
  Answerer previous_;
};
