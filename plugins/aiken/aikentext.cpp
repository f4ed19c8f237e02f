#include "aikentext.h"

#include "questions.h"
#include "textutil.h"

namespace
{

// What the importer takes for something other than a question's text.
bool misread(const std::string& line)
{
    if (line.empty() || line.rfind("ANSWER:", 0) == 0)
        return true;
    return line.size() >= 3 && line[0] >= 'A' && line[0] <= 'Z' &&
           (line[1] == '.' || line[1] == ')') && (line[2] == ' ' || line[2] == '\t');
}

} // namespace

AikenCheck CheckForAiken(const VorkelTest& test)
{
    AikenCheck check;
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        if (vkp::RightCount(q) != 1)
            check.notOneRight.push_back(i);
        if (q.answer_count > 26)
            check.tooManyAnswers.push_back(i);
        if (misread(AikenLine(vkp::QuestionText(q))))
            check.misreadText.push_back(i);
    }
    return check;
}

std::string AikenLine(const std::string& text)
{
    std::string line;
    for (const std::string& part : vkp::Lines(text)) {
        const std::size_t first = part.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        const std::size_t last = part.find_last_not_of(" \t");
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
        for (uint32_t k = 0; k < q.answer_count; ++k) {
            const char letter = char('A' + k);
            if (q.answers[k].is_right)
                rightLetter = letter;
            out += std::string(1, letter) + ". " + AikenLine(vkp::AnswerText(q.answers[k])) + "\n";
        }
        out += std::string("ANSWER: ") + rightLetter + "\n\n";
    }
    return out;
}
