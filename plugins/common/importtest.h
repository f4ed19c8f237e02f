// A test read from a file by an importer, built up as it is read and handed
// to the host's import sink at the end. It holds the host's limits itself,
// counted as the host counts them (importlimits.h), so that a reader stops at
// the first text, question or answer too many with a message that says
// which, instead of reading a huge file to the end first.
#pragma once

#include "importlimits.h"
#include "vorkel/plugin.h"

#include <functional>
#include <string>
#include <vector>

namespace vkp
{

struct ImportedAnswer {
    std::string text;
    bool right = false;
};

struct ImportedQuestion {
    std::string text;
    std::vector<ImportedAnswer> answers;
};

class ImportedTest
{
public:
    // Texts are made valid UTF-8 with every line break as CR LF, and trimmed.
    void setTitle(const std::string& title);
    // False once the test has failed (this call's limit or an earlier one).
    bool addQuestion(const std::string& text);
    bool addAnswer(const std::string& text, bool right);
    // One line; past the most notes the host takes, the last says how many
    // more there were.
    void note(const std::string& line);
    // The first failure is kept; later ones are ignored.
    void fail(const std::string& message);

    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }
    bool hasTitle() const { return m_hasTitle; }
    const std::string& title() const { return m_title; }
    const std::vector<ImportedQuestion>& questions() const { return m_questions; }
    const std::vector<std::string>& notes() const { return m_notes; }

    // Hands everything to the sink: 0, or nonzero after sink->fail.
    int handOver(const VorkelImportSink* sink) const;

private:
    // Whether the item counted passes no limit; else the test fails with
    // which, a text that is too long named by what().
    bool fits(ImportLimit limit, const std::function<std::string()>& what);

    std::string m_title;
    bool m_hasTitle = false;
    std::vector<ImportedQuestion> m_questions;
    std::vector<std::string> m_notes;
    unsigned long m_notesLeftOut = 0;
    // The host's limits on the title, questions and answers; notes are
    // counted apart (note()).
    ImportTally m_tally;
    std::string m_error;
};

// The text without white space (line breaks included) at either end.
std::string Trimmed(const std::string& text);

// How a note names a question: "Question 3 (first words)", by its position
// among the questions of the file (from 1) and its name, else the first words
// of its text.
std::string QuestionLabel(unsigned long position, const std::string& nameOrText);

// "1 MB" and the like, for limits in messages.
std::string SizeText(unsigned long long bytes);

// Reads the whole file at path, at most maxBytes; false with the reason.
bool ReadImportFile(const char* path, unsigned long long maxBytes, std::string* content,
                    std::string* error);

} // namespace vkp

namespace vkp
{

// What reading the marks of a multiple-choice question (percentages, one per
// answer; an answer worth more than 0 is right) as right and wrong answers
// loses, as words for a note; "" when nothing. Right answers that share 100
// equally, with wrong answers at 0 or below, are how several right answers
// are marked and lose nothing; otherwise partial credit, and the negative
// marks of a question with one right answer, are dropped.
std::string MarkLoss(const std::vector<double>& percents);

} // namespace vkp

namespace vkp
{

// The whole of an ImportTest: reads the file at path (at most maxBytes),
// lets read turn its bytes into the test, and hands that to the sink.
int ImportFile(const char* path, const VorkelImportSink* sink, unsigned long long maxBytes,
               void (*read)(const std::string& content, ImportedTest& test));

} // namespace vkp
