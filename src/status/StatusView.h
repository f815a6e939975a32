#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/Colours.h"

// What one status refresh shows in the main window, for the window to copy onto its controls.
// Every std::optional element is "set it to this" when it holds a value and "leave it as it is"
// when it is empty: a serial that has left Systems_Info leaves the header and the buttons as they
// were, and a system that is not connected leaves the captions and colours of Command4 and
// Command5 as they were. The two grids are always rebuilt whole.

// A text with one colour: the text colour of Label6, the background of Systemstatus.
struct TextAndColour {
  QString text;
  Rgb colour;

  friend bool operator==(const TextAndColour&, const TextAndColour&) = default;
};

// A command button; each part left empty keeps what the button showed.
struct ButtonView {
  std::optional<QString> caption;
  std::optional<Rgb> background;
  std::optional<bool> enabled;

  friend bool operator==(const ButtonView&, const ButtonView&) = default;
};

// One data row of MSFlexGrid1 (rows are numbered from 1 after the header).
struct PointRow {
  qint32 number = 0;  // SeI_Sensornumber
  QString label;    // column 0: "[7] Ανώνυμη ζώνη"; its height comes from LabelRowHeight
  QString reading;  // column 1
  QString minLimit;  // column 2
  QString maxLimit;  // column 3
  Rgb background{};  // all four cells
};

// One data row of MSFlexGrid2.
struct PowerRow {
  qint32 number = 0;  // PmI_Powernumber; 1 is the system's own supply
  QString label;      // column 0; its height comes from LabelRowHeight
  QString state;      // column 1
  Rgb background{};   // both cells
};

// The selected system's row of Systems_Info, as read.
struct SystemRow {
  QString serial;
  std::optional<qint32> locationNumber;
  QString name;
  std::optional<qint32> online;  // 1: connected
  QString softver;
};

struct StatusView {
  // Empty when the serial is not in Systems_Info.
  std::optional<SystemRow> system;

  std::optional<TextAndColour> label6;         // connection text and its text colour
  std::optional<QString> systemDateTimeLabel;  // the controller's clock on two lines, or ""
  std::optional<TextAndColour> systemStatus;   // fault summary and its background
  ButtonView command4;                         // phone-notification mode
  ButtonView command5;                         // relay B
  std::optional<bool> command7Enabled;         // point bypass; its caption never changes
  Rgb command3Background{};                    // messages button: always set

  // The grids' data rows in order; an empty list leaves only the header row.
  std::vector<PointRow> pointRows;  // MSFlexGrid1
  std::vector<PowerRow> powerRows;  // MSFlexGrid2
};
