// What the editor and its plugin helpers say to each other: every request and
// reply type survives the trip, and whatever is damaged, cut short or of
// another protocol version is refused with its cause; what its length fields
// cannot carry is never sent.
#include "importlimits.h"
#include "plugins/pluginwire.h"
#include "vorkel/plugin.h"
#include "wireformat.h"

#include <QtTest>

#include <stdexcept>

#include <sys/mman.h>

// Encodes plugin messages, in places spoils their bytes, and decodes them again. The builders at
// the top make complete values and raw payloads; the `_data` methods turn these into rows, and the
// test of the same name runs once for each row. A whole message must come back equal to what was
// sent, a spoiled one must be refused. The spoiling works at fixed byte offsets, so a change to
// the message layout has to be followed here too. The frame tests cover the step before decoding,
// where payloads are cut out of a byte stream, and the last tests cover the limits on an imported
// test.
Q_DECLARE_METATYPE(PluginHostRequest)
Q_DECLARE_METATYPE(PluginHostReply)

namespace
{

// Fills the request with values that a careless encoding would lose: non-ASCII text, CR LF inside
// a text, empty strings. The batch fields are left alone; the batch row of the round trip sets
// them itself.
PluginExportRequest fullExport()
{
    PluginExportRequest r;
    r.pluginPath = QStringLiteral("/p/ü ß.xpl");
    r.oneRight = true;
    r.title = QStringLiteral("Тест & <title>");
    r.alertText = QStringLiteral("line one\r\nline two");
    r.appTitle = QStringLiteral("Vorkel 1.0 beta 3");
    // The three questions differ in shape: several right answers with an empty one between them,
    // no text and no answers at all, and an answer but no right one. A decoder that drops empty
    // items or miscounts a list gets out of step here.
    r.questions = {
        {QStringLiteral("Q1\r\nsecond line"),
         {{QStringLiteral("right"), true}, {QString(), false}, {QStringLiteral("€"), true}}},
        {QString(), {}},
        {QStringLiteral("last"), {{QStringLiteral("only"), false}}}};
    r.dialog = {QStringLiteral("Export Test to..."),
                {QStringLiteral("HTML File (*.html *.htm)"), QStringLiteral("All files (*)")},
                QStringLiteral("html"),
                QStringLiteral("/some/folder/")};
    // All eight bytes differ, so a value cut to 32 bits or written in mixed byte order cannot
    // compare equal.
    r.parentWindow = 0x1234567890abcdefULL;
    return r;
}

// Takes its questions from fullExport(), so a question shape added there is tried in both
// directions. The second note is empty on purpose: it must arrive as a note of its own, not
// vanish.
PluginImportReply fullImport()
{
    PluginImportReply r;
    r.status = PluginCallStatus::Done;
    r.imported = true;
    r.test.hasTitle = true;
    r.test.title = QStringLiteral("Bank & <title>");
    r.test.questions = fullExport().questions;
    r.test.notes = {QStringLiteral("Question 2 (essay) left out"), QString()};
    return r;
}

// A reply holding a test of n questions with answers answers each, all texts
// of textSize bytes, and notes notes.
QByteArray importOf(int n, int answers, int textSize, int notes)
{
    // The title stays from fullImport(); just the questions and the notes are built anew. With n
    // and notes both 0 the payload therefore ends in two empty lists, which the damaged-count row
    // below relies on.
    PluginImportReply r = fullImport();
    r.test.questions.clear();
    const QString text(textSize, u'x');
    for (int i = 0; i < n; ++i) {
        TQuest q(text);
        // The first answer is the right one, the others are wrong. With answers at 0 the loop adds
        // none.
        for (int k = 0; k < answers; ++k)
            q.Answers.emplace_back(text, k == 0);
        r.test.questions.push_back(q);
    }
    r.test.notes.clear();
    for (int i = 0; i < notes; ++i)
        r.test.notes << text;
    return EncodeReply(r);
}

// The payload with its version field replaced.
QByteArray withVersion(QByteArray payload, quint32 version)
{
    // The version is a big-endian 32-bit number in bytes 4 to 7, behind the magic. The payload is
    // a parameter by value, so the caller's bytes stay as they were.
    qToBigEndian(version, payload.data() + 4);
    return payload;
}

} // namespace

// Each test declared with a `_data` twin gets its rows from it. The tests keep no state in the
// object, so their order does not matter.
class TestPluginWire : public QObject
{
    Q_OBJECT
private slots:
    void requestRoundTrip_data();
    void requestRoundTrip();
    void replyRoundTrip_data();
    void replyRoundTrip();

    void otherVersionIsRefusedWithItsCause_data();
    void otherVersionIsRefusedWithItsCause();
    void refusalReadsInAnyVersion();

    void truncatedMessagesAreRefused_data();
    void truncatedMessagesAreRefused();
    void garbledMessagesAreRefused_data();
    void garbledMessagesAreRefused();

    void replyStreamSplitAnywhere();
    void absurdFrameLengthIsInvalid();
    void lengthsBeyondTheirFieldsAreRefused();
    void importLimitsRefuseBeforeKeeping_data();
    void importLimitsRefuseBeforeKeeping();
    void importTallyCountsEveryLimit();
};

void TestPluginWire::requestRoundTrip_data()
{
    QTest::addColumn<PluginHostRequest>("request");
    QTest::newRow("name") << PluginHostRequest(PluginNameRequest{"/p/ü ß\r\n.xpl"});
    QTest::newRow("name, empty path") << PluginHostRequest(PluginNameRequest{});
    PluginExportRequest empty;
    empty.pluginPath = QStringLiteral("/p/x.xpl");
    QTest::newRow("export, empty test and texts") << PluginHostRequest(empty);
    QTest::newRow("export, everything") << PluginHostRequest(fullExport());
    PluginExportRequest batch = fullExport();
    batch.batch = true;
    batch.outputPath = QStringLiteral("/out/Тест 1.zip");
    QTest::newRow("export, batch") << PluginHostRequest(batch);
    QTest::newRow("import") << PluginHostRequest(
        PluginImportRequest{QStringLiteral("/p/gift.xpl"), QStringLiteral("/b/Тест.gift")});
}

void TestPluginWire::requestRoundTrip()
{
    QFETCH(PluginHostRequest, request);
    // TakeFrame removes the frame it hands out from the buffer, so the stream cannot be const and
    // must be empty afterwards.
    QByteArray stream = MakeFrame(EncodeRequest(request));
    QByteArray payload;
    QCOMPARE(TakeFrame(stream, &payload), FrameStatus::Complete);
    QVERIFY(stream.isEmpty());
    PluginHostRequest decoded;
    QString error;
    QVERIFY2(DecodeRequest(payload, &decoded, &error), qPrintable(error));
    // Comparing the index first makes a wrong message type show up as two numbers; the comparison
    // of the whole values after it would just say false.
    QCOMPARE(decoded.index(), request.index());
    QVERIFY(decoded == request);
    // A request is no reply.
    PluginHostReply reply;
    QVERIFY(!DecodeReply(payload, &reply, &error));
}

void TestPluginWire::replyRoundTrip_data()
{
    QTest::addColumn<PluginHostReply>("reply");
    QTest::newRow("name") << PluginHostReply(
        PluginNameReply{PluginCallStatus::Done, "Ünïcode & name\t", {}});
    QTest::newRow("name, failed call") << PluginHostReply(
        PluginNameReply{PluginCallStatus::NotLoaded, {}, "cannot open shared object file"});
    QTest::newRow("name answer") << PluginHostReply(PluginNameAnswer{
        7, PluginNameEnd::Answered, 0, PluginNameReply{PluginCallStatus::Done, "Named", {}}});
    // 70000 is above 65535, so this row fails if the number is ever narrowed to 16 bits.
    QTest::newRow("name answer, crashed")
        << PluginHostReply(PluginNameAnswer{70000, PluginNameEnd::Crashed, 11, {}});
    QTest::newRow("export result") << PluginHostReply(
        PluginExportReply{PluginCallStatus::Exception, QStringLiteral("ExportTest raised")});
    QTest::newRow("dialog opened") << PluginHostReply(PluginDialogReply{true});
    QTest::newRow("dialog closed") << PluginHostReply(PluginDialogReply{false});
    QTest::newRow("refusal") << PluginHostReply(PluginRefusal{"incomplete request"});
    QTest::newRow("message") << PluginHostReply(
        PluginMessageReply{QStringLiteral("Question 3 (Тест)\r\nleft out")});
    // A UTF-8 decoder that takes a leading U+FEFF for a byte order mark would drop it, and the
    // text would arrive as "kept" alone.
    QTest::newRow("message, leading U+FEFF")
        << PluginHostReply(PluginMessageReply{QStringLiteral("\uFEFFkept")});
    // The one row that fills the last two fields of the name reply; the other name rows leave them
    // at their defaults.
    QTest::newRow("name, importing") << PluginHostReply(PluginNameReply{
        PluginCallStatus::Done, "GIFT", {}, true, "GIFT (*.gift *.txt);;All files (*)"});
    QTest::newRow("import, test and notes") << PluginHostReply(fullImport());
    // A call that is Done can still carry a failure text: both must arrive, since the status alone
    // would not tell the editor that the import was refused.
    PluginImportReply refused;
    refused.status = PluginCallStatus::Done;
    refused.failure = QStringLiteral("Line 3: no ANSWER: line.");
    QTest::newRow("import, refused") << PluginHostReply(refused);
}

// Works on the bare payload without a frame. At the end the same bytes go to DecodeRequest, which
// must not take a reply for a request.
void TestPluginWire::replyRoundTrip()
{
    QFETCH(PluginHostReply, reply);
    PluginHostReply decoded;
    QString error;
    QVERIFY2(DecodeReply(EncodeReply(reply), &decoded, &error), qPrintable(error));
    QCOMPARE(decoded.index(), reply.index());
    QVERIFY(decoded == reply);
    PluginHostRequest request;
    QVERIFY(!DecodeRequest(EncodeReply(reply), &request, &error));
}

void TestPluginWire::otherVersionIsRefusedWithItsCause_data()
{
    QTest::addColumn<bool>("isRequest");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<quint32>("version");
    const QByteArray name = EncodeRequest(PluginNameRequest{"/p/a.xpl"});
    const QByteArray exported = EncodeRequest(fullExport());
    const QByteArray reply = EncodeReply(PluginNameReply{PluginCallStatus::Done, "A", {}});
    // Versions are given relative to kPluginWireVersion, so these rows stay one below and one
    // above it when the protocol moves on.
    QTest::newRow("older name request") << true << name << kPluginWireVersion - 1;
    QTest::newRow("newer export request") << true << exported << kPluginWireVersion + 1;
    QTest::newRow("newer name reply") << false << reply << kPluginWireVersion + 1;
    QTest::newRow("version zero") << false << EncodeReply(PluginDialogReply{true}) << 0u;
}

void TestPluginWire::otherVersionIsRefusedWithItsCause()
{
    QFETCH(bool, isRequest);
    QFETCH(QByteArray, payload);
    QFETCH(quint32, version);
    QString error;
    // The four version bytes are all that changes. The rest is still a valid message, so nothing
    // but the version can be the reason for the refusal.
    const QByteArray changed = withVersion(payload, version);
    if (isRequest) {
        PluginHostRequest request;
        QVERIFY(!DecodeRequest(changed, &request, &error));
    } else {
        PluginHostReply reply;
        QVERIFY(!DecodeReply(changed, &reply, &error));
    }
    // The first number is the one found in the payload, the second the one this build speaks.
    // Requests and replies share the wording.
    QCOMPARE(error, QStringLiteral("protocol version %1 where version %2 was expected")
                        .arg(version)
                        .arg(kPluginWireVersion));
}

// The exception to the test above: PluginRefusal must decode whatever the version field says. Its
// encoding therefore has to stay the same from version to version, or two sides that differ could
// no longer tell each other so.
void TestPluginWire::refusalReadsInAnyVersion()
{
    // A helper of another version can still say why it refuses a request.
    const QByteArray payload =
        withVersion(EncodeReply(PluginRefusal{"protocol version 2 where 3 was expected"}), 3);
    PluginHostReply reply;
    QString error;
    QVERIFY2(DecodeReply(payload, &reply, &error), qPrintable(error));
    QCOMPARE(std::get<PluginRefusal>(reply).cause,
             std::string("protocol version 2 where 3 was expected"));
}

// Rows hold whole, valid payloads; the cutting is done in the test. A new message type needs a row
// here to have its every prefix tried.
void TestPluginWire::truncatedMessagesAreRefused_data()
{
    QTest::addColumn<bool>("isRequest");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("name request") << true << EncodeRequest(PluginNameRequest{"/p/a.xpl"});
    QTest::newRow("export request") << true << EncodeRequest(fullExport());
    QTest::newRow("name reply") << false
                                << EncodeReply(PluginNameReply{PluginCallStatus::Done, "A", "d"});
    QTest::newRow("export reply") << false
                                  << EncodeReply(PluginExportReply{PluginCallStatus::Done,
                                                                   QStringLiteral("x")});
    QTest::newRow("dialog reply") << false << EncodeReply(PluginDialogReply{true});
    QTest::newRow("refusal") << false << EncodeReply(PluginRefusal{"why"});
    QTest::newRow("message") << false << EncodeReply(PluginMessageReply{QStringLiteral("m")});
    QTest::newRow("import request")
        << true << EncodeRequest(PluginImportRequest{QStringLiteral("/p"), QStringLiteral("/f")});
    QTest::newRow("import reply") << false << EncodeReply(fullImport());
}

void TestPluginWire::truncatedMessagesAreRefused()
{
    QFETCH(bool, isRequest);
    QFETCH(QByteArray, payload);
    // Each call decodes into fresh objects, so nothing read from a longer prefix can help a
    // shorter one.
    auto decodes = [isRequest](const QByteArray& bytes, QString* error) {
        PluginHostRequest request;
        PluginHostReply reply;
        return isRequest ? DecodeRequest(bytes, &request, error)
                         : DecodeReply(bytes, &reply, error);
    };
    QString error;
    // The whole payload has to decode first; otherwise the refusals in the loop would prove
    // nothing about the cut.
    QVERIFY2(decodes(payload, &error), qPrintable(error));
    // Tries each proper prefix, from no bytes at all up to one byte short of the whole.
    for (qsizetype cut = 0; cut < payload.size(); ++cut) {
        // Cleared each time, so that the check for a cause below sees this call's text and not
        // that of the previous cut.
        error.clear();
        QVERIFY2(
            !decodes(payload.left(cut), &error),
            qPrintable(QStringLiteral("accepted %1 of %2 bytes").arg(cut).arg(payload.size())));
        QVERIFY(!error.isEmpty());
    }
    // Too long is refused as well: one byte behind a complete message is an error and not ignored.
    QVERIFY(!decodes(payload + "x", &error));
    QCOMPARE(error, QStringLiteral("unexpected data after the message"));
}

// Offsets used below: the magic starts at byte 0, the version at 4, the message tag is byte 8, and
// the fields begin at byte 9.
void TestPluginWire::garbledMessagesAreRefused_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("cause");
    const QByteArray dialog = EncodeReply(PluginDialogReply{true});
    const QByteArray name = EncodeReply(PluginNameReply{PluginCallStatus::Done, "A", {}});

    QByteArray magic = dialog;
    magic[0] = 'X';
    QTest::newRow("wrong magic") << magic << QStringLiteral("not a Vorkel plugin message");
    // 9 has to be a tag that no reply uses. If a reply type ever takes it, this row needs another
    // number.
    QByteArray tag = dialog;
    tag[8] = char(9);
    QTest::newRow("unknown reply") << tag << QStringLiteral("unknown message 9");
    // Byte 9 of the dialog reply is its truth value. It takes 0 or 1 and nothing else, so 2 counts
    // as damage and is not read as true.
    QByteArray flag = dialog;
    flag[9] = char(2);
    QTest::newRow("truth value 2") << flag << QStringLiteral("truncated or damaged message");
    // Byte 9 of the name reply is its call status. As with the tag, 4 must stay outside the known
    // values for this row to hold.
    QByteArray status = name;
    status[9] = char(4);
    QTest::newRow("unknown call status")
        << status << QStringLiteral("truncated or damaged message");
    // Behind the one status byte, bytes 10 to 13 hold the length of the name. The row claims
    // 4294967280 bytes for a text of one, which must be caught by comparing with what is left of
    // the message.
    QByteArray length = name;
    qToBigEndian(quint32(0xfffffff0), length.data() + 10);
    QTest::newRow("text longer than the message")
        << length << QStringLiteral("truncated or damaged message");
    // No bytes at all fail at the magic, so the cause is not the one for a truncated message.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("not a Vorkel plugin message");
}

void TestPluginWire::garbledMessagesAreRefused()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, cause);
    PluginHostReply reply;
    QString error;
    QVERIFY(!DecodeReply(payload, &reply, &error));
    QCOMPARE(error, cause);
}

// Four replies of different types go into one stream, which is then fed to the reader in pieces of
// every size from a single byte up to the whole.
void TestPluginWire::replyStreamSplitAnywhere()
{
    const QList<PluginHostReply> sent = {
        PluginNameReply{PluginCallStatus::Done, "Ünïcode & name", {}}, PluginDialogReply{true},
        PluginMessageReply{QStringLiteral("Question 3 (Тест)\r\nleft out")},
        PluginExportReply{PluginCallStatus::Exception, QStringLiteral("thrown")}};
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
            // A loop and not a single call, because one large piece can complete several frames at
            // once. An unfinished frame stays in the buffer until the next piece is added.
            while (TakeFrame(buffer, &payload) == FrameStatus::Complete) {
                PluginHostReply r;
                QVERIFY(DecodeReply(payload, &r, nullptr));
                received << r;
            }
        }
        QVERIFY(buffer.isEmpty());
        QVERIFY(received == sent);
    }
}

// A length that is too large must be Invalid at once. Taken as Incomplete, it would leave the
// reader waiting for about 4 GiB that never come.
void TestPluginWire::absurdFrameLengthIsInvalid()
{
    QByteArray buffer("\xff\xff\xff\xff", 4);
    QByteArray payload;
    QCOMPARE(TakeFrame(buffer, &payload), FrameStatus::Invalid);
    // The literal is split because "\x05abc" would be read as one long hex escape. The size is
    // given since the leading zero bytes would otherwise end the string. The header promises 5
    // bytes and 3 are there, so the frame is incomplete and all 7 bytes stay in the buffer.
    QByteArray partial("\x00\x00\x00\x05"
                       "abc",
                       7);
    QCOMPARE(TakeFrame(partial, &payload), FrameStatus::Incomplete);
    QCOMPARE(partial.size(), 7);
}

// A 32-bit length field ends at 4294967295. The mapping is 4294967297 bytes long, two more than
// that, so a length cast without a check would turn into 1 and pass unnoticed.
void TestPluginWire::lengthsBeyondTheirFieldsAreRefused()
{
    // Address space, not memory: the bytes are never read, since the lengths
    // are refused before anything is copied.
    const std::size_t size = (std::size_t(1) << 32) + 1;
    void* bytes =
        mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (bytes == MAP_FAILED)
        QSKIP("no address space for 4 GiB");
    const auto* data = static_cast<const char*>(bytes);
    WireWriter wire;
    QVERIFY_THROWS_EXCEPTION(std::length_error, wire.text(std::string_view(data, size)));
    // The refused text must leave nothing behind, not even its length field, or the writer would
    // hold half a field.
    QVERIFY(wire.take().empty());
    QVERIFY_THROWS_EXCEPTION(std::length_error,
                             ::MakeFrame(std::string_view(data, kMaxFramePayload + 1)));
    // A frame of an honest length is still made.
    QCOMPARE(::MakeFrame(std::string_view(data, 16)).size(), kFrameHeaderSize + 16);
    munmap(bytes, size);
}

// Runs without a GUI, so no display is needed. The methods defined below it are already declared
// in the class, which is all that the macro needs.
QTEST_GUILESS_MAIN(TestPluginWire)
#include "tst_plugin_wire.moc"

void TestPluginWire::importLimitsRefuseBeforeKeeping_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("cause");
    const QString limit = QStringLiteral("the imported test passes a limit: ");
    // Both questions have 1001 answers with empty texts. The cause names question 1, which shows
    // that decoding stops at the first one over the limit.
    QTest::newRow("answers of one question")
        << importOf(2, VORKEL_IMPORT_MAX_ANSWERS + 1, 0, 0)
        << limit + QStringLiteral("question 1 has more than 1000 answers");
    // The question and its answer are both one byte too long; the question comes first and is the
    // one reported.
    QTest::newRow("text") << importOf(1, 1, VORKEL_IMPORT_MAX_TEXT + 1, 0)
                          << limit + QStringLiteral("the text of question 1 is longer than "
                                                    "1048576 bytes");
    QTest::newRow("notes") << importOf(0, 0, 0, VORKEL_IMPORT_MAX_NOTES + 1)
                           << limit + QStringLiteral("more than 100000 notes");
    // A count that the rest of the message could never hold is damage, found
    // before any room is made for it.
    QByteArray claims = importOf(0, 0, 0, 0);
    // The last eight bytes are two counts, questions and then notes, both 0 until now. A million
    // questions are claimed with four bytes left. A field added behind the notes would move this
    // offset.
    qToBigEndian(quint32(VORKEL_IMPORT_MAX_QUESTIONS), claims.data() + claims.size() - 8);
    QTest::newRow("question count beyond the message")
        << claims << QStringLiteral("truncated or damaged message");
}

void TestPluginWire::importLimitsRefuseBeforeKeeping()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, cause);
    PluginHostReply reply;
    QString error;
    QVERIFY(!DecodeReply(payload, &reply, &error));
    QCOMPARE(error, cause);
}

// Feeds ImportTally directly with sizes instead of texts. An empty string means accepted;
// otherwise the string is the cause, here without the prefix that DecodeReply's causes carry.
void TestPluginWire::importTallyCountsEveryLimit()
{
    // The limits a message of their size would be needed to reach, counted
    // without one.
    ImportTally questions;
    // Exactly the maximum is still accepted; the call after the loop is the first one too many.
    for (unsigned i = 0; i < VORKEL_IMPORT_MAX_QUESTIONS; ++i)
        QVERIFY(questions.question(0).empty());
    QCOMPARE(questions.question(0), std::string("more than 1000000 questions"));

    ImportTally answers;
    std::string why;
    // A question takes 1000 answers at most, so a new one is opened for each thousand. Questions 0
    // to 3999 use up the 4000000 answers, and the first answer of question 4000 is refused. The
    // check on q ends the loop should the limit never be reported.
    for (unsigned q = 0; why.empty(); ++q) {
        QVERIFY(answers.question(0).empty());
        for (unsigned k = 0; k < VORKEL_IMPORT_MAX_ANSWERS && why.empty(); ++k)
            why = answers.answer(0);
        QVERIFY(q <= VORKEL_IMPORT_MAX_ALL_ANSWERS / VORKEL_IMPORT_MAX_ANSWERS);
    }
    QCOMPARE(why, std::string("more than 4000000 answers in all"));

    ImportTally total;
    std::size_t added = 0;
    why.clear();
    // 134217728 / 1048576 is 128: the 128th note reaches the limit exactly and is accepted, the
    // 129th is refused. The refused one is added as well, hence the limit plus one text below.
    while (why.empty()) {
        why = total.note(VORKEL_IMPORT_MAX_TEXT);
        added += VORKEL_IMPORT_MAX_TEXT;
    }
    QCOMPARE(added, std::size_t(VORKEL_IMPORT_MAX_TOTAL) + VORKEL_IMPORT_MAX_TEXT);
    QCOMPARE(why, std::string("the texts together are longer than 134217728 bytes"));
    QCOMPARE(ImportTally().answer(0), std::string("an answer came before any question"));
}
