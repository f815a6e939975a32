#pragma once

class QApplication;

// What every window of the program shares: the application font.
void SetUpApplication(QApplication& app);
