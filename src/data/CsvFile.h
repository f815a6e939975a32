#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The .csv files the lists are saved to, read alike by a spreadsheet and a script: UTF-8 with a
// byte-order mark (so that a spreadsheet takes it for UTF-8), fields separated by ';' (the decimal
// comma of the readings stays inside its field), lines ended by CR LF.

// The number and the unit of a reading in fields of their own, so that a spreadsheet can add and
// chart the numbers: "21,4" with the program's decimal separator and "°C" without its leading
// space. A digital input has neither (its state is a text, not an amount); an absent value leaves
// the number empty and keeps the unit of its type.
struct ReadingFields {
  QString number;
  QString unit;

  friend bool operator==(const ReadingFields&, const ReadingFields&) = default;
};
ReadingFields ReadingFieldsOf(qint16 type, std::optional<double> value);

// A field as it stands in a line: quoted, with its quotes doubled, when it holds the separator, a
// quote, a line break or a comma; otherwise as it is. A spreadsheet that guesses the separator
// takes an unquoted comma for one, and so would cut every decimal comma in two.
QString CsvField(const QString& text);

// One line of fields, without its line end.
QString CsvLine(const QStringList& fields);

// Writes `rowCount` lines, line i made of the fields `row(i)` gives, as a file that is whole or
// not there (an earlier file at `target` stays as it was on a failure). Nothing on success,
// otherwise why the file could not be written, in the operator's words.
std::optional<QString> WriteCsvFile(const QString& target, qsizetype rowCount,
                                    const std::function<QStringList(qsizetype row)>& row);
