#include "app/OperatorGuide.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppTexts.h"
#include "app/ShellTexts.h"

QWidget* ShowOperatorGuide() {
  static QPointer<QWidget> window;
  if (!window) {
    // Owned by no main window: it stays open when the operator moves to another main window,
    // which hides or closes the one that asked.
    window = new QWidget(nullptr, Qt::Window);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(AppTitle() + ShellTexts::kGuideSubject.toString());
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpText"));
    browser->setOpenExternalLinks(false);
    browser->setSource(QUrl(QString::fromLatin1(kOperatorGuideUrl)));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    window->resize(640, 560);
  }
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}
