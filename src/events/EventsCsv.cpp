/*
 * Turns event rows into four-field lines under a matching header; the two functions share no
 * column list, so their order must be changed together.
 */
#include "events/EventsCsv.h"

#include "data/CsvFile.h"
#include "events/EventTexts.h"

QStringList EventsCsvHeader() {
  using namespace EventTexts;
  // The grid's headers without the spaces that widen its columns.
  return {kDateHeader.trimmed().toString(), kDescriptionHeader.trimmed().toString(),
          CommonTexts::kNumberColumnTitle.toString(), CommonTexts::kUnitColumnTitle.toString()};
}

QStringList EventsCsvFields(const EventListRow& row) {
  // An event without a reading takes default fields, so its line still has four entries.
  const ReadingFields reading =
      row.reading ? ReadingFieldsOf(row.reading->type, row.reading->value) : ReadingFields{};
  return {row.dateText, row.description, reading.number, reading.unit};
}
