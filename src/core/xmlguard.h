// Checks made on a document's raw bytes around the XML parser: what it does not
// report, or not where the fault is, and what would make it work too hard.
#pragma once

#include <QByteArray>
#include <QString>

class QXmlStreamReader;

// The parse error message: the reason, "Line: " and the line number, then up
// to the first 40 characters of that line of the source.
QString XmlErrorMessage(const QByteArray& data, const QString& reason, qint64 line);

// For a document in UTF-8 (no other encoding declared, no UTF-16 or UTF-32
// byte-order mark): the 1-based line of the first byte that is not valid UTF-8,
// or 0 when every byte is. Documents in other encodings give 0; the parser
// decodes those itself.
qint64 FindInvalidUtf8Line(const QByteArray& data);

// Called when the reader stands on the document type declaration. Refuses
// external entities, which are never read, and internal entities whose
// references would expand to far more text than the file holds (the classic
// entity bombs). Returns an empty string when the declarations are harmless.
QString CheckEntityDeclarations(const QXmlStreamReader& reader, const QByteArray& data);
