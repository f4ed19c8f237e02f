/*
 * Feeds an XML document to expat in blocks and passes elements, text and outer comments on to the
 * virtual methods of a derived class. expat calls the static handlers, which find their XmlInput
 * through the guard. Handlers and guard both end the reading with stop(), whose reason parse()
 * prefers to expat's own error. Guard, depth and reason belong to one document and are set anew by
 * parse().
 */
#include "xmlinput.h"

#include <algorithm>
#include <cstring>

namespace vkp
{

// The guard of one document, which words its refusals for the importer.
class XmlInput::Guard : public XmlGuard
{
public:
    Guard(XmlInput& input, std::size_t documentSize)
        : XmlGuard(XmlMemoryBudget::ForFile(std::int64_t(documentSize)), nullptr), m_input(input)
    {
    }
    XmlInput& input() { return m_input; }

protected:
    void refused(Refusal refusal, const std::string& entity) override
    {
        switch (refusal) {
        case Refusal::XmlVersion:
            m_input.stop("only XML 1.0 is read.");
            break;
        case Refusal::ExternalEntity:
            m_input.stop("the file declares the external entity \"" + entity +
                         "\"; external entities are never read.");
            break;
        case Refusal::DefaultedAttributes:
            m_input.stop("the file's document type gives default values to more than " +
                         std::to_string(kMaxDefaultedAttributes) +
                         " attributes, so it is refused.");
            break;
        }
    }

private:
    XmlInput& m_input;
};

namespace
{

constexpr XML_Char kSeparator = XmlGuard::kNamespaceSeparator;
// The document goes to expat a block at a time: expat copies what it is given
// into a buffer of its own, so a large document given whole would take its
// size again (rounded up) from the memory budget, and one of some 20 MB could
// not be read at all.
constexpr std::size_t kParseBlock = std::size_t(1) << 20;

std::string lineText(XML_Parser parser)
{
    return "Line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": ";
}

} // namespace

// Constructor and destructor are defined here because m_guard needs the complete Guard type, which
// the header only declares.
XmlInput::XmlInput() = default;
XmlInput::~XmlInput() = default;

XmlInput& XmlInput::of(void* self)
{
    // The cast down holds because parse() creates the guard, and creates it as a Guard.
    return static_cast<Guard*>(XmlGuard::of(self))->input();
}

// A handler must not call this on the same object: a new guard would replace the one whose parser
// is still running.
bool XmlInput::parse(const std::string& data, std::string* error)
{
    // Every expat allocation of this document counts against its budget.
    m_guard = std::make_unique<Guard>(*this, data.size());
    // A reason left from an earlier document would keep stop() from working, and a document that
    // failed halfway leaves the depth above 0.
    m_stopReason.clear();
    m_depth = 0;
    const XML_Parser parser = m_guard->parser();
    if (!parser) {
        m_guard.reset();
        *error = "Out of memory.";
        return false;
    }
    XML_SetElementHandler(parser, &onStart, &onEnd);
    XML_SetCharacterDataHandler(parser, &onText);
    XML_SetCommentHandler(parser, &onComment);

    bool ok = true;
    // expat allocates only while it parses here (and freeing is not counted).
    const XmlMemoryBudget::Use use(m_guard->budget());
    // Data of 2.5 blocks goes in as 1, 1 and 0.5, with the third call marked as the last. The body
    // runs once even for empty data, so that expat learns of the end and reports the missing root
    // element.
    std::size_t done = 0;
    do {
        const std::size_t part = std::min<std::size_t>(data.size() - done, kParseBlock);
        const bool last = done + part == data.size();
        if (XML_Parse(parser, data.data() + done, int(part), last) != XML_STATUS_OK) {
            ok = false;
            // A stop also makes XML_Parse fail, but expat's code then says no more than that
            // parsing was aborted.
            if (!m_stopReason.empty()) {
                *error = m_stopReason;
            } else {
                const XML_Error code = XML_GetErrorCode(parser);
                std::string reason = "the file is not well-formed XML: ";
                reason += XML_ErrorString(code) ? XML_ErrorString(code) : "error";
                // Lack of memory is put down to the budget only if the budget was exceeded;
                // otherwise expat's own words stand. Shifting by 20 turns bytes into MB.
                if (code == XML_ERROR_NO_MEMORY && m_guard->budget().exceeded())
                    reason = "the file would need more than " +
                             std::to_string(m_guard->budget().limit() >> 20) +
                             " MB to read, far more than any test needs, so it is refused";
                else if (code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
                    reason = "the file's entity references would expand it many times over, so "
                             "it is refused";
                else if (code == XML_ERROR_UNDEFINED_ENTITY)
                    reason = "the file refers to an entity it does not declare (external "
                             "entities are never read)";
                *error = lineText(parser) + reason + ".";
            }
            break;
        }
        done += part;
    } while (done < data.size());
    // Comes after the error text is made, which still takes the line and the budget from the
    // guard.
    m_guard->release();
    return ok;
}

void XmlInput::stop(const std::string& reason, bool atLine)
{
    // The first reason is kept, since expat may still call some handlers after a stop.
    if (!m_stopReason.empty() || !m_guard || !m_guard->parser())
        return;
    m_stopReason = atLine ? lineText(m_guard->parser()) + reason : reason;
    XML_StopParser(m_guard->parser(), XML_FALSE);
}

void XMLCALL XmlInput::onStart(void* self, const XML_Char* name, const XML_Char** attributes)
{
    XmlInput& x = of(self);
    // Counted up before start() and down after end(), so both see the same depth for an element.
    ++x.m_depth;
    // expat joins namespace and local name with the separator: "urn:x", '\1', "item" is split into
    // "item" and "urn:x". A name without a separator has no namespace.
    const char* sep = std::strchr(name, kSeparator);
    if (sep)
        x.start(std::string(sep + 1), std::string(name, std::size_t(sep - name)), attributes);
    else
        x.start(std::string(name), std::string(), attributes);
}

void XMLCALL XmlInput::onEnd(void* self, const XML_Char* name)
{
    XmlInput& x = of(self);
    const char* sep = std::strchr(name, kSeparator);
    x.end(std::string(sep ? sep + 1 : name));
    --x.m_depth;
}

void XMLCALL XmlInput::onText(void* self, const XML_Char* text, int length)
{
    // The text has no terminating null, and expat may deliver one run in several calls, so a
    // derived class has to join the pieces.
    of(self).text(text, length);
}

void XMLCALL XmlInput::onComment(void* self, const XML_Char* text)
{
    XmlInput& x = of(self);
    if (x.m_depth == 0)
        x.outerComment(text);
}

} // namespace vkp
