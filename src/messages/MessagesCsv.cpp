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

QStringList MessagesCsvFields(const MessageListText& list, const MessageEntry& entry) {
  const ReadingFields reading =
      entry.reading ? ReadingFieldsOf(entry.reading->type, entry.reading->value) : ReadingFields{};
  return {list.Piece(entry.system), list.Piece(entry.group), list.Piece(entry.when),
          list.Piece(entry.body),   reading.number,          reading.unit};
}
