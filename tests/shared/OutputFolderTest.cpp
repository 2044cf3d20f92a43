/*
 * Tests where output files go and what they are called. FreshFilePath keeps a free name and
 * otherwise inserts the first free "_N", counting from 2, before the extension; a dangling link
 * holds its name. FreshFile is written through part() and takes its name only in publish(),
 * choosing again when another writer took the name meanwhile; if it is never published, it leaves
 * no file. ChooseOutputFolder keeps the program folder when the given predicate calls it writable;
 * otherwise it creates the documents folder and returns that. FolderIsWritable tests a folder by
 * creating a file in it and removing it.
 */
#include "shared/platform/OutputFolder.h"
#include "shared/platform/FreshFilePath.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qvn {
namespace {

// Creates the file, or empties it; a failed open names the path in the test output.
void touch(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(FreshFilePath, TakenNamesGetTheFirstFreeNumberBeforeTheExtension) {
    struct Case {
        QStringList existing;
        QString name;
        QString fresh;
    };
    // With a_3 present, the free a_2 is chosen, so the gap is filled rather than counting past the
    // highest number; a name without an extension gets the suffix at its end.
    const Case cases[] = {
        {{}, "QVN-7180(090307).xlsx", "QVN-7180(090307).xlsx"},
        {{"QVN-7180(090307).xlsx"}, "QVN-7180(090307).xlsx", "QVN-7180(090307)_2.xlsx"},
        {{"a.txt", "a_2.txt"}, "a.txt", "a_3.txt"},
        {{"a.txt", "a_3.txt"}, "a.txt", "a_2.txt"},
        {{"log"}, "log", "log_2"},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so the names of one case do not occupy those of the next.
        QTemporaryDir dir;
        for (const QString& name : c.existing)
            touch(dir.filePath(name));
        EXPECT_EQ(FreshFilePath(dir.path(), c.name), dir.filePath(c.fresh)) << c.name.toStdString();
    }
}

TEST(FreshFilePath, DanglingLinkHoldsItsName) {
    QTemporaryDir dir;
    // a.txt is a link to a file that does not exist, so a check that follows links would call the
    // name free.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("a.txt")));
    EXPECT_EQ(FreshFilePath(dir.path(), "a.txt"), dir.filePath("a_2.txt"));
}

TEST(FreshFile, NameTakenWhileWritingIsNotReplaced) {
    QTemporaryDir dir;
    FreshFile file(dir.path(), "a.txt");
    ASSERT_TRUE(file.open());
    file.part().write("new");
    QFile other(dir.filePath("a.txt")); // another writer takes the name meanwhile
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("other");
    other.close();

    // At publish a.txt already exists, so the file is published as a_2.txt and the other writer's
    // file is left as it is.
    ASSERT_TRUE(file.publish()) << file.errorString().toStdString();

    EXPECT_EQ(file.path(), dir.filePath("a_2.txt"));
    QFile mine(file.path()), theirs(other.fileName());
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly) && theirs.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "new");
    EXPECT_EQ(theirs.readAll(), "other");
    // Exactly two files, hidden ones included: the part left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FreshFile, FileNeverPublishedLeavesNothing) {
    QTemporaryDir dir;
    {
        FreshFile file(dir.path(), "a.txt");
        ASSERT_TRUE(file.open());
        file.part().write("half");
    }
    // The FreshFile was destroyed without publish, and its part went with it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Root may write anywhere whatever the permission bits say, so which folder counts as writable
// is given to the chooser here rather than made with permissions.
TEST(OutputFolder, ProgramFolderWhenWritableElseDocumentsCreatedWhenMissing) {
    QTemporaryDir dir;
    const QString program = dir.filePath("program");
    const QString documents = dir.filePath("home/Documents");
    const auto writable = [](const QString&) { return true; };
    const auto readOnly = [](const QString&) { return false; };

    EXPECT_EQ(ChooseOutputFolder(program, documents, writable), program);
    // The documents folder is created only when it is chosen.
    EXPECT_FALSE(QFileInfo::exists(documents));

    EXPECT_EQ(ChooseOutputFolder(program, documents, readOnly), documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());

    // An empty program path goes straight to the documents folder.
    EXPECT_EQ(ChooseOutputFolder({}, documents, writable), documents); // no program folder known
}

TEST(OutputFolder, WritableFolderIsFoundByCreatingAFile) {
    QTemporaryDir dir;
    touch(dir.filePath("plain"));

    EXPECT_TRUE(FolderIsWritable(dir.path()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"plain"}); // probe removed
    EXPECT_FALSE(FolderIsWritable(dir.filePath("missing")));
    EXPECT_FALSE(FolderIsWritable(dir.filePath("plain")));        // a file, not a folder
    EXPECT_FALSE(FolderIsWritable(dir.filePath("plain/inside"))); // cannot exist, also for root
}

TEST(OutputFolder, IsTheProgramFolderWhenItCanBeWritten) {
    const QString program = QCoreApplication::applicationDirPath();
    // The ASSERT keeps the next line meaningful, since OutputFolder returns the program folder
    // only when it is writable.
    ASSERT_TRUE(FolderIsWritable(program)) << "the test program's folder is expected writable";
    EXPECT_EQ(OutputFolder(), program);
}

} // namespace
} // namespace qvn
