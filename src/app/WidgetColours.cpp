#include "app/WidgetColours.h"

#include <QPushButton>

void SetButtonBackground(QPushButton* button, const Rgb& colour) {
  button->setFlat(false);
  // A new style sheet on a polished button puts it back into the application's font: it keeps the
  // font of the window it stands in.
  const QFont font = button->parentWidget() ? button->parentWidget()->font() : button->font();
  button->setStyleSheet(
      QStringLiteral("QPushButton { background-color: rgb(%1, %2, %3); border: 1px solid #808080;"
                     " padding: 5px 8px; }"
                     " QPushButton:disabled { color: #808080; }"
                     // A style sheet's border hides the style's focus frame: the keyboard's
                     // place is drawn here, the padding giving way to the wider border.
                     " QPushButton:focus { border: 2px dotted #000000; padding: 4px 7px; }"
                     " QPushButton:pressed { border: 2px solid #404040; }")
          .arg(colour.red)
          .arg(colour.green)
          .arg(colour.blue));
  button->setFont(font);
}

void SetBackground(QWidget* widget, const Rgb& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  widget->setAutoFillBackground(true);
  widget->setPalette(p);
}

void SetTextColour(QWidget* widget, const Rgb& colour) {
  QPalette p = widget->palette();
  p.setColor(QPalette::WindowText, ToQColor(colour));
  widget->setPalette(p);
}
