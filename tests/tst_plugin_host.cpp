// The editor's side of the plugins: discovery, the request and reply encoding,
// the export dialog settings, and asking the helper for plugin names.
#include "pluginfolder.h"
#include "pluginhost.h"
#include "pluginwire.h"
#include "programfolder.h"

#include <QtTest>

class TestPluginHost : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void discovery();
    void pluginPathLeadsBackToTheFile();
    void missingFolderListsNothing();

    void requestRoundTrip_data();
    void requestRoundTrip();
    void truncatedRequestIsRejected();
    void replyStreamSplitAnywhere();
    void absurdFrameLengthIsInvalid();

    void exportDialogSettings_data();
    void exportDialogSettings();

    void names_data();
    void names();
    void brokenPluginsDoNotCostTheOthersTheirNames();
    void missingHelperGivesFileNames();
};

void TestPluginHost::initTestCase()
{
    SetPluginHostProgramForTesting(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-host"));
    SetPluginNameTimeoutForTesting(1500);
}

void TestPluginHost::cleanup()
{
    SetProgramFolderForTesting(QString());
    SetPluginHostProgramForTesting(QStringLiteral(VORKEL_PROGRAM_DIR "/vorkel-plugin-host"));
}

void TestPluginHost::discovery()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("html.xpl")));
    QVERIFY(folder.addFile(QStringLiteral("Html.XPL")));
    QVERIFY(folder.addFile(QStringLiteral("mixed.Xpl")));
    QVERIFY(folder.addFile(QStringLiteral(".hidden.xpl")));
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl")));
    QVERIFY(folder.addFile(QStringLiteral("backup.xpl.bak")));
    QVERIFY(folder.addFile(QStringLiteral("xpl")));
    QVERIFY(folder.addFile(QStringLiteral("readme.txt")));
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("folder.xpl")));
    QVERIFY(QDir(folder.pluginsFolder()).mkdir(QStringLiteral("other")));

    QStringList found = ListPluginBaseNames(folder.pluginsFolder());
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("a.xpl"), QStringLiteral("folder"),
                                 QStringLiteral("html")}));
}

void TestPluginHost::pluginPathLeadsBackToTheFile()
{
    PluginFolder folder;
    QVERIFY(folder.addFile(QStringLiteral("a.xpl.xpl"), "content of a"));
    SetProgramFolderForTesting(folder.programFolder());
    const QStringList found = ListPluginBaseNames(PluginsFolder());
    QCOMPARE(found, QStringList{QStringLiteral("a.xpl")});
    QFile file(PluginPath(found.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("content of a"));
}

void TestPluginHost::missingFolderListsNothing()
{
    QTemporaryDir empty;
    SetProgramFolderForTesting(empty.path());
    QVERIFY(ListPluginBaseNames(PluginsFolder()).isEmpty());
    QVERIFY(GetPluginNames({}).isEmpty());
}

void TestPluginHost::requestRoundTrip_data()
{
    QTest::addColumn<PluginHostRequest>("request");

    PluginHostRequest names;
    names.command = PluginHostRequest::Command::Names;
    names.pluginPaths = {QStringLiteral("/p/a.xpl"), QStringLiteral("/p/ü ß.xpl")};
    QTest::newRow("names") << names;

    PluginHostRequest noPlugins;
    noPlugins.command = PluginHostRequest::Command::Names;
    QTest::newRow("names, none") << noPlugins;

    PluginHostRequest empty;
    empty.command = PluginHostRequest::Command::Export;
    empty.pluginPaths = {QStringLiteral("/p/x.xpl")};
    QTest::newRow("export, empty test and texts") << empty;

    PluginHostRequest full;
    full.command = PluginHostRequest::Command::Export;
    full.pluginPaths = {QStringLiteral("/p/x.xpl")};
    full.oneRight = true;
    full.title = QStringLiteral("Тест & <title>");
    full.alertText = QStringLiteral("line one\r\nline two");
    full.appTitle = QStringLiteral("Vorkel 1.0 beta 3");
    full.questions = {
        {QStringLiteral("Q1\r\nsecond line"),
         {{QStringLiteral("right"), true}, {QString(), false}, {QStringLiteral("€"), true}}},
        {QString(), {}},
        {QStringLiteral("last"), {{QStringLiteral("only"), false}}}};
    full.dialog = {QStringLiteral("Export Test to..."),
                   {QStringLiteral("HTML File (*.html *.htm)"), QStringLiteral("All files (*)")},
                   QStringLiteral("html"),
                   QStringLiteral("/some/folder/")};
    full.parentWindow = 0x1234567890abcdefULL;
    QTest::newRow("export, everything") << full;

    PluginHostRequest batch = full;
    batch.batch = true;
    batch.outputPath = QStringLiteral("/out/Тест 1.zip");
    QTest::newRow("export, batch") << batch;
}

static void compareRequests(const PluginHostRequest& a, const PluginHostRequest& b)
{
    QCOMPARE(a.command, b.command);
    QCOMPARE(a.pluginPaths, b.pluginPaths);
    QCOMPARE(a.oneRight, b.oneRight);
    QCOMPARE(a.title, b.title);
    QCOMPARE(a.alertText, b.alertText);
    QCOMPARE(a.appTitle, b.appTitle);
    QCOMPARE(a.questions.size(), b.questions.size());
    for (int i = 0; i < a.questions.size(); ++i) {
        QCOMPARE(a.questions[i].text, b.questions[i].text);
        QCOMPARE(a.questions[i].answers.size(), b.questions[i].answers.size());
        for (int j = 0; j < a.questions[i].answers.size(); ++j) {
            QCOMPARE(a.questions[i].answers[j].text, b.questions[i].answers[j].text);
            QCOMPARE(a.questions[i].answers[j].isRight, b.questions[i].answers[j].isRight);
        }
    }
    QCOMPARE(a.dialog.title, b.dialog.title);
    QCOMPARE(a.dialog.filters, b.dialog.filters);
    QCOMPARE(a.dialog.defaultSuffix, b.dialog.defaultSuffix);
    QCOMPARE(a.dialog.initialFolder, b.dialog.initialFolder);
    QCOMPARE(a.parentWindow, b.parentWindow);
    QCOMPARE(a.batch, b.batch);
    QCOMPARE(a.outputPath, b.outputPath);
}

void TestPluginHost::requestRoundTrip()
{
    QFETCH(PluginHostRequest, request);
    QByteArray stream = MakeFrame(EncodeRequest(request));
    QByteArray payload;
    QCOMPARE(TakeFrame(stream, &payload), FrameStatus::Complete);
    QVERIFY(stream.isEmpty());
    PluginHostRequest decoded;
    QString error;
    QVERIFY2(DecodeRequest(payload, &decoded, &error), qPrintable(error));
    compareRequests(decoded, request);
}

void TestPluginHost::truncatedRequestIsRejected()
{
    PluginHostRequest request;
    request.command = PluginHostRequest::Command::Export;
    request.pluginPaths = {QStringLiteral("/p/x.xpl")};
    request.title = QStringLiteral("title");
    request.questions = {{QStringLiteral("q"), {{QStringLiteral("a"), true}}}};
    const QByteArray payload = EncodeRequest(request);
    for (qsizetype cut = 0; cut < payload.size(); ++cut) {
        PluginHostRequest decoded;
        QString error;
        QVERIFY2(
            !DecodeRequest(payload.left(cut), &decoded, &error),
            qPrintable(QStringLiteral("accepted %1 of %2 bytes").arg(cut).arg(payload.size())));
        QVERIFY(!error.isEmpty());
    }
    PluginHostRequest decoded;
    QVERIFY(!DecodeRequest(payload + "x", &decoded, nullptr));
}

void TestPluginHost::replyStreamSplitAnywhere()
{
    QList<PluginHostReply> sent;
    PluginHostReply name;
    name.kind = PluginHostReply::Kind::Name;
    name.index = 2;
    name.status = PluginCallStatus::Done;
    name.name = QStringLiteral("Ünïcode & name");
    sent << name;
    PluginHostReply opened;
    opened.kind = PluginHostReply::Kind::DialogOpened;
    sent << opened;
    PluginHostReply message;
    message.kind = PluginHostReply::Kind::Message;
    message.text = QStringLiteral("Question 3 (Тест)\r\nleft out");
    sent << message;
    PluginHostReply result;
    result.kind = PluginHostReply::Kind::ExportResult;
    result.status = PluginCallStatus::Exception;
    sent << result;
    QByteArray stream;
    for (const PluginHostReply& r : sent)
        stream += MakeFrame(EncodeReply(r));

    // However the pipe cuts the stream, the same replies come out.
    for (qsizetype chunk = 1; chunk <= stream.size(); ++chunk) {
        QByteArray buffer;
        QList<PluginHostReply> received;
        for (qsizetype pos = 0; pos < stream.size(); pos += chunk) {
            buffer += stream.mid(pos, chunk);
            QByteArray payload;
            while (TakeFrame(buffer, &payload) == FrameStatus::Complete) {
                PluginHostReply r;
                QVERIFY(DecodeReply(payload, &r, nullptr));
                received << r;
            }
        }
        QCOMPARE(received.size(), sent.size());
        QCOMPARE(received[0].index, 2u);
        QCOMPARE(received[0].name, name.name);
        QCOMPARE(received[1].kind, PluginHostReply::Kind::DialogOpened);
        QCOMPARE(received[2].kind, PluginHostReply::Kind::Message);
        QCOMPARE(received[2].text, message.text);
        QCOMPARE(received[3].kind, PluginHostReply::Kind::ExportResult);
        QCOMPARE(received[3].status, PluginCallStatus::Exception);
    }
}

void TestPluginHost::absurdFrameLengthIsInvalid()
{
    QByteArray buffer("\xff\xff\xff\xff", 4);
    QByteArray payload;
    QCOMPARE(TakeFrame(buffer, &payload), FrameStatus::Invalid);
    PluginHostReply reply;
    QVERIFY(!DecodeReply(QByteArray("\x09", 1), &reply, nullptr));
    QVERIFY(!DecodeReply(QByteArray("\x02\x07", 2), &reply, nullptr));
}

void TestPluginHost::exportDialogSettings_data()
{
    QTest::addColumn<QByteArray>("filter");
    QTest::addColumn<QByteArray>("extension");
    QTest::addColumn<bool>("nullFilter");
    QTest::addColumn<bool>("nullExtension");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");

    const QStringList editor = {QStringLiteral("HTML File (*.html *.htm)"),
                                QStringLiteral("JavaScript (*.js)"),
                                QStringLiteral("All files (*)")};
    QTest::newRow("nothing given")
        << QByteArray() << QByteArray() << true << true << editor << QStringLiteral("html");
    QTest::newRow("empty texts") << QByteArray("") << QByteArray("") << false << false << editor
                                 << QStringLiteral("html");
    QTest::newRow("extension only")
        << QByteArray() << QByteArray(".js") << true << false << editor << QStringLiteral("js");
    QTest::newRow("own filter and extension")
        << QByteArray("Text file (*.txt);;All files (*)") << QByteArray("text") << false << false
        << QStringList{QStringLiteral("Text file (*.txt)"), QStringLiteral("All files (*)")}
        << QStringLiteral("text");
    QTest::newRow("own filter, extension from it")
        << QByteArray("CSV (*.csv *.tsv);;All files (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("CSV (*.csv *.tsv)"), QStringLiteral("All files (*)")}
        << QStringLiteral("csv");
    QTest::newRow("own filter without a plain extension")
        << QByteArray("Anything (*)") << QByteArray() << false << true
        << QStringList{QStringLiteral("Anything (*)")} << QString();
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

    const ExportDialogSettings editor{QStringLiteral("Export Test to..."),
                                      {QStringLiteral("HTML File (*.html *.htm)"),
                                       QStringLiteral("JavaScript (*.js)"),
                                       QStringLiteral("All files (*)")},
                                      QStringLiteral("html"),
                                      QStringLiteral("/program/")};
    const ExportDialogSettings s =
        WithPluginChoice(editor, nullFilter ? nullptr : filter.constData(),
                         nullExtension ? nullptr : extension.constData());
    QCOMPARE(s.filters, filters);
    QCOMPARE(s.defaultSuffix, suffix);
    QCOMPARE(s.title, editor.title);
    QCOMPARE(s.initialFolder, editor.initialFolder);
}

void TestPluginHost::names_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ExportName") << QStringLiteral("record") << QStringLiteral("Recorder & Co");
    QTest::newRow("null name") << QStringLiteral("nullname") << QString();
    QTest::newRow("no ExportName") << QStringLiteral("noname") << QStringLiteral("noname.xpl");
    QTest::newRow("crash in ExportName")
        << QStringLiteral("crashname") << QStringLiteral("crashname.xpl");
    QTest::newRow("throw in ExportName")
        << QStringLiteral("throwname") << QStringLiteral("throwname.xpl");
    QTest::newRow("ExportName never returns")
        << QStringLiteral("hangname") << QStringLiteral("hangname.xpl");
    QTest::newRow("not a library") << QString() << QStringLiteral("junk.xpl");
}

void TestPluginHost::names()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    PluginFolder folder;
    const QString fileName = fixture.isEmpty() ? QStringLiteral("junk.xpl") : fixture + ".xpl";
    QVERIFY(fixture.isEmpty() ? folder.addFile(fileName) : folder.addFixture(fixture));
    const QString name = GetPluginName(folder.path(fileName));
    QCOMPARE(name, expected);
    QCOMPARE(name.isNull() || name.isEmpty(), expected.isEmpty());
}

void TestPluginHost::brokenPluginsDoNotCostTheOthersTheirNames()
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
    QCOMPARE(GetPluginNames(paths),
             (QStringList{QStringLiteral("Recorder & Co"), QStringLiteral("crashname.xpl"),
                          QStringLiteral("Throws"), QStringLiteral("hangname.xpl"), QString(),
                          QStringLiteral("gone.xpl")}));
}

void TestPluginHost::missingHelperGivesFileNames()
{
    PluginFolder folder;
    QVERIFY(folder.addFixture(QStringLiteral("record")));
    SetPluginHostProgramForTesting(folder.path(QStringLiteral("no-such-helper")));
    QCOMPARE(GetPluginNames({folder.path(QStringLiteral("record.xpl"))}),
             QStringList{QStringLiteral("record.xpl")});
}

QTEST_GUILESS_MAIN(TestPluginHost)
#include "tst_plugin_host.moc"
