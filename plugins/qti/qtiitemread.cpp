/*
 * Turns QTI XML into plain structs by streaming it through subclasses of XmlInput, whose callbacks
 * see elements and text in document order. The item reader is a state machine: it gathers correct
 * identifiers from the response declarations, rebuilds the body and the choices as HTML strings,
 * and joins the two in finish once the parse has succeeded. The test and manifest readers only
 * pick attributes out of start tags. ImportQtiItem sits on top: it adds one item's question, then
 * its answers, and folds whatever was lost into a single note.
 */
#include "qtiitemread.h"

#include "htmltext.h"
#include "xmlinput.h"

#include <map>
#include <set>

namespace
{

// Elements of HTML that hold no content: their end writes nothing.
bool isVoid(const std::string& name)
{
    // start writes these as a lone opening tag, so end must not add a closing tag that HTML does
    // not have.
    return name == "br" || name == "img" || name == "hr" || name == "col";
}

// The parser hands over text with its entities already resolved, so it has to be escaped again
// before it joins the rebuilt HTML. An escaped "a &lt; b" arrives as "a < b"; written raw, its "<"
// could be read as the start of a tag.
void escapeInto(std::string& out, const char* text, int length)
{
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
}

bool isFeedback(const std::string& name)
{
    return name == "feedbackInline" || name == "feedbackBlock" || name == "modalFeedback";
}

// Reads one item by depth: the root is 1, declarations and itemBody are 2. Call finish after a
// successful parse; until then result has no question text and no answers.
class ItemReader : public vkp::XmlInput
{
public:
    QtiItemRead result;

protected:
    void start(const std::string& local, const std::string&, const XML_Char** attributes) override
    {
        const int d = depth();
        if (d == 1) {
            result.root = local;
            if (local != "assessmentItem")
                stop("not an assessment item", false);
            const char* title = attribute(attributes, "title");
            result.title = title ? title : "";
            return;
        }
        // While skipping, starts count up and ends count down, so m_skip returns to 0 exactly when
        // the element that began the skip closes.
        if (m_skip > 0) {
            ++m_skip;
            return;
        }
        // Clearing the declaration at each child of the root keeps the default values of an
        // outcomeDeclaration from being taken as correct answers.
        if (d == 2) {
            m_declaration.clear();
            if (local == "responseDeclaration") {
                const char* id = attribute(attributes, "identifier");
                m_declaration = id ? id : "";
            } else if (local == "itemBody") {
                m_inBody = true;
            } else if (isFeedback(local)) {
                m_skip = 1;
                addLoss("feedback dropped");
            }
            return;
        }
        if (!m_inBody) {
            // A correct value sits at depth 4 inside an open correctResponse. One under the
            // declaration's defaultValue has the same depth but finds m_correctOpen false.
            m_value = d == 4 && local == "value" && !m_declaration.empty() && m_correctOpen;
            if (d == 3 && local == "correctResponse")
                m_correctOpen = true;
            if (m_value)
                m_valueText.clear();
            return;
        }
        if (isFeedback(local)) {
            m_skip = 1;
            addLoss("feedback dropped");
            return;
        }
        // "Interaction" has 11 letters, and the name must be longer than that. The first
        // choiceInteraction becomes the question; a second one is listed and skipped like any
        // other kind.
        if (local.size() > 11 && local.compare(local.size() - 11, 11, "Interaction") == 0) {
            if (local == "choiceInteraction" && !result.question) {
                result.question = true;
                const char* id = attribute(attributes, "responseIdentifier");
                m_response = id ? id : "";
                m_interactionDepth = d;
                // The div takes the place of the interaction, so that the prompt forms a block of
                // its own between the body text before and after it. The matching end tag is
                // written in end.
                m_body += "<div>";
            } else {
                result.interactions.push_back(local);
                m_skip = 1;
            }
            return;
        }
        // Direct children of the interaction decide where content goes; deeper elements fall
        // through and are written to the target chosen here.
        if (m_interactionDepth > 0 && d == m_interactionDepth + 1) {
            if (local == "simpleChoice") {
                const char* id = attribute(attributes, "identifier");
                m_choiceIds.push_back(id ? id : "");
                m_choices.emplace_back();
                // The pointer would dangle if m_choices grew while in use. It cannot, because
                // choices are added only at this depth, when the previous one has closed.
                m_target = &m_choices.back();
                return;
            }
            if (local == "prompt") {
                m_target = &m_body;
                return;
            }
            m_target = nullptr;
            m_skip = 1;
            return;
        }
        // Attributes are dropped, only the tag name is kept. A null target inside the interaction
        // discards the element.
        std::string* out = m_interactionDepth > 0 ? m_target : &m_body;
        if (out)
            *out += "<" + local + ">";
    }

    void end(const std::string& local) override
    {
        const int d = depth();
        // This comes first, so the end of the skipped element itself is consumed here and writes
        // no closing tag, just as its start wrote no opening one.
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (d == 1)
            return;
        if (!m_inBody) {
            if (m_value) {
                // Trimming matters because the identifiers are compared exactly, and a value may
                // be laid out with line breaks around it.
                m_correct[m_declaration].insert(vkp::Trimmed(m_valueText));
                m_value = false;
            }
            if (d == 3 && local == "correctResponse")
                m_correctOpen = false;
            return;
        }
        if (d == 2) {
            m_inBody = false;
            return;
        }
        if (m_interactionDepth > 0) {
            if (d == m_interactionDepth) {
                m_interactionDepth = -1; // done: the rest of the body is text again
                m_body += "</div>";
                m_target = nullptr;
                return;
            }
            if (d == m_interactionDepth + 1) {
                m_target = nullptr;
                return;
            }
            if (m_target && !isVoid(local))
                *m_target += "</" + local + ">";
            return;
        }
        if (!isVoid(local))
            m_body += "</" + local + ">";
    }

    void text(const XML_Char* text, int length) override
    {
        if (m_skip > 0)
            return;
        if (m_value) {
            m_valueText.append(text, std::size_t(length));
            return;
        }
        if (!m_inBody)
            return;
        std::string* out = m_interactionDepth > 0 ? m_target : &m_body;
        if (out)
            escapeInto(*out, text, length);
    }

public:
    // Matches choices against the correct identifiers only now, so the result does not depend on
    // whether the declaration came before or after the body.
    void finish()
    {
        if (!result.question)
            return;
        vkp::HtmlLosses textLosses;
        result.read.text = vkp::PlainFromHtml(m_body, &textLosses);
        // Put at the front so the note tells of the question's text first, ahead of losses
        // recorded while parsing.
        if (!textLosses.empty())
            result.losses.insert(result.losses.begin(), textLosses.describe());
        const auto found = m_correct.find(m_response);
        vkp::HtmlLosses answerLosses;
        for (std::size_t k = 0; k < m_choices.size(); ++k) {
            // A choice is right when its identifier is among the values declared for this
            // interaction's response. With values A and C, choices A, B, C become right, wrong,
            // right.
            const bool right = found != m_correct.end() && found->second.count(m_choiceIds[k]) > 0;
            result.read.answers.push_back({vkp::PlainFromHtml(m_choices[k], &answerLosses), right});
        }
        if (!answerLosses.empty())
            result.losses.push_back(answerLosses.describe() + " in the answers");
        // The map gets an entry only when a value is read, so an empty correctResponse also ends
        // up here.
        if (found == m_correct.end())
            result.losses.push_back("no correct response given, so no answer is right");
    }

private:
    // Records a loss once, however many elements caused it: three feedback blocks give one
    // "feedback dropped".
    void addLoss(const std::string& loss)
    {
        for (const std::string& l : result.losses)
            if (l == loss)
                return;
        result.losses.push_back(loss);
    }

    int m_skip = 0; // depth inside an element whose content is not read
    bool m_inBody = false;
    std::string m_declaration;
    bool m_correctOpen = false;
    bool m_value = false;
    std::string m_valueText;
    // Correct identifiers by the identifier of their responseDeclaration; m_response is the key to
    // look up.
    std::map<std::string, std::set<std::string>> m_correct;
    std::string m_response;
    int m_interactionDepth = 0; // 0 before the choice interaction, -1 after
    std::string m_body;         // the body's markup, the prompt in its place
    // Where content inside the interaction goes: m_body for the prompt, the open choice's string,
    // or null to drop it.
    std::string* m_target = nullptr;
    std::vector<std::string> m_choices;
    std::vector<std::string> m_choiceIds;
};

class TestReader : public vkp::XmlInput
{
public:
    QtiTestRead result;

protected:
    void start(const std::string& local, const std::string&, const XML_Char** attributes) override
    {
        if (depth() == 1) {
            result.root = local;
            if (local != "assessmentTest")
                stop("not an assessment test", false);
            const char* title = attribute(attributes, "title");
            if (title)
                result.title = title;
            return;
        }
        // Matched at any depth, since sections may nest. A reference without an href is passed
        // over.
        if (local == "assessmentItemRef") {
            const char* href = attribute(attributes, "href");
            if (href)
                result.itemHrefs.push_back(href);
        }
    }
    void end(const std::string&) override {}
    void text(const XML_Char*, int) override {}
};

class ManifestReader : public vkp::XmlInput
{
public:
    QtiManifestRead result;

protected:
    void start(const std::string& local, const std::string&, const XML_Char** attributes) override
    {
        if (depth() == 1) {
            result.root = local;
            if (local != "manifest")
                stop("not a content package manifest", false);
            return;
        }
        // Depth 3 is manifest, resources, resource. A missing type or href is kept as an empty
        // string, so the entry still appears in the list.
        if (local == "resource" && depth() == 3) {
            const char* type = attribute(attributes, "type");
            const char* href = attribute(attributes, "href");
            result.resources.push_back({type ? type : "", href ? href : ""});
        }
    }
    void end(const std::string&) override {}
    void text(const XML_Char*, int) override {}
};

} // namespace

QtiItemRead ReadQtiItem(const std::string& xml)
{
    ItemReader reader;
    // On failure only the error and the root name are passed on, so a half-read question cannot
    // reach the caller.
    if (!reader.parse(xml, &reader.result.error)) {
        QtiItemRead failed;
        failed.error = reader.result.error;
        failed.root = reader.result.root;
        return failed;
    }
    reader.finish();
    return reader.result;
}

QtiTestRead ReadQtiTest(const std::string& xml)
{
    TestReader reader;
    reader.parse(xml, &reader.result.error);
    return reader.result;
}

QtiManifestRead ReadQtiManifest(const std::string& xml)
{
    ManifestReader reader;
    reader.parse(xml, &reader.result.error);
    return reader.result;
}

void ImportQtiItem(const std::string& xml, unsigned long position, const std::string& where,
                   vkp::ImportedTest& test)
{
    const QtiItemRead item = ReadQtiItem(xml);
    // An error with a different root name means another kind of document and names that root. An
    // empty root means that parsing failed before any element was seen.
    if (!item.error.empty()) {
        const std::string label = vkp::QuestionLabel(position, where);
        if (item.root != "assessmentItem" && !item.root.empty())
            test.note(label + ": not an assessment item (its root is <" + item.root +
                      ">), left out.");
        else
            test.note(label + ": " + item.error + " Left out.");
        return;
    }
    const std::string label =
        vkp::QuestionLabel(position, item.title.empty() ? item.read.text : item.title);
    if (!item.question) {
        std::string kinds;
        for (const std::string& k : item.interactions)
            kinds += (kinds.empty() ? "" : ", ") + k;
        test.note(label + ": an item without a choice interaction" +
                  (kinds.empty() ? std::string() : " (" + kinds + ")") + ", left out.");
        return;
    }
    // addAnswer names no question, so the answers have to follow their own addQuestion directly; a
    // refusal ends the work on this item.
    if (!test.addQuestion(item.read.text))
        return;
    for (const vkp::ImportedAnswer& a : item.read.answers)
        if (!test.addAnswer(a.text, a.right))
            return;
    // Copied because item is const. The parts are joined into one line, such as "feedback dropped;
    // other interactions left out (orderInteraction)."
    std::vector<std::string> losses = item.losses;
    if (!item.interactions.empty()) {
        std::string kinds;
        for (const std::string& k : item.interactions)
            kinds += (kinds.empty() ? "" : ", ") + k;
        losses.push_back("other interactions left out (" + kinds + ")");
    }
    if (!losses.empty()) {
        std::string line;
        for (const std::string& l : losses)
            line += (line.empty() ? "" : "; ") + l;
        test.note(label + ": " + line + ".");
    }
}
