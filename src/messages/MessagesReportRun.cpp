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
    if (!MessagesToPrint(SharedConnection::Get(), view)) {
      TellNothingToPrint(window, view);
      return;
    }
    if (view == MessageView::New)
      window.ShowNewMessages();
    else
      window.ShowMessageArchive();
    // A list that could not be read leaves no text; the window's line already says why.
    const MessageListText list = window.ListText();
    if (list.text.isEmpty()) return;
    // Every message was handled between the check and the reading.
    if (!list.anyListed) {
      TellNothingToPrint(window, view);
      return;
    }
    RunReport(&window, kMessagesReportOrientation, AppTitle(), [&](PageModel& page) {
      PrintMessagesReport(page, list.text, view, CurrentMoment());
    });
  });
}
