#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A print that did not come out: the printer or file it was meant for and the reason, for the
// operator's message. Never swallowed: a lost print is always told.
class PrintError : public std::exception {
 public:
  enum class Target { Printer, File };

  PrintError(Target target, QString name, QString reason)
      : target_(target),
        name_(std::move(name)),
        reason_(std::move(reason)),
        what_((name_ + QStringLiteral(": ") + reason_).toUtf8()) {}

  Target GetTarget() const { return target_; }
  const QString& Name() const { return name_; }
  const QString& Reason() const { return reason_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  Target target_;
  QString name_;
  QString reason_;
  QByteArray what_;
};
