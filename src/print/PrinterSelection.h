#pragma once

class QPrinter;
class QWidget;

// The printer of the reports: one for the whole run, so that the printer and the settings chosen
// for one report are where the next report starts. With no printer installed it writes PDF files.
QPrinter& ReportPrinter();

// What the operator asked for in the printer dialog.
enum class PrintChoice {
  Print,    // OK: print on the chosen printer (or into the chosen file)
  Preview,  // see the report on screen first
};

// The printer dialog over `owner`, starting from the report printer and its settings (orientation
// included). On OK the chosen printer, copies, orientation, duplex, colour mode and the rest are
// the report printer's, and `choice` (when given) says whether the report is to be previewed.
// Cancel answers false and changes nothing. Every report passes flags 0; no flag is known.
bool SelectPrinter(QWidget* owner, int flags, PrintChoice* choice = nullptr);
