// Reading an XML file an importer was given, with expat, guarded by the same
// XmlGuard as the editor's own test file reader: no external entity or
// external subset is ever read, entity references may not expand the document
// many times over, the document type may not hand every element many default
// attributes, only XML 1.0 is read, and expat holds at most the memory budget
// of a file of the document's size. Elements come with their local name and
// namespace.
#pragma once

#include "xmlguard.h"

#include <expat.h>

#include <memory>
#include <string>

namespace vkp
{

class XmlInput
{
public:
    XmlInput();
    virtual ~XmlInput();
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
    static const XML_Char* attribute(const XML_Char** attributes, const char* name)
    {
        return XmlGuard::attribute(attributes, name);
    }

private:
    class Guard;
    // The input whose parser calls a handler with this user data.
    static XmlInput& of(void* self);
    static void XMLCALL onStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEnd(void* self, const XML_Char* name);
    static void XMLCALL onText(void* self, const XML_Char* text, int length);
    static void XMLCALL onComment(void* self, const XML_Char* text);

    // The guarded parser of the document being read; none between documents.
    std::unique_ptr<Guard> m_guard;
    int m_depth = 0;
    std::string m_stopReason;
};

} // namespace vkp
