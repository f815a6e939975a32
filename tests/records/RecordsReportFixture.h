#pragma once

#include <QDateTime>
#include <QString>

#include "records/RecordsReport.h"

// A records grid as the records report reads it: data row r (from 1) is ten minutes older than
// row r - 1, with a reading that changes from row to row.
namespace records_report_fixture {

inline QString MomentCell(int row) {
  const QDateTime newest(QDate(2026, 5, 31), QTime(23, 50));
  return newest.addSecs(-600LL * (row - 1)).toString(QStringLiteral("dd/MM/yyyy - HH:mm"));
}

inline QString ReadingCell(int row) {
  return QString::number(-18.0 - (row % 10) / 2.0, 'f', 1).replace(u'.', u',') +
         QStringLiteral(" °C");
}

inline RecordsReportSource Source(int currentRow, int selectionEndRow,
                                  const QString& pointText = QStringLiteral("[1] ΨΥΓΕΙΟ")) {
  RecordsReportSource source;
  source.systemText = QStringLiteral("ΑΠΟΘΗΚΗ [4]");
  source.pointText = pointText;
  source.monthText = QStringLiteral("Μάιος");
  source.yearText = QStringLiteral("2026");
  source.currentRow = currentRow;
  source.selectionEndRow = selectionEndRow;
  source.cellText = [](int row, int column) {
    return column == 0 ? MomentCell(row) : ReadingCell(row);
  };
  return source;
}

// A point name long enough to wrap the header onto five lines on A4.
inline QString LongPointText() {
  QString text = QStringLiteral("[7] ");
  for (int i = 0; i < 14; ++i) text += QStringLiteral("ΘΑΛΑΜΟΣ ΚΑΤΑΨΥΞΗΣ ");
  return text.trimmed();
}

}  // namespace records_report_fixture
