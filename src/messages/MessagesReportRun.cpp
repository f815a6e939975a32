#include "messages/MessagesReportRun.h"

#include <QMessageBox>

#include "app/AppTexts.h"
#include "app/ErrorReporting.h"
#include "app/MessageBoxes.h"
#include "data/SharedConnection.h"
#include "messages/MessagesReport.h"
#include "messages/Msgsfrm.h"
#include "print/ReportRun.h"

namespace {

void TellNothingToPrint(Msgsfrm& window, MessageView view) {
  ShowMessage(&window, QMessageBox::Warning, QString(), NothingToPrintText(view));
}

}  // namespace

void RunMessagesReport(Msgsfrm& window) {
  const MessageView view = window.View();
  GuardOperatorAction(&window, AppTitle(), [&] {
    // The list is read afresh into the window, so that exactly the list on screen is printed.
    const MessagesReportReading reading =
        ReadMessagesReport(&SharedConnection::Run, view, WhenNothingToPrint::GiveUp,
                           [&](MessageView v) -> std::optional<MessageListText> {
                             if (v == MessageView::New)
                               window.ShowNewMessages();
                             else
                               window.ShowMessageArchive();
                             // A list that could not be read leaves no text; the window's line
                             // already says why.
                             if (window.List().IsEmpty()) return std::nullopt;
                             return window.List().Whole();
                           });
    switch (reading.found) {
      case MessagesReportFound::NothingToPrint:
        TellNothingToPrint(window, view);
        return;
      case MessagesReportFound::Unread:
        return;
      case MessagesReportFound::Ready:
        break;
    }
    RunReport(&window, kMessagesReportOrientation, AppTitle(),
              [&](PageModel& page) { PrintMessagesReport(page, reading.job, CurrentMoment()); });
  });
}
