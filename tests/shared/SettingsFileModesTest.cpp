// The settings file holds the operators' password hashes: whatever the umask, it is written for
// its owner only (0600), and so is any folder made for it (0700), by the programs and by
// qvn-accounts alike.
#include "shared/platform/AppSettings.h"
#include "shared/platform/OperatorAccounts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qvn {
namespace {

// The permission bits of path, -1 when it is not there.
int ModeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// Every case runs under the usual umask, 022, which QSettings alone turns into 0644 and 0755.
class SettingsFileModesTest : public ::testing::Test {
protected:
    SettingsFileModesTest() : umaskBefore(::umask(022)) {}
    ~SettingsFileModesTest() override {
        ::umask(umaskBefore);
        AppSettings::useFile({});
    }

    const OperatorAccount& udpAdmin() const { return UdpConsoleAccounts().at(0); }

    // qvn-accounts with arguments, the password on its standard input.
    int runTool(const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
        QProcess tool;
        tool.setProcessEnvironment(environment);
        tool.start(QStringLiteral(QVN_ACCOUNTS_BINARY), arguments);
        if (!tool.waitForStarted(60'000))
            return -1;
        tool.write("Kept-1\n");
        tool.closeWriteChannel();
        if (!tool.waitForFinished(120'000))
            return -1;
        toolOutput = tool.readAllStandardError() + tool.readAllStandardOutput();
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    QTemporaryDir dir;
    QByteArray toolOutput;

private:
    mode_t umaskBefore;
};

TEST_F(SettingsFileModesTest, WritesLeaveTheFileAndTheFoldersMadeForItToTheOwner) {
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString file = dir.filePath(QStringLiteral("made/for it/settings.ini"));
    AppSettings::useFile(file);
    ASSERT_TRUE(SetPassword(udpAdmin(), QStringLiteral("Kept-1")));
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("made"))), 0700);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("made/for it"))), 0700);
    EXPECT_EQ(ModeOf(dir.path()), 0755) << "a folder that was there is left alone";
    EXPECT_TRUE(CheckPassword(udpAdmin(), QStringLiteral("Kept-1")));

    // A file left readable by something else is narrowed at the next write, a reset too.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    ResetPassword(udpAdmin());
    EXPECT_EQ(ModeOf(file), 0600);
    EXPECT_FALSE(HasStoredPassword(udpAdmin()));
}

// The administrator's tool, with a file of its own and with the user's settings.
TEST_F(SettingsFileModesTest, QvnAccountsSetLeavesTheSettingsToTheOwner) {
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("site/qvn.ini"));
    ASSERT_EQ(
        runTool({QStringLiteral("set"), QStringLiteral("udp-admin"), QStringLiteral("--settings"), own}), 0)
        << toolOutput.toStdString();
    EXPECT_EQ(ModeOf(own), 0600);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("site"))), 0700);
    AppSettings::useFile(own);
    EXPECT_TRUE(CheckPassword(udpAdmin(), QStringLiteral("Kept-1")));

    // The user's settings: the folders under the configuration home are made for the owner too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    ASSERT_EQ(runTool({QStringLiteral("set"), QStringLiteral("udp-admin")}, environment), 0)
        << toolOutput.toStdString();
    const QString user = dir.filePath(QStringLiteral("config/QVN/QVN-7180.ini"));
    EXPECT_EQ(ModeOf(user), 0600) << toolOutput.toStdString();
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("config"))), 0700);
    EXPECT_EQ(ModeOf(dir.filePath(QStringLiteral("config/QVN"))), 0700);
}

} // namespace
} // namespace qvn
