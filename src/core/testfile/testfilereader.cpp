// Reading streams the file through expat in blocks straight into the test, so
// that no copy of the whole file, nor a tree of it, is held; the blocks grow
// with what was read, and with the cut token expat holds, so that a token cut
// by a block's end, which expat reads again with the next block, costs no
// more than a few passes however long it is. expat reads within a memory budget that grows with the
// file, so no document, however it is shaped, makes it hold much more than the file's size. Only a
// failure reads the file once more, for the line it shows, after expat has given back all it held.
#include "testfile/testfile.h"

#include "testfile/inputfile.h"
#include "testfile/testfilebuilder.h"
#include "testfile/xmlencoding.h"
#include "testfile/xmlerror.h"

#include <algorithm>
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

// The next block of the document's bytes: false on failure (error says why),
// an empty block at the end.
using NextBlock = std::function<bool(qint64 size, QByteArray* block, QString* error)>;
// The whole document, for what only a failure needs.
using WholeDocument = std::function<bool(QByteArray* data, QString* error)>;

// size: the document's size in bytes.
TestFileRead readDocument(const NextBlock& next, const WholeDocument& whole, qint64 size,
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
        if (!next(std::max({kFirstBlock, fed / 4, reader.unparsed()}), &block, &error))
            return failedToOpen(error);
        if (first && !encoding.choose(block, &error)) {
            QByteArray data;
            return failed(XmlErrorMessage(whole(&data, &error) ? data : block, error, 1));
        }
        const bool last = block.isEmpty();
        fed += block.size();
        if (encoding.isUtf8()) {
            ok = reader.read(block, last);
        } else if (!encoding.toUtf8(block, &converted, &badEncodingLine)) {
            ok = false;
        } else {
            ok = reader.read(converted, last);
        }
        if (!ok || last)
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
    const NextBlock next = [&file](qint64 size, QByteArray* block, QString* readError) {
        block->resize(size);
        const qint64 n = file.read(block->data(), size, readError);
        if (n < 0)
            return false;
        block->resize(n);
        return true;
    };
    const WholeDocument whole = [&path](QByteArray* data, QString* readError) {
        return ReadInputFile(path, kMaxTestFileSize, data, readError);
    };
    return readDocument(next, whole, file.size(), keepEmpty);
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
    const NextBlock next = [&](qint64 size, QByteArray* block, QString*) {
        const qsizetype part = std::min(qsizetype(size), data.size() - offset);
        *block = QByteArray::fromRawData(data.constData() + offset, part);
        offset += part;
        return true;
    };
    const WholeDocument whole = [&data](QByteArray* copy, QString*) {
        *copy = data;
        return true;
    };
    return readDocument(next, whole, data.size());
}
