#pragma once

#include <QStringView>

// The texts of the messages windows.
namespace MessagesTexts {
// The window's caption after the application title (in Greek letters, unlike the navigation
// button's "Mηνύματα").
inline constexpr QStringView kWindowSubject = u"Μηνύματα";
}  // namespace MessagesTexts
