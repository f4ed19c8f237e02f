#include "xmltree.h"

#include "xmlguard.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cstring>

namespace
{

bool isXmlBlank(QStringView text)
{
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
    return true;
}

// Below this depth (root = 1, question = 2, answer = 3) an element's value is
// read as text, so a blank that is its only content is kept: an answer whose
// text is a single space must read back as that space.
constexpr int kValueDepth = 4;

constexpr qsizetype kShortText = 8;

qsizetype countMarkupStarts(const QByteArray& data)
{
    qsizetype count = 0;
    const char* p = data.constData();
    const char* const end = p + data.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

} // namespace

void XmlTree::clear()
{
    m_nodes.clear();
    m_attributes.clear();
    m_root = -1;
}

int XmlTree::appendNode(XmlNodeKind kind, QString value)
{
    XmlNode& node = m_nodes.emplace_back();
    node.kind = kind;
    node.value = std::move(value);
    return int(m_nodes.size()) - 1;
}

const QString* XmlTree::attribute(int element, QStringView name) const
{
    const XmlNode& n = node(element);
    for (int i = 0; i < n.attributeCount; ++i) {
        const XmlAttribute& a = m_attributes[size_t(n.firstAttribute + i)];
        if (a.name == name)
            return &a.value;
    }
    return nullptr;
}

bool XmlTree::parseFile(const QString& path, QString* error)
{
    clear();
    QFile file(path);
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("Cannot read \"%1\": it is a folder.").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return parse(data, error);
}

bool XmlTree::parse(const QByteArray& data, QString* error)
{
    clear();
    // The parser notices bad UTF-8 only at the end of the declaration, so the
    // line it names would be wrong; find the bad byte first.
    if (const qint64 badLine = FindInvalidUtf8Line(data)) {
        *error = XmlErrorMessage(data, QStringLiteral("Encountered incorrectly encoded content."),
                                 badLine);
        return false;
    }

    // Every element, comment, instruction and CDATA section starts with a '<',
    // and so does the markup after every kept text: the count of '<' bounds
    // the nodes closely enough to reserve once.
    m_nodes.reserve(size_t(countMarkupStarts(data)) + 1);
    QXmlStreamReader reader(data);
    std::vector<int> open; // the elements not yet ended, innermost last
    QString pending;       // text read since the last node, merged
    // Attribute names and short texts repeat from element to element; the last
    // two of each are kept to share their copy.
    QString recentNames[2];
    QString recentTexts[2];
    auto recent = [](QString(&known)[2], QStringView text) {
        for (const QString& k : known)
            if (k.size() == text.size() && k == text)
                return k;
        known[1] = known[0];
        known[0] = text.toString();
        return known[0];
    };
    auto sharedName = [&](QStringView name) { return recent(recentNames, name); };
    auto sharedText = [&](QStringView text) { return recent(recentTexts, text); };
    QString failure;

    auto appendChild = [this, &open](int child) {
        XmlNode& parent = m_nodes[size_t(open.back())];
        if (parent.lastChild >= 0)
            m_nodes[size_t(parent.lastChild)].nextSibling = child;
        else
            parent.firstChild = child;
        parent.lastChild = child;
        ++parent.childCount;
    };
    // Blank text between nodes is dropped; at an element's end, blank text that
    // is all the element holds is kept in value elements.
    auto flushText = [&](bool atEnd) {
        if (pending.isEmpty())
            return;
        bool keep = !isXmlBlank(pending);
        if (!keep && atEnd)
            keep = int(open.size()) >= kValueDepth && m_nodes[size_t(open.back())].childCount == 0;
        if (keep && pending.size() <= kShortText) {
            // Short texts such as "True" and "False" repeat: share one copy of each.
            appendChild(appendNode(XmlNodeKind::Text, sharedText(pending)));
            pending.resize(0);
        } else if (keep) {
            // An exact copy; the merge buffer stays for the next text.
            appendChild(
                appendNode(XmlNodeKind::Text, QString(pending.constData(), pending.size())));
            pending.resize(0);
        } else {
            // Keeps the buffer: the layout blanks between elements cost no allocation.
            pending.resize(0);
        }
    };

    while (!reader.atEnd() && failure.isEmpty()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            flushText(false);
            const int element = appendNode(XmlNodeKind::Element, QString());
            const QXmlStreamAttributes attributes = reader.attributes();
            XmlNode& n = m_nodes[size_t(element)];
            n.firstAttribute = int(m_attributes.size());
            n.attributeCount = int(attributes.size());
            for (const auto& a : attributes)
                m_attributes.push_back({sharedName(a.qualifiedName()), a.value().toString()});
            if (open.empty())
                m_root = element;
            else
                appendChild(element);
            open.push_back(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            flushText(true);
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (open.empty())
                break; // blanks around the root element
            if (reader.isCDATA()) {
                flushText(false);
                appendChild(appendNode(XmlNodeKind::CData, reader.text().toString()));
            } else {
                pending += reader.text();
            }
            break;
        case QXmlStreamReader::Comment:
            if (open.empty())
                break;
            flushText(false);
            appendChild(appendNode(XmlNodeKind::Comment, reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (open.empty())
                break;
            flushText(false);
            appendChild(appendNode(XmlNodeKind::ProcessingInstruction,
                                   reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::DTD:
            failure = CheckEntityDeclarations(reader, data);
            break;
        case QXmlStreamReader::EntityReference:
            // Declared only in an external DTD, which is never read.
            failure = QStringLiteral("Entity '%1' is not declared in the file; external "
                                     "declarations are never read.")
                          .arg(reader.name());
            break;
        default:
            break;
        }
    }
    if (failure.isEmpty() && reader.hasError())
        failure = reader.errorString();
    if (!failure.isEmpty()) {
        *error = XmlErrorMessage(data, failure, reader.lineNumber());
        clear();
        return false;
    }
    return true;
}
