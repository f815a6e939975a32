#pragma once

class QLineEdit;

// A field for a code: it shows "*" for each character typed, whatever mask character the desktop's
// style would draw.
void ShowStarsForCharacters(QLineEdit* field);
