#pragma once

#include <functional>
#include <vector>

#include "app/MessageBoxes.h"

// Records every message box a flow asks for, in place of the operator, and answers it by a rule:
// OK, or Yes on a Yes/No box, unless the test sets its own.
struct MessageLog {
  std::vector<MessageRequest> requests;
  std::function<MessageAnswer(const MessageRequest&)> rule = [](const MessageRequest& r) {
    return r.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  };
  ScopedMessageAnswerer answerer{[this](const MessageRequest& request) {
    requests.push_back(request);
    return rule(request);
  }};
};

// The operator's cautious answer: No, Cancel, or OK where that is the only button.
inline MessageAnswer Refuse(const MessageRequest& r) {
  return r.buttons == MessageButtons::YesNo      ? MessageAnswer::No
         : r.buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel
                                                 : MessageAnswer::Ok;
}
