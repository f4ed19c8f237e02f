// Reading streams the file through expat in blocks straight into the test, so
// that no copy of the whole file, nor a tree of it, is held; the blocks grow
// with what was read, and with the cut token expat holds, so that a token cut
// by a block's end, which expat reads again with the next block, costs no
// more than a few passes however long it is. A UTF-8 file, after its first
// block, is read straight into expat's own buffer, and its last block is
// parsed as the last, which spares expat going over it once more for line
// numbers. expat reads within a memory budget that grows with the file, so no
// document, however it is shaped, makes it hold much more than the file's
// size. Only a failure reads the file once more, for the line it shows, after
// expat has given back all it held.
#include "testfile/testfile.h"

#include "testfile/inputfile.h"
#include "testfile/testfilebuilder.h"
#include "testfile/xmlencoding.h"
#include "testfile/xmlerror.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace
{

constexpr qint64 kFirstBlock = qint64{64} * 1024;

TestFileRead failed(const QString& error)
{
    TestFileRead read;
    read.end = TestFileEnd::Failed;
    read.error = error;
    return read;
}

// A failure found before any line was read: the same three lines, at line 0.
TestFileRead failedToOpen(const QString& reason)
{
    return failed(XmlErrorMessage({}, reason, 0));
}

// Reads up to size of the document's next bytes into buffer: how many, 0 at
// the end, or -1 on failure (error says why).
using ReadBytes = std::function<qint64(char* buffer, qint64 size, QString* error)>;
// The whole document, for what only a failure needs.
using WholeDocument = std::function<bool(QByteArray* data, QString* error)>;

// Fills buffer with the document's next bytes, as many as size or as are
// left: how many in *filled, and in *end whether none are left. False on
// failure (error says why).
bool fill(const ReadBytes& readBytes, char* buffer, qint64 size, qint64* filled, bool* end,
          QString* error)
{
    *filled = 0;
    *end = false;
    while (*filled < size) {
        const qint64 n = readBytes(buffer + *filled, size - *filled, error);
        if (n < 0)
            return false;
        if (n == 0) {
            *end = true;
            break;
        }
        *filled += n;
    }
    return true;
}

// How reading one block went: more to come, the document's end read, the
// reader refused the document, or the file could not be read (the error
// says why).
enum class BlockRead { More, End, Refused, Unreadable };

// The next block of a UTF-8 file after its first, read straight into expat's
// own buffer: want bytes, but no more than the `left` the file should still
// hold, as expat would have been handed them. Where the file should end, one
// more byte shows whether it did or has grown since; a grown file is read on.
BlockRead readIntoParser(XmlNodeReader& reader, const ReadBytes& readBytes, qint64 want,
                         qint64 left, qint64* fed, QString* error)
{
    const qint64 part = left > 0 ? std::min(want, left) : left == 0 ? 1 : want;
    char* buffer = reader.buffer(part);
    if (!buffer)
        return BlockRead::Refused;
    qint64 filled = 0;
    bool end = false;
    if (!fill(readBytes, buffer, part, &filled, &end, error))
        return BlockRead::Unreadable;
    char next = 0;
    qint64 grown = 0;
    if (!end && filled == left) {
        grown = readBytes(&next, 1, error);
        if (grown < 0)
            return BlockRead::Unreadable;
        end = grown == 0;
    }
    *fed += filled + grown;
    if (!reader.readBuffer(filled, end) ||
        (grown > 0 && !reader.read(QByteArrayView(&next, 1), false)))
        return BlockRead::Refused;
    return end ? BlockRead::End : BlockRead::More;
}

// size: the document's size in bytes.
TestFileRead readDocument(const ReadBytes& readBytes, const WholeDocument& whole, qint64 size,
                          bool keepEmpty = false)
{
    TestFileBuilder builder;
    if (keepEmpty)
        builder.keepEmpty();
    XmlNodeReader reader(builder, TestFileBuilder::kValueFrom, TestFileBuilder::kDeepest,
                         XmlMemoryBudget::ForFile(size));
    builder.attach(&reader);
    XmlEncoding encoding;
    QByteArray block;
    QByteArray converted;
    QString error;
    qint64 fed = 0;
    bool ok = true;
    qint64 badEncodingLine = 0;
    for (bool first = true;; first = false) {
        // As long as the cut token at least: a long one, read again with each
        // block until it ends, doubles each time, so it is read about twice.
        const qint64 want = std::max({kFirstBlock, fed / 4, reader.unparsed()});
        BlockRead step = BlockRead::More;
        if (!first && encoding.isUtf8()) {
            step = readIntoParser(reader, readBytes, want, size - fed, &fed, &error);
        } else {
            qint64 filled = 0;
            bool end = false;
            block.resize(want);
            if (!fill(readBytes, block.data(), want, &filled, &end, &error))
                return failedToOpen(error);
            block.resize(filled);
            if (first && !encoding.choose(block, &error)) {
                QByteArray data;
                return failed(XmlErrorMessage(whole(&data, &error) ? data : block, error, 1));
            }
            fed += filled;
            bool read = false;
            if (encoding.isUtf8()) {
                read = reader.read(block, end);
            } else if (encoding.toUtf8(block, &converted, &badEncodingLine)) {
                read = reader.read(converted, false);
                // The decoder hears of the end from an empty block after the last.
                if (read && end)
                    read = encoding.toUtf8({}, &converted, &badEncodingLine) &&
                           reader.read(converted, true);
            }
            step = !read ? BlockRead::Refused : end ? BlockRead::End : BlockRead::More;
        }
        if (step == BlockRead::Unreadable)
            return failedToOpen(error);
        ok = step != BlockRead::Refused;
        if (step != BlockRead::More)
            break;
    }

    const bool externalSubset = ok && reader.hasExternalSubset();
    if (ok && !externalSubset)
        return builder.take();
    reader.release();

    QByteArray data;
    if (!whole(&data, &error))
        return failedToOpen(error);
    if (badEncodingLine > 0)
        return failed(XmlErrorMessage(
            data, QStringLiteral("Encountered incorrectly encoded content."), badEncodingLine));
    if (!ok)
        return failed(XmlErrorMessage(data,
                                      XmlFailureReason(reader.failure(), data, encoding.isUtf8()),
                                      reader.failure().line));
    // expat drops a reference to an undeclared entity inside an attribute value
    // when the file has an external subset, which might have declared it.
    const QString name =
        FirstUndeclaredReference(DecodedXmlDocument(data), reader.declaredEntities());
    if (!name.isEmpty())
        return failed(XmlErrorMessage(data,
                                      QStringLiteral("Entity '%1' is not declared in the file; "
                                                     "external declarations are never read.")
                                          .arg(name),
                                      reader.externalSubsetLine()));
    return builder.take();
}

} // namespace

QString UntitledTestTitle()
{
    return QStringLiteral("Untitled test");
}

namespace
{

TestFileRead readFile(const QString& path, bool keepEmpty)
{
    InputFile file;
    QString error;
    if (!file.open(path, kMaxTestFileSize, &error))
        return failedToOpen(error);
    const ReadBytes readBytes = [&file](char* buffer, qint64 size, QString* readError) {
        return file.read(buffer, size, readError);
    };
    const WholeDocument whole = [&path](QByteArray* data, QString* readError) {
        return ReadInputFile(path, kMaxTestFileSize, data, readError);
    };
    return readDocument(readBytes, whole, file.size(), keepEmpty);
}

} // namespace

TestFileRead ReadTestFile(const QString& path)
{
    return readFile(path, false);
}

TestFileRead ReadRecoveryCopy(const QString& path)
{
    return readFile(path, true);
}

TestFileRead ReadTestData(const QByteArray& data)
{
    qsizetype offset = 0;
    const ReadBytes readBytes = [&](char* buffer, qint64 size, QString*) {
        const qsizetype part = std::min(qsizetype(size), data.size() - offset);
        std::memcpy(buffer, data.constData() + offset, size_t(part));
        offset += part;
        return qint64(part);
    };
    const WholeDocument whole = [&data](QByteArray* copy, QString*) {
        *copy = data;
        return true;
    };
    return readDocument(readBytes, whole, data.size());
}
