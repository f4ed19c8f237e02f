// Reading an XML file an importer was given, with expat, guarded as the
// editor's own test file reader is: no external entity or external subset is
// ever read, entity references may not expand the document many times over,
// the document type may not hand every element many default attributes, and
// only XML 1.0 is read. Elements come with their local name and namespace.
#pragma once

#include <expat.h>

#include <string>
#include <vector>

namespace vkp
{

class XmlInput
{
public:
    XmlInput() = default;
    virtual ~XmlInput() = default;
    XmlInput(const XmlInput&) = delete;
    XmlInput& operator=(const XmlInput&) = delete;

    // Reads the whole document; false with the reason (naming the line)
    // when it is not well-formed, trips a guard, or a handler stopped it.
    bool parse(const std::string& data, std::string* error);

protected:
    // An element's start: its local name, its namespace ("" when none), and
    // expat's attribute pairs (namespaced names as namespace '\1' local name).
    virtual void start(const std::string& local, const std::string& ns,
                       const XML_Char** attributes) = 0;
    virtual void end(const std::string& local) = 0;
    virtual void text(const XML_Char* text, int length) = 0;
    // A comment outside the root element (before or after it).
    virtual void outerComment(const XML_Char*) {}

    // Stops reading with a reason; with atLine the reason is prefixed by the
    // line reading stopped on.
    void stop(const std::string& reason, bool atLine = true);
    // Elements open around the current point (the root is 1).
    int depth() const { return m_depth; }
    // The value of the attribute without a namespace of this name, or nullptr.
    static const XML_Char* attribute(const XML_Char** attributes, const char* name);

private:
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEnd(void* self, const XML_Char* name);
    static void XMLCALL onText(void* self, const XML_Char* text, int length);
    static void XMLCALL onComment(void* self, const XML_Char* text);
    static void XMLCALL onXmlDeclaration(void* self, const XML_Char* version,
                                         const XML_Char* encoding, int standalone);
    static void XMLCALL onEntity(void* self, const XML_Char* name, int parameter,
                                 const XML_Char* value, int valueLength, const XML_Char* base,
                                 const XML_Char* systemId, const XML_Char* publicId,
                                 const XML_Char* notation);
    static void XMLCALL onAttributeList(void* self, const XML_Char* element, const XML_Char* name,
                                        const XML_Char* type, const XML_Char* defaultValue,
                                        int required);

    XML_Parser m_parser = nullptr;
    int m_depth = 0;
    int m_defaultedAttributes = 0;
    std::string m_stopReason;
};

} // namespace vkp
