/*
 * Serves the look as a flat table, working out each cell from the stored look when it is asked
 * for. data() chooses by role between the shown text, the value to sort by, the serial and the
 * colours. The stale check is called again for each such request, and a stale system shows its age
 * in place of its connection state, with a colour and a sort rank to match.
 */
#include "watch/OverviewModel.h"

#include <algorithm>

#include "app/ShellTexts.h"
#include "app/WidgetColours.h"
#include "data/DateTexts.h"
#include "watch/StaleData.h"
#include "watch/WatchTexts.h"

using namespace WatchTexts;

namespace {

// Compares serials place by place, and looks of different length are unequal. The same systems in
// another order count as different too, because each row would then stand for another system.
bool SameSystems(const NetworkLook& a, const NetworkLook& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SystemLook& x, const SystemLook& y) { return x.serial == y.serial; });
}

}  // namespace

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void OverviewModel::SetLook(NetworkLook look, StaleCheck stale) {
  // Both the check and the look are in place before the signal that makes views and the proxy read
  // the cells again.
  stale_ = std::move(stale);
  if (SameSystems(look_, look)) {
    look_ = std::move(look);
    // With no rows the last index would be row -1, which is not a valid cell.
    if (!look_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    return;
  }
  beginResetModel();
  look_ = std::move(look);
  endResetModel();
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(look_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverviewModel::Text(const SystemLook& s, int column) const {
  switch (column) {
    case Location:
      return s.locationNumber ? QString::number(*s.locationNumber) : QString();
    case Name:
      return s.name.isEmpty() ? ShellTexts::kUnnamedSystem.toString() : s.name;
    case Serial:
      return s.serial;
    case Connection: {
      // Calling an empty std::function throws, so the check is tested before each use.
      const std::optional<int> staleMinutes = stale_ ? stale_(s.serial) : std::nullopt;
      return staleMinutes ? StaleText(*staleMinutes).text : ConnectionText(s).text;
    }
    case Clock:
      return s.clock ? ListMomentText(*s.clock) : QString();
    case OutOfLimits:
      return s.outOfLimits;
    case InAlarm:
      return s.inAlarm;
    case Faults:
      return static_cast<int>(s.faults.size());
    case Messages:
      return static_cast<int>(s.messages.size());
    case Power:
      return (s.powerFailure ? kPowerFailedText : kPowerOkText).toString();
  }
  return {};
}

// A missing number or clock gives an invalid QVariant, which the proxy places after the set values
// in ascending order. The clock sorts by its milliseconds and not by its text.
QVariant OverviewModel::SortValue(const SystemLook& s, int column) const {
  switch (column) {
    case Location:
      return s.locationNumber ? QVariant(*s.locationNumber) : QVariant();
    case Clock:
      return s.clock ? QVariant(s.clock->toMSecsSinceEpoch()) : QVariant();
    case Power:
      return int(s.powerFailure);
    // For a system that is not stale, NULL and 0 rank 0, 1 ranks 1, and a larger number such as 5
    // is held at 2, below the 3 of stale data.
    case Connection:
      // By state, stale data after every other: no text built for each comparison.
      return stale_ && stale_(s.serial) ? 3 : std::clamp(s.online.value_or(0), 0, 2);
    default:
      return Text(s, column);
  }
}

QVariant OverviewModel::Background(const SystemLook& s, int column) const {
  // The live status's colours: light blue for points in alarm, light red for what needs
  // attention.
  Rgb colour = Colours::kLightGrey;
  // The blue and red tests look at different columns, so neither overrides the other; a count of
  // zero stays grey.
  if (column == InAlarm && s.inAlarm > 0) colour = Colours::kLightBlue;
  if ((column == OutOfLimits && s.outOfLimits > 0) || (column == Faults && !s.faults.empty()) ||
      (column == Messages && !s.messages.empty()) || (column == Power && s.powerFailure))
    colour = Colours::kLightRed;
  return ToQColor(colour);
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
  // Rejects an index that is invalid, out of range or of another model, which keeps the row access
  // below within the look.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const SystemLook& s = look_[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return Text(s, index.column());
    case SortRole:
      return SortValue(s, index.column());
    case SerialRole:
      return s.serial;
    case Qt::BackgroundRole:
      return Background(s, index.column());
    case Qt::ForegroundRole:
      if (index.column() != Connection) return {};
      if (stale_ && stale_(s.serial)) return ToQColor(kStaleColour);
      return ToQColor(ConnectionText(s).colour);
    case Qt::TextAlignmentRole:
      // Relies on the order of Column: everything from OutOfLimits on is centred, so a column
      // added there is centred as well.
      if (index.column() >= OutOfLimits || index.column() == Location) return int(Qt::AlignCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // The order must follow the Column enum, since the section number is the place in this array.
  static const QStringView headers[ColumnCount] = {
      kLocationHeader,    kNameHeader,    kSerialHeader, kConnectionHeader, kClockHeader,
      kOutOfLimitsHeader, kInAlarmHeader, kFaultsHeader, kMessagesHeader,   kPowerHeader};
  if (section < 0 || section >= ColumnCount) return {};
  return headers[section].toString();
}
