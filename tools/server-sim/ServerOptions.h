#pragma once

#include <QCommandLineParser>

#include "common/DatabaseTarget.h"
#include "server-sim/ServerConfig.h"

struct ServerOptions {
  DatabaseTarget target;
  ServerConfig config;
  qint64 intervalMs = 3000;  // between two ticks of the live values
  bool once = false;         // one tick and one look at the requests, then stop
  quint64 seed = 0;
};

void AddServerOptions(QCommandLineParser& parser);
// Throws ToolError for an option that cannot be used.
ServerOptions ServerOptionsFrom(const QCommandLineParser& parser);
