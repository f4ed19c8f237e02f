/*
 * Parses one QTI 1.2 XML document into a Qti12Document as the XmlInput callbacks arrive, without
 * building a tree. start and end dispatch a tag by the same order of modes: inside a mattext,
 * inside a skipped subtree, inside an item, outside items; both must keep that order or their
 * depth counters drift apart. Text goes to m_raw within a mattext and to m_captured for the few
 * elements whose content is wanted, to be used at the matching end tag. Items are stored in one
 * list, and the order or a bank refers to them by index.
 */
#include "qti12read.h"

#include "importtest.h"
#include "xmlinput.h"

#include <charconv>

namespace
{

// In HTML these have no end tag, and HTML parsers read an end tag of br as a second break.
bool isVoid(const std::string& name)
{
    return name == "br" || name == "img" || name == "hr" || name == "col";
}

bool isResponse(const std::string& name)
{
    return name.compare(0, 9, "response_") == 0 && name != "response_label";
}

bool isMedia(const std::string& name)
{
    return name == "matimage" || name == "mataudio" || name == "matvideo" || name == "matapplet" ||
           name == "matapplication";
}

// The tests of a conditionvar that QTI 1.2 has besides varequal, and, or,
// not and other: read, but never taken to hold.
bool isOtherTest(const std::string& name)
{
    return name == "varlt" || name == "varlte" || name == "vargt" || name == "vargte" ||
           name == "varsubset" || name == "varinside" || name == "varsubstring" ||
           name == "durequal" || name == "durlt" || name == "durlte" || name == "durgt" ||
           name == "durgte" || name == "unanswered" || name == "var_extension";
}

// How deep the tests of a conditionvar may nest.
constexpr std::size_t kMaxConditionDepth = 32;

// Takes the whole text as a number or gives back otherwise. from_chars ignores the locale but
// refuses a leading plus, which is why the plus is stepped over: "+1.5" gives 1.5, while "50%",
// "1,5" and an empty text give otherwise, as characters are left over or none were read.
double number(const std::string& text, double otherwise)
{
    const std::string t = vkp::Trimmed(text);
    double value = otherwise;
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+')
        ++begin;
    const auto [end, error] = std::from_chars(begin, t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size() ? value : otherwise;
}

bool yes(const char* value)
{
    return value && (value[0] == 'Y' || value[0] == 'y');
}

// A missing action and one that is not recognised both mean Set.
ScoreChange::Action actionOf(const char* value)
{
    const std::string a = value ? value : "Set";
    if (a == "Add")
        return ScoreChange::Action::Add;
    if (a == "Subtract")
        return ScoreChange::Action::Subtract;
    if (a == "Multiply")
        return ScoreChange::Action::Multiply;
    if (a == "Divide")
        return ScoreChange::Action::Divide;
    return ScoreChange::Action::Set;
}

class DocumentReader : public vkp::XmlInput
{
public:
    Qti12Document result;

protected:
    void start(const std::string& local, const std::string& ns,
               const XML_Char** attributes) override
    {
        // The root is recorded before the refusal, since the importer chooses its message by it.
        if (depth() == 1) {
            result.root = local;
            result.rootNamespace = ns;
            if (local != "questestinterop")
                stop("not a questestinterop document", false);
            return;
        }
        // Child elements of a mattext are written back into m_raw as bare tags, their attributes
        // dropped. m_mattext counts the depth, so that only the mattext's own end tag, met at 1,
        // closes it.
        if (m_mattext > 0) {
            ++m_mattext;
            m_raw += "<" + local + ">";
            return;
        }
        if (m_skip > 0) {
            ++m_skip;
            return;
        }
        if (!m_inItem) {
            outsideItem(local, attributes);
            return;
        }
        insideItem(local, attributes);
    }

    void end(const std::string& local) override
    {
        if (m_mattext > 1) {
            --m_mattext;
            if (!isVoid(local))
                m_raw += "</" + local + ">";
            return;
        }
        if (m_mattext == 1) {
            m_mattext = 0;
            endMattext();
            return;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (m_inItem) {
            endInsideItem(local);
            return;
        }
        // A section's entry is made at its end, because the bank reference and the number come as
        // its children; it therefore follows the section's own items in the order. A
        // sourcebank_ref takes precedence over a plain pick, and a section with neither leaves
        // only its items.
        if (local == "section" && !m_sections.empty()) {
            const Section s = m_sections.back();
            m_sections.pop_back();
            // A bank's own sections only group its items.
            if (m_bank.empty() && !s.bank.empty())
                result.order.push_back(
                    {Qti12Entry::Kind::BankDraw, 0, s.title, s.bank, s.selected, 0});
            else if (m_bank.empty() && s.selected >= 0 && s.items > 0)
                result.order.push_back(
                    {Qti12Entry::Kind::Pick, 0, s.title, std::string(), s.selected, s.items});
        } else if (local == "selection_number" && !m_sections.empty()) {
            // Text that is not a number gives -1, the same as no selection_number at all.
            m_sections.back().selected = long(number(m_captured, -1));
        } else if (local == "sourcebank_ref" && !m_sections.empty()) {
            m_sections.back().bank = vkp::Trimmed(m_captured);
        } else if (local == "fieldentry" && m_inBankMeta && m_field == "bank_title" &&
                   !m_bank.empty()) {
            result.banks[m_bank].title = vkp::Trimmed(m_captured);
        } else if (local == "fieldlabel") {
            m_field = vkp::Trimmed(m_captured);
        } else if (local == "qtimetadata") {
            m_inBankMeta = false;
        } else if (local == "objectbank") {
            m_bank.clear();
        }
        m_capture = false;
    }

    void text(const XML_Char* text, int length) override
    {
        if (m_mattext > 0) {
            // An HTML mattext holds its HTML as text, decoded here once.
            m_raw.append(text, std::size_t(length));
            return;
        }
        if (m_capture && m_skip == 0)
            m_captured.append(text, std::size_t(length));
    }

private:
    // An open section. items counts the items directly in it, not those of a nested section, which
    // are counted there; selected stays -1 while no number is read.
    struct Section {
        std::string title;
        std::string bank;
        long selected = -1;
        std::size_t items = 0;
    };

    void capture()
    {
        m_capture = true;
        m_captured.clear();
    }

    void outsideItem(const std::string& local, const XML_Char** attributes)
    {
        if (local == "item") {
            m_inItem = true;
            m_item = Qti12Item();
            const char* title = attribute(attributes, "title");
            m_item.title = title ? title : "";
            return;
        }
        if (local == "assessment") {
            const char* title = attribute(attributes, "title");
            result.assessments.push_back(title ? title : "");
        } else if (local == "objectbank") {
            const char* ident = attribute(attributes, "ident");
            // A bank without an ident gets one from its place: after two listed banks the next is
            // "bank3". The name must not stay empty, as an empty m_bank means that no objectbank
            // is open.
            m_bank = ident && *ident ? ident : "bank" + std::to_string(result.bankOrder.size() + 1);
            // A second objectbank with a known ident adds its items to the first and is not listed
            // again.
            if (result.banks.emplace(m_bank, Qti12Bank()).second)
                result.bankOrder.push_back(m_bank);
        } else if (local == "qtimetadata" && !m_bank.empty()) {
            m_inBankMeta = true;
        } else if (local == "section") {
            const char* title = attribute(attributes, "title");
            m_sections.push_back({title ? title : "", std::string(), -1, 0});
        } else if (local == "selection_number" || local == "sourcebank_ref" ||
                   local == "fieldlabel" || local == "fieldentry") {
            capture();
        }
    }

    // back() exists whenever m_inResponse is set, since it is set right after a push_back. The
    // pointer is good only until the next response is added.
    Qti12Response* response() { return m_inResponse ? &m_item.responses.back() : nullptr; }

    void insideItem(const std::string& local, const XML_Char** attributes)
    {
        if (local == "itemfeedback" || local == "hint" || local == "solution") {
            m_item.feedback = true;
            // Starts at 1 for the element itself; its own end tag brings the count back to 0 in
            // end() and does not reach endInsideItem.
            m_skip = 1;
            return;
        }
        if (local == "fieldlabel" || local == "fieldentry") {
            capture();
            return;
        }
        if (local == "presentation") {
            m_inPresentation = true;
            return;
        }
        if (m_inPresentation) {
            if (isResponse(local)) {
                Qti12Response r;
                r.element = local;
                const char* ident = attribute(attributes, "ident");
                r.ident = ident ? ident : "";
                const char* cardinality = attribute(attributes, "rcardinality");
                // A missing rcardinality counts as single; anything but "Single", so also
                // "Ordered", counts as multiple.
                r.multiple = cardinality && std::string(cardinality) != "Single";
                m_item.responses.push_back(r);
                m_inResponse = true;
            } else if (local == "response_label" && m_inResponse) {
                const char* ident = attribute(attributes, "ident");
                response()->labels.push_back(ident ? ident : "");
                response()->texts.emplace_back();
                m_inLabel = true;
            } else if (local == "mattext" || local == "matemtext") {
                const char* type = attribute(attributes, "texttype");
                m_html = type && std::string(type).find("html") != std::string::npos;
                m_mattext = 1;
                m_raw.clear();
            } else if (local == "matbreak") {
                if (std::string* target = textTarget())
                    *target += "\r\n";
            } else if (isMedia(local)) {
                ++m_item.media;
            }
            return;
        }
        if (local == "decvar") {
            const char* name = attribute(attributes, "varname");
            // Only the item's first decvar counts, with SCORE and 0 for what it leaves out;
            // m_declared is cleared when the item ends.
            if (!m_declared) {
                m_item.processing.scoreVariable = name ? name : "SCORE";
                const char* initial = attribute(attributes, "defaultval");
                m_item.processing.initial = initial ? number(initial, 0) : 0;
                m_declared = true;
            }
        } else if (local == "respcondition") {
            ResponseCondition rc;
            rc.continues = yes(attribute(attributes, "continue"));
            // This push_back may move the earlier conditions in memory, so the pointers into them
            // are cleared along with it.
            m_item.processing.conditions.push_back(rc);
            m_conditions.clear();
        } else if (local == "conditionvar" && !m_item.processing.conditions.empty()) {
            // The conditionvar is itself the bottom of the stack, and its tests become its
            // children. The stack is empty again once its end tag is read, which lets the setvar
            // branch below be reached.
            m_conditions.assign(1, &m_item.processing.conditions.back().condition);
        } else if (!m_conditions.empty()) {
            Condition c;
            if (local == "varequal") {
                c.kind = Condition::Kind::VarEqual;
                const char* ident = attribute(attributes, "respident");
                c.respident = ident ? ident : "";
                capture();
            } else if (local == "and" || local == "or" || local == "not") {
                c.kind = local == "and"  ? Condition::Kind::And
                         : local == "or" ? Condition::Kind::Or
                                         : Condition::Kind::Not;
            } else if (local == "other") {
                c.kind = Condition::Kind::Other;
            }
            // The stack already holds the conditionvar, so a test directly under it sees size 1.
            // The 33rd level sees 33 and is refused; 32 levels are read.
            if (m_conditions.size() > kMaxConditionDepth) {
                // Evaluated by recursion: a depth no item needs is not read.
                c = Condition();
                c.kind = Condition::Kind::Unknown;
                m_item.processing.unknownTests.insert("tests nested more than " +
                                                      std::to_string(kMaxConditionDepth) + " deep");
            } else if (c.kind == Condition::Kind::And && local != "and") {
                // A new Condition counts as And, so And under another name means that no branch
                // above recognised the element. A test that QTI 1.2 has is also reported by name;
                // other elements become Unknown without a report.
                c.kind = Condition::Kind::Unknown;
                if (isOtherTest(local))
                    m_item.processing.unknownTests.insert(local);
            }
            // Adding a child may move its closed siblings, but no pointer to them is left: the
            // stack holds only the chain of open tests, each a child of the one before.
            m_conditions.back()->children.push_back(c);
            m_conditions.push_back(&m_conditions.back()->children.back());
            if (c.kind == Condition::Kind::Unknown) {
                // Skipping swallows the end tag of this element, so its stack entry has to go now;
                // endInsideItem would not get to pop it.
                m_conditions.pop_back();
                m_skip = 1;
            }
        } else if (local == "setvar" && !m_item.processing.conditions.empty()) {
            ScoreChange change;
            change.action = actionOf(attribute(attributes, "action"));
            const char* name = attribute(attributes, "varname");
            change.variable = name ? name : "SCORE";
            m_item.processing.conditions.back().changes.push_back(change);
            m_inSetvar = true;
            capture();
        }
    }

    void endInsideItem(const std::string& local)
    {
        if (local == "item") {
            m_inItem = false;
            m_inPresentation = m_inResponse = m_inLabel = m_declared = false;
            m_conditions.clear();
            // The index is the place the item is about to take. An item in an objectbank is listed
            // in the bank alone and enters the test only when the bank is drawn from or read by
            // itself; the others go into the order.
            const std::size_t index = result.items.size();
            result.items.push_back(std::move(m_item));
            if (!m_bank.empty()) {
                result.banks[m_bank].items.push_back(index);
            } else {
                result.order.push_back({Qti12Entry::Kind::Item, index, {}, {}, -1, 0});
                if (!m_sections.empty())
                    ++m_sections.back().items;
            }
        } else if (local == "fieldlabel") {
            m_field = vkp::Trimmed(m_captured);
        } else if (local == "fieldentry") {
            if (m_field == "question_type")
                m_item.type = vkp::Trimmed(m_captured);
        } else if (local == "presentation") {
            m_inPresentation = false;
        } else if (isResponse(local)) {
            m_inResponse = false;
        } else if (local == "response_label") {
            m_inLabel = false;
        } else if (local == "setvar" && m_inSetvar) {
            // The change was added at the setvar's start tag, but its value is known only now.
            // Text that is not a number counts as 0.
            m_item.processing.conditions.back().changes.back().value = number(m_captured, 0);
            m_inSetvar = false;
        } else if (!m_conditions.empty()) {
            // The open varequal is on top of the stack, as its start tag pushed it.
            if (local == "varequal")
                m_conditions.back()->value = vkp::Trimmed(m_captured);
            m_conditions.pop_back();
        }
        m_capture = false;
    }

    // Where a mattext's text goes: an answer's, or the question's outside
    // the responses; nowhere inside a response but outside its labels.
    std::string* textTarget()
    {
        if (m_inResponse) {
            // A label's text, unless the label is outside this response (a
            // response inside a label).
            Qti12Response* r = response();
            return m_inLabel && !r->texts.empty() ? &r->texts.back() : nullptr;
        }
        return &m_item.text;
    }

    void endMattext()
    {
        std::string* target = textTarget();
        if (!target)
            return;
        std::string piece;
        // The losses of the conversion are kept apart for answers and question, as the importer
        // reports them apart.
        if (m_html)
            piece =
                vkp::PlainFromHtml(m_raw, m_inResponse ? &m_item.answerLosses : &m_item.textLosses);
        else
            piece = vkp::Trimmed(m_raw);
        if (piece.empty())
            return;
        // Pieces go on lines of their own, with one break even if a matbreak already wrote it:
        // "Look at" and "2 + 2" end up on two adjoining lines either way. The size test also keeps
        // size() - 2 from wrapping.
        if (!target->empty() && target->size() >= 2 &&
            target->compare(target->size() - 2, 2, "\r\n") != 0)
            *target += "\r\n";
        *target += piece;
    }

    int m_skip = 0;
    int m_mattext = 0; // depth inside a mattext
    bool m_html = false;
    std::string m_raw;
    bool m_capture = false;
    std::string m_captured;
    std::string m_field; // the last fieldlabel read
    std::vector<Section> m_sections;
    std::string m_bank; // the objectbank open, if any
    bool m_inBankMeta = false;

    bool m_inItem = false;
    Qti12Item m_item;
    bool m_inPresentation = false;
    bool m_inResponse = false;
    bool m_inLabel = false;
    bool m_declared = false;
    bool m_inSetvar = false;
    std::vector<Condition*> m_conditions; // the open tests, the conditionvar first
};

} // namespace

Qti12Document ReadQti12Document(const std::string& xml)
{
    DocumentReader reader;
    // A document that failed gives up only its error and root, so that no caller can use items
    // read before the error.
    if (!reader.parse(xml, &reader.result.error)) {
        Qti12Document failed;
        failed.error = reader.result.error;
        failed.root = reader.result.root;
        failed.rootNamespace = reader.result.rootNamespace;
        return failed;
    }
    // result is a member, so without std::move it would be copied.
    return std::move(reader.result);
}
