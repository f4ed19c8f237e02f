// The editor's side of the plugins: discovery, the export dialog settings,
// asking the name helpers for plugin names, and what the helpers refuse.
#include "exportdialog.h"
#include "namehelperprocess.h"
#include "pluginfolder.h"
#include "pluginhost.h"
#include "pluginprogram.h"
#include "pluginwire.h"
#include "programfolder.h"

#include <QtTest>

#include <map>

// Checks how plugins are found, how a plugin's filter and extension change the export dialog, and
// how names and exports are asked of separate helper processes. Most helper tests start real
// programs, either through the editor's own calls or by writing framed requests to a helper's
// input and decoding the frames it sends back. Plugins come from a folder that each test fills
// with fixtures, and the program paths made from it lead the code there. A warning announced with
// ignoreMessage must really be logged, or the test fails, so those causes are checked along with
// the results.
class TestPluginHost : public QObject
{
    Q_OBJECT
private slots:
    void discovery();
    void pluginPathLeadsBackToTheFile();
    void missingFolderListsNothing();

    void exportDialogSettings_data();
    void exportDialogSettings();

    void names_data();
    void names();
    void brokenPluginsDoNotCostTheOthersTheirNames();
    void everyPluginHasAHelperOfItsOwn();
    void nameHelperAnswersEachRequestByItsIndex();
    void namesAreAskedWhileTheEditorIsBusy();
    void nameHelperLoadsNoQt();
    void missingHelperGivesFileNames();
    void helperStartedEarlyTakesTheRequestsLater();
    void helperStartedEarlyForAnotherProgramIsNotAsked();

    void helpersRefuseWhatTheyDoNotServe_data();
    void helpersRefuseWhatTheyDoNotServe();
    void replyOfAnotherVersionEndsTheExportWithItsCause();
};

void TestPluginHost::discovery()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("html.xpl")));
    // Differs from the file above only in case, so this needs a file system that tells them apart.
    // The ending counts in lower case only: neither this file nor mixed.Xpl is listed.
    QVERIFY(folder.addFile(QStringLiteral("Html.XPL")));
    QVERIFY(folder.addFile(QStringLiteral("mixed.Xpl")));
    QVERIFY(folder.addFile(QStringLiteral(".hidden.xpl")));
    // Only the last ending is taken off, which leaves a.xpl as the base name.
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl")));
    QVERIFY(folder.addFile(QStringLiteral("backup.xpl.bak")));
    QVERIFY(folder.addFile(QStringLiteral("xpl")));
    QVERIFY(folder.addFile(QStringLiteral("readme.txt")));
    // Listed as "folder": the name alone decides, not whether it belongs to a file.
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("folder.xpl")));
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("other")));

    // Sorted here so that the check does not depend on the order in which the folder is read.
    QStringList found = ListPluginBaseNames(folder.pluginsFolder());
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("a.xpl"), QStringLiteral("folder"),
                                 QStringLiteral("html")}));
}

void TestPluginHost::pluginPathLeadsBackToTheFile()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl"), "content of a"));
    const ProgramPaths program = PluginProgramPaths(folder);
    const QStringList found = ListPluginBaseNames(PluginsFolder(program));
    QCOMPARE(found, QStringList{QStringLiteral("a.xpl")});
    // The ending has to be added even though the base name already ends in .xpl. Taking a.xpl for
    // the finished file name would lead to a file that does not exist.
    QFile file(PluginPath(program, found.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("content of a"));
}

void TestPluginHost::missingFolderListsNothing()
{
    QTemporaryDir empty;
    const ProgramPaths program = ProgramPathsIn(empty.path());
    // The temporary folder is empty, so the plugins folder below it does not exist; that counts as
    // having no plugins.
    QVERIFY(ListPluginBaseNames(PluginsFolder(program)).isEmpty());
    QVERIFY(GetPluginNames(program, {}).isEmpty());
}

void TestPluginHost::exportDialogSettings_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QByteArray>("extension");
    // constData() of an empty QByteArray is never null, so the rows need a flag of their own to
    // ask for a null pointer.
    QTest::addColumn<bool>("nullFilter");
    QTest::addColumn<bool>("nullExtension");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");

    // Has to stay equal to the filters of the dialog built in exportDialogSettings(), as rows that
    // keep the editor's choice are compared with it.
    const QStringList editor = {QStringLiteral("HTML File (*.html *.htm)"),
                                QStringLiteral("JavaScript (*.js)"),
                                QStringLiteral("All files (*)")};
    QTest::newRow("nothing given")
        << QByteArray() << QByteArray() << true << true << editor << QStringLiteral("html");
    // An empty text means the same as a null pointer: the plugin has no wish and the editor's
    // choice stays.
    QTest::newRow("empty texts") << QByteArray("") << QByteArray("") << false << false << editor
                                 << QStringLiteral("html");
    // The leading dot is taken off, and an extension alone leaves the editor's filters as they
    // are.
    QTest::newRow("extension only")
        << QByteArray() << QByteArray(".js") << true << false << editor << QStringLiteral("js");
    // The filter is split at each double semicolon. A given extension wins over the one in the
    // filter: "text" is kept although the pattern says txt.
    QTest::newRow("own filter and extension")
        << QByteArray("Text file (*.txt);;All files (*)") << QByteArray("text") << false << false
        << QStringList{QStringLiteral("Text file (*.txt)"), QStringLiteral("All files (*)")}
        << QStringLiteral("text");
    // Without an extension the first pattern of the first filter supplies it: *.csv gives csv, and
    // *.tsv is passed over.
    QTest::newRow("own filter, extension from it")
        << QByteArray("CSV (*.csv *.tsv);;All files (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("CSV (*.csv *.tsv)"), QStringLiteral("All files (*)")}
        << QStringLiteral("csv");
    // The pattern * has no extension to take. The suffix is then empty and does not fall back to
    // the editor's html, which belongs to filters no longer shown.
    QTest::newRow("own filter without a plain extension")
        << QByteArray("Anything (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("Anything (*)")} << QString();
    // Splitting leaves only empty parts, which count as no filter, so both the filters and the
    // suffix stay the editor's.
    QTest::newRow("only separators")
        << QByteArray(";;;;") << QByteArray() << false << true << editor << QStringLiteral("html");
}

void TestPluginHost::exportDialogSettings()
{
    QFETCH(QByteArray, filter);
    QFETCH(QByteArray, extension);
    QFETCH(bool, nullFilter);
    QFETCH(bool, nullExtension);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);

    const FileDialogSpec editor{QStringLiteral("Export Test to..."),
                                {QStringLiteral("HTML File (*.html *.htm)"),
                                 QStringLiteral("JavaScript (*.js)"),
                                 QStringLiteral("All files (*)")},
                                QStringLiteral("html"),
                                QStringLiteral("/program/")};
    const FileDialogSpec s = WithPluginChoice(editor, nullFilter ? nullptr : filter.constData(),
                                              nullExtension ? nullptr : extension.constData());
    QCOMPARE(s.filters, filters);
    QCOMPARE(s.defaultSuffix, suffix);
    // A plugin may choose only filters and suffix; title and folder stay the editor's.
    QCOMPARE(s.title, editor.title);
    QCOMPARE(s.initialFolder, editor.initialFolder);
}

void TestPluginHost::names_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    // The cause the log gives for a file name in place of the plugin's own.
    QTest::addColumn<QString>("logged");
    QTest::newRow("ExportName") << QStringLiteral("record") << QStringLiteral("Recorder & Co")
                                << QString();
    // A null name is still an answer: it comes back empty, with no warning and no file name in its
    // place.
    QTest::newRow("null name") << QStringLiteral("nullname") << QString() << QString();
    QTest::newRow("no ExportName") << QStringLiteral("noname") << QStringLiteral("noname.xpl")
                                   << QStringLiteral("the library has no ExportName");
    QTest::newRow("crash in ExportName")
        << QStringLiteral("crashname") << QStringLiteral("crashname.xpl")
        << QStringLiteral("the plugin crashed in ExportName");
    QTest::newRow("throw in ExportName")
        << QStringLiteral("throwname") << QStringLiteral("throwname.xpl")
        << QStringLiteral("ExportName raised an exception");
    // The 1500 ms must match the limit that holds when PluginProgramPaths gets the folder alone,
    // as it does in names().
    QTest::newRow("ExportName never returns")
        << QStringLiteral("hangname") << QStringLiteral("hangname.xpl")
        << QStringLiteral("no name within 1500 ms");
    // No fixture, so names() writes a plain file under the plugin ending. The cause is matched as
    // a pattern because the loader's own words come before the file name.
    QTest::newRow("not a library") << QString() << QStringLiteral("junk.xpl")
                                   << QStringLiteral("the library did not load: .*junk.xpl");
}

void TestPluginHost::names()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QFETCH(QString, logged);
    PluginFolder folder;
    const QString fileName = fixture.isEmpty() ? QStringLiteral("junk.xpl") : fixture + ".xpl";
    QVERIFY(fixture.isEmpty() ? folder.addFile(fileName) : folder.addFixture(fixture));
    // The path is escaped, as its dots would otherwise match any character, while the cause stays
    // a pattern. Rows without a cause announce nothing, and a warning there would be printed
    // without failing the test.
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(folder.path(fileName)) +
                                                " is listed under its file name: " + logged));
    const QString name = GetPluginName(PluginProgramPaths(folder), folder.path(fileName));
    QCOMPARE(name, expected);
    QCOMPARE(name.isNull() || name.isEmpty(), expected.isEmpty());
}

void TestPluginHost::brokenPluginsDoNotCostTheOthersTheirNames()
{
    PluginFolder folder;
    // Broken plugins stand between working ones, so an answer that slips by one place shows up as
    // a wrong name.
    const QStringList files = {QStringLiteral("first.xpl"),    QStringLiteral("crashname.xpl"),
                               QStringLiteral("second.xpl"),   QStringLiteral("hangname.xpl"),
                               QStringLiteral("nullname.xpl"), QStringLiteral("gone.xpl")};
    QVERIFY(folder.addFixture(QStringLiteral("record"), files[0]));
    QVERIFY(folder.addFixture(QStringLiteral("crashname")));
    // This fixture gives its name normally, as the expected "Throws" shows; it stands here for a
    // working plugin.
    QVERIFY(folder.addFixture(QStringLiteral("throw"), files[2]));
    QVERIFY(folder.addFixture(QStringLiteral("hangname")));
    QVERIFY(folder.addFixture(QStringLiteral("nullname")));
    QStringList paths;
    for (const QString& f : files)
        paths << folder.path(f);
    // One entry per path, in the order of the paths. The crashed, the hanging and the absent
    // plugin get their file names, and the null name stays empty.
    QCOMPARE(GetPluginNames(PluginProgramPaths(folder), paths),
             (QStringList{QStringLiteral("Recorder & Co"), QStringLiteral("crashname.xpl"),
                          QStringLiteral("Throws"), QStringLiteral("hangname.xpl"), QString(),
                          QStringLiteral("gone.xpl")}));
}

void TestPluginHost::everyPluginHasAHelperOfItsOwn()
{
    // crashlater answers at once, then a thread it left behind crashes its
    // process while slowname would still be naming itself in the same one.
    // Each keeps its own name: every plugin is asked in a process of its own.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("crashlater")));
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    // The longer limit keeps a busy machine from turning slowname's wait into a file name, which
    // would look like the failure tested for.
    const QStringList names = GetPluginNames(PluginProgramPaths(folder, 10000),
                                             {folder.path(QStringLiteral("crashlater.xpl")),
                                              folder.path(QStringLiteral("slowname.xpl")),
                                              folder.path(QStringLiteral("record.xpl"))});
    QCOMPARE(names, (QStringList{QStringLiteral("Crashes later"), QStringLiteral("Slow"),
                                 QStringLiteral("Recorder & Co")}));
}

void TestPluginHost::nameHelperAnswersEachRequestByItsIndex()
{
    // One helper is sent every plugin; its answers come as the plugins give
    // them, each with the index of its request, and a plugin that crashes
    // costs only its own answer.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("crashname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    QByteArray requests;
    // A request's index is its place in the stream: 0 for slowname, 1 for crashname, 2 for record
    // and 3 for gone.xpl, which was never added to the folder.
    for (const char* file : {"slowname.xpl", "crashname.xpl", "record.xpl", "gone.xpl"})
        requests += MakeFrame(EncodeRequest(PluginNameRequest{
            QFile::encodeName(folder.path(QString::fromLatin1(file))).toStdString()}));
    QProcess process;
    process.start(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-name"), {});
    QVERIFY(process.waitForStarted());
    process.write(requests);
    // The end of input tells the helper that no more requests follow. With the channel open it
    // could go on waiting, and the wait below would run out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A plugin's crash must not reach the helper, so it ends normally with 0 although crashname
    // went down.
    QCOMPARE(process.exitCode(), 0);

    QByteArray stream = process.readAllStandardOutput();
    QList<PluginNameAnswer> answers;
    QByteArray payload;
    // Each call takes one frame off the front of the stream, so the loop ends at the first piece
    // that is not a whole frame.
    while (TakeFrame(stream, &payload) == FrameStatus::Complete) {
        PluginHostReply reply;
        QString error;
        QVERIFY2(DecodeReply(payload, &reply, &error), qPrintable(error));
        QVERIFY(std::holds_alternative<PluginNameAnswer>(reply));
        answers << std::get<PluginNameAnswer>(reply);
    }
    // Bytes left over would be a frame cut short or output that is no frame at all.
    QVERIFY(stream.isEmpty());
    QCOMPARE(answers.size(), 4);
    // The slow plugin answers last, though it was asked first.
    QCOMPARE(answers.last().index, 0u);
    // Only the slow plugin's place is certain; the others may answer in any order and are looked
    // up by index.
    std::map<quint32, PluginNameAnswer> byIndex;
    for (const PluginNameAnswer& a : answers)
        byIndex[a.index] = a;
    // Four answers with four different indexes: no request was answered twice and none was passed
    // over.
    QCOMPARE(byIndex.size(), size_t(4));
    QCOMPARE(byIndex[0].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[0].reply.name, std::string("Slow"));
    QCOMPARE(byIndex[1].end, PluginNameEnd::Crashed);
    QVERIFY(byIndex[1].code != 0);
    QCOMPARE(byIndex[2].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[2].reply.status, PluginCallStatus::Done);
    QCOMPARE(byIndex[2].reply.name, std::string("Recorder & Co"));
    // The two fields say different things: end tells that an answer came back, status what became
    // of the call. A library that does not load is therefore Answered with NotLoaded.
    QCOMPARE(byIndex[3].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[3].reply.status, PluginCallStatus::NotLoaded);
}

void TestPluginHost::namesAreAskedWhileTheEditorIsBusy()
{
    // At start-up the editor builds its windows before its event loop runs:
    // the plugins must be asked from the moment the query is made, not once
    // the event loop would have handed the helper its requests.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("slowname"))); // 600 ms to answer
    PluginNameQuery query(PluginProgramPaths(folder, 10000),
                          {folder.path(QStringLiteral("slowname.xpl"))});
    // Sleeps without handling events, so anything the query left for the event loop to do would
    // not have been done yet.
    QThread::msleep(1500); // busy, no event loop
    // The plugin needs 600 ms, so 300 ms are enough only if it was asked before the sleep. A
    // request sent just now would run out of time.
    const bool answered = query.waitForNames(QDeadlineTimer(300));
    QVERIFY(answered);
    QCOMPARE(query.name(0), QStringLiteral("Slow"));
}

void TestPluginHost::nameHelperLoadsNoQt()
{
    // A name costs a process start, a library load and one call: the helper
    // that makes it must not load Qt (the probe reports what is loaded).
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("qtprobe")));
    // A file name in place of the probe's answer fails here too, so the probe must have loaded and
    // replied.
    QCOMPARE(GetPluginName(PluginProgramPaths(folder), folder.path(QStringLiteral("qtprobe.xpl"))),
             QStringLiteral("no Qt"));
}

void TestPluginHost::missingHelperGivesFileNames()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    ProgramPaths program = PluginProgramPaths(folder);
    // Only the helper's path is wrong; the plugin itself is sound. The fallback has to work
    // without any process to ask.
    program.pluginNameProgram = folder.path(QStringLiteral("no-such-helper"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("record.xpl is listed under its file name: cannot "
                                            "start .*no-such-helper"));
    QCOMPARE(GetPluginNames(program, {folder.path(QStringLiteral("record.xpl"))}),
             QStringList{QStringLiteral("record.xpl")});
}

void TestPluginHost::helperStartedEarlyTakesTheRequestsLater()
{
    // The editor starts the name helper before it knows its plugins. Here the
    // helper's file is gone by the time the plugins are asked: they can only
    // be named by the helper that was started early and waited.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    const QString helper = folder.path(QStringLiteral("vorkel-plugin-name"));
    // A copy, so that the test can remove it without touching the built helper.
    QVERIFY(QFile::copy(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-name"), helper));
    ProgramPaths program = PluginProgramPaths(folder);
    program.useHelpersIn(folder.pluginsFolder());
    QCOMPARE(program.pluginNameProgram, helper);
    // The path must be the one the names are later asked with, since a helper started for another
    // program is not used.
    StartPluginNameHelperEarly(program.pluginNameProgram);
    // On Unix a running program outlives the removal of its file. The start must therefore have
    // got as far as running the helper by the time it returns.
    QVERIFY(QFile::remove(helper));
    // The slow plugin is asked first, yet the names still come back in the order of the paths.
    QCOMPARE(GetPluginNames(program, {folder.path(QStringLiteral("slowname.xpl")),
                                      folder.path(QStringLiteral("record.xpl"))}),
             (QStringList{QStringLiteral("Slow"), QStringLiteral("Recorder & Co")}));
}

void TestPluginHost::helperStartedEarlyForAnotherProgramIsNotAsked()
{
    // The export helper refuses name requests: had it been asked, the plugin
    // would be listed under its file name.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    StartPluginNameHelperEarly(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-host"));
    // The true name can only come from a name helper started afresh for this call, leaving the
    // early one aside.
    QCOMPARE(
        GetPluginNames(PluginProgramPaths(folder), {folder.path(QStringLiteral("record.xpl"))}),
        QStringList{QStringLiteral("Recorder & Co")});
}

void TestPluginHost::helpersRefuseWhatTheyDoNotServe_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("cause");

    // The path leads nowhere, and need not: each of these requests is to be refused before a
    // plugin is loaded.
    const QByteArray name = EncodeRequest(PluginNameRequest{"/p/a.xpl"});
    PluginExportRequest exportRequest;
    exportRequest.pluginPath = QStringLiteral("/p/a.xpl");
    const QByteArray exported = EncodeRequest(exportRequest);
    QByteArray newer = name;
    // The version stands big-endian from byte 4 of the payload. It is changed before MakeFrame
    // wraps the payload, so the frame itself stays whole and only the version can be refused.
    qToBigEndian(kPluginWireVersion + 1, newer.data() + 4);
    QByteArray newerExport = exported;
    qToBigEndian(kPluginWireVersion + 1, newerExport.data() + 4);
    const QString versions = QStringLiteral("protocol version %1 where version %2 was expected")
                                 .arg(kPluginWireVersion + 1)
                                 .arg(kPluginWireVersion);

    QTest::newRow("name helper, other version")
        << QStringLiteral("vorkel-plugin-name") << MakeFrame(newer)
        << QStringLiteral("vorkel-plugin-name: ") + versions;
    QTest::newRow("export helper, other version")
        << QStringLiteral("vorkel-plugin-host") << MakeFrame(newerExport)
        << QStringLiteral("vorkel-plugin-host: ") + versions;
    // The 2 is the message type in the request, so it has to change here if the message types are
    // numbered anew.
    QTest::newRow("name helper, export request")
        << QStringLiteral("vorkel-plugin-name") << MakeFrame(exported)
        << QStringLiteral("vorkel-plugin-name: unknown message 2");
    QTest::newRow("export helper, name request")
        << QStringLiteral("vorkel-plugin-host") << MakeFrame(name)
        << QStringLiteral("vorkel-plugin-host: it runs exports only");
    // The frame lacks its last byte and the input then ends. The helper has to report that, not
    // wait for the rest.
    QTest::newRow("name helper, cut short")
        << QStringLiteral("vorkel-plugin-name") << MakeFrame(name).chopped(1)
        << QStringLiteral("vorkel-plugin-name: incomplete request");
    // Input that ends before the first byte is treated like a request cut short, not as a run with
    // nothing to do.
    QTest::newRow("export helper, nothing")
        << QStringLiteral("vorkel-plugin-host") << QByteArray()
        << QStringLiteral("vorkel-plugin-host: incomplete request");
}

void TestPluginHost::helpersRefuseWhatTheyDoNotServe()
{
    QFETCH(QString, helper);
    QFETCH(QByteArray, input);
    QFETCH(QString, cause);
    QProcess process;
    process.start(QStringLiteral(VORKEL_PROGRAM_DIR "/") + helper, {});
    QVERIFY(process.waitForStarted());
    process.write(input);
    // Needed for the rows with too little input: the helper learns only from the end of input that
    // nothing more will come.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    // Refusals have an exit code of their own; a helper that served its requests ends with 0.
    QCOMPARE(process.exitCode(), 2);
    QByteArray stream = process.readAllStandardOutput();
    QByteArray payload;
    // Even a refusal arrives as a whole frame, so the editor can read the cause in the same way as
    // any reply.
    QCOMPARE(TakeFrame(stream, &payload), FrameStatus::Complete);
    PluginHostReply reply;
    QString error;
    QVERIFY2(DecodeReply(payload, &reply, &error), qPrintable(error));
    QVERIFY(std::holds_alternative<PluginRefusal>(reply));
    QCOMPARE(QString::fromStdString(std::get<PluginRefusal>(reply).cause), cause);
}

void TestPluginHost::replyOfAnotherVersionEndsTheExportWithItsCause()
{
    // A stand-in helper that answers in a protocol version of its own.
    QTemporaryDir dir;
    QByteArray reply = EncodeReply(PluginExportReply{PluginCallStatus::Done, {}});
    // Replies carry their version at the same place as requests. The rest of the payload stays
    // valid, so the version is the only thing to object to.
    qToBigEndian(quint32(99), reply.data() + 4);
    QFile replyFile(dir.filePath(QStringLiteral("reply")));
    QVERIFY(replyFile.open(QIODevice::WriteOnly));
    replyFile.write(MakeFrame(reply));
    replyFile.close();
    const QString helper = dir.filePath(QStringLiteral("helper"));
    QFile script(helper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Reads all its input before it answers, so the editor can write the whole request without
    // meeting a closed pipe. The reply is found beside the script through $0, whatever the working
    // folder is.
    script.write("#!/bin/sh\ncat >/dev/null\ncat \"$(dirname \"$0\")/reply\"\n");
    // Closed before it is run: the text must be on disk, and Linux will not execute a file that is
    // still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ProgramPaths program = ProgramPathsIn(dir.path());
    program.pluginHostProgram = helper;

    PluginHostRun run(program);
    int replies = 0;
    connect(&run, &PluginHostRun::replyReceived, this, [&] { ++replies; });
    // Connected before the start, like the counter above, so that no signal can be missed.
    QSignalSpy finished(&run, &PluginHostRun::finished);
    PluginExportRequest request;
    request.pluginPath = QStringLiteral("/p/a.xpl");
    QString error;
    QVERIFY2(run.start(request, &error), qPrintable(error));
    QVERIFY(finished.wait(10000));
    // A reply that cannot be decoded is not handed on; the run ends, and failure() is the only
    // place that tells why.
    QCOMPARE(replies, 0);
    QCOMPARE(run.failure(),
             QStringLiteral("the plugin host sent a damaged reply: protocol version 99 where "
                            "version %1 was expected")
                 .arg(kPluginWireVersion));
}

// The process runs and signal waits need an event loop but no windows, so a QCoreApplication is
// enough.
QTEST_GUILESS_MAIN(TestPluginHost)
#include "tst_plugin_host.moc"
