// The windows carry the icon and name the desktop entry that are installed with the program, so
// that the desktop shows them as the entry that started them.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QSettings>
#include <QTest>

#include "app/UiSetup.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kDesktopEntry = QStringLiteral(SOURCE_DIR "/data/sentarix-client.desktop");

}  // namespace

class TestProgramIcon : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { SetUpApplication(*qApp); }

  void windowsShowTheInstalledIcon() {
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    // Drawn at the sizes a panel and a title bar ask for (the SVG engine is there).
    for (int size : {16, 48, 256}) {
      const QImage image = icon.pixmap(size).toImage();
      QCOMPARE(image.width(), size);
      QVERIFY(image.pixelColor(size / 2, size * 3 / 4).alpha() > 0);
    }
    const QByteArray installed =
        Contents(QStringLiteral(SOURCE_DIR "/data/icons/sentarix-client.svg"));
    QVERIFY(!installed.isEmpty());
    QCOMPARE(Contents(QStringLiteral(":/icons/sentarix-client.svg")), installed);
  }

  void windowsNameTheDesktopEntry() {
    QSettings entry(kDesktopEntry, QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(QGuiApplication::desktopFileName(), QFileInfo(kDesktopEntry).completeBaseName());
    QCOMPARE(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("sentarix-client"));
  }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_program_icon.moc"
