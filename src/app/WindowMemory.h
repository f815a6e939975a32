#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Puts `window`, when it first shows, where it stood when it was last hidden under `name` (its
// size alone when the program has placed it already), and keeps its place each time it is hidden
// again (left for another window, closed, or at the end of the program). A
// place on a screen no longer there comes back on one.
void RememberPlace(QWidget* window, const QString& name);

// `place` on the screen it mostly lies on, or on the primary screen when it lies on none, moved
// and shrunk into that screen's free area as far as needed.
QRect PlaceOnAScreen(const QRect& place);
