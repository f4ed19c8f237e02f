// What a save replaces: only a regular file, reached through any links; a
// file that other names share is written in place, and the file keeps its
// owner, group and permissions.
#include "savechild.h"
#include "testfile/testfile.h"
#include "testfiles.h"
#include "testsummary.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

struct stat statOf(const QString& path, bool followLinks = true)
{
    struct stat st {
    };
    if (followLinks)
        ::stat(encoded(path).constData(), &st);
    else
        ::lstat(encoded(path).constData(), &st);
    return st;
}

// A socket file at path, left behind by a closed socket.
bool makeSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = encoded(path);
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

QByteArray sample()
{
    return ReadFileBytes(QStringLiteral(VORKEL_TEST_DATA "/sample.xtest"));
}

} // namespace

class TestSaveTarget : public QObject
{
    Q_OBJECT

private slots:
    // Refused with the reason, as Open refuses it; the thing stays what it was.
    void refusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe" << false << "it is a named pipe, not a file";
        QTest::newRow("link to a named pipe") << "pipe" << true << "it is a named pipe, not a file";
        QTest::newRow("socket") << "socket" << false << "it is a socket, not a file";
        QTest::newRow("folder") << "folder" << false << "it is a folder";
        QTest::newRow("link to a folder") << "folder" << true << "it is a folder";
        QTest::newRow("link to a device") << "device" << true << "it is a device, not a file";
    }

    void refusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Short: a socket's name has room for about a hundred bytes.
        QString thing = dir.filePath(QStringLiteral("t"));
        if (kind == "pipe") {
            QVERIFY(::mkfifo(encoded(thing).constData(), 0644) == 0);
        } else if (kind == "socket") {
            QVERIFY(makeSocket(thing));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(thing));
        } else if (::geteuid() == 0) {
            // Root could replace /dev/null itself if the save went wrong: a
            // device node of its own, where the system lets root make one.
            if (::mknod(encoded(thing).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("this system lets no device node be made here");
        } else {
            thing = QStringLiteral("/dev/null");
        }
        QString path = thing;
        if (throughLink) {
            path = dir.filePath(QStringLiteral("link.xtest"));
            QVERIFY(QFile::link(thing, path));
        }
        const struct stat before = statOf(thing, false);

        QString error;
        QVERIFY(!WriteTestFile(path, QStringLiteral("Sample test"), SampleQuests(), &error));
        QCOMPARE(error, QStringLiteral("Cannot write \"%1\": %2").arg(path, reason));
        const struct stat after = statOf(thing, false);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (throughLink)
            QCOMPARE(QFile::symLinkTarget(path), thing);
        // Nothing was left beside it either.
        QStringList made;
        if (thing.startsWith(dir.path()))
            made << QStringLiteral("t");
        if (throughLink)
            made.prepend(QStringLiteral("link.xtest"));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDir::Name),
            made);
    }

    // A link is followed and stays a link; a file with other hard links is
    // written in place, so every name shows the new content; the permissions
    // stay.
    void regularFiles_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("plain file") << "plain" << false;
        QTest::newRow("symbolic link to the file") << "symlink" << false;
        QTest::newRow("second hard link") << "hardlink" << true;
        QTest::newRow("symbolic link to a hard-linked file") << "both" << true;
    }

    void regularFiles()
    {
        QFETCH(QString, layout);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        QVERIFY(QDir().mkdir(dir.filePath("files")));
        const QString file = dir.filePath(QStringLiteral("files/test.xtest"));
        const QString other = dir.filePath(QStringLiteral("other.xtest"));
        const QString link = dir.filePath(QStringLiteral("link.xtest"));
        QVERIFY(WriteFileBytes(file, QByteArray(20000, 'o')));
        QVERIFY(::chmod(encoded(file).constData(), 0604) == 0);
        if (layout == "hardlink" || layout == "both")
            QVERIFY(::link(encoded(file).constData(), encoded(other).constData()) == 0);
        if (layout == "symlink" || layout == "both")
            QVERIFY(QFile::link(file, link));
        const QString path = layout == "plain" || layout == "hardlink" ? file : link;
        const ino_t before = statOf(file).st_ino;

        QString error;
        QVERIFY2(WriteTestFile(path, QStringLiteral("Sample test"), SampleQuests(), &error),
                 qPrintable(error));
        QCOMPARE(ReadFileBytes(file), sample());
        QCOMPARE(statOf(file).st_ino == before, inPlace);
        QCOMPARE(int(statOf(file).st_mode & 07777), 0604);
        if (QFileInfo::exists(other))
            QCOMPARE(ReadFileBytes(other), sample());
        if (path == link)
            QCOMPARE(QFile::symLinkTarget(link), file);
        QCOMPARE(QDir(dir.filePath("files")).entryList(QDir::Files),
                 QStringList{QStringLiteral("test.xtest")});
    }

    // Root saving another user's file hands the new file to that user; a user
    // who may write a file but not give a new one its owner writes it in place.
    void ownerAndGroupStay_data()
    {
        QTest::addColumn<bool>("asOtherUser");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("root saves another user's file") << false << false;
        QTest::newRow("a user saves a file of another owner") << true << true;
    }

    void ownerAndGroupStay()
    {
        QFETCH(bool, asOtherUser);
        QFETCH(bool, inPlace);
        if (::geteuid() != 0)
            QSKIP("making a file of another owner needs root");
        QTemporaryDir dir;
        QVERIFY(::chmod(encoded(dir.path()).constData(), 0777) == 0);
        const QString path = dir.filePath(QStringLiteral("test.xtest"));
        QVERIFY(WriteFileBytes(path, "old content\r\n"));
        // Another user's file for root; root's, writable by all, for the other user.
        const uid_t owner = asOtherUser ? 0 : kOtherUser;
        const gid_t group = asOtherUser ? 0 : kOtherGroup;
        QVERIFY(::chown(encoded(path).constData(), owner, group) == 0);
        QVERIFY(::chmod(encoded(path).constData(), asOtherUser ? 0666 : 0640) == 0);
        const ino_t before = statOf(path).st_ino;

        if (asOtherUser) {
            int exitCode = -1;
            QString output;
            QCOMPARE(SaveAsOtherUser(path, &exitCode, &output), QProcess::NormalExit);
            QVERIFY2(exitCode == 0, qPrintable(output));
        } else {
            QString error;
            QVERIFY2(WriteTestFile(path, QStringLiteral("Sample test"), SampleQuests(), &error),
                     qPrintable(error));
        }
        const struct stat after = statOf(path);
        QCOMPARE(ReadFileBytes(path), sample());
        QCOMPARE(after.st_uid, owner);
        QCOMPARE(after.st_gid, group);
        QCOMPARE(int(after.st_mode & 07777), asOtherUser ? 0666 : 0640);
        QCOMPARE(after.st_ino == before, inPlace);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"test.xtest"});
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (const int code = RunSaveChild(); code >= 0)
        return code;
    TestSaveTarget test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_testfile_savetarget.moc"
