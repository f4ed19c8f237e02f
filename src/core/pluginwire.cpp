/*
 * Turns plugin host requests and replies into payload bytes and back, and wraps payloads in
 * length-prefixed frames. The encoders append fields through Writer, and the decoders must read
 * the same fields in the same order through Reader, because the bytes carry no field names. A
 * failed read yields zero or an empty text, so a decoder can read straight on and test ok() after
 * the last field, then atEnd(). The caller's result is written only when both hold. TakeFrame cuts
 * one payload at a time off a buffer that may hold part of a frame or several.
 */
#include "pluginwire.h"

#include <QtEndian>

namespace
{

constexpr quint32 kMagic = 0x564B5048; // "VKPH"
// DecodeRequest accepts exactly this number, so any change to the field layout needs a new one.
constexpr quint32 kProtocolVersion = 2;
// No honest frame comes near this; a larger length means a garbled stream.
constexpr quint32 kMaxFrame = 256u * 1024u * 1024u;

class Writer
{
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_data.append(b, 4);
    }
    void u64(quint64 v)
    {
        char b[8];
        qToBigEndian(v, b);
        m_data.append(b, 8);
    }
    void text(const QString& s)
    {
        // The prefix counts UTF-8 bytes, not characters: "é" is written as length 2 and two bytes.
        const QByteArray utf8 = s.toUtf8();
        u32(quint32(utf8.size()));
        m_data.append(utf8);
    }
    void texts(const QStringList& list)
    {
        u32(quint32(list.size()));
        for (const QString& s : list)
            text(s);
    }
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

// Reads fields until the first one that runs past the end; from then on every
// read fails and ok() is false.
class Reader
{
public:
    // Keeps a reference, not a copy, so the byte array must outlive the Reader.
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_pos == m_data.size(); }

    quint8 u8()
    {
        if (!need(1))
            return 0;
        return quint8(m_data.at(m_pos++));
    }
    quint32 u32()
    {
        if (!need(4))
            return 0;
        const quint32 v = qFromBigEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    quint64 u64()
    {
        if (!need(8))
            return 0;
        const quint64 v = qFromBigEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        return v;
    }
    QString text()
    {
        const quint32 n = u32();
        // If the length itself could not be read, n is 0 but need() still returns false, because
        // m_ok stays false.
        if (!need(qsizetype(n)))
            return {};
        const QString s = QString::fromUtf8(m_data.constData() + m_pos, qsizetype(n));
        m_pos += qsizetype(n);
        return s;
    }
    // A count of items that each take at least minItemSize bytes.
    quint32 count(qsizetype minItemSize)
    {
        const quint32 n = u32();
        // Refuses a count the remaining bytes cannot hold before a loop runs on it. With 20 bytes
        // left and minItemSize 8, 20 / 8 = 2, so a count of 3 fails. minItemSize must not be 0.
        if (m_ok && qsizetype(n) > (m_data.size() - m_pos) / minItemSize)
            m_ok = false;
        return m_ok ? n : 0;
    }
    QStringList texts()
    {
        QStringList list;
        // Even an empty text takes 4 bytes, its length prefix.
        const quint32 n = count(4);
        for (quint32 i = 0; i < n && m_ok; ++i)
            list << text();
        return list;
    }
    bool flag()
    {
        const quint8 v = u8();
        // Only 0 and 1 are flags; another value marks the whole payload as damaged instead of
        // counting as true.
        if (v > 1)
            m_ok = false;
        return v == 1;
    }

private:
    bool need(qsizetype n)
    {
        // Compares with the bytes left rather than adding n to m_pos, which could overflow. The n
        // < 0 test catches a u32 length that turns negative where qsizetype has 32 bits.
        if (m_ok && (n < 0 || m_data.size() - m_pos < n))
            m_ok = false;
        return m_ok;
    }

    const QByteArray& m_data;
    qsizetype m_pos = 0;
    bool m_ok = true;
};

// Returns false so that a decoder can report and leave in one statement; error may be null.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool validStatus(quint8 v)
{
    // Relies on Exception being the highest status and on the values running from 0 without gaps.
    // A status added after it is rejected until this bound moves.
    return v <= quint8(PluginCallStatus::Exception);
}

} // namespace

QByteArray EncodeRequest(const PluginHostRequest& request)
{
    Writer w;
    w.u32(kMagic);
    w.u32(kProtocolVersion);
    w.u8(quint8(request.command));
    // A Names request carries nothing but the paths; the other members are dropped and arrive with
    // their defaults.
    if (request.command == PluginHostRequest::Command::Names) {
        w.texts(request.pluginPaths);
        return w.data();
    }
    // value(0) yields an empty text for an empty list, where at(0) would be out of range.
    w.text(request.pluginPaths.value(0));
    w.u8(request.oneRight ? 1 : 0);
    w.text(request.title);
    w.text(request.alertText);
    w.text(request.appTitle);
    w.u32(quint32(request.questions.size()));
    for (const PluginQuestionData& q : request.questions) {
        w.text(q.text);
        w.u32(quint32(q.answers.size()));
        for (const PluginAnswerData& a : q.answers) {
            w.text(a.text);
            w.u8(a.isRight ? 1 : 0);
        }
    }
    w.text(request.dialog.title);
    w.texts(request.dialog.filters);
    w.text(request.dialog.defaultSuffix);
    w.text(request.dialog.initialFolder);
    w.u64(request.parentWindow);
    w.u8(request.batch ? 1 : 0);
    w.text(request.outputPath);
    return w.data();
}

bool DecodeRequest(const QByteArray& payload, PluginHostRequest* request, QString* error)
{
    Reader r(payload);
    if (r.u32() != kMagic || !r.ok())
        return fail(error, QStringLiteral("not a plugin host request"));
    // A payload that ends after the magic reads as version 0 and is refused here.
    const quint32 version = r.u32();
    if (version != kProtocolVersion)
        return fail(error, QStringLiteral("unknown protocol version %1").arg(version));
    PluginHostRequest out;
    const quint8 command = r.u8();
    if (command == quint8(PluginHostRequest::Command::Names)) {
        out.command = PluginHostRequest::Command::Names;
        out.pluginPaths = r.texts();
    } else if (command == quint8(PluginHostRequest::Command::Export)) {
        out.command = PluginHostRequest::Command::Export;
        out.pluginPaths = QStringList{r.text()};
        out.oneRight = r.flag();
        out.title = r.text();
        out.alertText = r.text();
        out.appTitle = r.text();
        // A question takes at least 8 bytes: 4 for its text length and 4 for its answer count.
        const quint32 questions = r.count(8);
        for (quint32 i = 0; i < questions && r.ok(); ++i) {
            PluginQuestionData q;
            q.text = r.text();
            // An answer takes at least 5 bytes: 4 for its text length and 1 for the flag.
            const quint32 answers = r.count(5);
            for (quint32 j = 0; j < answers && r.ok(); ++j) {
                PluginAnswerData a;
                a.text = r.text();
                a.isRight = r.flag();
                q.answers << a;
            }
            out.questions << q;
        }
        out.dialog.title = r.text();
        out.dialog.filters = r.texts();
        out.dialog.defaultSuffix = r.text();
        out.dialog.initialFolder = r.text();
        out.parentWindow = r.u64();
        out.batch = r.flag();
        out.outputPath = r.text();
    } else {
        return fail(error, QStringLiteral("unknown command %1").arg(command));
    }
    // One check covers every field read above, since a failure anywhere keeps ok() false.
    if (!r.ok())
        return fail(error, QStringLiteral("truncated or damaged request"));
    // Leftover bytes mean that both sides disagree about the layout, even though each field could
    // be read.
    if (!r.atEnd())
        return fail(error, QStringLiteral("unexpected data after the request"));
    *request = out;
    return true;
}

QByteArray EncodeReply(const PluginHostReply& reply)
{
    Writer w;
    w.u8(quint8(reply.kind));
    // Only the members that belong to the kind are written. A new kind needs a case here and a
    // matching one in DecodeReply.
    switch (reply.kind) {
    case PluginHostReply::Kind::Name:
        w.u32(reply.index);
        w.u8(quint8(reply.status));
        w.text(reply.name);
        break;
    case PluginHostReply::Kind::ExportResult:
        w.u8(quint8(reply.status));
        break;
    case PluginHostReply::Kind::DialogOpened:
    case PluginHostReply::Kind::DialogClosed:
        break;
    case PluginHostReply::Kind::Message:
        w.text(reply.text);
        break;
    }
    return w.data();
}

bool DecodeReply(const QByteArray& payload, PluginHostReply* reply, QString* error)
{
    Reader r(payload);
    PluginHostReply out;
    // An empty payload reads as kind 0, which no enumerator uses, so it ends in the default
    // branch.
    const quint8 kind = r.u8();
    switch (kind) {
    case quint8(PluginHostReply::Kind::Name): {
        out.kind = PluginHostReply::Kind::Name;
        out.index = r.u32();
        const quint8 status = r.u8();
        // Checked before the cast so that out.status holds a named value. A missing status byte
        // reads as 0, passes as Done here and is caught by the ok() check below.
        if (!validStatus(status))
            return fail(error, QStringLiteral("unknown call status %1").arg(status));
        out.status = PluginCallStatus(status);
        out.name = r.text();
        break;
    }
    case quint8(PluginHostReply::Kind::ExportResult): {
        out.kind = PluginHostReply::Kind::ExportResult;
        const quint8 status = r.u8();
        if (!validStatus(status))
            return fail(error, QStringLiteral("unknown call status %1").arg(status));
        out.status = PluginCallStatus(status);
        break;
    }
    case quint8(PluginHostReply::Kind::DialogOpened):
        out.kind = PluginHostReply::Kind::DialogOpened;
        break;
    case quint8(PluginHostReply::Kind::DialogClosed):
        out.kind = PluginHostReply::Kind::DialogClosed;
        break;
    case quint8(PluginHostReply::Kind::Message):
        out.kind = PluginHostReply::Kind::Message;
        out.text = r.text();
        break;
    default:
        return fail(error, QStringLiteral("unknown reply kind %1").arg(kind));
    }
    if (!r.ok())
        return fail(error, QStringLiteral("truncated or damaged reply"));
    if (!r.atEnd())
        return fail(error, QStringLiteral("unexpected data after the reply"));
    *reply = out;
    return true;
}

QByteArray MakeFrame(const QByteArray& payload)
{
    Writer w;
    // The length does not count its own 4 bytes: a 3-byte payload becomes a 7-byte frame starting
    // 00 00 00 03.
    w.u32(quint32(payload.size()));
    return w.data() + payload;
}

FrameStatus TakeFrame(QByteArray& buffer, QByteArray* payload)
{
    // Without all 4 length bytes there is nothing to judge yet. *payload is written only for
    // Complete.
    if (buffer.size() < 4)
        return FrameStatus::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    // Tested before the wait for more bytes; otherwise a garbled length would look like a frame
    // still on its way. The buffer stays as it was, so another call gives Invalid again.
    if (length > kMaxFrame)
        return FrameStatus::Invalid;
    if (buffer.size() - 4 < qsizetype(length))
        return FrameStatus::Incomplete;
    *payload = buffer.mid(4, qsizetype(length));
    // Removes prefix and payload together so that the next frame starts at byte 0. With 10 bytes
    // buffered and length 3, 7 go and 3 stay.
    buffer.remove(0, 4 + qsizetype(length));
    return FrameStatus::Complete;
}
