// Test texts as XML in UTF-8, escaped for the test file by the shared
// escaper (markupescape.h, which says exactly what is escaped), into a buffer
// that grows as the file does.
#pragma once

#include "markupescape.h"

#include <QByteArray>
#include <QStringView>

// The index of the first character of text that XML 1.0 cannot hold (as
// XmlEscapedWriter::append finds it), or -1.
qsizetype FirstUnwritableCharacter(QStringView text);

class XmlEscapedWriter
{
public:
    using Context = XmlEscapeContext;

    // Appends text escaped for its context. Returns the index of the first
    // character XML 1.0 cannot hold (a control other than tab, CR and LF,
    // U+FFFE, U+FFFF or an unpaired surrogate), or -1 when all of it was
    // written; after a failure the buffer holds an unspecified part of it.
    qsizetype append(QStringView text, Context context);
    // Appends ASCII markup as it is.
    void appendRaw(const char* ascii, qsizetype size);
    template <qsizetype N> void appendRaw(const char (&ascii)[N]) { appendRaw(ascii, N - 1); }

    void reserve(qsizetype bytes);
    qsizetype size() const { return m_used; }
    // The bytes written so far, valid until the next call.
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.constData(), m_used); }
    // Empties the writer and keeps its buffer.
    void clear() { m_used = 0; }
    // The bytes written so far; the writer is empty afterwards.
    QByteArray take();

private:
    char* room(qsizetype bytes);

    QByteArray m_bytes;
    qsizetype m_used = 0;
};
