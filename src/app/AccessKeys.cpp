#include "app/AccessKeys.h"

QString WithAccessKey(QStringView text, QChar letter) {
  QString marked;
  bool done = false;
  for (const QChar c : text) {
    if (!done && c.toUpper() == letter.toUpper()) {
      marked += u'&';
      done = true;
    }
    marked += c;
    // A '&' of the text itself is doubled, or it would mark the letter after it.
    if (c == u'&') marked += u'&';
  }
  return marked;
}

QString WithoutAccessKey(QStringView text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}
