#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

#include "data/Database.h"
#include "data/DatabaseRunner.h"
#include "data/Moment.h"
#include "messages/MessageList.h"
#include "print/PageModel.h"

// The messages report: the list of one view of the messages window, exactly as built for the
// window, between a title bar with the moment of printing and a closing bar, on A4 portrait.

inline constexpr Orientation kMessagesReportOrientation = Orientation::Portrait;

enum class MessagesReportOutcome { Printed, NothingToPrint };

// A report ready to print: its view and its list, read for it.
struct MessagesReportJob {
  MessageView view = MessageView::New;
  MessageListText list;
};

// What becomes of a report with nothing to print: given up (the window tells the operator
// instead) or printed with the list's own text (a scheduled job always gets its file).
enum class WhenNothingToPrint { GiveUp, PrintAnyway };

// What reading a report found: Ready with its job, nothing to print, or a list that could not be
// read (its reader has told why).
enum class MessagesReportFound { Ready, NothingToPrint, Unread };
struct MessagesReportReading {
  MessagesReportFound found = MessagesReportFound::Ready;
  MessagesReportJob job;
};

// Reads the list of `view`: BuildMessageList, or the window's own reading that shows it on screen
// and answers nothing when the list could not be read.
using MessageListReader = std::function<std::optional<MessageListText>(MessageView)>;

// Whether the list of `view` has anything to print: some system in use, in ascending location
// number, for which NewMessagesExist answers true in the view's mode (the new list counts open
// faults as well). Stops at the first such system. Throws DbError.
bool MessagesToPrint(const Database& db, MessageView view);

// What the operator is told instead of a report when MessagesToPrint is false.
QString NothingToPrintText(MessageView view);

// The title bar's and the closing bar's texts of `view`.
QString MessagesReportTitle(MessageView view);
QString MessagesReportEnd(MessageView view);

// Prints `listText` (a list as BuildMessageList makes it, lines separated by CR LF) as the report
// of `view`: the report set-up, the title bar, `now` as the date of printing, the list 10 mm from
// the left edge and the closing bar two lines below it, then the end of the document. A list
// longer than a page continues at the top of the next page; the closing bar always stands on the
// page where the list's last line is (that line moves to a new page when the bar would not fit
// below it).
void PrintMessagesReport(PageModel& page, QStringView listText, MessageView view,
                         const Moment& now);

// The report of `job`, as above.
void PrintMessagesReport(PageModel& page, const MessagesReportJob& job, const Moment& now);

// The list of the report of `view`, read afresh by `read` when there is something to print (the
// check MessagesToPrint, unless nothing to print is printed anyway) and found empty after all
// when every message was handled between the check and the reading. Throws DbError.
MessagesReportReading ReadMessagesReport(const Database& db, MessageView view,
                                         WhenNothingToPrint nothing, const MessageListReader& read);
// The same with the check run through `run`: `read` may then be a window's own reading.
MessagesReportReading ReadMessagesReport(const DatabaseRunner& run, MessageView view,
                                         WhenNothingToPrint nothing, const MessageListReader& read);
MessagesReportReading ReadMessagesReport(const Database& db, MessageView view,
                                         WhenNothingToPrint nothing);

// The whole report without a window: the reading, given up when there is nothing to print, and
// the report of it. NothingToPrint leaves `page` without any document. Throws DbError, with
// nothing printed.
MessagesReportOutcome PrintMessagesReport(PageModel& page, const Database& db, MessageView view,
                                          const Moment& now);
