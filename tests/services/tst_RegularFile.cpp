// Moving a written file into its target's place takes only what was found there: a name
// that something else took between the look and the move is left as it is.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

#include "platform/RegularFile.h"

namespace
{
    bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        // False when the file cannot be opened or the write comes up short.
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    QByteArray fileContent(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // lstat looks at the name itself, so a pipe is recognised without opening it, which for a pipe
    // with no writer could block.
    bool isPipe(const QString &path)
    {
        struct stat status;
        return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
    }
}

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    void moveTakesOnlyWhatWasFound_data();
    void moveTakesOnlyWhatWasFound();
};

void TestRegularFile::moveTakesOnlyWhatWasFound_data()
{
    QTest::addColumn<bool>("isTargetExisting");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("isMoved");

    // isTargetExisting sets what findWriteTarget sees, change is what replaces the target before
    // moveInto, and isMoved says whether the move must go ahead.
    QTest::newRow("absent, still absent") << false << "none" << true;
    QTest::newRow("absent, a pipe appeared") << false << "pipe" << false;
    QTest::newRow("absent, a file appeared") << false << "file" << false;
    QTest::newRow("a file, unchanged") << true << "none" << true;
    QTest::newRow("a file, replaced by a pipe") << true << "pipe" << false;
    QTest::newRow("a file, replaced by another file") << true << "file" << false;
}

void TestRegularFile::moveTakesOnlyWhatWasFound()
{
    QFETCH(bool, isTargetExisting);
    QFETCH(QString, change);
    QFETCH(bool, isMoved);

    QTemporaryDir directory;
    const QString targetPath = directory.filePath("backup.csv");
    const QString writtenPath = directory.filePath("backup.csv.written");
    if (isTargetExisting)
        QVERIFY(writeFile(targetPath, "earlier"));
    RegularFile::WriteTarget target;
    QString errorMessage;
    // The target's state is recorded here, before the new content is written and before any
    // change.
    QVERIFY(RegularFile::findWriteTarget(targetPath, target, errorMessage));
    QCOMPARE(target.isExisting, isTargetExisting);
    QVERIFY(writeFile(writtenPath, "new"));

    // What another program does meanwhile, made beside the target and renamed onto it:
    // made while the earlier file still exists, it cannot take that file's inode number.
    const QString otherPath = directory.filePath("other");
    if (change == "pipe")
        QVERIFY(mkfifo(QFile::encodeName(otherPath).constData(), 0600) == 0);
    if (change == "file")
        QVERIFY(writeFile(otherPath, "other"));
    // rename replaces the target name in one step, so moveInto finds something other than what
    // findWriteTarget recorded.
    if (change != "none")
        QVERIFY(rename(QFile::encodeName(otherPath).constData(), QFile::encodeName(targetPath).constData()) == 0);

    QCOMPARE(RegularFile::moveInto(writtenPath, target, errorMessage), isMoved);
    if (isMoved)
    {
        QCOMPARE(fileContent(targetPath), QByteArray("new"));
        QVERIFY(!QFile::exists(writtenPath));
        return;
    }
    // On refusal the target keeps what the other program put there, and the written file stays at
    // its own path with its content.
    QCOMPARE(errorMessage, QString("Something else took this name while the file was written: it was left as it is."));
    if (change == "pipe")
        QVERIFY(isPipe(targetPath));
    else
        QCOMPARE(fileContent(targetPath), QByteArray("other"));
    QCOMPARE(fileContent(writtenPath), QByteArray("new"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_RegularFile.moc"
