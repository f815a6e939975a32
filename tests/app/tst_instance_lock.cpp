#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/InstanceLock.h"

class TestInstanceLock : public QObject {
  Q_OBJECT
 private slots:
  void onePerSettingsFile() {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    auto first = std::make_unique<InstanceLock>(QStringLiteral("/home/op/.config/a.ini"));
    QVERIFY(first->IsFirst());
    // A second start with the same settings is refused while the first runs...
    QVERIFY(!InstanceLock(QStringLiteral("/home/op/.config/a.ini")).IsFirst());
    QVERIFY(!InstanceLock(QStringLiteral("/home/op/.config/./a.ini")).IsFirst());
    // ...one with settings of its own is not.
    QVERIFY(InstanceLock(QStringLiteral("/tmp/demo/a.ini")).IsFirst());
    // Once the first has ended, the next start runs.
    first.reset();
    QVERIFY(InstanceLock(QStringLiteral("/home/op/.config/a.ini")).IsFirst());
  }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
