#pragma once

class Msgsfrm;

// The messages report from its window, for the list the window shows: when the list has nothing
// to print, an exclamation box says so and the list on screen stays as it is; otherwise the list
// is read afresh into the window, the printer dialog comes up over it, and exactly the list now
// on screen is printed or previewed. A database error on the check is told in a box; a list that
// cannot be read again is told in the window's own line and nothing is printed.
void RunMessagesReport(Msgsfrm& window);
