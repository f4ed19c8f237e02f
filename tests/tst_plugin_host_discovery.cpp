// Plugin discovery: which files of the plugins folder are plugins, and how a
// listed plugin leads back to its file.
#include "pluginfolder.h"
#include "pluginprogram.h"
#include "plugins/pluginclient.h"

#include <QtTest>

// Fills a temporary plugins folder with names that nearly match and checks which of them
// ListPluginBaseNames returns. A listed base name is then turned back into a path with PluginPath
// and the file is read, so listing and path building must agree on how the ending is removed and
// added. A program folder with nothing in it must give empty lists, not an error.
class TestPluginHostDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void discovery();
    void pluginPathLeadsBackToTheFile();
    void missingFolderListsNothing();
};

void TestPluginHostDiscovery::discovery()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("html.xpl")));
    // The ending is matched by case: neither this name nor mixed.Xpl is in the expected list.
    QVERIFY(folder.addFile(QStringLiteral("Html.XPL")));
    QVERIFY(folder.addFile(QStringLiteral("mixed.Xpl")));
    QVERIFY(folder.addFile(QStringLiteral(".hidden.xpl")));
    // Just the last ending is removed, which leaves "a.xpl" as the base name.
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl")));
    QVERIFY(folder.addFile(QStringLiteral("backup.xpl.bak")));
    QVERIFY(folder.addFile(QStringLiteral("xpl")));
    QVERIFY(folder.addFile(QStringLiteral("readme.txt")));
    // Entries are picked by name alone, so a directory with the ending is listed too, as "folder".
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("folder.xpl")));
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("other")));

    QStringList found = ListPluginBaseNames(folder.pluginsFolder());
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("a.xpl"), QStringLiteral("folder"),
                                 QStringLiteral("html")}));
}

void TestPluginHostDiscovery::pluginPathLeadsBackToTheFile()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl"), "content of a"));
    const ProgramPaths program = PluginProgramPaths(folder);
    const QStringList found = ListPluginBaseNames(PluginsFolder(program));
    QCOMPARE(found, QStringList{QStringLiteral("a.xpl")});
    // From "a.xpl" the path must lead to a.xpl.xpl; reading the content proves it.
    QFile file(PluginPath(program, found.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("content of a"));
}

void TestPluginHostDiscovery::missingFolderListsNothing()
{
    QTemporaryDir empty;
    const ProgramPaths program = ProgramPathsIn(empty.path());
    QVERIFY(ListPluginBaseNames(PluginsFolder(program)).isEmpty());
    QVERIFY(GetPluginNames(program, {}).isEmpty());
}

QTEST_GUILESS_MAIN(TestPluginHostDiscovery)
#include "tst_plugin_host_discovery.moc"
