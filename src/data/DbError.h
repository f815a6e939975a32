#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// What is known of a failure's cause beyond its number and text, where the data layer found it
// out itself rather than from the engine.
enum class DbFailureCause {
  Unspecified,
  NoReadPermission,  // the operator's account may not read the database file (or its folder)
  // A SQLite file in write-ahead-log mode, with no log beside it, in a folder the account may not
  // write: SQLite cannot make the files it reads such a database through.
  FolderNotWritable,
  // The stored server port, where the connection needs one, is missing or not a port number; no
  // driver was asked, so that no other text than a number can reach its connection text.
  ServerPortMissing,
  ServerPortInvalid,
};

// A failure met by the data layer: the engine's error number and its text, as the engine gave
// them (never with a password in it).
class DbError : public std::exception {
 public:
  // The number the file provider gave for every failure of its own; used where the engine gives
  // no number.
  static constexpr qint32 kGeneralFailure = -2147467259;

  DbError(qint32 number, QString description, DbFailureCause cause = DbFailureCause::Unspecified)
      : number_(number),
        description_(std::move(description)),
        what_(description_.toUtf8()),
        cause_(cause) {}

  qint32 Number() const { return number_; }
  const QString& Description() const { return description_; }
  const char* what() const noexcept override { return what_.constData(); }
  DbFailureCause Cause() const { return cause_; }

 private:
  qint32 number_;
  QString description_;
  QByteArray what_;
  DbFailureCause cause_;
};
