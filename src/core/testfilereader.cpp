// Reading goes by the position of nodes, never by their names: the root's
// children are the questions, their children the answers, and an answer's
// first and last child its text and its right flag.
#include "testfile.h"

#include "booltext.h"
#include "xmltree.h"

namespace
{

// Used for an answer's text and its flag alike, so the message does not tell which of the two was
// at fault.
const QString kNotSingleText = QStringLiteral("Element does not contain a single text node");

// The text of an answer's child: an element's only text or CDATA child (empty
// when it has no children), or the value of any other node.
bool nodeText(const XmlTree& tree, int index, QString* text)
{
    const XmlNode& n = tree.node(index);
    if (n.kind != XmlNodeKind::Element) {
        *text = n.value;
        return true;
    }
    // Tested before the child lookup below, since an element without children has no first child
    // to fetch. An empty answertext element therefore reads as an empty text, not as an error.
    if (n.childCount == 0) {
        text->clear();
        return true;
    }
    const XmlNode& child = tree.node(n.firstChild);
    // The count matters as much as the kind: text followed by a CDATA section makes two nodes, so
    // it is refused rather than joined.
    if (n.childCount == 1 &&
        (child.kind == XmlNodeKind::Text || child.kind == XmlNodeKind::CData)) {
        *text = child.value;
        return true;
    }
    return false;
}

// Takes the partial result over and hands it back, so the title and the questions read before the
// error are still in it.
TestFileRead failed(TestFileRead result, const QString& error)
{
    result.end = TestFileEnd::Failed;
    result.error = error;
    return result;
}

TestFileRead readTree(const XmlTree& tree)
{
    TestFileRead result;
    const XmlNode& root = tree.node(tree.root());
    // Returns before the title is looked up, so hasTitle is not set here even when the root
    // carries one.
    if (root.childCount == 0) {
        result.end = TestFileEnd::NoQuestions;
        return result;
    }
    const QString* title = tree.attribute(tree.root(), u"title");
    result.title = title ? *title : UntitledTestTitle();
    result.hasTitle = true;
    result.quests.reserve(size_t(root.childCount));

    int questNumber = 0;
    for (int q = root.firstChild; q >= 0; q = tree.node(q).nextSibling) {
        ++questNumber;
        const XmlNode& questNode = tree.node(q);
        // A childless third question ends the read with the title and the first two questions in
        // the result; the third is not added.
        if (questNode.childCount == 0) {
            result.end = TestFileEnd::QuestionWithoutAnswers;
            return result;
        }
        const QString* questText = tree.attribute(q, u"questtext");
        if (!questText)
            return failed(std::move(result),
                          QStringLiteral("Question %1 has no \"questtext\" attribute, so it "
                                         "has no text.")
                              .arg(questNumber));
        // Added before its answers are read, so a failure in its second answer leaves it in the
        // result with one answer.
        result.quests.push_back(std::make_unique<TQuest>(*questText));
        TQuest& quest = *result.quests.back();
        quest.Answers.reserve(size_t(questNode.childCount));

        int answerNumber = 0;
        for (int a = questNode.firstChild; a >= 0; a = tree.node(a).nextSibling) {
            ++answerNumber;
            const XmlNode& answerNode = tree.node(a);
            if (answerNode.childCount == 0)
                return failed(std::move(result),
                              QStringLiteral("Answer %1 of question %2 holds neither a text nor "
                                             "a right flag.")
                                  .arg(answerNumber)
                                  .arg(questNumber));
            QString text;
            QString flagText;
            // With a single child, first and last are the same node, which then serves as both
            // text and flag; with three or more, those in between are ignored.
            if (!nodeText(tree, answerNode.firstChild, &text) ||
                !nodeText(tree, answerNode.lastChild, &flagText))
                return failed(std::move(result), kNotSingleText);
            // Decided before the answer is built, so an unreadable flag adds no answer.
            const std::optional<bool> right = TextToBool(flagText);
            if (!right)
                return failed(std::move(result),
                              QStringLiteral("'%1' is not a valid boolean value").arg(flagText));
            auto answer = std::make_unique<TAnswer>(std::move(text));
            answer->IsRight = *right;
            quest.Answers.push_back(std::move(answer));
        }
    }
    result.end = TestFileEnd::Complete;
    return result;
}

} // namespace

QString UntitledTestTitle()
{
    return QStringLiteral("Untitled test");
}

TestFileRead ReadTestFile(const QString& path)
{
    XmlTree tree;
    QString error;
    // The tree is walked only after the whole document has parsed, so a parse error comes with no
    // questions at all.
    if (!tree.parseFile(path, &error))
        return failed({}, error);
    return readTree(tree);
}

TestFileRead ReadTestData(const QByteArray& data)
{
    XmlTree tree;
    QString error;
    if (!tree.parse(data, &error))
        return failed({}, error);
    return readTree(tree);
}
