#include "console/platform/SerialPortList.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qvn {
namespace {

TEST(SerialPortList, InstalledListReplacesTheSystemsUntilRemoved) {
    const FixedSerialPortList fixed({QStringLiteral("/tmp/ttySIM")});
    SerialPortList::install(&fixed);
    EXPECT_EQ(SerialPortList::current().portNames(), QStringList{QStringLiteral("/tmp/ttySIM")});
    SerialPortList::install(nullptr);
    EXPECT_NE(dynamic_cast<const SystemSerialPortList*>(&SerialPortList::current()), nullptr);
}

// Pseudo-terminals are not enumerated by the system; the environment names them, and only
// those that exist are offered, first and in the environment's order (the dialog opens the first
// port listed).
TEST(SerialPortList, SystemListAddsExistingPathsFromTheEnvironment) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("ttySIM"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString absent = dir.filePath(QStringLiteral("ttyGONE"));
    const QString second = dir.filePath(QStringLiteral("ttyB"));
    QFile secondFile(second);
    ASSERT_TRUE(secondFile.open(QIODevice::WriteOnly));
    qputenv("QVN_SERIAL_PORTS",
            (absent + QLatin1Char(':') + second + QLatin1Char(':') + present + QLatin1Char(':') + second)
                .toLocal8Bit());
    const QStringList names = SystemSerialPortList().portNames();
    qunsetenv("QVN_SERIAL_PORTS");
    EXPECT_EQ(names.mid(0, 2), (QStringList{second, present}));
    EXPECT_EQ(names.count(second), 1);
    EXPECT_FALSE(names.contains(absent));
}

} // namespace
} // namespace qvn
