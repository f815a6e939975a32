/*
 * Carries a command through a row in Terminal_Requests and puts the result into words for the
 * operator. The RunTerminalRequest overloads meet in Run, which posts the row, waits for its
 * completion and then deletes it, collecting database failures in a RequestOutcome instead of
 * letting them out. A failure's text passes through Cleared before it is stored there.
 * OutcomeNotices later turns that outcome into notices, asking ReplyNotice for the wording of a
 * server reply.
 */
#include "status/TerminalRequest.h"

#include <memory>

#include "status/CommandTexts.h"

namespace {

// A failure's text as shown: an engine may quote a value it was given, and the attributes carry
// the operator code, which is never shown.
DbError Cleared(const DbError& error, const TerminalRequest& request) {
  QString text = error.Description();
  const QString code = request.attributes.section(u';', 0, 0);
  // The whole attribute string goes first: with "1234;2", replacing the code 1234 first would
  // leave "****;2", and the full string would no longer be found.
  for (const QString& secret : {request.attributes, code})
    if (!secret.isEmpty()) text.replace(secret, QStringLiteral("****"));
  return DbError(error.Number(), text);
}

// `identity`: empty for the engine's own way.
RequestOutcome Run(const DatabaseRunner& run, const TerminalRequest& request,
                   const RequestClock& clock, const std::optional<RowIdentityForm>& identity) {
  RequestOutcome outcome;
  std::unique_ptr<OwnRequestRow> row;
  try {
    run([&](const Database& db) {
      // The row object is built in the first piece of work but kept outside it, because the later
      // polls and the delete must address the same row.
      row = MakeOwnRequestRow(db, request, identity ? *identity : RowIdentityOf(db.GetDialect()));
      row->Post();
    });
  } catch (const DbError& e) {
    outcome.failure = Cleared(e, request);
    outcome.failedAt = RequestStage::Posting;
    // Nothing is polled or deleted after a failed post.
    return outcome;
  }

  const Moment start = clock.now();
  try {
    for (;;) {
      // The pause comes before the first read, so even an immediate reply is seen after one poll
      // interval at the earliest.
      clock.pause(kRequestPollMs);
      if (clock.giveUp && clock.giveUp()) {
        outcome.abandoned = true;
        break;
      }
      // A difference of exactly 60 still polls; 61 ends the wait.
      if (SecondsBetween(start, clock.now()) > kRequestWaitSeconds) {
        outcome.timedOut = true;
        break;
      }
      std::optional<RowState> state;
      run([&](const Database&) { state = row->Read(); });
      if (!state) {
        // Deleted by someone else: whether the server got to it first is not known.
        outcome.failure =
            DbError(DbError::kGeneralFailure,
                    QStringLiteral("The request row is no longer in Terminal_Requests."));
        outcome.failedAt = RequestStage::Waiting;
        // Returns past the delete below, since there is no row left to remove.
        return outcome;
      }
      if (state->completed != 0) {
        outcome.reply = state->reply;
        break;
      }
    }
  } catch (const DbError& e) {
    outcome.failure = Cleared(e, request);
    // A failed poll does not return: control goes on to the delete, so that the request is not
    // left behind for want of a reading.
    outcome.failedAt = RequestStage::Waiting;
  }

  try {
    run([&](const Database&) { row->Delete(); });
  } catch (const DbError& e) {
    // An earlier failure from the wait keeps its text and stage; the failed delete then shows in
    // rowLeft alone.
    if (!outcome.failure) {
      outcome.failure = Cleared(e, request);
      outcome.failedAt = RequestStage::Deleting;
    }
    outcome.rowLeft = true;
  }
  return outcome;
}

}  // namespace

RequestOutcome RunTerminalRequest(const Database& db, const TerminalRequest& request,
                                  const RequestClock& clock) {
  return Run(Directly(db), request, clock, std::nullopt);
}

RequestOutcome RunTerminalRequest(const Database& db, const TerminalRequest& request,
                                  const RequestClock& clock, const RowIdentityForm& identity) {
  return Run(Directly(db), request, clock, identity);
}

RequestOutcome RunTerminalRequest(const DatabaseRunner& run, const TerminalRequest& request,
                                  const RequestClock& clock) {
  return Run(run, request, clock, std::nullopt);
}

std::optional<Notice> ReplyNotice(qint32 reply) {
  using namespace CommandTexts;
  switch (reply) {
    case 2:
      return Notice{NoticeIcon::Critical, kWrongCodeReply.toString(), {}};
    case 3:
      return Notice{NoticeIcon::Critical, kUnreachableReply.toString(), {}};
    case 4:
      return Notice{NoticeIcon::Exclamation, kProgrammingReply.toString(), {}};
    case 5:
    case 6:
      return Notice{NoticeIcon::Exclamation, kNotAvailableReply.toString(), {}};
    default:
      return std::nullopt;
  }
}

std::vector<Notice> OutcomeNotices(const RequestOutcome& outcome) {
  using namespace CommandTexts;
  // A time-out followed by a failed delete gives two notices, the time-out first. An abandoned
  // wait whose delete succeeded gives none.
  std::vector<Notice> notices;
  if (outcome.reply) {
    if (auto notice = ReplyNotice(*outcome.reply)) notices.push_back(std::move(*notice));
  } else if (outcome.timedOut) {
    notices.push_back(
        {NoticeIcon::Critical,
         kTimeOutFirstLine.toString() + QStringLiteral("\r\n") + kTimeOutSecondLine.toString(),
         {}});
  }
  if (outcome.failure) {
    // After a reply the command's outcome is known; only its row stayed behind.
    QString text = outcome.reply ? kRequestNotDeleted.toString() : kOutcomeUnknown.toString();
    if (outcome.rowLeft && !outcome.reply)
      text += QStringLiteral("\r\n") + kRequestMayStillRun.toString();
    notices.push_back({NoticeIcon::Critical, text, outcome.failure});
  }
  return notices;
}
