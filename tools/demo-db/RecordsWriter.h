#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "data/Database.h"

// Writes the records of one point, of one measurement type, taken every `minutes`: thousands of
// rows per statement. Only the values travel as a list (a JSON array on SQLite, an array on
// PostgreSQL); the engine numbers the rows and steps their moments on from the first, which
// spares binding every value of every row, by far the slowest part of a bulk insert.
class RecordsWriter {
 public:
  RecordsWriter(const Database& db, const QString& serial, qint16 point, qint16 type, int minutes);
  ~RecordsWriter();
  RecordsWriter(const RecordsWriter&) = delete;
  RecordsWriter& operator=(const RecordsWriter&) = delete;

  // Records come in order: each one's number and moment follow the previous one's.
  void Add(qint32 sequence, const Moment& at, double value);
  // Writes what is still held. Must be called before the writer goes, inside the transaction.
  void Finish();

 private:
  QString serial_;
  std::unique_ptr<Statement> insert_;
  qint32 firstSequence_ = 0;
  Moment firstAt_;
  bool postgres_;
  QStringList values_;
};
