// Reading an exported XML file element by element with QtXml, namespaces
// resolved, as the format checks compare it.
#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>

// The document; one that is not well-formed is reported as a warning and
// comes back empty, so the checks on it fail.
inline QDomDocument ParseXml(const QByteArray& bytes)
{
    QDomDocument doc;
    QString error;
    int line = 0;
    if (!doc.setContent(bytes, true, &error, &line))
        qWarning("not well-formed: %s at line %d", qPrintable(error), line);
    return doc;
}

// The child elements of parent, only those with the local name name if given.
inline QList<QDomElement> ChildElements(const QDomElement& parent, const QString& name = QString())
{
    QList<QDomElement> list;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (name.isEmpty() || e.localName() == name)
            list << e;
    }
    return list;
}

// The local names of parent's child elements, in order.
inline QStringList ChildNames(const QDomElement& parent)
{
    QStringList names;
    for (const QDomElement& e : ChildElements(parent))
        names << e.localName();
    return names;
}
