// The program folder is the executable's; an installed one is read-only: the
// user's own plugins and language folders are searched after the shipped
// ones, and a plugin is run from the folder it was found in.
#include "plugins/pluginclient.h"
#include "program/folderlisting.h"
#include "program/installlayout.h"
#include "program/programfolder.h"
#include "program/programpaths.h"
#include "testfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <unistd.h>

class TestProgramPaths : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void writableIsAskedOfTheFileSystem();
    void installedFolderIsNeverWritten_data();
    void installedFolderIsNeverWritten();
    void searchFolders_data();
    void searchFolders();
    void userPluginsFollowShippedOnes_data();
    void userPluginsFollowShippedOnes();
    void entriesByName_data();
    void entriesByName();
    void addTrailingDelimiter_data();
    void addTrailingDelimiter();
    void programFolderIsTheExecutablesFolder();

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<QTemporaryDir> m_home;
    // The program kept in m_program, its user's folders in m_home.
    ProgramPaths m_paths;
    QString shipped(const QString& sub) const { return m_program->filePath(sub) + '/'; }
    QString user(const QString& sub) const
    {
        return m_home->filePath(QStringLiteral("data/vorkel/") + sub) + '/';
    }
};

void TestProgramPaths::init()
{
    m_program = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_program->isValid() && m_home->isValid());
    qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("data")).toLocal8Bit());
    m_paths = ProgramPathsIn(m_program->path());
}

void TestProgramPaths::cleanup()
{
    m_program.reset();
    m_home.reset();
}

void TestProgramPaths::writableIsAskedOfTheFileSystem()
{
    QCOMPARE(m_paths.programFolder, m_program->path() + '/');
    QVERIFY(m_paths.programFolderWritable);
    // A program folder that is not there is no installed one.
    QVERIFY(ProgramPathsIn(m_program->filePath(QStringLiteral("missing"))).programFolderWritable);

    QCOMPARE(m_paths.userConfigFolder, m_home->filePath(QStringLiteral("config/vorkel/")));
    QCOMPARE(m_paths.userDataFolder, m_home->filePath(QStringLiteral("data/vorkel/")));

    // The helpers are those beside the running program, wherever its folder.
    const QString beside = QCoreApplication::applicationDirPath() + '/';
    QCOMPARE(m_paths.pluginHostProgram, beside + "vorkel-plugin-host");
    QCOMPARE(m_paths.pluginNameProgram, beside + "vorkel-plugin-name");
    m_paths.useHelpersIn(m_home->path());
    QCOMPARE(m_paths.pluginHostProgram, m_home->filePath("vorkel-plugin-host"));
    QCOMPARE(m_paths.pluginNameProgram, m_home->filePath("vorkel-plugin-name"));

    if (geteuid() == 0)
        QSKIP("root may write to any folder; the read-only case needs an ordinary user");
    QVERIFY(QFile::setPermissions(m_program->path(), QFile::ReadOwner | QFile::ExeOwner));
    const bool writable = ProgramPathsIn(m_program->path()).programFolderWritable;
    QFile::setPermissions(m_program->path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!writable);
}

// An installed program folder is told by the command link that the install
// puts beside the other commands, not by whether it can be written: root may
// write to it, and must still keep the settings in the user's folders.
void TestProgramPaths::installedFolderIsNeverWritten_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("installed");
    // command: what stands where the command link goes; "link:T" a symbolic
    // link to T (relative to that folder), "file" a file, "" nothing.
    QTest::newRow("installed") << "link:" << true;
    QTest::newRow("no command") << "" << false;
    QTest::newRow("a file, not a link") << "file" << false;
    QTest::newRow("link to another editor") << "link:other/vorkel" << false;
    QTest::newRow("link to nothing") << "link:missing/vorkel" << false;
}

void TestProgramPaths::installedFolderIsNeverWritten()
{
    QFETCH(QString, command);
    QFETCH(bool, installed);
    const QString program = m_program->filePath(QStringLiteral("lib/vorkel"));
    const QString bin =
        QDir::cleanPath(program + QStringLiteral("/" VORKEL_INSTALL_BIN_FROM_PROGRAM));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(bin) && QDir().mkpath(bin + "/other"));
    QVERIFY(WriteFileBytes(program + "/vorkel", "editor"));
    QVERIFY(WriteFileBytes(bin + "/other/vorkel", "another editor"));
    const QString link = bin + "/vorkel";
    if (command == "file") {
        QVERIFY(WriteFileBytes(link, "editor"));
    } else if (command.startsWith("link:")) {
        QString target = command.mid(5);
        if (target.isEmpty())
            target = QDir(bin).relativeFilePath(program + "/vorkel");
        QVERIFY(QFile::link(target, link));
    }

    QCOMPARE(IsInstalledProgramFolder(program), installed);
    const ProgramPaths paths = ProgramPathsIn(program);
    QCOMPARE(paths.programFolderWritable, !installed);
    QCOMPARE(paths.searchFolders("lang").size(), installed ? 2 : 1);
}

void TestProgramPaths::searchFolders_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("writable program folder") << true;
    QTest::newRow("installed program folder") << false;
}

void TestProgramPaths::searchFolders()
{
    QFETCH(bool, writable);
    m_paths.programFolderWritable = writable;
    for (const QString& sub : {QStringLiteral("lang"), QStringLiteral("plugins")}) {
        QStringList expected{shipped(sub)};
        if (!writable)
            expected << user(sub);
        QCOMPARE(m_paths.searchFolders(sub), expected);
    }

    // A file is found where it is; one that is nowhere names the program's.
    QVERIFY(QDir().mkpath(shipped("lang")) && QDir().mkpath(user("lang")));
    QVERIFY(WriteFileBytes(shipped("lang") + "Deutsch.lng", "[language]\n"));
    QVERIFY(WriteFileBytes(user("lang") + "Deutsch.lng", "[language]\n"));
    QVERIFY(WriteFileBytes(user("lang") + "Eesti.lng", "[language]\n"));
    QCOMPARE(m_paths.findInSearchFolders("lang", "Deutsch.lng"), shipped("lang") + "Deutsch.lng");
    QCOMPARE(m_paths.findInSearchFolders("lang", "Eesti.lng"),
             (writable ? shipped("lang") : user("lang")) + "Eesti.lng");
    QCOMPARE(m_paths.findInSearchFolders("lang", "Suomi.lng"), shipped("lang") + "Suomi.lng");
}

void TestProgramPaths::userPluginsFollowShippedOnes_data()
{
    QTest::addColumn<QStringList>("shippedFiles");
    QTest::addColumn<QStringList>("userFiles");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("fromUser");

    QTest::newRow("no user folder")
        << QStringList{"html.xpl"} << QStringList{} << QStringList{"html"} << QStringList{};
    QTest::newRow("user's after shipped")
        << QStringList{"html.xpl", "notes.txt"} << QStringList{"mine.xpl", "Other.XPL"}
        << QStringList{"html", "mine"} << QStringList{"mine"};
    // The shipped plugin keeps its base name; the user's of the same name is not offered.
    QTest::newRow("same base name")
        << QStringList{"gift.xpl"} << QStringList{"gift.xpl", "a.xpl.xpl"}
        << QStringList{"gift", "a.xpl"} << QStringList{"a.xpl"};
    QTest::newRow("only the user's")
        << QStringList{} << QStringList{"mine.xpl"} << QStringList{"mine"} << QStringList{"mine"};
    // By name within each folder, the shipped ones first.
    QTest::newRow("by name") << QStringList{"b.xpl", "A.xpl", "a.xpl", "Z.xpl"}
                             << QStringList{"_z.xpl", "C.xpl"}
                             << QStringList{"A", "a", "b", "Z", "C", "_z"}
                             << QStringList{"C", "_z"};
}

void TestProgramPaths::userPluginsFollowShippedOnes()
{
    QFETCH(QStringList, shippedFiles);
    QFETCH(QStringList, userFiles);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, fromUser);
    QVERIFY(QDir().mkpath(shipped("plugins")));
    if (!userFiles.isEmpty())
        QVERIFY(QDir().mkpath(user("plugins")));
    for (const QString& f : shippedFiles)
        QVERIFY(WriteFileBytes(shipped("plugins") + f, "x"));
    for (const QString& f : userFiles)
        QVERIFY(WriteFileBytes(user("plugins") + f, "x"));

    // A writable program folder (a build) never looks at the user's.
    m_paths.programFolderWritable = true;
    QStringList shippedOnly;
    for (const QString& f : shippedFiles) {
        if (f.endsWith(".xpl"))
            shippedOnly << f.chopped(4);
    }
    std::sort(shippedOnly.begin(), shippedOnly.end(), EntryNameBefore);
    QCOMPARE(ListInstalledPluginBaseNames(m_paths), shippedOnly);

    m_paths.programFolderWritable = false;
    const QStringList listed = ListInstalledPluginBaseNames(m_paths);
    QCOMPARE(listed, expected);
    for (const QString& base : listed) {
        const QString folder = fromUser.contains(base) ? user("plugins") : shipped("plugins");
        QCOMPARE(PluginPath(m_paths, base), folder + base + ".xpl");
    }
}

void TestProgramPaths::addTrailingDelimiter_data()
{
    const QString sep = QDir::separator();
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("has one") << "a" + sep << "a" + sep;
    QTest::newRow("lacks one") << "a"
                               << "a" + sep;
    QTest::newRow("empty") << "" << sep;
    QTest::newRow("non-Latin last character")
        << QString::fromUtf8("папка") << QString::fromUtf8("папка") + sep;
}

void TestProgramPaths::addTrailingDelimiter()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(AddTrailingDelimiter(path), expected);
}

void TestProgramPaths::programFolderIsTheExecutablesFolder()
{
    QCOMPARE(ProgramFolder(), AddTrailingDelimiter(QDir::toNativeSeparators(
                                  QCoreApplication::applicationDirPath())));
    QVERIFY(ProgramFolder().endsWith(QDir::separator()));
    // The program's paths start from it; a test's from a folder of its own.
    QCOMPARE(RunningProgramPaths().programFolder, ProgramFolder());
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/elsewhere");
    QCOMPARE(ProgramPathsIn(elsewhere).programFolder, elsewhere + QDir::separator());
}

// A folder lists the same on every machine: by name in capitals, then by bytes.
void TestProgramPaths::entriesByName_data()
{
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("case, digits, punctuation, accents") << QStringList{
        "10.lng", "9.lng", "A.lng", "a.lng", "b.lng", "Dir", "_z.lng", "Ä.lng", "ä.lng"};
    QTest::newRow("a name that is another's start")
        << QStringList{"Deutsch", "Deutsch (Schweiz).lng", "Deutsch.lng", "deutsch.lng"};
}

void TestProgramPaths::entriesByName()
{
    QFETCH(QStringList, expected);
    QTemporaryDir folder;
    // Made in reverse, so that an order of making shows too.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it) {
        if (it->contains(u'.'))
            QVERIFY(WriteFileBytes(folder.filePath(*it), "x"));
        else
            QVERIFY(QDir().mkpath(folder.filePath(*it)));
    }
    QVERIFY(WriteFileBytes(folder.filePath(".hidden.lng"), "x"));
    QCOMPARE(FolderEntriesByName(folder.path()), expected);
}

QTEST_GUILESS_MAIN(TestProgramPaths)
#include "tst_programpaths.moc"
