// What the user reads when a document is not a well-formed XML file: the
// reason, the line, and the start of that line of the source.
#pragma once

#include "testfile/xmlnodereader.h"

#include <QByteArrayView>
#include <QString>

#include <set>
#include <string>

// The three lines: the reason; "Line: " and the line number; up to the first
// 40 characters of that line of the source, decoded as the document is.
QString XmlErrorMessage(QByteArrayView data, const QString& reason, qint64 line);

// The reason for a failure in words, for a document whose bytes are data.
QString XmlFailureReason(const XmlNodeReader::Failure& failure, QByteArrayView data,
                         bool utf8Input);

// The whole document as text, decoded as its byte-order mark or declaration say.
QString DecodedXmlDocument(QByteArrayView data);

// The name of the first general entity reference in text that is neither
// predefined, a character reference, nor declared; empty when there is none.
QString FirstUndeclaredReference(QStringView text, const std::set<std::string>& declared);
