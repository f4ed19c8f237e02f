#include "moodleweights.h"

namespace vkp
{

namespace
{

// 100 / n as Moodle lists it, for the n that give a listed grade; "" otherwise.
std::string equalShare(unsigned n)
{
    switch (n) {
    case 1:
        return "100";
    case 2:
        return "50";
    case 3:
        return "33.33333";
    case 4:
        return "25";
    case 5:
        return "20";
    case 6:
        return "16.66667";
    case 7:
        return "14.28571";
    case 8:
        return "12.5";
    case 9:
        return "11.11111";
    case 10:
        return "10";
    case 20:
        return "5";
    default:
        return {};
    }
}

} // namespace

MoodleMarks MarksFor(unsigned rightCount, unsigned wrongCount)
{
    MoodleMarks marks;
    if (rightCount == 0)
        return marks;
    if (rightCount == 1) {
        marks.possible = true;
        marks.right = "100";
        marks.wrong = "0";
        return marks;
    }
    marks.right = equalShare(rightCount);
    marks.possible = !marks.right.empty();
    if (wrongCount == 0)
        marks.wrong = "0";
    else if (!equalShare(wrongCount).empty())
        marks.wrong = "-" + equalShare(wrongCount);
    else
        marks.wrong = "-10"; // 11 or more: -110 % or less, which Moodle floors at 0
    return marks;
}

} // namespace vkp
