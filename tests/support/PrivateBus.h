#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <vector>

// A message bus of the test's own, with no service that it would start on demand: a notice sent
// there reaches only what the test put on it. Ended with the object.
class PrivateBus {
 public:
  PrivateBus() {
    if (!dir_.isValid()) qFatal("no temporary folder for the bus");
    const QString config = dir_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) qFatal("the bus configuration cannot be written");
    file.write(QStringLiteral("<busconfig><type>session</type>"
                              "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                              "<policy context=\"default\"><allow send_destination=\"*\"/>"
                              "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy>"
                              "</busconfig>")
                   .arg(dir_.path())
                   .toUtf8());
    // Closing flushes the text to disk, so the daemon finds a complete configuration when it
    // starts.
    file.close();
    // With --nofork the daemon stays the process that daemon_ holds, so the destructor's kill
    // reaches it. The address is printed on descriptor 1, its standard output, which is read
    // below.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted()) qFatal("dbus-daemon does not start");
    // A blank line trims to an empty text and the loop reads on; it gives up once 10 seconds pass
    // without new output or the daemon ends.
    while (address_.isEmpty() && daemon_.waitForReadyRead(10000))
      address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) qFatal("dbus-daemon gives no address");
    // Qt keeps its bus connections by name for the whole process, so a fresh UUID keeps two buses
    // in one test program from sharing a connection.
    name_ = QStringLiteral("test-bus-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
  }
  ~PrivateBus() {
    if (mock_.state() != QProcess::NotRunning) {
      mock_.kill();
      mock_.waitForFinished();
    }
    QDBusConnection::disconnectFromBus(name_);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  QString Address() const { return address_; }
  // The first call connects; later calls with the same name get that same connection back, so
  // every method here works over one link.
  QDBusConnection Connection() const { return QDBusConnection::connectToBus(address_, name_); }

  // Puts the stand-in notification service on the bus and waits until it owns its name.
  bool StartNotificationService() {
    // The address goes only into the child's environment, so the test process itself keeps its own
    // session bus setting.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    mock_.setProcessEnvironment(env);
    mock_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which sees Debian's python3-dbusmock.
    mock_.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                 QStringLiteral("notification_daemon")});
    if (!mock_.waitForStarted()) return false;
    QDBusConnectionInterface* names = Connection().interface();
    // At most 200 rounds of 50 ms, about 10 seconds, and fewer when the process exits early. Being
    // started is not enough, since the name is taken only some time later.
    for (int i = 0; i < 200 && mock_.state() == QProcess::Running; ++i) {
      if (names->isServiceRegistered(kService)) return true;
      QTest::qWait(50);
    }
    return false;
  }

  // One call the stand-in service received: its method and its arguments.
  struct Call {
    QString method;
    QVariantList args;
  };
  std::vector<Call> Calls() const {
    const QDBusMessage reply = Connection().call(QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("GetCalls")));
    std::vector<Call> calls;
    // An error reply gives an empty list, just as a service that received nothing does.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return calls;
    const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
      Call call;
      // Each entry is a structure of time stamp, method name and arguments; the stamp is read only
      // to get past it to the other two.
      quint64 moment = 0;
      arg.beginStructure();
      arg >> moment >> call.method >> call.args;
      arg.endStructure();
      calls.push_back(call);
    }
    arg.endArray();
    return calls;
  }
  std::vector<Call> NotifyCalls() const {
    std::vector<Call> notify;
    for (const Call& c : Calls())
      if (c.method == u"Notify") notify.push_back(c);
    return notify;
  }

  // Has the stand-in service send one of its signals, as a desktop does on the operator's click.
  void EmitServiceSignal(const QString& name, const QString& signature,
                         const QVariantList& args) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("EmitSignal"));
    // The arguments travel as one nested list, and the signature tells the service which D-Bus
    // types to give them.
    call << QStringLiteral("org.freedesktop.Notifications") << name << signature << args;
    const QDBusMessage reply = Connection().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage)
      qFatal("the stand-in service did not send %s: %s", qPrintable(name),
             qPrintable(reply.errorMessage()));
  }

  static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
  static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

 private:
  // Declared first and so destroyed last: the folder holds the daemon's configuration and socket.
  QTemporaryDir dir_;
  QProcess daemon_;
  QProcess mock_;
  QString address_;
  QString name_;
};

// A text argument of a call, unwrapped from its variant.
inline QString TextArg(const QVariant& v) {
  if (v.canConvert<QDBusVariant>()) return v.value<QDBusVariant>().variant().toString();
  return v.toString();
}
inline QStringList TextListArg(const QVariant& v) {
  QVariant inner = v.canConvert<QDBusVariant>() ? v.value<QDBusVariant>().variant() : v;
  // A list still in its wire form arrives as a QDBusArgument and has to be cast; a plain list is
  // converted directly.
  if (inner.canConvert<QDBusArgument>())
    return qdbus_cast<QStringList>(inner.value<QDBusArgument>());
  return inner.toStringList();
}
