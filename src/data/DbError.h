#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failure met by the data layer: the engine's error number and its text, as the engine gave
// them (never with a password in it).
class DbError : public std::exception {
 public:
  // The number the file provider gave for every failure of its own; used where the engine gives
  // no number.
  static constexpr qint32 kGeneralFailure = -2147467259;

  DbError(qint32 number, QString description)
      : number_(number), description_(std::move(description)), what_(description_.toUtf8()) {}

  qint32 Number() const { return number_; }
  const QString& Description() const { return description_; }
  const char* what() const noexcept override { return what_.constData(); }

 private:
  qint32 number_;
  QString description_;
  QByteArray what_;
};
