#include "status/StatusReport.h"

#include <initializer_list>
#include <limits>
#include <map>
#include <optional>

#include "app/AppTexts.h"
#include "app/MessageChecks.h"
#include "data/DateTexts.h"
#include "data/Firmware.h"
#include "data/Units.h"
#include "print/PrintPrimitives.h"
#include "status/StatusReportTexts.h"

// Named apart, so that these helpers never meet the status refresh's own in a unity build.
namespace status_report {
namespace {

constexpr QStringView kLineBreak = kPrintLineBreak;

// Body text lies 10 mm from the left edge of the drawing area.
constexpr double kBodyLeftEdge = -10;
constexpr int kBarLeft = 10;
constexpr int kTitleTop = 10;
// The empty prints after the body, each two lines down.
constexpr int kClosingBreaks = 4;

// From this firmware number on a power input reports its supply state apart from its fault.
constexpr qint32 kSupplyStateFirmware = 122;
// SyI_Online of a connected system, and of one being programmed.
constexpr qint32 kOnLine = 1;
constexpr qint32 kProgramming = 2;

struct FaultCode {
  QStringView faultInfo;
  QStringView line;
  bool asksForService;
};

// The system fault codes, compared as text with SyF_Faultinfo; any other code prints nothing.
constexpr FaultCode kFaultCodes[] = {
    {u"0", kFaultCode10Text, true}, {u"1", kFaultCode20Text, true},  {u"2", kFaultCode30Text, true},
    {u"3", kLowBatteryText, false}, {u"4", kClockNotSetText, false}, {u"5", kFaultCode40Text, true},
    {u"6", kFaultCode60Text, true}, {u"7", kFaultCode70Text, true},  {u"8", kFaultCode50Text, true},
};

// One text from its parts.
QString Cat(std::initializer_list<QStringView> parts) {
  QString text;
  for (QStringView part : parts) text += part;
  return text;
}

bool IsAbove0(std::optional<qint32> value) {
  return value && *value > 0;
}

QString WholeNumberText(std::optional<qint32> number) {
  return number ? QString::number(*number) : QString();
}

QString SystemNameText(const QString& name, std::optional<qint32> location) {
  if (name.isEmpty()) return Cat({kUnnamedSystemText, WholeNumberText(location), u"]"});
  return Cat({name, u" [", WholeNumberText(location), u"]"});
}

QString ClockText(const std::optional<Moment>& rtc, const Moment& now) {
  // The zero date-time is how an unset clock is stored: it is as unknown as a missing one.
  if (rtc && rtc->isValid() && *rtc != MakeMoment(1899, 12, 30))
    return LongDateText(*rtc, DateLayout::OneLine);
  return LongDateText(now, DateLayout::OneLine);
}

QString NamePart(const QString& name) {
  return name.isEmpty() ? kUnnamedZoneReportText.toString() : Cat({name, kNameGapText});
}

// The state rows of a system's points or power inputs, read once for all of them: by number, the
// first row the engine gives (what a query per number read).
class StateRows {
 public:
  StateRows(Rows rows, QStringView numberColumn) : rows_(std::move(rows)) {
    if (rows_.IsEmpty()) return;
    const int column = rows_.Column(numberColumn);
    for (int r = 0; r < rows_.Count(); ++r)
      if (const std::optional<qint32> n = rows_.Int(r, column)) first_.try_emplace(*n, r);
  }
  const Rows& All() const { return rows_; }
  // The row of `number`; none for a NULL number, as "=NULL" matches nothing.
  std::optional<int> Of(std::optional<qint32> number) const {
    if (!number) return std::nullopt;
    const auto it = first_.find(*number);
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }

 private:
  Rows rows_;
  std::map<qint32, int> first_;
};

QString PointLine(const StateRows& states, const Rows& points, int row) {
  const std::optional<qint32> number = points.Int(row, points.Column(u"SeI_Sensornumber"));
  const qint16 type = SensorType(points.Int(row, points.Column(u"SeI_Sensortype")));
  const QString name = points.Text(row, points.Column(u"SeI_Sensorname"));

  const std::optional<int> at = states.Of(number);
  if (!at) {
    // Without its state row nothing is known of the reading: the point is listed without one,
    // never with a made-up state.
    return Cat({u"[", WholeNumberText(number), u"] ", NamePart(name)});
  }
  const Rows& state = states.All();
  const int r = *at;
  QString line = Cat({u"[", WholeNumberText(state.Int(r, state.Column(u"SeCC_Sensornumber"))),
                      u"] ", NamePart(name)});
  // A NULL flag is taken as not raised.
  if (state.Int(r, state.Column(u"SeCC_Notpowered")).value_or(0) != 0)
    return Cat({line, kOutOfServiceText});
  line += ReadingText(type, state.Double(r, state.Column(u"SeCC_Currvalue")));
  if (IsAbove0(state.Int(r, state.Column(u"SeCC_Outofbounds")))) line += kOutOfBoundsMark;
  return line;
}

QString PowerLine(const StateRows& states, const Rows& inputs, int row, bool separateSupplyState) {
  const std::optional<qint32> infoNumber = inputs.Int(row, inputs.Column(u"PmI_Powernumber"));
  const QString name = inputs.Text(row, inputs.Column(u"PmI_Powername"));

  const std::optional<int> at = states.Of(infoNumber);
  const Rows& state = states.All();
  const int r = at.value_or(0);
  const std::optional<qint32> number =
      !at ? infoNumber : state.Int(r, state.Column(u"PmCC_Powernumber"));
  QString line;
  if (number == 1)
    line = kSystemSupplyReportText.toString();
  else
    line = Cat({u"[", WholeNumberText(number ? std::optional<qint32>(*number - 1) : std::nullopt),
                u"] ", NamePart(name)});
  if (!at) return line;

  const bool fault = IsAbove0(state.Int(r, state.Column(u"PmCC_Powerfault")));
  if (!separateSupplyState) return Cat({line, fault ? kPowerCutReportText : kPowerNormalText});
  line += IsAbove0(state.Int(r, state.Column(u"PmCC_Powercondition"))) ? kPowerCutReportText
                                                                       : kPowerNormalText;
  if (fault) line += kOutOfBoundsMark;
  return line;
}

QStringView PhoneText(std::optional<qint32> mode) {
  if (mode == 0) return kPhoneOffText;
  if (mode == 1) return kPhoneOnText;
  if (mode == 2) return kPhoneAutoOffText;
  return kPhoneAutoOnText;
}

Rows Faults(const Database& db, const QString& serial, int faultType) {
  Rows faults = db.SelectRows(
      QStringLiteral("SELECT SyF_SyI_Serialnumber, SyF_Faulttype, SyF_Faultinfo FROM "
                     "Systems_Faults WHERE SyF_SyI_Serialnumber=? AND SyF_Faulttype=") +
          QString::number(faultType),
      {serial});
  faults.SortBy({{QStringLiteral("SyF_Faultinfo")}});
  return faults;
}

// The point faults, then the system faults by their codes, and the call for service when one of
// them asks for it; each line ends with CR LF.
QString FaultText(const Database& db, const QString& serial) {
  QString text;
  bool service = false;
  const Rows pointFaults = Faults(db, serial, 1);
  const int pointInfo = pointFaults.Column(u"SyF_Faultinfo");
  for (int r = 0; r < pointFaults.Count(); ++r) {
    text += Cat({kPointFaultText, pointFaults.Text(r, pointInfo), kLineBreak});
    service = true;
  }
  const Rows systemFaults = Faults(db, serial, 0);
  const int systemInfo = systemFaults.Column(u"SyF_Faultinfo");
  for (int r = 0; r < systemFaults.Count(); ++r) {
    const QString info = systemFaults.Text(r, systemInfo);
    for (const FaultCode& code : kFaultCodes) {
      if (info != code.faultInfo) continue;
      text += Cat({code.line, kLineBreak});
      service = service || code.asksForService;
    }
  }
  if (service) text += Cat({kCallServiceText, kLineBreak});
  return text;
}

void PrintOnLineBody(PageModel& page, const Database& db, const QString& serial,
                     const QString& softver, const Rows& state) {
  Rows points =
      db.SelectRows(QStringLiteral("SELECT SeI_SyI_Serialnumber, SeI_Sensornumber, SeI_Sensortype, "
                                   "SeI_Sensorname, SeI_Used FROM Sensors_Info "
                                   "WHERE SeI_SyI_Serialnumber=? AND SeI_Used=1"),
                    {serial});
  points.SortBy({{QStringLiteral("SeI_Sensornumber")}});
  // Read only when there are points to print, as the query per point was.
  const StateRows pointStates(
      points.IsEmpty()
          ? Rows()
          : db.SelectRows(
                QStringLiteral("SELECT SeCC_SyI_Serialnumber, SeCC_Sensornumber, "
                               "SeCC_Currvalue, SeCC_Outofbounds, SeCC_Notpowered "
                               "FROM Sensors_Current_Condition WHERE SeCC_SyI_Serialnumber=?"),
                {serial}),
      u"SeCC_Sensornumber");
  for (int r = 0; r < points.Count(); ++r) page.Print(PointLine(pointStates, points, r));
  page.Print(kLineBreak);

  Rows inputs = db.SelectRows(
      QStringLiteral("SELECT PmI_SyI_Serialnumber, PmI_Powernumber, PmI_Powername, PmI_Used "
                     "FROM Powermonitoring_Info WHERE PmI_SyI_Serialnumber=? AND PmI_Used=1"),
      {serial});
  inputs.SortBy({{QStringLiteral("PmI_Powernumber")}});
  // A version text without a number is taken for an older controller.
  const bool separateSupplyState = FirmwareNumber(softver).value_or(0) >= kSupplyStateFirmware;
  const StateRows inputStates(
      inputs.IsEmpty()
          ? Rows()
          : db.SelectRows(QStringLiteral("SELECT PmCC_SyI_Serialnumber, PmCC_Powernumber, "
                                         "PmCC_Powerfault, PmCC_Powercondition "
                                         "FROM Powermonitoring_Current_Condit "
                                         "WHERE PmCC_SyI_Serialnumber=?"),
                          {serial}),
      u"PmCC_Powernumber");
  for (int r = 0; r < inputs.Count(); ++r)
    page.Print(PowerLine(inputStates, inputs, r, separateSupplyState));
  page.Print(kLineBreak);

  // Without the controller's state row its notification mode and relay are unknown: their lines
  // are left out rather than printed as a state nobody read.
  if (!state.IsEmpty()) {
    page.Print(PhoneText(state.Int(0, state.Column(u"SyCC_Alarmcondition"))));
    page.Print(kLineBreak);
    page.Print(state.Int(0, state.Column(u"SyCC_RelayBcondition")) == 1 ? kRelayOnReportText
                                                                        : kRelayOffReportText);
    page.Print(kLineBreak);
  }

  page.Print(kSystemStateText);
  if (!FaultsExist(db, serial))
    page.Print(kNoFaultsText);
  else
    page.Print(FaultText(db, serial));
}

}  // namespace

void Print(PageModel& page, const Database& db, const QString& serial, const Moment& now) {
  PrepareReport(page, kStatusReportOrientation);
  PrintTitleBar(page, kBarLeft, kTitleTop, Cat({AppTitle(), kStatusReportTitleText}));
  page.SetLeftEdge(kBodyLeftEdge);
  page.SetX(0);

  const Rows system = db.SelectRows(
      QStringLiteral("SELECT SyI_Serialnumber, SyI_Locationnumber, SyI_Systemname, SyI_Online, "
                     "SyI_Used, SyI_Softver FROM Systems_Info WHERE SyI_Serialnumber=?"),
      {serial});
  if (!system.IsEmpty()) {
    const QString s = system.Text(0, system.Column(u"SyI_Serialnumber"));
    const Rows state = db.SelectRows(
        QStringLiteral("SELECT SyCC_SyI_Serialnumber, SyCC_Alarmcondition, SyCC_RelayBcondition, "
                       "SyCC_Rtc FROM Systems_Current_Condition WHERE SyCC_SyI_Serialnumber=?"),
        {s});
    const std::optional<Moment> rtc =
        state.IsEmpty() ? std::nullopt : state.DateTime(0, state.Column(u"SyCC_Rtc"));
    page.Print(Cat({kSystemInfoText,
                    SystemNameText(system.Text(0, system.Column(u"SyI_Systemname")),
                                   system.Int(0, system.Column(u"SyI_Locationnumber"))),
                    u" (", s, u")", kLineBreak, ClockText(rtc, now)}));
    page.Print(kLineBreak);

    // NULL reads as no connection.
    const qint32 online = system.Int(0, system.Column(u"SyI_Online")).value_or(0);
    if (online == kOnLine)
      PrintOnLineBody(page, db, s, system.Text(0, system.Column(u"SyI_Softver")), state);
    else
      page.Print(online == kProgramming ? kProgrammingReportText : kNotOnLineReportText);
    for (int i = 0; i < kClosingBreaks; ++i) page.Print(kLineBreak);
  }

  page.SetUnitMillimetres();
  PrintTitleBar(page, kBarLeft, int(RoundHalfEven(page.Y())), kReportEndText.toString());
  page.EndDocument();
}

}  // namespace status_report

void PrintStatusReport(PageModel& page, const Database& db, const QString& serial,
                       const Moment& now) {
  status_report::Print(page, db, serial, now);
}
