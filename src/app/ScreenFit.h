#pragma once

class QScrollArea;
class QWidget;

// Keeps a window, at every show, within the free area of the screen it opens on (the area the
// desktop's panels leave, in the screen's logical pixels): its designed size where that fits,
// smaller where it does not, moved inside where it would stand out. Every window of the program
// asks for it once, when it is made.
void KeepWithinScreen(QWidget* window);

// A frameless scroll area around content that cannot shrink below its own minimum: the window
// around it can, and every control stays reachable by scrolling. Asks for the content's own size
// where there is room (a plain scroll area asks for at most a few hundred pixels).
QScrollArea* ScrollingArea(QWidget* content, QWidget* parent);
