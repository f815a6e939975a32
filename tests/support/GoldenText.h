#pragma once

#include <QFile>
#include <QString>
#include <QTest>

// A report's text compared with its golden file. After a deliberate change of a layout, run the
// test with SENTARIX_REGENERATE_GOLDEN=1: the file is then written with the text instead, and the
// difference read in `git diff` before it is committed.
inline bool CompareWithGolden(const QString& text, const QString& goldenPath, const char* file,
                              int line) {
  if (qEnvironmentVariableIsSet("SENTARIX_REGENERATE_GOLDEN")) {
    QFile out(goldenPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      QTest::qFail(qPrintable(QStringLiteral("cannot write ") + goldenPath), file, line);
      return false;
    }
    out.write(text.toUtf8());
    return true;
  }
  QFile golden(goldenPath);
  if (!golden.open(QIODevice::ReadOnly)) {
    QTest::qFail(qPrintable(QStringLiteral("no golden file ") + goldenPath), file, line);
    return false;
  }
  return QTest::qCompare(text, QString::fromUtf8(golden.readAll()), "text", "golden", file, line);
}

// Fails the test function, as QCOMPARE does, when `text` differs from the golden file.
#define COMPARE_GOLDEN(text, goldenPath)                                      \
  do {                                                                        \
    if (!CompareWithGolden((text), (goldenPath), __FILE__, __LINE__)) return; \
  } while (false)
