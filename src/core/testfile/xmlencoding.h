// The encoding of an XML document and its conversion to the UTF-8 that the
// parser reads.
//
// A byte-order mark decides, or else the layout of the first character
// (UTF-16 and UTF-32 without a mark), or else the encoding the XML declaration
// names; without any of these the document is UTF-8. A byte-order mark and a
// declaration that name different encodings are refused, as XML requires.
// UTF-8 passes through as it is; any other encoding Qt knows is decoded block
// by block and handed on as UTF-8. Line ends pass unchanged, so the parser's
// line numbers are the document's.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <optional>

class XmlEncoding
{
public:
    // Chooses the encoding from the document's first bytes (at least its
    // first 256, or all of it); fails for an encoding Qt cannot decode.
    bool choose(QByteArrayView head, QString* error);
    // Whether the bytes are UTF-8 already and need no conversion.
    bool isUtf8() const { return !m_decoder; }

    // Converts the next block of a document in another encoding. Fails when
    // the block holds bytes the encoding does not allow; badLine is then the
    // line (1-based) where the first such byte is.
    bool toUtf8(QByteArrayView block, QByteArray* utf8, qint64* badLine);

private:
    std::optional<QStringDecoder> m_decoder;
    // Line ends seen so far, for badLine; a CR may be the first half of CR LF.
    qint64 m_lines = 1;
    bool m_afterCr = false;
};

// The encoding named in the XML declaration at the start of data, or an empty
// string when there is none.
QString DeclaredXmlEncoding(QByteArrayView data);

// Whether data starts with a byte-order mark of UTF-8, UTF-16 or UTF-32.
bool StartsWithByteOrderMark(QByteArrayView data);
