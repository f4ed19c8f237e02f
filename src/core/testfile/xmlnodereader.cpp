#include "testfile/xmlnodereader.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{

// Separates a prefixed name's namespace from its local name. It cannot stand
// in any XML 1.0 document, so no namespace name can hold it.
constexpr XML_Char kNamespaceSeparator = '\x01';

// Entity references may at most this many times over add to what the
// document holds itself, once their expansion passes the threshold: a test
// file needs a few short ones, if any, and a file of S bytes must not cost
// much more than S bytes' worth of reading.
constexpr float kMaxAmplification = 4.0f;
constexpr unsigned long long kAmplificationThreshold = 1 << 20;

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
    return static_cast<XmlNodeReader*>(self);
}

} // namespace

XmlNodeReader::XmlNodeReader(XmlNodeHandler& handler, int valueFrom, int deepest,
                             qint64 memoryBudget)
    : m_budget(memoryBudget), m_handler(handler), m_valueFrom(valueFrom), m_deepest(deepest)
{
    const XmlMemoryBudget::Use use(m_budget);
    constexpr XML_Char separator[] = {kNamespaceSeparator, '\0'};
    m_parser = XML_ParserCreate_MM("UTF-8", XmlMemoryBudget::Suite(), separator);
    if (!m_parser)
        return;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &onStart, &onEnd);
    XML_SetCharacterDataHandler(m_parser, &onText);
    XML_SetCommentHandler(m_parser, &onComment);
    XML_SetProcessingInstructionHandler(m_parser, &onInstruction);
    XML_SetCdataSectionHandler(m_parser, &onCDataStart, &onCDataEnd);
    XML_SetXmlDeclHandler(m_parser, &onXmlDeclaration);
    XML_SetStartDoctypeDeclHandler(m_parser, &onDoctype);
    XML_SetEntityDeclHandler(m_parser, &onEntity);
    XML_SetAttlistDeclHandler(m_parser, &onAttributeList);
    // Parameter entities, the external subset among them, are never read
    // (expat's default); no external entity handler is set either.
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, kMaxAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, kAmplificationThreshold);
}

XmlNodeReader::~XmlNodeReader()
{
    release();
}

void XmlNodeReader::release()
{
    if (!m_parser)
        return;
    // Everything expat holds goes at once and the budget is done with: the
    // blocks are freed without being counted, which spares looking up each
    // one's size.
    const XmlMemoryBudget::Use none(nullptr);
    XML_ParserFree(m_parser);
    m_parser = nullptr;
}

bool XmlNodeReader::read(QByteArrayView utf8, bool last)
{
    if (m_failure.code != XML_ERROR_NONE)
        return false;
    if (!m_parser) {
        m_failure.code = XML_ERROR_NO_MEMORY;
        return false;
    }
    const XmlMemoryBudget::Use use(m_budget);
    // expat takes an int's worth at a time.
    constexpr qsizetype kMaxPart = INT_MAX / 2;
    do {
        const qsizetype part = std::min(utf8.size(), kMaxPart);
        const bool end = last && part == utf8.size();
        if (XML_Parse(m_parser, utf8.data(), int(part), end) != XML_STATUS_OK) {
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
    if (!m_parser) {
        m_failure.code = XML_ERROR_NO_MEMORY;
        return nullptr;
    }
    if (size > INT_MAX) {
        // More than expat takes at a time: only an unreadable file gets here.
        m_failure.code = XML_ERROR_NO_MEMORY;
        return nullptr;
    }
    const XmlMemoryBudget::Use use(m_budget);
    void* buffer = XML_GetBuffer(m_parser, int(size));
    if (!buffer)
        recordFailure();
    return static_cast<char*>(buffer);
}

bool XmlNodeReader::readBuffer(qsizetype length, bool last)
{
    if (m_failure.code != XML_ERROR_NONE || !m_parser)
        return false;
    const XmlMemoryBudget::Use use(m_budget);
    if (XML_ParseBuffer(m_parser, int(length), last) != XML_STATUS_OK) {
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
    m_failure.code = XML_GetErrorCode(m_parser);
    if (m_failure.code == XML_ERROR_NO_MEMORY && m_budget.exceeded()) {
        m_failure.code = XML_ERROR_ABORTED;
        m_failure.reason = QStringLiteral("The file is too complex to read: its structure would "
                                          "take more than %1 MB of memory to read, far more than "
                                          "a test file of its size needs.")
                               .arg(m_budget.limit() >> 20);
    }
    m_failure.line = qint64(XML_GetCurrentLineNumber(m_parser));
    m_failure.column = qint64(XML_GetCurrentColumnNumber(m_parser));
    m_failure.byteIndex = qint64(XML_GetCurrentByteIndex(m_parser));
}

qint64 XmlNodeReader::unparsed() const
{
    if (!m_parser || m_failure.code != XML_ERROR_NONE)
        return 0;
    const XML_Index parsed = XML_GetCurrentByteIndex(m_parser);
    return parsed < 0 ? 0 : m_fed - qint64(parsed);
}

void XmlNodeReader::stopReporting()
{
    XML_SetElementHandler(m_parser, nullptr, nullptr);
    XML_SetCharacterDataHandler(m_parser, nullptr);
    XML_SetCommentHandler(m_parser, nullptr);
    XML_SetProcessingInstructionHandler(m_parser, nullptr);
    XML_SetCdataSectionHandler(m_parser, nullptr, nullptr);
}

const XML_Char* XmlNodeReader::attribute(const XML_Char** attributes, const char* name)
{
    for (const XML_Char** a = attributes; *a; a += 2)
        if (std::strcmp(*a, name) == 0)
            return a[1];
    return nullptr;
}

void XmlNodeReader::refuse(const QString& reason)
{
    if (m_failure.code != XML_ERROR_NONE)
        return;
    m_failure.code = XML_ERROR_ABORTED;
    m_failure.reason = reason;
    m_failure.line = qint64(XML_GetCurrentLineNumber(m_parser));
    m_failure.column = qint64(XML_GetCurrentColumnNumber(m_parser));
    m_failure.byteIndex = qint64(XML_GetCurrentByteIndex(m_parser));
    XML_StopParser(m_parser, XML_FALSE);
}

void XmlNodeReader::flushText(bool atElementEnd)
{
    if (!m_textPending)
        return;
    m_textPending = false;
    const int depth = m_depth + 1;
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
    flushText(false);
    m_hasChildren = true;
    m_handler.nodeRead(m_depth + 1, kind, value);
}

void XMLCALL XmlNodeReader::onStart(void* self, const XML_Char*, const XML_Char** attributes)
{
    XmlNodeReader& r = *reader(self);
    r.flushText(false);
    ++r.m_depth;
    r.m_hasChildren = false;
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
    r.m_hasChildren = true;
}

void XMLCALL XmlNodeReader::onText(void* self, const XML_Char* text, int length)
{
    XmlNodeReader& r = *reader(self);
    const int depth = r.m_depth + 1;
    if (r.m_depth == 0 || depth > r.m_deepest)
        return;
    if (depth >= r.m_valueFrom)
        r.m_text.append(text, size_t(length));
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
    r.flushText(false);
    r.m_inCData = true;
}

void XMLCALL XmlNodeReader::onCDataEnd(void* self)
{
    XmlNodeReader& r = *reader(self);
    r.m_inCData = false;
    r.nonTextNode(XmlNodeKind::CData, QByteArrayView(r.m_text.data(), qsizetype(r.m_text.size())));
    r.m_text.clear();
}

void XMLCALL XmlNodeReader::onXmlDeclaration(void* self, const XML_Char* version, const XML_Char*,
                                             int)
{
    if (version && std::strcmp(version, "1.0") != 0)
        reader(self)->refuse(QStringLiteral("Unsupported XML version."));
}

void XMLCALL XmlNodeReader::onDoctype(void* self, const XML_Char*, const XML_Char* systemId,
                                      const XML_Char* publicId, int)
{
    XmlNodeReader& r = *reader(self);
    if (systemId || publicId)
        r.m_externalSubsetLine = qint64(XML_GetCurrentLineNumber(r.m_parser));
}

void XMLCALL XmlNodeReader::onEntity(void* self, const XML_Char* name, int parameter,
                                     const XML_Char*, int, const XML_Char*,
                                     const XML_Char* systemId, const XML_Char* publicId,
                                     const XML_Char* notation)
{
    XmlNodeReader& r = *reader(self);
    if (parameter)
        return;
    if (systemId || publicId || notation) {
        r.refuse(QStringLiteral("The file declares the external entity '%1'; external entities "
                                "are never read.")
                     .arg(QString::fromUtf8(name)));
        return;
    }
    r.m_declaredEntities.insert(QString::fromUtf8(name));
}

void XMLCALL XmlNodeReader::onAttributeList(void* self, const XML_Char*, const XML_Char*,
                                            const XML_Char*, const XML_Char* defaultValue, int)
{
    XmlNodeReader& r = *reader(self);
    // Every element of a type gets all of its type's default attributes: many
    // of them would make each of many small elements cost a great deal.
    if (defaultValue && ++r.m_defaultedAttributes > kMaxDefaultedAttributes)
        r.refuse(QStringLiteral("The file's document type gives default values to more than %1 "
                                "attributes; a test file never needs that, so it is refused.")
                     .arg(kMaxDefaultedAttributes));
}
