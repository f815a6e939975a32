#include "client/QuietToolkit.h"

#include <QtGlobal>

namespace {

QtMessageHandler previous = nullptr;

void DropWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  if (previous) previous(type, context, message);
}

}  // namespace

void KeepToolkitQuiet() {
  const QtMessageHandler installed = qInstallMessageHandler(DropWarnings);
  if (installed != DropWarnings) previous = installed;
}
