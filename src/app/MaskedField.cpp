#include "app/MaskedField.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>

namespace {

class StarMaskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// One style for every masked field, owned by the application so that it outlives the fields.
QStyle* StarMask() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new StarMaskStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

void ShowStarsForCharacters(QLineEdit* field) {
  field->setEchoMode(QLineEdit::Password);
  field->setStyle(StarMask());
}
