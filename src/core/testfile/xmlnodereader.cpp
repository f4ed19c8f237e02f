/*
 * Feeds UTF-8 to expat and reports the document's nodes, with their depth, to an XmlNodeHandler.
 * Bytes come in through read(), or through buffer() followed by readBuffer(); expat then calls the
 * static callbacks, which track the depth and gather text until a node is complete. The first
 * failure stays in m_failure and blocks further input. Each call that feeds the parser runs under
 * its memory budget.
 */
#include "testfile/xmlnodereader.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

bool isBlank(const XML_Char* text, int length)
{
    for (int i = 0; i < length; ++i) {
        const XML_Char c = text[i];
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r')
            return false;
    }
    return true;
}

XmlNodeReader* reader(void* self)
{
    return static_cast<XmlNodeReader*>(XmlGuard::of(self));
}

} // namespace

XmlNodeReader::XmlNodeReader(XmlNodeHandler& handler, int valueFrom, int deepest,
                             qint64 memoryBudget)
    : XmlGuard(memoryBudget, "UTF-8"), m_handler(handler), m_valueFrom(valueFrom),
      m_deepest(deepest)
{
    XML_Parser p = parser();
    // A constructor cannot report the failure; the first read() or buffer() does, as lack of
    // memory.
    if (!p)
        return;
    XML_SetElementHandler(p, &onStart, &onEnd);
    XML_SetCharacterDataHandler(p, &onText);
    XML_SetCommentHandler(p, &onComment);
    XML_SetProcessingInstructionHandler(p, &onInstruction);
    XML_SetCdataSectionHandler(p, &onCDataStart, &onCDataEnd);
}

bool XmlNodeReader::read(QByteArrayView utf8, bool last)
{
    if (m_failure.code != XML_ERROR_NONE)
        return false;
    if (!parser()) {
        m_failure.code = XML_ERROR_NO_MEMORY;
        return false;
    }
    const XmlMemoryBudget::Use use(budget());
    // expat takes an int's worth at a time.
    constexpr qsizetype kMaxPart = INT_MAX / 2;
    // Runs at least once, so that an empty last block still tells expat that the document ends.
    do {
        const qsizetype part = std::min(utf8.size(), kMaxPart);
        // Only the final part may end the document: 2500000000 bytes go in as two parts of
        // 1073741823 and one of 352516354.
        const bool end = last && part == utf8.size();
        if (XML_Parse(parser(), utf8.data(), int(part), end) != XML_STATUS_OK) {
            recordFailure();
            return false;
        }
        m_fed += part;
        utf8 = utf8.sliced(part);
    } while (!utf8.isEmpty());
    return true;
}

char* XmlNodeReader::buffer(qsizetype size)
{
    if (m_failure.code != XML_ERROR_NONE)
        return nullptr;
    if (!parser()) {
        m_failure.code = XML_ERROR_NO_MEMORY;
        return nullptr;
    }
    if (size > INT_MAX) {
        // More than expat takes at a time: only an unreadable file gets here.
        m_failure.code = XML_ERROR_NO_MEMORY;
        return nullptr;
    }
    const XmlMemoryBudget::Use use(budget());
    void* buffer = XML_GetBuffer(parser(), int(size));
    if (!buffer)
        recordFailure();
    return static_cast<char*>(buffer);
}

bool XmlNodeReader::readBuffer(qsizetype length, bool last)
{
    if (m_failure.code != XML_ERROR_NONE || !parser())
        return false;
    const XmlMemoryBudget::Use use(budget());
    if (XML_ParseBuffer(parser(), int(length), last) != XML_STATUS_OK) {
        recordFailure();
        return false;
    }
    m_fed += length;
    return true;
}

void XmlNodeReader::recordFailure()
{
    // Our own refusals have recorded their reason and place already.
    if (m_failure.code != XML_ERROR_NONE)
        return;
    m_failure.code = XML_GetErrorCode(parser());
    // A refusal by the budget looks like lack of memory to expat. It becomes XML_ERROR_ABORTED so
    // that XmlFailureReason passes this reason on; a limit of 20971520 bytes reads as 20 MB.
    if (m_failure.code == XML_ERROR_NO_MEMORY && budget().exceeded()) {
        m_failure.code = XML_ERROR_ABORTED;
        m_failure.reason = QStringLiteral("The file is too complex to read: its structure would "
                                          "take more than %1 MB of memory to read, far more than "
                                          "a test file of its size needs.")
                               .arg(budget().limit() >> 20);
    }
    m_failure.line = qint64(XML_GetCurrentLineNumber(parser()));
    m_failure.column = qint64(XML_GetCurrentColumnNumber(parser()));
    m_failure.byteIndex = qint64(XML_GetCurrentByteIndex(parser()));
}

qint64 XmlNodeReader::unparsed() const
{
    if (!parser() || m_failure.code != XML_ERROR_NONE)
        return 0;
    const XML_Index parsed = XML_GetCurrentByteIndex(parser());
    // With 100 bytes fed and expat at byte 90, 10 are left. m_fed grows only after a block is
    // parsed, so the figure holds between blocks, not inside a handler's call. A negative index
    // means expat has no position.
    return parsed < 0 ? 0 : m_fed - qint64(parsed);
}

// The parser goes on checking the document, but depth and text are no longer tracked. Needs a
// parser that was created.
void XmlNodeReader::stopReporting()
{
    XML_SetElementHandler(parser(), nullptr, nullptr);
    XML_SetCharacterDataHandler(parser(), nullptr);
    XML_SetCommentHandler(parser(), nullptr);
    XML_SetProcessingInstructionHandler(parser(), nullptr);
    XML_SetCdataSectionHandler(parser(), nullptr, nullptr);
}

void XmlNodeReader::refuse(const QString& reason)
{
    if (m_failure.code != XML_ERROR_NONE)
        return;
    m_failure.code = XML_ERROR_ABORTED;
    m_failure.reason = reason;
    m_failure.line = qint64(XML_GetCurrentLineNumber(parser()));
    m_failure.column = qint64(XML_GetCurrentColumnNumber(parser()));
    m_failure.byteIndex = qint64(XML_GetCurrentByteIndex(parser()));
    // Not resumable: the running parse call returns an error, and recordFailure then leaves the
    // reason and place set here alone.
    XML_StopParser(parser(), XML_FALSE);
}

void XmlNodeReader::flushText(bool atElementEnd)
{
    if (!m_textPending)
        return;
    m_textPending = false;
    const int depth = m_depth + 1;
    // Blank text counts only as the sole content of an element, and only from kKeepBlankFrom down:
    // there "<a> </a>" keeps its space, while "<a> <b/></a>" loses it.
    const bool keep = !m_textBlank || (atElementEnd && depth >= kKeepBlankFrom && !m_hasChildren);
    m_textBlank = true;
    if (keep) {
        m_hasChildren = true;
        m_handler.nodeRead(depth, XmlNodeKind::Text,
                           QByteArrayView(m_text.data(), qsizetype(m_text.size())));
    }
    m_text.clear();
}

void XmlNodeReader::nonTextNode(XmlNodeKind kind, QByteArrayView value)
{
    // Outside the root (before or after it) nothing counts.
    if (m_depth == 0 || m_depth >= m_deepest)
        return;
    // Text before this node is reported first, which keeps document order; a comment therefore
    // splits the text around it into two nodes.
    flushText(false);
    m_hasChildren = true;
    m_handler.nodeRead(m_depth + 1, kind, value);
}

void XMLCALL XmlNodeReader::onStart(void* self, const XML_Char*, const XML_Char** attributes)
{
    XmlNodeReader& r = *reader(self);
    // The pending text belongs to the parent, so it must go out before the depth changes.
    r.flushText(false);
    ++r.m_depth;
    r.m_hasChildren = false;
    // Deeper elements are still counted, so that m_depth is right again when they end.
    if (r.m_depth <= r.m_deepest)
        r.m_handler.elementStarted(r.m_depth, attributes);
}

void XMLCALL XmlNodeReader::onEnd(void* self, const XML_Char*)
{
    XmlNodeReader& r = *reader(self);
    r.flushText(true);
    if (r.m_depth <= r.m_deepest)
        r.m_handler.elementEnded(r.m_depth);
    --r.m_depth;
    // The element just ended is a child of the one returned to, so m_hasChildren needs no stack.
    r.m_hasChildren = true;
}

void XMLCALL XmlNodeReader::onText(void* self, const XML_Char* text, int length)
{
    XmlNodeReader& r = *reader(self);
    const int depth = r.m_depth + 1;
    if (r.m_depth == 0 || depth > r.m_deepest)
        return;
    // Above m_valueFrom the bytes are not stored, and a text node is reported with an empty value.
    // Expat may deliver one text in several pieces, hence the append.
    if (depth >= r.m_valueFrom)
        r.m_text.append(text, size_t(length));
    // Text of a CDATA section is never marked pending; onCDataEnd reports it instead of flushText.
    if (r.m_inCData)
        return;
    r.m_textPending = true;
    if (r.m_textBlank && !isBlank(text, length))
        r.m_textBlank = false;
}

void XMLCALL XmlNodeReader::onComment(void* self, const XML_Char* text)
{
    reader(self)->nonTextNode(XmlNodeKind::Comment, QByteArrayView(text));
}

void XMLCALL XmlNodeReader::onInstruction(void* self, const XML_Char*, const XML_Char* data)
{
    reader(self)->nonTextNode(XmlNodeKind::ProcessingInstruction, QByteArrayView(data));
}

void XMLCALL XmlNodeReader::onCDataStart(void* self)
{
    XmlNodeReader& r = *reader(self);
    // Also empties m_text, so that it holds nothing but the section when onCDataEnd reads it.
    r.flushText(false);
    r.m_inCData = true;
}

void XMLCALL XmlNodeReader::onCDataEnd(void* self)
{
    XmlNodeReader& r = *reader(self);
    r.m_inCData = false;
    // The flush inside nonTextNode returns at once because no text is pending; otherwise it would
    // clear m_text while value still points into it.
    r.nonTextNode(XmlNodeKind::CData, QByteArrayView(r.m_text.data(), qsizetype(r.m_text.size())));
    r.m_text.clear();
}

// Goes through refuse(), so an earlier failure keeps its own reason.
void XmlNodeReader::refused(Refusal refusal, const std::string& entity)
{
    switch (refusal) {
    case Refusal::XmlVersion:
        refuse(QStringLiteral("Unsupported XML version."));
        break;
    case Refusal::ExternalEntity:
        refuse(QStringLiteral("The file declares the external entity '%1'; external entities "
                              "are never read.")
                   .arg(QString::fromStdString(entity)));
        break;
    case Refusal::DefaultedAttributes:
        refuse(QStringLiteral("The file's document type gives default values to more than %1 "
                              "attributes; a test file never needs that, so it is refused.")
                   .arg(kMaxDefaultedAttributes));
        break;
    }
}
