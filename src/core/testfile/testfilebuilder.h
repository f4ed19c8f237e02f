// Builds the test from the nodes of a test file, by their position, never by
// their names: the root's children are the questions, their children the
// answers, and an answer's first and last child its text and its right flag.
//
// It works as the nodes arrive, so the test is built in one pass and no tree
// is kept; the caller keeps reading to the document's end, since a file that
// is not well-formed further on yields nothing at all.
#pragma once

#include "testfile/testfile.h"
#include "testfile/xmlnodereader.h"

#include <string>

class TestFileBuilder final : public XmlNodeHandler
{
public:
    // The deepest node that matters: the text inside an answer's child element.
    static constexpr int kDeepest = 5;
    // Texts from this depth on are an answer's text or flag, or part of one.
    static constexpr int kValueFrom = 4;

    // Calls stopReporting() on reader once the test is read or the read stops.
    void attach(XmlNodeReader* reader) { m_reader = reader; }
    // Takes a root without questions and questions without answers as they
    // are, instead of stopping there: a copy of a test being typed holds them.
    void keepEmpty() { m_keepEmpty = true; }
    // The test read; call once, after the whole document was read.
    TestFileRead take();

    void elementStarted(int depth, const XML_Char** attributes) override;
    void elementEnded(int depth) override;
    void nodeRead(int depth, XmlNodeKind kind, QByteArrayView value) override;

private:
    // The text of an answer's child: read, or not a single text.
    struct Part {
        bool single = true;
        std::string text;
    };

    void rootChild(bool element, const XML_Char** attributes);
    void questionChild(bool element);
    void answerPart(bool single, QByteArrayView text);
    void answerEnded();
    void stop(TestFileEnd end, const QString& error = QString());

    XmlNodeReader* m_reader = nullptr;
    TestFileRead m_read;
    bool m_stopped = false;
    bool m_keepEmpty = false;
    // The root's title attribute, until its first child shows that it counts.
    bool m_rootHasTitle = false;
    QString m_rootTitle;
    int m_questNumber = 0;
    bool m_questHasText = false;
    QString m_questText;
    int m_questChildren = 0;
    int m_answerNumber = 0;
    int m_answerParts = 0;
    Part m_first;
    Part m_last;
    // The answer part element being read: its children so far, and the text
    // of its first child when that is a text or CDATA section.
    int m_partChildren = 0;
    bool m_partIsText = false;
    std::string m_partText;
};
