/*
 * Turns the bytes of a QTI 1.2 file or package into questions of a vkp::ImportedTest. ReadQti12
 * branches on the first two bytes: a zip goes through readPackage, which sorts the manifest's
 * paths into quizzes and banks and parses them, anything else through readAlone. Either way the
 * parsed documents are collected in an Assembly, whose finish, called once after the last add,
 * walks them in order, resolves bank draws and adds questions and answers. What cannot be kept
 * becomes a note and the import goes on; what makes the input unusable as a whole becomes a
 * failure, after which no more questions are added.
 */
#include "qti12import.h"

#include "manifestread.h"
#include "qti12read.h"
#include "textutil.h"
#include "zipread.h"

#include <set>
#include <utility>
#include <vector>

namespace
{

// The QTI 1.2 resource types: Canvas's "imsqti_xmlv1p2", Common Cartridge's
// "imsqti_xmlv1p2/imscc_xmlv1p1/assessment", and items of their own.
bool isQti12Type(const std::string& type)
{
    return type.rfind("imsqti_", 0) == 0 && type.find("v1p2") != std::string::npos;
}

bool isQti2Type(const std::string& type)
{
    return type.rfind("imsqti_", 0) == 0 && type.find("v2p") != std::string::npos;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test comes first because size() is unsigned: for a text shorter than end the
    // subtraction would wrap and compare would throw out_of_range.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string quoted(const std::string& text)
{
    return "\"" + vkp::FirstWords(vkp::XmlSafe(text), 40) + "\"";
}

// An item without a question_type is let through, as the field is metadata a file may lack; item()
// then judges it by its responses alone.
bool isChoiceType(const std::string& type)
{
    return type.empty() || type == "multiple_choice_question" ||
           type == "multiple_answers_question" || type == "true_false_question";
}

// "1 question", "2 questions".
std::string questions(std::size_t n)
{
    return std::to_string(n) + (n == 1 ? " question" : " questions");
}

std::string joined(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : separator) + p;
    return out;
}

// The documents of a package or file, put together into one test in the
// order of their sections, the banks they draw from resolved.
class Assembly
{
public:
    explicit Assembly(vkp::ImportedTest& test) : m_test(test) {}

    // Takes the document's banks, and with quiz also its quizzes and items.
    void add(Qti12Document document, bool quiz)
    {
        // The index is taken before the push_back below, and the document is moved only after its
        // lists have been read. m_order and m_banks keep this index instead of a pointer, since
        // m_documents may reallocate with an add.
        const std::size_t d = m_documents.size();
        // emplace fails on an identifier already known, so when two documents hold a bank of the
        // same ident, the one added first is used and the bank is listed once.
        for (const std::string& ident : document.bankOrder)
            if (m_banks.emplace(ident, d).second)
                m_bankOrder.push_back(ident);
        if (quiz) {
            for (const std::string& title : document.assessments)
                m_quizzes.push_back(title);
            for (const Qti12Entry& e : document.order)
                m_order.emplace_back(d, e);
        }
        m_documents.push_back(std::move(document));
    }

    // Builds the test from the documents added. Call it once, after the last add, because item()
    // keeps pointers into m_documents that a further add could leave dangling.
    void finish()
    {
        // The first title that is not blank wins: of "", "Week 1" and "Week 2" the test gets "Week
        // 1".
        for (const std::string& title : m_quizzes) {
            if (!vkp::Trimmed(title).empty()) {
                m_test.setTitle(title);
                break;
            }
        }
        if (m_quizzes.size() > 1)
            m_test.note("The file holds " + std::to_string(m_quizzes.size()) +
                        " quizzes: their questions follow each other, under the first one's "
                        "title.");
        // With no quiz and no entry in m_order nothing draws from the banks, so their items are
        // taken whole, in the order the banks were met.
        if (m_order.empty() && m_quizzes.empty()) {
            // A question bank alone: its questions are the test.
            for (const std::string& ident : m_bankOrder) {
                const Qti12Bank& bank = bankOf(ident);
                if (!m_test.hasTitle() && !bank.title.empty())
                    m_test.setTitle(bank.title);
                for (std::size_t i : bank.items)
                    item(m_documents[m_banks[ident]].items[i]);
            }
            return;
        }
        std::set<std::string> used;
        for (const auto& [d, e] : m_order) {
            if (m_test.failed())
                return;
            switch (e.kind) {
            case Qti12Entry::Kind::Item:
                item(m_documents[d].items[e.item]);
                break;
            // The items came as entries of their own before this one, so only the note is left to
            // make. With 2 picked of 5 the user is told; 5 of 5 leaves nothing to tell, and -1
            // means that no number was given.
            case Qti12Entry::Kind::Pick:
                if (e.selected >= 0 && std::size_t(e.selected) < e.sectionItems)
                    m_test.note("Question group " + quoted(e.section) + " picks " +
                                std::to_string(e.selected) + " of its " +
                                questions(e.sectionItems) +
                                " at random; all of them are brought in.");
                break;
            case Qti12Entry::Kind::BankDraw:
                draw(e, used);
                break;
            }
        }
        for (const std::string& ident : m_bankOrder) {
            if (used.count(ident) == 0)
                m_test.note("Question bank " + bankName(ident) + " (" +
                            questions(bankOf(ident).items.size()) +
                            ") is not part of the quiz, left out.");
        }
    }

private:
    // Needs an ident that is in m_banks: operator[] would otherwise insert it with document 0.
    // Callers take theirs from m_bankOrder or look it up first, as draw does.
    const Qti12Bank& bankOf(const std::string& ident)
    {
        return m_documents[m_banks[ident]].banks[ident];
    }

    std::string bankName(const std::string& ident)
    {
        const std::string& title = bankOf(ident).title;
        return quoted(title.empty() ? ident : title);
    }

    // Brings in all items of the bank, whatever number the group selects. Two groups on one bank
    // bring its items in twice, each time with new positions; item() then reuses the right answers
    // worked out the first time.
    void draw(const Qti12Entry& e, std::set<std::string>& used)
    {
        const auto found = m_banks.find(e.bank);
        if (found == m_banks.end()) {
            m_test.note("Question group " + quoted(e.section) + " draws from question bank " +
                        quoted(e.bank) + ", which the file does not hold, left out.");
            return;
        }
        used.insert(e.bank);
        const Qti12Bank& bank = bankOf(e.bank);
        for (std::size_t i : bank.items)
            item(m_documents[found->second].items[i]);
        if (e.selected >= 0 && std::size_t(e.selected) < bank.items.size())
            m_test.note("Question group " + quoted(e.section) + " draws " +
                        std::to_string(e.selected) + " of the " + questions(bank.items.size()) +
                        " of bank " + bankName(e.bank) + " at random; all of them are brought in.");
    }

    // Adds one item as a question or notes why it is left out. The checks on type and response
    // come before addQuestion, so an item they refuse leaves nothing in the test, and losses are
    // gathered only once the question and its answers are in.
    void item(const Qti12Item& it)
    {
        if (m_test.failed())
            return;
        // Counted before the checks, so items left out take a number too: when the second of three
        // is refused, the third is still labelled with position 3.
        ++m_position;
        const std::string label = vkp::QuestionLabel(
            m_position, it.title.empty() || it.title == "Question" ? it.text : it.title);
        if (!isChoiceType(it.type)) {
            m_test.note(label + ": a question of type " + vkp::XmlSafe(it.type) +
                        ", which a test cannot hold, left out.");
            return;
        }
        // Just one response_lid will do. kinds[0] below is read only in the branch where exactly
        // one response exists, so an empty list does not reach it.
        if (it.responses.size() != 1 || it.responses[0].element != "response_lid") {
            std::vector<std::string> kinds;
            for (const Qti12Response& r : it.responses)
                kinds.push_back(r.element);
            m_test.note(label +
                        (it.responses.empty() ? std::string(": an item without a response")
                         : it.responses.size() > 1
                             ? ": an item with " + std::to_string(it.responses.size()) +
                                   " responses (" + joined(kinds, ", ") + ")"
                             : ": an item without a choice response (" + kinds[0] + ")") +
                        ", which a test cannot hold, left out.");
            return;
        }
        const Qti12Response& r = it.responses[0];
        // A bank drawn from again and again is worked out once.
        auto known = m_rightAnswers.find(&it);
        // The key is the item's address, which holds because m_documents does not change while
        // finish runs.
        if (known == m_rightAnswers.end())
            known =
                m_rightAnswers
                    .emplace(&it, FindRightAnswers(it.processing, r.ident, r.labels, r.multiple))
                    .first;
        const RightAnswers& found = known->second;
        if (!m_test.addQuestion(it.text))
            return;
        // The reader adds a text for each label, even an empty one, so the same k fits labels and
        // texts, and right is indexed by it as well.
        for (std::size_t k = 0; k < r.labels.size(); ++k)
            if (!m_test.addAnswer(r.texts[k], found.right[k]))
                return;
        std::vector<std::string> losses;
        // A copy, because the item is const and may come again with another draw; the media
        // elements counted by the reader are added to the images, so both are told in one phrase.
        vkp::HtmlLosses textLosses = it.textLosses;
        textLosses.images += it.media;
        if (!textLosses.empty())
            losses.push_back(textLosses.describe());
        if (!it.answerLosses.empty())
            losses.push_back(it.answerLosses.describe() + " in the answers");
        if (it.feedback)
            losses.push_back("feedback dropped");
        if (!it.processing.unknownTests.empty())
            losses.push_back(
                "conditions that cannot be read (" +
                joined({it.processing.unknownTests.begin(), it.processing.unknownTests.end()},
                       ", ") +
                ") taken as never met");
        if (found.best <= 0)
            losses.push_back("no choice of answers earns a score, so no answer is right");
        if (found.partial)
            losses.push_back("partial scores dropped (only the answers of the full score are "
                             "right)");
        if (found.subsetSuffices)
            losses.push_back("some of the right answers already earn the full score, where the "
                             "test asks for all of them");
        if (found.severalBest)
            losses.push_back("several answers each earn the full score, and all are marked "
                             "right");
        if (!losses.empty())
            m_test.note(label + ": " + joined(losses, "; ") + ".");
    }

    vkp::ImportedTest& m_test;
    std::vector<Qti12Document> m_documents;
    std::map<std::string, std::size_t> m_banks; // identifier -> document
    std::vector<std::string> m_bankOrder;
    std::vector<std::string> m_quizzes;
    std::vector<std::pair<std::size_t, Qti12Entry>> m_order;
    unsigned long m_position = 0;
    std::map<const Qti12Item*, RightAnswers> m_rightAnswers;
};

// A document read on its own, refused with the reason when it is not QTI 1.2.
bool readAlone(const std::string& xml, Qti12Document* document, vkp::ImportedTest& test)
{
    *document = ReadQti12Document(xml);
    if (document->error.empty())
        return true;
    // The root decides the message, as the reader records it before refusing a document. An empty
    // root means that parsing ended before the first element; questestinterop with an error means
    // a QTI 1.2 file that is broken inside.
    const std::string& root = document->root;
    if (root.empty() || root == "questestinterop")
        test.fail("The file cannot be read as QTI 1.2: " + document->error);
    else if (root == "assessmentItem" || root == "assessmentTest")
        test.fail("The file is QTI 2 (its root is <" + root +
                  ">), not QTI 1.2: import it with the QTI 2.1 plugin.");
    else if (root == "quiz" && document->rootNamespace.find("canvas") != std::string::npos)
        test.fail("The file holds Canvas's settings of a quiz (assessment_meta.xml), not its "
                  "questions: import the whole package (.zip) instead.");
    else if (root == "manifest")
        test.fail("The file is a content package's manifest: import the whole package (.zip) "
                  "instead.");
    else
        test.fail("The file is not a QTI 1.2 file: its root element is <" + vkp::XmlSafe(root) +
                  ">, where QTI 1.2 has <questestinterop>.");
    return false;
}

void readPackage(const std::string& bytes, vkp::ImportedTest& test)
{
    vkp::ZipPackage zip(bytes);
    if (!zip.open(test))
        return;
    std::string manifestXml;
    if (!zip.entry("imsmanifest.xml", &manifestXml, test)) {
        test.fail("The zip file is not a QTI content package: it holds no imsmanifest.xml.");
        return;
    }
    const Qti12Manifest manifest = ReadQti12Manifest(manifestXml);
    if (!manifest.error.empty()) {
        test.fail("The package's imsmanifest.xml cannot be read: " + manifest.error);
        return;
    }
    // Every reference is checked, read or not.
    std::vector<std::string> quizPaths;
    std::vector<std::string> bankPaths;
    bool qti2 = false;
    for (const Qti12Resource& r : manifest.resources) {
        std::vector<std::string> paths;
        for (const std::string& href : r.files) {
            std::string path;
            if (!vkp::ZipPackage::inside("", href, &path, test))
                return;
            paths.push_back(path);
        }
        std::string main;
        if (!r.href.empty() && !vkp::ZipPackage::inside("", r.href, &main, test))
            return;
        // The href stands in only when the resource lists no files, since a path present in both
        // would otherwise be read twice.
        if (paths.empty() && !main.empty())
            paths.push_back(main);
        qti2 = qti2 || isQti2Type(r.type);
        for (const std::string& path : paths) {
            // The type is tested first, so a .qti file under a QTI 1.2 resource counts as a quiz,
            // not as a bank.
            if (isQti12Type(r.type))
                quizPaths.push_back(path);
            else if (endsWith(path, ".qti"))
                bankPaths.push_back(path); // Canvas's question banks
        }
    }
    if (quizPaths.empty() && bankPaths.empty()) {
        if (qti2)
            test.fail("The package is QTI 2 (as a Canvas \"New Quizzes\" export is), not QTI "
                      "1.2: import it with the QTI 2.1 package plugin.");
        else
            test.fail("The package holds no QTI 1.2 assessment (no resource of type "
                      "imsqti_xmlv1p2).");
        return;
    }
    Assembly assembly(test);
    // Reads one file: a questestinterop document goes to the assembly, a broken one fails the
    // import, and another root is noted for a quiz resource. For a bank file such a root is passed
    // over without a note, as the .qti ending alone was the reason to look.
    const auto read = [&](const std::string& path, bool quiz) {
        std::string xml;
        if (!zip.entry(path, &xml, test)) {
            test.note("The package's file " + vkp::XmlSafe(path) +
                      " is missing or cannot be read, left out.");
            return;
        }
        Qti12Document document = ReadQti12Document(xml);
        if (document.error.empty()) {
            assembly.add(std::move(document), quiz);
        } else if (document.root.empty() || document.root == "questestinterop") {
            test.fail("The package's file " + vkp::XmlSafe(path) +
                      " cannot be read: " + document.error);
        } else if (quiz) {
            test.note("The package's file " + vkp::XmlSafe(path) +
                      " is not a QTI 1.2 document (its root is <" + vkp::XmlSafe(document.root) +
                      ">), left out.");
        }
    };
    for (const std::string& path : quizPaths)
        read(path, true);
    // The banks Canvas keeps beside its quizzes also repeat the quizzes:
    // only without a quiz of its own are those read as quizzes.
    for (const std::string& path : bankPaths)
        read(path, quizPaths.empty());
    if (!test.failed())
        assembly.finish();
}

} // namespace

void ReadQti12(const std::string& content, vkp::ImportedTest& test)
{
    // A zip starts with the letters PK, whatever the file is called. Comparing from position 0 is
    // valid for empty or one-byte content too and simply finds no match.
    if (content.compare(0, 2, "PK") == 0) {
        readPackage(content, test);
        return;
    }
    Qti12Document document;
    if (!readAlone(content, &document, test))
        return;
    Assembly assembly(test);
    assembly.add(std::move(document), true);
    assembly.finish();
}
