/*
 * Declares the command line options of the server and turns the parsed values into a
 * ServerOptions. AddServerOptions has to run on the parser before it parses, ServerOptionsFrom
 * after. Options that are not given fall back to the defaults, and a stray argument or a malformed
 * code ends in a ToolError.
 */
#include "server-sim/ServerOptions.h"

#include <QDateTime>
#include <limits>

#include "common/NumberOption.h"
#include "common/ToolError.h"
#include "status/OperatorCode.h"

void AddServerOptions(QCommandLineParser& parser) {
  AddTargetOptions(parser);
  parser.addOption({QStringLiteral("interval-ms"),
                    QStringLiteral("Milliseconds between two steps of the live values "
                                   "(default 3000)."),
                    QStringLiteral("ms")});
  // The default of 1500 is written in this text, in ServerOptionsFrom and in ServerConfig; a
  // change has to reach all three.
  parser.addOption({QStringLiteral("reply-delay-ms"),
                    QStringLiteral("Milliseconds from the first sight of a request to its "
                                   "reply (default 1500)."),
                    QStringLiteral("ms")});
  parser.addOption({QStringLiteral("code"),
                    QStringLiteral("The operator code of every system, 4 to 8 digits "
                                   "(default %1).")
                        .arg(QString::fromLatin1(kDemoOperatorCode)),
                    QStringLiteral("digits")});
  parser.addOption({QStringLiteral("never-answer"),
                    QStringLiteral("Leave every request unanswered (the client times out).")});
  parser.addOption({QStringLiteral("fixed-reply"),
                    QStringLiteral("Complete every request with this reply code and change "
                                   "nothing."),
                    QStringLiteral("code")});
  parser.addOption({QStringLiteral("once"),
                    QStringLiteral("One step of the live values and one look at the requests, "
                                   "answered at once; then stop.")});
  parser.addOption({QStringLiteral("seed"),
                    QStringLiteral("Seed of the live values' chance (default: the clock)."),
                    QStringLiteral("number")});
}

ServerOptions ServerOptionsFrom(const QCommandLineParser& parser) {
  // No option-free words are expected, so a value that lost its option name is reported rather
  // than ignored.
  if (!parser.positionalArguments().isEmpty())
    throw ToolError(
        QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));
  ServerOptions options;
  options.target = TargetFromOptions(parser);
  options.intervalMs =
      NumberOption<qint64>(parser, QStringLiteral("interval-ms"), 3000, 10, 3600000);
  options.config.replyDelayMs =
      NumberOption<qint64>(parser, QStringLiteral("reply-delay-ms"), 1500, 0, 3600000);
  // Without the option, the demo code from ServerConfig stays in place.
  if (parser.isSet(QStringLiteral("code"))) {
    options.config.operatorCode = parser.value(QStringLiteral("code"));
    if (CheckOperatorCode(options.config.operatorCode) != CodeCheck::Accepted)
      throw ToolError(QStringLiteral("--code takes 4 to 8 digits"));
  }
  // Wins over a fixed reply if both are given, because RequestDesk::Poll returns before it
  // completes anything.
  options.config.neverAnswer = parser.isSet(QStringLiteral("never-answer"));
  // Set only if the option is given, because the mere presence of a value switches the judging of
  // requests off; even 0 would count as a fixed reply. The default of 0 passed below is therefore
  // not used.
  if (parser.isSet(QStringLiteral("fixed-reply")))
    options.config.fixedReply = static_cast<qint32>(
        NumberOption<qint64>(parser, QStringLiteral("fixed-reply"), 0, -32768, 32767));
  // Has to come after the reply delay is read, since it overrides it: a delay of 5000 given
  // together with --once ends as 0.
  options.once = parser.isSet(QStringLiteral("once"));
  // A request seen by the one look is answered by it.
  if (options.once) options.config.replyDelayMs = 0;
  // The lower bound of 0 keeps the cast to an unsigned number from changing the value.
  options.seed = static_cast<quint64>(NumberOption<qint64>(parser, QStringLiteral("seed"),
                                                           QDateTime::currentMSecsSinceEpoch(), 0,
                                                           std::numeric_limits<qint64>::max()));
  return options;
}
