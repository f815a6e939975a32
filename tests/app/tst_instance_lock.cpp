#include <QDir>
#include <QFile>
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
    // A second start reaches the first where it listens, beside the lock in the runtime folder;
    // one with settings of its own listens elsewhere.
    const QString address = first->CallAddress();
    QVERIFY(address.startsWith(runtime.path() + u'/'));
    QCOMPARE(InstanceLock(QStringLiteral("/home/op/.config/./a.ini")).CallAddress(), address);
    QVERIFY(InstanceLock(QStringLiteral("/tmp/demo/a.ini")).CallAddress() != address);
    // Once the first has ended, the next start runs.
    first.reset();
    QVERIFY(InstanceLock(QStringLiteral("/home/op/.config/a.ini")).IsFirst());
  }

  // The same settings folder reached another way is the same folder.
  void sameFolderByAnyPath_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("relative path") << "relative" << true;
    QTest::newRow("symbolic link to the folder") << "link" << true;
    QTest::newRow("through .. and a link") << "link-dotdot" << true;
    QTest::newRow("relative path, folder not made yet") << "relative" << false;
    QTest::newRow("link above a folder not made yet") << "link" << false;
  }
  void sameFolderByAnyPath() {
    QFETCH(QString, how);
    QFETCH(bool, folderExists);
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QTemporaryDir base;
    const QString real = base.filePath(QStringLiteral("real"));
    QVERIFY(QDir().mkpath(real));
    const QString config = real + QStringLiteral("/config");
    if (folderExists) QVERIFY(QDir().mkpath(config));
    const QString file = QStringLiteral("/SENTARIX Zozodov plus RV.ini");

    InstanceLock first(config + file);
    QVERIFY(first.IsFirst());

    QString other;
    const QString previous = QDir::currentPath();
    if (how == u"relative") {
      QVERIFY(QDir::setCurrent(real));
      other = QStringLiteral("config") + file;
    } else {
      QVERIFY(QFile::link(real, base.filePath(QStringLiteral("link"))));
      other = how == u"link" ? base.filePath(QStringLiteral("link/config")) + file
                             : base.filePath(QStringLiteral("link/../link/config")) + file;
    }
    const bool second = InstanceLock(other).IsFirst();
    QDir::setCurrent(previous);
    QVERIFY(!second);
    // Another folder beside it keeps its own lock.
    QVERIFY(InstanceLock(real + QStringLiteral("/other") + file).IsFirst());
  }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instance_lock.moc"
