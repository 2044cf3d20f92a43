// The settings file holds the operators' password hashes: whatever the umask, it is written for
// its owner only (0600), and so is any folder made for it (0700), by the programs and by
// qvn-accounts alike. Only a regular file is read: anything else under its name is reported once
// and left alone, and the built-in values hold.
#include "shared/platform/AppSettings.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/OperatorAccounts.h"
#include "tests/support/NotAFile.h"
#include "tests/support/WithinBound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The report of a settings file left alone, as the trace and the tool show it.
qsizetype ReportsOf(const QString& text, const QString& path) {
    return text.count(QStringLiteral("Settings file %1 is ").arg(path));
}

// A FIFO, a link to one, a folder or /dev/zero under the settings name: refused at once, reported
// once however often the settings are asked, the built-in values hold, every write fails, and
// nothing is written over the name or beside it. A hang fails the case instead of stalling it.
TEST_F(SettingsFileModesTest, AnythingButARegularFileIsLeftAlone) {
    ASSERT_TRUE(dir.isValid());
    const QList<test::NotAFile> names = test::MakeNamesThatAreNotFiles(dir.path());
    ASSERT_FALSE(names.isEmpty());
    for (const test::NotAFile& name : names) {
        SCOPED_TRACE(name.what.toStdString());
        const QString before = test::WhatStandsAt(name.path);
        const QString folderBefore = test::WhatStandsAt(dir.path());
        QStringList traces;
        SetTraceSink([&traces](const QByteArray& line) { traces << QString::fromUtf8(line); });
        AppSettings::useFile(name.path);
        struct Outcome {
            QVariant homepage;
            bool stored;
            bool removed;
            bool setPassword;
            QVariant homepageAgain;
        };
        const std::optional<Outcome> outcome = test::RunWithinBound(
            [] {
                return Outcome{
                    AppSettings::value(QStringLiteral("Homepage/Url"), QStringLiteral("built-in")),
                    AppSettings::setValue(QStringLiteral("Homepage/Url"), QStringLiteral("http://x")),
                    AppSettings::remove(QStringLiteral("Homepage/Url")),
                    SetPassword(UdpConsoleAccounts().at(0), QStringLiteral("Kept-1")),
                    AppSettings::value(QStringLiteral("Homepage/Url"), QStringLiteral("built-in"))};
            },
            [this] { test::ReleaseFifoReaders(dir.path()); });
        SetTraceSink({});
        ASSERT_TRUE(outcome) << "the settings were not refused at once";
        EXPECT_EQ(outcome->homepage, QStringLiteral("built-in"));
        EXPECT_FALSE(outcome->stored);
        EXPECT_FALSE(outcome->removed);
        EXPECT_FALSE(outcome->setPassword);
        EXPECT_EQ(outcome->homepageAgain, QStringLiteral("built-in"));
        EXPECT_EQ(ReportsOf(traces.join(QLatin1Char('\n')), name.path), 1)
            << traces.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(AppSettings::problem().contains(QStringLiteral("not a regular file")))
            << AppSettings::problem().toStdString();
        EXPECT_EQ(test::WhatStandsAt(name.path), before);
        EXPECT_EQ(test::WhatStandsAt(dir.path()), folderBefore);
    }
}

// A link to a regular file is read and written through: the link stays, its target takes the
// value and is left to its owner. A regular file over the bound (1 MiB) is not read, reported and
// left as it is.
TEST_F(SettingsFileModesTest, ALinkIsFollowedAndAnOversizedFileIsLeftAlone) {
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.ini"));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(target, link));
    AppSettings::useFile(link);
    ASSERT_TRUE(AppSettings::setValue(QStringLiteral("Homepage/Url"), QStringLiteral("http://kept")));
    EXPECT_EQ(QFile::symLinkTarget(link), target);
    EXPECT_EQ(ModeOf(target), 0600);
    EXPECT_EQ(AppSettings::value(QStringLiteral("Homepage/Url"), {}), QStringLiteral("http://kept"));
    EXPECT_TRUE(AppSettings::problem().isEmpty());

    const QString large = dir.filePath(QStringLiteral("large.ini"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text = "[Homepage]\nUrl=http://large\n" + QByteArray(1024 * 1024, ';');
    ASSERT_EQ(file.write(text), text.size());
    file.close();
    QStringList traces;
    SetTraceSink([&traces](const QByteArray& line) { traces << QString::fromUtf8(line); });
    AppSettings::useFile(large);
    EXPECT_EQ(AppSettings::value(QStringLiteral("Homepage/Url"), QStringLiteral("built-in")),
              QStringLiteral("built-in"));
    EXPECT_FALSE(AppSettings::setValue(QStringLiteral("Homepage/Url"), QStringLiteral("http://x")));
    SetTraceSink({});
    EXPECT_EQ(ReportsOf(traces.join(QLatin1Char('\n')), large), 1)
        << traces.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

// qvn-accounts on such a settings name: "set" and "reset" fail at once with the report once and a
// message that nothing was stored, and leave the name as it was.
TEST_F(SettingsFileModesTest, QvnAccountsLeavesASettingsNameThatIsNoFileAlone) {
    ASSERT_TRUE(dir.isValid());
    const QList<test::NotAFile> names = test::MakeNamesThatAreNotFiles(dir.path());
    ASSERT_FALSE(names.isEmpty());
    for (const test::NotAFile& name : names) {
        for (const char* command : {"set", "reset"}) {
            SCOPED_TRACE(name.what.toStdString() + ", " + command);
            const QString before = test::WhatStandsAt(name.path);
            const QString folderBefore = test::WhatStandsAt(dir.path());
            EXPECT_EQ(runTool({QString::fromLatin1(command), QStringLiteral("udp-admin"),
                               QStringLiteral("--settings"), name.path}),
                      1)
                << toolOutput.toStdString();
            const QString output = QString::fromUtf8(toolOutput);
            EXPECT_EQ(ReportsOf(output, name.path), 1) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("Could not"))) << output.toStdString();
            EXPECT_FALSE(output.contains(QStringLiteral("Stored"))) << output.toStdString();
            EXPECT_EQ(test::WhatStandsAt(name.path), before);
            EXPECT_EQ(test::WhatStandsAt(dir.path()), folderBefore);
        }
    }
}

// qvn-accounts on a settings name it may read but cannot write, a link whose target cannot be
// made: "set" and "reset" fail with a line naming why before the message that nothing was stored,
// and leave the link and its folder as they were (no lock file left beside it).
TEST_F(SettingsFileModesTest, QvnAccountsNamesWhyAWriteFailed) {
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QString target;
        QString folder; // the target's, which does not exist
    };
    for (const Case& c : {
             Case{"a dangling link into a missing folder", dir.filePath(QStringLiteral("gone/x.ini")),
                  dir.filePath(QStringLiteral("gone"))},
             Case{"a dangling link to /nonexistent/dir/x", QStringLiteral("/nonexistent/dir/x"),
                  QStringLiteral("/nonexistent/dir")},
         }) {
        if (QFileInfo::exists(c.folder)) {
            ADD_FAILURE() << c.what << ": " << c.folder.toStdString() << " exists on this machine";
            continue;
        }
        const QString link = dir.filePath(QStringLiteral("d.ini"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.target, link));
        for (const char* command : {"set", "reset"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            const QString before = test::WhatStandsAt(link);
            const QString folderBefore = test::WhatStandsAt(dir.path());
            EXPECT_EQ(runTool({QString::fromLatin1(command), QStringLiteral("udp-admin"),
                               QStringLiteral("--settings"), link}),
                      1)
                << toolOutput.toStdString();
            const QString output = QString::fromUtf8(toolOutput);
            const QString why =
                QStringLiteral("Settings file %1 cannot be written: it is a link to %2, whose folder "
                               "%3 does not exist")
                    .arg(link, c.target, c.folder);
            EXPECT_EQ(output.count(why), 1) << output.toStdString();
            EXPECT_LT(output.indexOf(why), output.indexOf(QStringLiteral("Could not")))
                << output.toStdString();
            EXPECT_FALSE(output.contains(QStringLiteral("Stored"))) << output.toStdString();
            EXPECT_EQ(test::WhatStandsAt(link), before);
            EXPECT_EQ(test::WhatStandsAt(dir.path()), folderBefore);
        }
    }
}

} // namespace
} // namespace qvn
