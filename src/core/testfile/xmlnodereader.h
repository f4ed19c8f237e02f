// An XML document as the nodes the test file reader walks, read with expat.
//
// The reader goes by position, so the nodes come with their depth (the root
// element has depth 1, its children depth 2) and without element names. Blank
// text between nodes is dropped; blank text of depth kKeepBlankFrom or deeper
// that is all its element holds is kept, since an answer's text may be a
// single space. Adjacent text merges into one node, also across entity
// references; a CDATA section is a node of its own.
//
// Only what the caller can use is delivered: nodes deeper than `deepest` are
// checked but not reported, and a text's value only from `valueFrom` on (text
// above it reports whether it is blank or not, which decides whether it is a
// node). After stopReporting() the rest of the document is only checked.
//
// The document is checked as it goes: well-formedness and namespaces by expat,
// and the hostile shapes every reader of outside XML refuses by XmlGuard
// (external entities, entity amplification, many defaulted attributes, XML
// versions other than 1.0, documents past the memory budget).
#pragma once

#include "xmlguard.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <string>

#include <expat.h>

enum class XmlNodeKind : quint8 { Element, Text, CData, Comment, ProcessingInstruction };

class XmlNodeHandler
{
public:
    virtual ~XmlNodeHandler() = default;
    // An element at `depth`; attributes are expat's name/value pairs ending
    // in a null pointer (see XmlNodeReader::attribute).
    virtual void elementStarted(int depth, const XML_Char** attributes) = 0;
    virtual void elementEnded(int depth) = 0;
    // A node that is not an element at `depth`: its value (the text, the
    // comment, the data of a processing instruction) in UTF-8; a text above
    // `valueFrom` comes with an empty value.
    virtual void nodeRead(int depth, XmlNodeKind kind, QByteArrayView value) = 0;
};

class XmlNodeReader : public XmlGuard
{
public:
    // From this depth on, blank text that is all an element holds is kept.
    static constexpr int kKeepBlankFrom = 5;

    // memoryBudget: the most bytes expat may hold while it reads the document.
    XmlNodeReader(XmlNodeHandler& handler, int valueFrom, int deepest, qint64 memoryBudget);
    XmlNodeReader(const XmlNodeReader&) = delete;
    XmlNodeReader& operator=(const XmlNodeReader&) = delete;

    // Reads the next part of the document, in UTF-8; `last` marks its end.
    // False once the document has failed (see failure()).
    bool read(QByteArrayView utf8, bool last);
    // The same without a copy: the next part is put straight into expat's own
    // buffer, of which buffer() gives `size` bytes (nullptr once the document
    // has failed: expat could not hold them), and readBuffer() reads the
    // first `length` of them.
    char* buffer(qsizetype size);
    bool readBuffer(qsizetype length, bool last);
    void stopReporting();
    // How many of the bytes read so far expat holds unparsed, to read them
    // again with the next part: the start of a token that the last part cut.
    qint64 unparsed() const;
    // release() (XmlGuard) frees the parser; the failure stays, and read()
    // reads nothing after it.

    // Why the document failed: the reason in words, and where.
    struct Failure {
        XML_Error code = XML_ERROR_NONE; // XML_ERROR_ABORTED for our own refusals
        QString reason;                  // set for our own refusals only
        qint64 line = 0;
        qint64 column = 0;
        qint64 byteIndex = -1; // in the UTF-8 read so far
    };
    const Failure& failure() const { return m_failure; }

protected:
    void refused(Refusal refusal, const std::string& entity) override;

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEnd(void* self, const XML_Char* name);
    static void XMLCALL onText(void* self, const XML_Char* text, int length);
    static void XMLCALL onComment(void* self, const XML_Char* text);
    static void XMLCALL onInstruction(void* self, const XML_Char* target, const XML_Char* data);
    static void XMLCALL onCDataStart(void* self);
    static void XMLCALL onCDataEnd(void* self);

    // Records why expat stopped, unless one of our refusals did.
    void recordFailure();
    void flushText(bool atElementEnd);
    void nonTextNode(XmlNodeKind kind, QByteArrayView value);
    void refuse(const QString& reason);

    // Bytes handed to expat so far.
    qint64 m_fed = 0;
    XmlNodeHandler& m_handler;
    const int m_valueFrom;
    const int m_deepest;
    int m_depth = 0;
    // Whether the innermost open element has a child node yet.
    bool m_hasChildren = false;
    bool m_inCData = false;
    // Text read since the last node: whether there is any, whether it is all
    // blank, and its bytes where the value is kept.
    bool m_textPending = false;
    bool m_textBlank = true;
    std::string m_text;
    Failure m_failure;
};
