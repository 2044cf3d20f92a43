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
// those that exist are offered.
TEST(SerialPortList, SystemListAddsExistingPathsFromTheEnvironment) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("ttySIM"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString absent = dir.filePath(QStringLiteral("ttyGONE"));
    qputenv("QVN_SERIAL_PORTS", (present + QLatin1Char(':') + absent).toLocal8Bit());
    const QStringList names = SystemSerialPortList().portNames();
    qunsetenv("QVN_SERIAL_PORTS");
    EXPECT_TRUE(names.contains(present));
    EXPECT_FALSE(names.contains(absent));
}

} // namespace
} // namespace qvn
