#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// What a test made, kept for a person to look at when the environment asks for it:
// SENTARIX_KEEP_PDF=DIR keeps every PDF printed, as NAME.pdf in DIR; SENTARIX_DIALOG_SHOT=FILE and
// SENTARIX_PREVIEW_SHOT=FILE keep a picture of the print dialog or of the preview.

inline void KeepPdf(const QString& pdf, const QString& name) {
  if (const QString keep = qEnvironmentVariable("SENTARIX_KEEP_PDF"); !keep.isEmpty())
    QFile::copy(pdf, QDir(keep).filePath(name + QStringLiteral(".pdf")));
}

// `Widget` is any widget: a template, so that tests without the widgets module may include this.
template <typename Widget>
void KeepShot(const char* variable, Widget* widget) {
  if (const QString shot = qEnvironmentVariable(variable); !shot.isEmpty())
    widget->grab().save(shot);
}
