#include "xmlguard.h"

#include <cstring>

XmlGuard::XmlGuard(std::int64_t memoryBudget, const XML_Char* encoding) : m_budget(memoryBudget)
{
    // The parser is made under the budget too: expat allocates as it starts.
    const XmlMemoryBudget::Use use(m_budget);
    constexpr XML_Char separator[] = {kNamespaceSeparator, '\0'};
    m_parser = XML_ParserCreate_MM(encoding, XmlMemoryBudget::Suite(), separator);
    if (!m_parser)
        return;
    XML_SetUserData(m_parser, this);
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

XmlGuard::~XmlGuard()
{
    release();
}

void XmlGuard::release()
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

const XML_Char* XmlGuard::attribute(const XML_Char** attributes, const char* name)
{
    for (const XML_Char** a = attributes; *a; a += 2)
        if (std::strcmp(*a, name) == 0)
            return a[1];
    return nullptr;
}

void XMLCALL XmlGuard::onXmlDeclaration(void* self, const XML_Char* version, const XML_Char*, int)
{
    if (version && std::strcmp(version, "1.0") != 0)
        of(self)->refused(Refusal::XmlVersion, {});
}

void XMLCALL XmlGuard::onDoctype(void* self, const XML_Char*, const XML_Char* systemId,
                                 const XML_Char* publicId, int)
{
    XmlGuard& g = *of(self);
    if (systemId || publicId)
        g.m_externalSubsetLine = std::int64_t(XML_GetCurrentLineNumber(g.m_parser));
}

void XMLCALL XmlGuard::onEntity(void* self, const XML_Char* name, int parameter, const XML_Char*,
                                int, const XML_Char*, const XML_Char* systemId,
                                const XML_Char* publicId, const XML_Char* notation)
{
    XmlGuard& g = *of(self);
    if (parameter)
        return;
    if (systemId || publicId || notation) {
        g.refused(Refusal::ExternalEntity, name);
        return;
    }
    g.m_declaredEntities.insert(name);
}

void XMLCALL XmlGuard::onAttributeList(void* self, const XML_Char*, const XML_Char*,
                                       const XML_Char*, const XML_Char* defaultValue, int)
{
    XmlGuard& g = *of(self);
    // Every element of a type gets all of its type's default attributes: many
    // of them would make each of many small elements cost a great deal.
    if (defaultValue && ++g.m_defaultedAttributes > kMaxDefaultedAttributes)
        g.refused(Refusal::DefaultedAttributes, {});
}
