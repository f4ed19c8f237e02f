#include "xmlinput.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vkp
{

namespace
{

// Separates a name's namespace from its local name; no XML name holds it.
constexpr XML_Char kSeparator = '\x01';
// Entity references may at most this many times over add to what the
// document holds itself, once their expansion passes the threshold.
constexpr float kMaxAmplification = 4.0f;
constexpr unsigned long long kAmplificationThreshold = 1 << 20;
// The most attributes the document type may give default values to.
constexpr int kMaxDefaultedAttributes = 16;

// expat's memory for one document: half the document again plus a fixed
// margin. Ordinary files need far less; only shapes no test has (a start tag
// of many megabytes, elements nested hundreds of thousands deep) need more.
// expat's allocation functions take no context: the budget of the document
// being read on this thread counts, and each block remembers its size.
constexpr std::size_t kMemoryMargin = std::size_t(16) << 20;

struct Budget {
    std::size_t limit = 0;
    std::size_t held = 0;
    bool exceeded = false;
};
thread_local Budget* t_budget = nullptr;

struct alignas(std::max_align_t) BlockHeader {
    std::size_t size;
};

bool take(std::size_t bytes)
{
    if (!t_budget)
        return true;
    if (t_budget->held + bytes > t_budget->limit) {
        t_budget->exceeded = true;
        return false;
    }
    t_budget->held += bytes;
    return true;
}

void give(std::size_t bytes)
{
    if (t_budget)
        t_budget->held -= bytes;
}

void* allocate(std::size_t size)
{
    if (!take(size))
        return nullptr;
    void* raw = std::malloc(sizeof(BlockHeader) + size);
    if (!raw) {
        give(size);
        return nullptr;
    }
    return new (raw) BlockHeader{size} + 1;
}

void release(void* block)
{
    if (!block)
        return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    give(header->size);
    std::free(header);
}

void* reallocate(void* block, std::size_t size)
{
    if (!block)
        return allocate(size);
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    const std::size_t old = header->size;
    if (size > old && !take(size - old))
        return nullptr;
    void* raw = std::realloc(header, sizeof(BlockHeader) + size);
    if (!raw) {
        if (size > old)
            give(size - old);
        return nullptr;
    }
    header = static_cast<BlockHeader*>(raw);
    if (size < old)
        give(old - size);
    header->size = size;
    return header + 1;
}

const XML_Memory_Handling_Suite kMemory{&allocate, &reallocate, &release};

XmlInput* input(void* self)
{
    return static_cast<XmlInput*>(self);
}

std::string lineText(XML_Parser parser)
{
    return "Line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": ";
}

} // namespace

bool XmlInput::parse(const std::string& data, std::string* error)
{
    // Every expat allocation of this document counts against its budget;
    // the parser is made and freed under it too.
    Budget budget;
    budget.limit = data.size() / 2 + kMemoryMargin;
    Budget* const outer = t_budget;
    t_budget = &budget;
    struct Restore {
        Budget* outer;
        ~Restore() { t_budget = outer; }
    } restore{outer};
    const XML_Char separator[] = {kSeparator, '\0'};
    m_parser = XML_ParserCreate_MM(nullptr, &kMemory, separator);
    if (!m_parser) {
        *error = "Out of memory.";
        return false;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &onStart, &onEnd);
    XML_SetCharacterDataHandler(m_parser, &onText);
    XML_SetCommentHandler(m_parser, &onComment);
    XML_SetXmlDeclHandler(m_parser, &onXmlDeclaration);
    XML_SetEntityDeclHandler(m_parser, &onEntity);
    XML_SetAttlistDeclHandler(m_parser, &onAttributeList);
    // Parameter entities, the external subset among them, are never read;
    // no external entity handler is set either.
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(m_parser, kMaxAmplification);
    XML_SetBillionLaughsAttackProtectionActivationThreshold(m_parser, kAmplificationThreshold);

    bool ok = true;
    std::size_t done = 0;
    do {
        const std::size_t part = std::min<std::size_t>(data.size() - done, INT_MAX / 2);
        const bool last = done + part == data.size();
        if (XML_Parse(m_parser, data.data() + done, int(part), last) != XML_STATUS_OK) {
            ok = false;
            if (!m_stopReason.empty()) {
                *error = m_stopReason;
            } else {
                const XML_Error code = XML_GetErrorCode(m_parser);
                std::string reason = "the file is not well-formed XML: ";
                reason += XML_ErrorString(code) ? XML_ErrorString(code) : "error";
                if (code == XML_ERROR_NO_MEMORY && budget.exceeded)
                    reason = "the file would need more than " + std::to_string(budget.limit >> 20) +
                             " MB to read, far more than any test needs, so it is refused";
                else if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
                    reason = "the file's entity references would expand it many times over, so "
                             "it is refused";
                else if (code == XML_ERROR_UNDEFINED_ENTITY)
                    reason = "the file refers to an entity it does not declare (external "
                             "entities are never read)";
                *error = lineText(m_parser) + reason + ".";
            }
            break;
        }
        done += part;
    } while (done < data.size());
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    return ok;
}

void XmlInput::stop(const std::string& reason, bool atLine)
{
    if (!m_stopReason.empty() || !m_parser)
        return;
    m_stopReason = atLine ? lineText(m_parser) + reason : reason;
    XML_StopParser(m_parser, XML_FALSE);
}

const XML_Char* XmlInput::attribute(const XML_Char** attributes, const char* name)
{
    for (const XML_Char** a = attributes; *a; a += 2)
        if (std::strcmp(*a, name) == 0)
            return a[1];
    return nullptr;
}

void XMLCALL XmlInput::onStart(void* self, const XML_Char* name, const XML_Char** attributes)
{
    XmlInput& x = *input(self);
    ++x.m_depth;
    const char* sep = std::strchr(name, kSeparator);
    if (sep)
        x.start(std::string(sep + 1), std::string(name, std::size_t(sep - name)), attributes);
    else
        x.start(std::string(name), std::string(), attributes);
}

void XMLCALL XmlInput::onEnd(void* self, const XML_Char* name)
{
    XmlInput& x = *input(self);
    const char* sep = std::strchr(name, kSeparator);
    x.end(std::string(sep ? sep + 1 : name));
    --x.m_depth;
}

void XMLCALL XmlInput::onText(void* self, const XML_Char* text, int length)
{
    input(self)->text(text, length);
}

void XMLCALL XmlInput::onComment(void* self, const XML_Char* text)
{
    XmlInput& x = *input(self);
    if (x.m_depth == 0)
        x.outerComment(text);
}

void XMLCALL XmlInput::onXmlDeclaration(void* self, const XML_Char* version, const XML_Char*, int)
{
    if (version && std::strcmp(version, "1.0") != 0)
        input(self)->stop("only XML 1.0 is read.");
}

void XMLCALL XmlInput::onEntity(void* self, const XML_Char* name, int parameter, const XML_Char*,
                                int, const XML_Char*, const XML_Char* systemId,
                                const XML_Char* publicId, const XML_Char* notation)
{
    if (!parameter && (systemId || publicId || notation))
        input(self)->stop("the file declares the external entity \"" + std::string(name) +
                          "\"; external entities are never read.");
}

void XMLCALL XmlInput::onAttributeList(void* self, const XML_Char*, const XML_Char*,
                                       const XML_Char*, const XML_Char* defaultValue, int)
{
    XmlInput& x = *input(self);
    if (defaultValue && ++x.m_defaultedAttributes > kMaxDefaultedAttributes)
        x.stop("the file's document type gives default values to more than " +
               std::to_string(kMaxDefaultedAttributes) + " attributes, so it is refused.");
}

} // namespace vkp
