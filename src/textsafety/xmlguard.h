// An expat parser guarded against hostile documents, for every reader of XML
// that someone else wrote: the test file reader and the importers of the
// plugins alike.
//
// It refuses what no reader here ever needs: external entities (never read,
// nor the external subset or any parameter entity), entity references that
// would expand the document many times over (expat's amplification limit),
// document types that give a great many attributes default values (each of
// many small elements would then cost a great deal), XML versions other than
// 1.0, and documents that would make expat hold more than its memory budget.
// Names in a namespace reach the handlers as the namespace, '\1' and the
// local name.
//
// A reader derives from it, sets its own content handlers on parser() with
// the guard as their user data (XmlGuard::of turns it back), and calls expat
// under a Use of budget(). The guard reports its refusals to refused(), in
// which the reader words them and stops the parser.
#pragma once

#include "xmlmemorybudget.h"

#include <cstdint>
#include <set>
#include <string>

#include <expat.h>

class XmlGuard
{
public:
    // Separates a prefixed name's namespace from its local name. It cannot
    // stand in any XML 1.0 document, so no namespace name can hold it.
    static constexpr XML_Char kNamespaceSeparator = '\x01';
    // Entity references may at most this many times over add to what the
    // document holds itself, once their expansion passes the threshold: a
    // test needs a few short ones, if any, and a file of S bytes must not
    // cost much more than S bytes' worth of reading.
    static constexpr float kMaxAmplification = 4.0f;
    static constexpr unsigned long long kAmplificationThreshold = 1 << 20;
    // The most attributes the document type may give default values to.
    static constexpr int kMaxDefaultedAttributes = 16;

    enum class Refusal {
        XmlVersion,          // not XML 1.0
        ExternalEntity,      // a general entity declared with a system or public id
        DefaultedAttributes, // more than kMaxDefaultedAttributes
    };

    // memoryBudget: the most bytes expat may hold while it reads the
    // document (XmlMemoryBudget::ForFile). encoding: the document's, or null
    // for what its declaration says.
    XmlGuard(std::int64_t memoryBudget, const XML_Char* encoding);
    virtual ~XmlGuard();
    XmlGuard(const XmlGuard&) = delete;
    XmlGuard& operator=(const XmlGuard&) = delete;

    // The guard whose parser calls a handler with this user data.
    static XmlGuard* of(void* userData) { return static_cast<XmlGuard*>(userData); }

    // Null when expat could not be made, or after release().
    XML_Parser parser() const { return m_parser; }
    XmlMemoryBudget& budget() { return m_budget; }
    const XmlMemoryBudget& budget() const { return m_budget; }
    // Frees the parser and all it holds; what was learnt of the document stays.
    void release();

    // A document type declaration that points to an external subset, which
    // is never read: an entity it would declare stays undeclared, and expat
    // silently drops a reference to one inside an attribute value. A reader
    // that must know checks the references against declaredEntities().
    bool hasExternalSubset() const { return m_externalSubsetLine > 0; }
    std::int64_t externalSubsetLine() const { return m_externalSubsetLine; }
    // The general entities the document declares itself, by name.
    const std::set<std::string>& declaredEntities() const { return m_declaredEntities; }

    // The value of the attribute with this name, or nullptr. A prefixed
    // attribute's name is its namespace and local name, so it never matches.
    static const XML_Char* attribute(const XML_Char** attributes, const char* name);

protected:
    // The document has to be refused: the reader records why, in its own
    // words, and stops the parser (XML_StopParser). entity: the entity's
    // name for ExternalEntity, else empty.
    virtual void refused(Refusal refusal, const std::string& entity) = 0;

private:
    static void XMLCALL onXmlDeclaration(void* self, const XML_Char* version,
                                         const XML_Char* encoding, int standalone);
    static void XMLCALL onDoctype(void* self, const XML_Char* name, const XML_Char* systemId,
                                  const XML_Char* publicId, int hasInternalSubset);
    static void XMLCALL onEntity(void* self, const XML_Char* name, int parameter,
                                 const XML_Char* value, int valueLength, const XML_Char* base,
                                 const XML_Char* systemId, const XML_Char* publicId,
                                 const XML_Char* notation);
    static void XMLCALL onAttributeList(void* self, const XML_Char* element, const XML_Char* name,
                                        const XML_Char* type, const XML_Char* defaultValue,
                                        int required);

    XmlMemoryBudget m_budget;
    XML_Parser m_parser = nullptr;
    int m_defaultedAttributes = 0;
    std::int64_t m_externalSubsetLine = 0;
    std::set<std::string> m_declaredEntities;
};
