// Plugin names: asking the name helpers for them, each plugin in a process of
// its own, and the file name in place of a name a plugin cannot give.
#include "pluginfolder.h"
#include "pluginprogram.h"
#include "plugins/pluginclient.h"
#include "plugins/pluginnamequery.h"
#include "plugins/pluginwire.h"

#include <QtTest>

#include <map>

class TestPluginHostNames : public QObject
{
    Q_OBJECT
private slots:
    void names_data();
    void names();
    void brokenPluginsDoNotCostTheOthersTheirNames();
    void everyPluginHasAHelperOfItsOwn();
    void nameHelperAnswersEachRequestByItsIndex();
    void namesAreAskedWhileTheEditorIsBusy();
    void nameHelperLoadsNoQt();
    void missingHelperGivesFileNames();
    void queryStartsItsHelperWhenTold_data();
    void queryStartsItsHelperWhenTold();
};

void TestPluginHostNames::names_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    // The cause the log gives for a file name in place of the plugin's own.
    QTest::addColumn<QString>("logged");
    QTest::newRow("ExportName") << QStringLiteral("record") << QStringLiteral("Recorder & Co")
                                << QString();
    QTest::newRow("null name") << QStringLiteral("nullname") << QString() << QString();
    QTest::newRow("no ExportName") << QStringLiteral("noname") << QStringLiteral("noname.xpl")
                                   << QStringLiteral("the library has no ExportName");
    QTest::newRow("crash in ExportName")
        << QStringLiteral("crashname") << QStringLiteral("crashname.xpl")
        << QStringLiteral("the plugin crashed in ExportName");
    QTest::newRow("throw in ExportName")
        << QStringLiteral("throwname") << QStringLiteral("throwname.xpl")
        << QStringLiteral("ExportName raised an exception");
    QTest::newRow("ExportName never returns")
        << QStringLiteral("hangname") << QStringLiteral("hangname.xpl")
        << QStringLiteral("no name within 1500 ms");
    QTest::newRow("not a library") << QString() << QStringLiteral("junk.xpl")
                                   << QStringLiteral("the library did not load: .*junk.xpl");
}

void TestPluginHostNames::names()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    QFETCH(QString, logged);
    PluginFolder folder;
    const QString fileName = fixture.isEmpty() ? QStringLiteral("junk.xpl") : fixture + ".xpl";
    QVERIFY(fixture.isEmpty() ? folder.addFile(fileName) : folder.addFixture(fixture));
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(folder.path(fileName)) +
                                                " is listed under its file name: " + logged));
    const QString name = GetPluginName(PluginProgramPaths(folder), folder.path(fileName));
    QCOMPARE(name, expected);
    QCOMPARE(name.isNull() || name.isEmpty(), expected.isEmpty());
}

void TestPluginHostNames::brokenPluginsDoNotCostTheOthersTheirNames()
{
    PluginFolder folder;
    const QStringList files = {QStringLiteral("first.xpl"),    QStringLiteral("crashname.xpl"),
                               QStringLiteral("second.xpl"),   QStringLiteral("hangname.xpl"),
                               QStringLiteral("nullname.xpl"), QStringLiteral("gone.xpl")};
    QVERIFY(folder.addFixture(QStringLiteral("record"), files[0]));
    QVERIFY(folder.addFixture(QStringLiteral("crashname")));
    QVERIFY(folder.addFixture(QStringLiteral("throw"), files[2]));
    QVERIFY(folder.addFixture(QStringLiteral("hangname")));
    QVERIFY(folder.addFixture(QStringLiteral("nullname")));
    QStringList paths;
    for (const QString& f : files)
        paths << folder.path(f);
    QCOMPARE(GetPluginNames(PluginProgramPaths(folder), paths),
             (QStringList{QStringLiteral("Recorder & Co"), QStringLiteral("crashname.xpl"),
                          QStringLiteral("Throws"), QStringLiteral("hangname.xpl"), QString(),
                          QStringLiteral("gone.xpl")}));
}

void TestPluginHostNames::everyPluginHasAHelperOfItsOwn()
{
    // crashlater answers at once, then a thread it left behind crashes its
    // process while slowname would still be naming itself in the same one.
    // Each keeps its own name: every plugin is asked in a process of its own.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("crashlater")));
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    const QStringList names = GetPluginNames(PluginProgramPaths(folder, 10000),
                                             {folder.path(QStringLiteral("crashlater.xpl")),
                                              folder.path(QStringLiteral("slowname.xpl")),
                                              folder.path(QStringLiteral("record.xpl"))});
    QCOMPARE(names, (QStringList{QStringLiteral("Crashes later"), QStringLiteral("Slow"),
                                 QStringLiteral("Recorder & Co")}));
}

void TestPluginHostNames::nameHelperAnswersEachRequestByItsIndex()
{
    // One helper is sent every plugin; its answers come as the plugins give
    // them, each with the index of its request, and a plugin that crashes
    // costs only its own answer.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("slowname")));
    QVERIFY(folder.addFixture(QStringLiteral("crashname")));
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    QByteArray requests;
    for (const char* file : {"slowname.xpl", "crashname.xpl", "record.xpl", "gone.xpl"})
        requests += MakeFrame(EncodeRequest(PluginNameRequest{
            QFile::encodeName(folder.path(QString::fromLatin1(file))).toStdString()}));
    QProcess process;
    process.start(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-name"), {});
    QVERIFY(process.waitForStarted());
    process.write(requests);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QByteArray stream = process.readAllStandardOutput();
    QList<PluginNameAnswer> answers;
    QByteArray payload;
    while (TakeFrame(stream, &payload) == FrameStatus::Complete) {
        PluginHostReply reply;
        QString error;
        QVERIFY2(DecodeReply(payload, &reply, &error), qPrintable(error));
        QVERIFY(std::holds_alternative<PluginNameAnswer>(reply));
        answers << std::get<PluginNameAnswer>(reply);
    }
    QVERIFY(stream.isEmpty());
    QCOMPARE(answers.size(), 4);
    // The slow plugin answers last, though it was asked first.
    QCOMPARE(answers.last().index, 0u);
    std::map<quint32, PluginNameAnswer> byIndex;
    for (const PluginNameAnswer& a : answers)
        byIndex[a.index] = a;
    QCOMPARE(byIndex.size(), size_t(4));
    QCOMPARE(byIndex[0].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[0].reply.name, std::string("Slow"));
    QCOMPARE(byIndex[1].end, PluginNameEnd::Crashed);
    QVERIFY(byIndex[1].code != 0);
    QCOMPARE(byIndex[2].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[2].reply.status, PluginCallStatus::Done);
    QCOMPARE(byIndex[2].reply.name, std::string("Recorder & Co"));
    QCOMPARE(byIndex[3].end, PluginNameEnd::Answered);
    QCOMPARE(byIndex[3].reply.status, PluginCallStatus::NotLoaded);
}

void TestPluginHostNames::namesAreAskedWhileTheEditorIsBusy()
{
    // At start-up the editor builds its windows before its event loop runs:
    // the plugins must be asked from the moment the query is made, not once
    // the event loop would have handed the helper its requests.
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("slowname"))); // 600 ms to answer
    PluginNameQuery query(PluginProgramPaths(folder, 10000),
                          {folder.path(QStringLiteral("slowname.xpl"))});
    QThread::msleep(1500); // busy, no event loop
    const bool answered = query.waitForNames(QDeadlineTimer(300));
    QVERIFY(answered);
    QCOMPARE(query.name(0), QStringLiteral("Slow"));
}

void TestPluginHostNames::nameHelperLoadsNoQt()
{
    // A name costs a process start, a library load and one call: the helper
    // that makes it must not load Qt (the probe reports what is loaded).
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("qtprobe")));
    QCOMPARE(GetPluginName(PluginProgramPaths(folder), folder.path(QStringLiteral("qtprobe.xpl"))),
             QStringLiteral("no Qt"));
}

void TestPluginHostNames::missingHelperGivesFileNames()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    ProgramPaths program = PluginProgramPaths(folder);
    program.pluginNameProgram = folder.path(QStringLiteral("no-such-helper"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("record.xpl is listed under its file name: cannot "
                                            "start .*no-such-helper"));
    QCOMPARE(GetPluginNames(program, {folder.path(QStringLiteral("record.xpl"))}),
             QStringList{QStringLiteral("record.xpl")});
}

void TestPluginHostNames::queryStartsItsHelperWhenTold_data()
{
    QTest::addColumn<PluginNameQuery::Start>("when");
    QTest::addColumn<QString>("expected");
    // The helper's file is gone by the time the query is waited for: only a
    // helper that is already running can name the plugin.
    QTest::newRow("now") << PluginNameQuery::Start::Now << QStringLiteral("Recorder & Co");
    QTest::newRow("later") << PluginNameQuery::Start::Later << QStringLiteral("record.xpl");
}

void TestPluginHostNames::queryStartsItsHelperWhenTold()
{
    QFETCH(PluginNameQuery::Start, when);
    QFETCH(QString, expected);
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    const ProgramPaths program = PluginProgramWithOwnNameHelper(folder);
    QVERIFY(!program.pluginNameProgram.isEmpty());
    PluginNameQuery query(program, {folder.path(QStringLiteral("record.xpl"))}, nullptr, when);
    QVERIFY(QFile::remove(program.pluginNameProgram));
    if (when == PluginNameQuery::Start::Later)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("record.xpl is listed under its file name: "
                                                "cannot start .*vorkel-plugin-name"));
    QVERIFY(query.waitForNames(QDeadlineTimer(20000)));
    QCOMPARE(query.name(0), expected);
}

QTEST_GUILESS_MAIN(TestPluginHostNames)
#include "tst_plugin_host_names.moc"
