// Reading goes by the position of nodes, never by their names: the root's
// children are the questions, their children the answers, and an answer's
// first and last child its text and its right flag.
#include "testfile.h"

#include "booltext.h"
#include "xmltree.h"

namespace
{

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
    if (n.childCount == 0) {
        text->clear();
        return true;
    }
    const XmlNode& child = tree.node(n.firstChild);
    if (n.childCount == 1 &&
        (child.kind == XmlNodeKind::Text || child.kind == XmlNodeKind::CData)) {
        *text = child.value;
        return true;
    }
    return false;
}

void readQuestions(const XmlTree& tree, TestFileRead& result)
{
    const XmlNode& root = tree.node(tree.root());
    if (root.childCount == 0) {
        result.end = TestFileEnd::NoQuestions;
        return;
    }
    const QString* title = tree.attribute(tree.root(), u"title");
    result.title = title ? *title : UntitledTestTitle();
    result.hasTitle = true;
    result.quests.reserve(size_t(root.childCount));

    int questNumber = 0;
    for (int q = root.firstChild; q >= 0; q = tree.node(q).nextSibling) {
        ++questNumber;
        const XmlNode& questNode = tree.node(q);
        if (questNode.childCount == 0) {
            result.end = TestFileEnd::QuestionWithoutAnswers;
            return;
        }
        const QString* questText = tree.attribute(q, u"questtext");
        if (!questText) {
            result.end = TestFileEnd::Failed;
            result.error = QStringLiteral("Question %1 has no \"questtext\" attribute, so it "
                                          "has no text.")
                               .arg(questNumber);
            return;
        }
        result.quests.push_back(std::make_unique<TQuest>(*questText));
        TQuest& quest = *result.quests.back();
        quest.Answers.reserve(size_t(questNode.childCount));

        int answerNumber = 0;
        for (int a = questNode.firstChild; a >= 0; a = tree.node(a).nextSibling) {
            ++answerNumber;
            const XmlNode& answerNode = tree.node(a);
            if (answerNode.childCount == 0) {
                result.end = TestFileEnd::Failed;
                result.error = QStringLiteral("Answer %1 of question %2 holds neither a text nor "
                                              "a right flag.")
                                   .arg(answerNumber)
                                   .arg(questNumber);
                return;
            }
            QString text;
            QString flagText;
            if (!nodeText(tree, answerNode.firstChild, &text) ||
                !nodeText(tree, answerNode.lastChild, &flagText)) {
                result.end = TestFileEnd::Failed;
                result.error = kNotSingleText;
                return;
            }
            const std::optional<bool> right = TextToBool(flagText);
            if (!right) {
                result.end = TestFileEnd::Failed;
                result.error = QStringLiteral("'%1' is not a valid boolean value").arg(flagText);
                return;
            }
            auto answer = std::make_unique<TAnswer>(std::move(text));
            answer->IsRight = *right;
            quest.Answers.push_back(std::move(answer));
        }
    }
    result.end = TestFileEnd::Complete;
}

TestFileRead readTree(const XmlTree& tree)
{
    TestFileRead result;
    readQuestions(tree, result);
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
    if (!tree.parseFile(path, &error)) {
        TestFileRead result;
        result.error = error;
        return result;
    }
    return readTree(tree);
}

TestFileRead ReadTestData(const QByteArray& data)
{
    XmlTree tree;
    QString error;
    if (!tree.parse(data, &error)) {
        TestFileRead result;
        result.error = error;
        return result;
    }
    return readTree(tree);
}
