#pragma once

#include <QString>
#include <QStringView>

#include "data/Database.h"
#include "data/Moment.h"
#include "messages/MessageList.h"
#include "print/PageModel.h"

// The messages report: the list of one view of the messages window, exactly as built for the
// window, between a title bar with the moment of printing and a closing bar, on A4 portrait.

inline constexpr Orientation kMessagesReportOrientation = Orientation::Portrait;

enum class MessagesReportOutcome { Printed, NothingToPrint };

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

// The whole report without a window: the check for something to print, the list read afresh,
// and the report of it. NothingToPrint leaves `page` without any document. Throws DbError, with
// nothing printed.
MessagesReportOutcome PrintMessagesReport(PageModel& page, const Database& db, MessageView view,
                                          const Moment& now);
