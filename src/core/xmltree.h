// The node tree a test file is read into.
//
// QXmlStreamReader does the parsing; this keeps what the test file reader
// walks by position: elements with their attributes, texts, CDATA sections,
// comments and processing instructions. Element names are not kept, since the
// reader never looks at them. The whole document is parsed, and so checked,
// before anyone looks at a node: a file that is not well-formed yields no tree.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

enum class XmlNodeKind : quint8 { Element, Text, CData, Comment, ProcessingInstruction };

struct XmlNode {
    XmlNodeKind kind = XmlNodeKind::Element;
    // The text of a text, CDATA section or comment; the data of a processing
    // instruction; empty for an element.
    QString value;
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
    int childCount = 0;
    int firstAttribute = 0;
    int attributeCount = 0;
};

struct XmlAttribute {
    QString name;
    QString value;
};

class XmlTree
{
public:
    // Parses a whole document. On failure the tree is empty and error holds
    // three lines: the reason, "Line: " with the line number, and up to 40
    // characters of that line of the source.
    bool parse(const QByteArray& data, QString* error);
    // Reads and parses a file; a file that cannot be read fails with its reason.
    bool parseFile(const QString& path, QString* error);

    // The document element; -1 before a successful parse.
    int root() const { return m_root; }
    const XmlNode& node(int index) const { return m_nodes[size_t(index)]; }
    // The value of the element's attribute with this qualified name, or nullptr.
    const QString* attribute(int element, QStringView name) const;

private:
    int appendNode(XmlNodeKind kind, QString value);
    void clear();

    std::vector<XmlNode> m_nodes;
    std::vector<XmlAttribute> m_attributes;
    int m_root = -1;
};
