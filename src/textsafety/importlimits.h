// The limits of one import (include/vorkel/plugin.h), counted as a test comes
// in: by the importers of the plugins as they read a file, by the helper as a
// plugin hands the test over, and by the editor as it decodes the helper's
// message, before it keeps anything. One count for all three, so that they
// never disagree on what passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Which limit an item passes.
enum class ImportLimit {
    None,
    AnswerBeforeQuestion, // an answer came before any question
    Questions,            // VORKEL_IMPORT_MAX_QUESTIONS
    AnswersOfQuestion,    // VORKEL_IMPORT_MAX_ANSWERS
    AllAnswers,           // VORKEL_IMPORT_MAX_ALL_ANSWERS
    Notes,                // VORKEL_IMPORT_MAX_NOTES
    Text,                 // VORKEL_IMPORT_MAX_TEXT, the item's own text
    Total,                // VORKEL_IMPORT_MAX_TOTAL, all texts together
};

class ImportTally
{
public:
    // Each counts one more item of the test, texts in bytes, and says which
    // limit it passes (an item past a limit is not counted further). An
    // answer belongs to the last question counted.
    ImportLimit countTitle(std::size_t bytes);
    ImportLimit countQuestion(std::size_t bytes);
    ImportLimit countAnswer(std::size_t bytes);
    ImportLimit countNote(std::size_t bytes);

    // The same, with the limit passed in the helper's words ("more than
    // 1000000 questions"), or an empty text when none is passed.
    std::string title(std::size_t bytes);
    std::string question(std::size_t bytes);
    std::string answer(std::size_t bytes);
    std::string note(std::size_t bytes);

    // Whether that many items could still come, before room is made for them.
    std::string questionCount(std::uint64_t count) const;
    std::string answerCount(std::uint64_t count) const;
    std::string noteCount(std::uint64_t count) const;

private:
    ImportLimit countText(std::size_t bytes);
    // The helper's words for a limit other than Text.
    std::string described(ImportLimit limit) const;
    // The helper's words for a text past a limit, named what.
    static std::string textDescribed(ImportLimit limit, const std::string& what);

    std::uint64_t m_total = 0;
    std::uint64_t m_questions = 0;
    std::uint64_t m_answersOfLast = 0;
    std::uint64_t m_answers = 0;
    std::uint64_t m_notes = 0;
};
