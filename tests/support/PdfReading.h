#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What a reader of a printed PDF sees, through poppler's tools: the text laid out as on the
// page, and the number of pages. Empty text and -1 pages when the tool fails.
inline QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return QString();
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

inline int PdfPages(const QString& path) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  info.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n'))
    if (line.startsWith(u"Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}
