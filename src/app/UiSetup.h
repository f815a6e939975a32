#pragma once

class QApplication;

// What every window of the program shares: the application font and icon.
void SetUpApplication(QApplication& app);

// The room a grid cell leaves beside its text, in pixels: added to a measured text's width to
// size a column, taken off a column's width to measure what fits.
inline constexpr int kGridCellPadding = 16;
