/*
 * Codes what happened in a system into the columns of an event row and supplies the insert that
 * stores it. The form functions choose source, condition, value and info text; EventInsertValues
 * then adds system, sequence number, moment and read mark. Lists of numbers travel as text in
 * info1, joined by semicolons.
 */
#include "common/EventForms.h"

#include <QStringList>

namespace {

QString NumberList(const QList<int>& numbers) {
  QStringList parts;
  for (int n : numbers) parts << QString::number(n);
  return parts.join(u';');
}

}  // namespace

EventForm PointReadingEvent(int point, qint16 type, AgainstLimits limits, double value) {
  return {point, limits == AgainstLimits::Outside ? 1 : 0, value, type, QString()};
}

EventForm SupplyEvent(Supply supply) {
  return {kPowerSource, supply == Supply::Interrupted ? 1 : 0, std::nullopt, 0, QString()};
}

EventForm PowerInputsEvent(qint32 powerWord) {
  return {kPowerSource, powerWord, std::nullopt, 0, QString()};
}

EventForm SensorFaultEvent(const QList<int>& points) {
  return {kSensorFaultSource, 0, std::nullopt, 0, NumberList(points)};
}

EventForm SystemFaultEvent(const QList<int>& codes) {
  return {kSystemFaultSource, 0, std::nullopt, 0, NumberList(codes)};
}

EventForm DeliveryEvent(int recipient, OtherRecipients others) {
  // Recipient 2 who cancelled the others becomes "2;1", and "2;0" when they are still called.
  return {kDeliverySource, 0, std::nullopt, 0,
          NumberList({recipient, others == OtherRecipients::Cancelled ? 1 : 0})};
}

EventForm IncomingCallDeliveryEvent() {
  return {kDeliverySource, 0, std::nullopt, 0, QStringLiteral("5;0")};
}

EventForm BypassEvent(BypassOrderedBy by, int point, int hours) {
  return {kBypassSource, 0, std::nullopt, 0, NumberList({static_cast<int>(by), point, hours})};
}

qint32 PowerConditionWord(Supply supply, int furtherInputs, quint8 furtherInterrupted) {
  // The count is held to 3, the most that bits 4 and 5 can carry, and the mask drops inputs beyond
  // it. With the supply restored, 3 inputs and furtherInterrupted 5, the word is 48 | 10 | 0 = 58.
  const int k = qBound(0, furtherInputs, 3);
  const qint32 inputs = (furtherInterrupted & ((1 << k) - 1)) << 1;
  return (k << 4) | inputs | (supply == Supply::Interrupted ? 1 : 0);
}

QString EventInsertSql() {
  return QStringLiteral(
      "INSERT INTO Events_1 (Event_SyI_Serialnumber, Event_SystemEventSN, Event_Datetime, "
      "Event_EventSource, Event_Condition, Event_Value, Event_SeI_Sensortype, Event_Info1, "
      "Event_Ack) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

Values EventInsertValues(const QString& serial, qint32 sequence, const Moment& at,
                         const EventForm& form, ReadMark mark) {
  // The order must match the column list of EventInsertSql. An absent value or info text becomes a
  // null that still carries its type.
  return {serial,
          sequence,
          at,
          form.source,
          form.condition,
          form.value ? QVariant(*form.value) : QVariant(QMetaType::fromType<double>()),
          form.sensorType,
          form.info1.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(form.info1),
          mark == ReadMark::Read ? 1 : 0};
}
