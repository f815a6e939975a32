#pragma once

class QWidget;

// The operator's guide: one page of the program's resources, shown in a small window of its own
// beside the main windows (it blocks nothing). A second request brings the same window forward.
// Returns the window.
QWidget* ShowOperatorGuide();

// Where the guide is kept in the program's resources.
inline constexpr char kOperatorGuideUrl[] = "qrc:/help/guide.html";
