#include "app/ConnectionDiagnosis.h"

#include "app/DiagnosisTexts.h"
#include "app/ParametersTexts.h"

using namespace Qt::StringLiterals;

namespace {

const QString kLineBreak = u"\r\n"_s;

// The causes of the Oracle error whose code is `code` ("12170"), or the general Oracle text for a
// code without an entry.
QString OracleCausesText(QStringView code) {
  for (const auto& entry : DiagnosisTexts::OracleErrorCauses) {
    if (entry.code != code) continue;
    QString text;
    for (QStringView cause : entry.causes) {
      if (cause.isEmpty()) break;
      if (!text.isEmpty()) text += kLineBreak;
      text += cause;
    }
    return text;
  }
  return DiagnosisTexts::kUnknownOracleError.toString();
}

}  // namespace

QString KnownCauseText(DbFailureCause cause) {
  switch (cause) {
    case DbFailureCause::NoReadPermission:
      return DiagnosisTexts::kNoReadPermission.toString();
    case DbFailureCause::FolderNotWritable:
      return DiagnosisTexts::kFolderNotWritable.toString();
    // As the parameters dialog refuses such a port, which is where it is to be put right.
    case DbFailureCause::ServerPortMissing:
      return u"- "_s + ParametersTexts::kMissingServerPort.toString();
    case DbFailureCause::ServerPortInvalid:
      return u"- "_s + ParametersTexts::kServerPortNotNumber.toString();
    case DbFailureCause::Unspecified:
      break;
  }
  return QString();
}

QString DiagnoseConnectionError(qint32 number, const QString& description, DbFailureCause cause) {
  QString text;
  text += DiagnosisTexts::kHeading;
  text += kLineBreak;
  text += DiagnosisTexts::kErrorNumberLabel;
  text += QString::number(number);
  text += kLineBreak;
  text += DiagnosisTexts::kErrorDescriptionLabel;
  text += description;
  text += kLineBreak;
  text += kLineBreak;
  text += DiagnosisTexts::kCausesHeading;
  text += kLineBreak;

  // Oracle descriptions read "ORA-12170: ..."; the code is the five characters after "ORA-". The
  // prefix is compared case-sensitively: other providers do not write it in upper case, and a
  // lower-case "ora" is not taken for an Oracle message.
  if (const QString known = KnownCauseText(cause); !known.isEmpty())
    text += known;
  else if (description.startsWith(u"ORA"_s, Qt::CaseSensitive))
    text += OracleCausesText(QStringView(description).mid(4, 5));
  else
    text += DiagnosisTexts::kUnknownError;
  return text;
}
