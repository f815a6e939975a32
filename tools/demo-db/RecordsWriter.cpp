/*
 * Collects consecutive readings as text and inserts them in batches through one statement. Add
 * remembers the number and moment of a batch's first reading, and Finish sends them with the list.
 */
#include "demo-db/RecordsWriter.h"

namespace {

constexpr int kBatchRows = 10000;

// Bound in order are serial, first number, first moment and list. Ordinality counts from 1, hence
// the - 1, while JSON keys start at 0. From number 10001 at 10 minutes, the third value becomes
// 10003, 1200 seconds later.
QString InsertSql(Dialect dialect, qint16 point, qint16 type, int minutes) {
  const QString columns = QStringLiteral(
      "INSERT INTO Records (Rec_SyI_Serialnumber, Rec_SeI_Sensornumber, Rec_SensRecSN, "
      "Rec_Datetime, Rec_Value, Rec_Sensortype) ");
  if (dialect == Dialect::Postgres)
    return columns + QStringLiteral(
                         "SELECT ?, %1, ? + v.i - 1, CAST(? AS TIMESTAMP) + (v.i - 1) * "
                         "INTERVAL '%3 seconds', v.value, %2 FROM unnest(CAST(? AS REAL[])) "
                         "WITH ORDINALITY AS v(value, i)")
                         .arg(point)
                         .arg(type)
                         .arg(60 * minutes);
  return columns + QStringLiteral(
                       "SELECT ?, %1, ? + key, datetime(unixepoch(?) + key * %3, 'unixepoch'), "
                       "value, %2 FROM json_each(?)")
                       .arg(point)
                       .arg(type)
                       .arg(60 * minutes);
}

}  // namespace

RecordsWriter::RecordsWriter(const Database& db, const QString& serial, qint16 point, qint16 type,
                             int minutes)
    : serial_(serial),
      insert_(std::make_unique<Statement>(db, InsertSql(db.GetDialect(), point, type, minutes))),
      postgres_(db.GetDialect() == Dialect::Postgres) {
  values_.reserve(kBatchRows);
}

RecordsWriter::~RecordsWriter() = default;

void RecordsWriter::Add(qint32 sequence, const Moment& at, double value) {
  if (values_.isEmpty()) {
    firstSequence_ = sequence;
    firstAt_ = at;
  }
  // Nine significant digits preserve a 32-bit float.
  values_ << QString::number(value, 'g', 9);
  if (values_.size() == kBatchRows) Finish();
}

void RecordsWriter::Finish() {
  // Makes a call right after a full batch harmless.
  if (values_.isEmpty()) return;
  const QString list = values_.join(u',');
  insert_->Run(
      {serial_, firstSequence_, firstAt_, postgres_ ? u'{' + list + u'}' : u'[' + list + u']'});
  // Emptying the list makes the next Add start a new batch.
  values_.clear();
}
