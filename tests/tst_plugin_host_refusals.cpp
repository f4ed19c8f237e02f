// What the helpers refuse: requests of another protocol version or for the
// other helper, and cut-short input; and an export whose reply comes in
// another version ends with that cause.
#include "plugins/pluginclient.h"
#include "plugins/pluginwire.h"
#include "program/programpaths.h"

#include <QtTest>

// Feeds the two helper programs input they must turn down, and feeds the editor's side a reply it
// must turn down. The data rows are encoded requests, patched, swapped between the helpers or cut
// short; each goes to a freshly started helper, whose standard output must hold a framed refusal
// with the expected cause. The last test swaps the roles: a shell script plays the export helper
// and PluginHostRun has to report the fault.
class TestPluginHostRefusals : public QObject
{
    Q_OBJECT
private slots:
    void helpersRefuseWhatTheyDoNotServe_data();
    void helpersRefuseWhatTheyDoNotServe();
    void replyOfAnotherVersionEndsTheExportWithItsCause();
};

void TestPluginHostRefusals::helpersRefuseWhatTheyDoNotServe_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("cause");

    // No plugin has to exist at this path, since the rows expect a refusal and not a result.
    const QByteArray name = EncodeRequest(PluginNameRequest{"/p/a.xpl"});
    PluginExportRequest exportRequest;
    exportRequest.pluginPath = QStringLiteral("/p/a.xpl");
    const QByteArray exported = EncodeRequest(exportRequest);
    QByteArray newer = name;
    // The version lies big-endian at offset 4 of the payload. It is patched before MakeFrame wraps
    // the payload, so the version is the one thing wrong with the request.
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
    // The two helpers word this differently: the name helper does not know the message number,
    // while the export helper names what it does run.
    QTest::newRow("name helper, export request")
        << QStringLiteral("vorkel-plugin-name") << MakeFrame(exported)
        << QStringLiteral("vorkel-plugin-name: unknown message 2");
    QTest::newRow("export helper, name request")
        << QStringLiteral("vorkel-plugin-host") << MakeFrame(name)
        << QStringLiteral("vorkel-plugin-host: it runs exports and imports only");
    // One byte is cut after framing, so the frame announces more than arrives.
    QTest::newRow("name helper, cut short")
        << QStringLiteral("vorkel-plugin-name") << MakeFrame(name).chopped(1)
        << QStringLiteral("vorkel-plugin-name: incomplete request");
    QTest::newRow("export helper, nothing")
        << QStringLiteral("vorkel-plugin-host") << QByteArray()
        << QStringLiteral("vorkel-plugin-host: incomplete request");
}

void TestPluginHostRefusals::helpersRefuseWhatTheyDoNotServe()
{
    QFETCH(QString, helper);
    QFETCH(QByteArray, input);
    QFETCH(QString, cause);
    QProcess process;
    process.start(QStringLiteral(VORKEL_PROGRAM_DIR "/") + helper, {});
    QVERIFY(process.waitForStarted());
    process.write(input);
    // The end of input is what tells a helper that the rest of a frame will not come; without it
    // the cut-short and empty rows could wait until the timeout.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished());
    // A refusal shows twice: as exit code 2 and as a complete reply frame on standard output.
    QCOMPARE(process.exitCode(), 2);
    QByteArray stream = process.readAllStandardOutput();
    QByteArray payload;
    QCOMPARE(TakeFrame(stream, &payload), FrameStatus::Complete);
    PluginHostReply reply;
    QString error;
    QVERIFY2(DecodeReply(payload, &reply, &error), qPrintable(error));
    // Checked first because std::get throws when the reply holds another alternative.
    QVERIFY(std::holds_alternative<PluginRefusal>(reply));
    QCOMPARE(QString::fromStdString(std::get<PluginRefusal>(reply).cause), cause);
}

void TestPluginHostRefusals::replyOfAnotherVersionEndsTheExportWithItsCause()
{
    // A stand-in helper that answers in a protocol version of its own.
    QTemporaryDir dir;
    QByteArray reply = EncodeReply(PluginExportReply{PluginCallStatus::Done, {}});
    // Same offset as in the requests; 99 stands in for a version the editor does not speak.
    qToBigEndian(quint32(99), reply.data() + 4);
    QFile replyFile(dir.filePath(QStringLiteral("reply")));
    QVERIFY(replyFile.open(QIODevice::WriteOnly));
    replyFile.write(MakeFrame(reply));
    replyFile.close();
    const QString helper = dir.filePath(QStringLiteral("helper"));
    QFile script(helper);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script reads the whole request before it answers, so the sender does not hit a closed
    // pipe, and finds the reply file beside itself through $0.
    script.write("#!/bin/sh\ncat >/dev/null\ncat \"$(dirname \"$0\")/reply\"\n");
    // Closing flushes the script and must come before the start: Linux refuses to run a file that
    // is still open for writing.
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ProgramPaths program = ProgramPathsIn(dir.path());
    program.pluginHostProgram = helper;

    PluginHostRun run(program);
    int replies = 0;
    connect(&run, &PluginHostRun::replyReceived, this, [&] { ++replies; });
    // The spy is attached before start(), so an early finish is not missed.
    QSignalSpy finished(&run, &PluginHostRun::finished);
    PluginExportRequest request;
    request.pluginPath = QStringLiteral("/p/a.xpl");
    QString error;
    QVERIFY2(run.start(request, &error), qPrintable(error));
    QVERIFY(finished.wait(10000));
    // A reply that cannot be decoded must not reach replyReceived; it shows in failure() alone.
    QCOMPARE(replies, 0);
    QCOMPARE(run.failure(),
             QStringLiteral("the plugin host sent a damaged reply: protocol version 99 where "
                            "version %1 was expected")
                 .arg(kPluginWireVersion));
}

QTEST_GUILESS_MAIN(TestPluginHostRefusals)
#include "tst_plugin_host_refusals.moc"
