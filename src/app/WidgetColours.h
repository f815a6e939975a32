#pragma once

#include <QColor>

#include "data/Colours.h"

class QPushButton;
class QWidget;

inline QColor ToQColor(const Rgb& rgb) {
  return QColor(rgb.red, rgb.green, rgb.blue);
}

// A flat button painted in one background colour.
void SetButtonBackground(QPushButton* button, const Rgb& colour);
// A label's background, or its text colour.
void SetBackground(QWidget* widget, const Rgb& colour);
void SetTextColour(QWidget* widget, const Rgb& colour);
