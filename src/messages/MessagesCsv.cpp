/*
 * Builds the header and the rows of a message table as string lists, two separate functions whose
 * six entries must keep the same order.
 */
#include "messages/MessagesCsv.h"

#include "data/CommonTexts.h"
#include "data/CsvFile.h"
#include "messages/MessagesTexts.h"

QStringList MessagesCsvHeader() {
  using namespace MessagesTexts;
  return {kSystemColumnTitle.toString(),
          kGroupColumnTitle.toString(),
          kWhenColumnTitle.toString(),
          kMessageColumnTitle.toString(),
          CommonTexts::kNumberColumnTitle.toString(),
          CommonTexts::kUnitColumnTitle.toString()};
}

QStringList MessagesCsvFields(const MessagePieces& pieces) {
  // A piece without a reading takes default fields, so its row still has six entries and lines up
  // with the header.
  const ReadingFields reading = pieces.reading
                                    ? ReadingFieldsOf(pieces.reading->type, pieces.reading->value)
                                    : ReadingFields{};
  return {pieces.system, pieces.group, pieces.when, pieces.body, reading.number, reading.unit};
}
