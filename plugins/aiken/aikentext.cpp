#include "aikentext.h"

#include "moodleexport.h"
#include "questions.h"
#include "textutil.h"

namespace
{

// What Moodle's importer takes for something other than a question's text:
// a line it skips (under two bytes once trimmed), an answer line (a capital
// letter and "." or ")", with or without a space) or the key line.
bool misread(const std::string& line)
{
    if (line.size() < 2 || line.rfind("ANSWER:", 0) == 0)
        return true;
    return line[0] >= 'A' && line[0] <= 'Z' && (line[1] == '.' || line[1] == ')');
}

// Whether AikenLine changes more than spaces at the ends: two lines that
// both hold something become one.
bool joinsLines(const std::string& text)
{
    int filled = 0;
    for (const std::string& part : vkp::Lines(text))
        filled += vkp::IsBlank(part) ? 0 : 1;
    return filled > 1;
}

} // namespace

AikenCheck CheckForAiken(const VorkelTest& test)
{
    AikenCheck check;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        const vkp::MoodleQuestion kept = vkp::ReadForMoodle(q);
        if (vkp::RightCount(q) != 1)
            check.notOneRight.push_back(i);
        else if (kept.fault == vkp::MoodleFault::BlankRightAnswer)
            check.blankRightAnswer.push_back(i);
        else if (kept.fault == vkp::MoodleFault::TooFewAnswers)
            check.tooFewAnswers.push_back(i);
        if (kept.answers.size() > 26)
            check.tooManyAnswers.push_back(i);
        const std::string text = vkp::QuestionText(q);
        if (misread(AikenLine(text)))
            check.misreadText.push_back(i);
        if (kept.blankWrongAnswer)
            check.blankWrongAnswer.push_back(i);
        bool joined = joinsLines(text);
        for (uint32_t k : kept.answers)
            joined = joined || joinsLines(vkp::AnswerText(q.answers[k]));
        if (joined)
            check.joinedLines.push_back(i);
    }
    return check;
}

std::string AikenLine(const std::string& text)
{
    std::string line;
    for (const std::string& part : vkp::Lines(text)) {
        const std::size_t first = part.find_first_not_of(" \t\v");
        if (first == std::string::npos)
            continue;
        const std::size_t last = part.find_last_not_of(" \t\v");
        if (!line.empty())
            line += ' ';
        line += part.substr(first, last - first + 1);
    }
    return line;
}

std::string AikenFile(const VorkelTest& test)
{
    std::string out;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        out += AikenLine(vkp::QuestionText(q)) + "\n";
        char rightLetter = 'A';
        char letter = 'A';
        for (uint32_t k : vkp::ReadForMoodle(q).answers) {
            if (q.answers[k].is_right)
                rightLetter = letter;
            out += std::string(1, letter) + ". " + AikenLine(vkp::AnswerText(q.answers[k])) + "\n";
            ++letter;
        }
        out += std::string("ANSWER: ") + rightLetter + "\n\n";
    }
    return out;
}
