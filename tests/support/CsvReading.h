#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// A saved .csv file read back by others than the program: Python's csv module (as a script
// would read it) and Gnumeric (as a spreadsheet opens it).
namespace csv_reading {

// The records of `path` as Python's csv reader gives them with `delimiter`, the byte-order mark
// taken off; empty when Python failed.
inline QList<QStringList> ReadWithPython(const QString& path, QChar delimiter = u';') {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import csv, json, sys\n"
                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n"),
           path, QString(delimiter)});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    qWarning("%s", p.readAllStandardError().constData());
    return {};
  }
  QList<QStringList> rows;
  for (const auto& row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
    QStringList fields;
    for (const auto& field : row.toArray()) fields << field.toString();
    rows << fields;
  }
  return rows;
}

// A folder with the Greek locale for programs of the C library (the test machine need not have it
// generated); empty when it cannot be made.
inline QString GreekLocaleFolder() {
  static QTemporaryDir dir;
  static const bool made = [] {
    QProcess p;
    p.start(QStringLiteral("localedef"),
            {QStringLiteral("-i"), QStringLiteral("el_GR"), QStringLiteral("-f"),
             QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("el_GR.UTF-8"))});
    return p.waitForFinished(120000) && p.exitCode() == 0;
  }();
  return made ? dir.path() : QString();
}

// Opens `path` in Gnumeric as it guesses a text file's form, in the Greek locale when `greek`
// (otherwise the C locale), with `formula` set in `cell` and computed, saves it as a workbook
// (.xlsx) beside the file and reads the workbook's cells back: what the spreadsheet made of the
// file. Empty when Gnumeric failed.
inline QList<QStringList> ReadWithGnumeric(const QString& path, bool greek,
                                           const QString& cell = {}, const QString& formula = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (greek) {
    env.insert(QStringLiteral("LOCPATH"), GreekLocaleFolder());
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("el_GR.UTF-8"));
  } else {
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  }
  const QString workbook = path + QStringLiteral(".xlsx");
  const QString cells = path + QStringLiteral(".cells");
  QStringList open;
  if (!cell.isEmpty())
    open << QStringLiteral("--set") << cell + u'=' + formula << QStringLiteral("--recalc");
  open << path << workbook;
  for (const QStringList& args :
       {open, QStringList{QStringLiteral("-T"), QStringLiteral("Gnumeric_stf:stf_assistant"),
                          QStringLiteral("-O"), QStringLiteral("separator=| format=raw"), workbook,
                          cells}}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("ssconvert"), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
      qWarning("%s", p.readAllStandardError().constData());
      return {};
    }
  }
  return ReadWithPython(cells, u'|');
}

}  // namespace csv_reading
