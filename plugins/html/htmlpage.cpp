#include "htmlpage.h"

#include "pageassets.h"
#include "questioncheck.h"
#include "questions.h"
#include "textutil.h"

std::string HtmlText(const char* text)
{
    return vkp::MarkupEscaped(text ? text : "", vkp::Apostrophe::Escaped, "<br>");
}

std::string HtmlLine(const char* text)
{
    return vkp::MarkupEscaped(text ? text : "", vkp::Apostrophe::Escaped, " ");
}

std::string HtmlPage(const VorkelTest& test, const char* title, const char* appTitle)
{
    const bool titled = title && *title;
    std::string page;
    // The page's own words are English until the script picks the browser's
    // language; the teacher's texts are in a language the page cannot know.
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<meta name=\"generator\" content=\"" + HtmlLine(appTitle) + "\">\n";
    // An untitled page's heading is one of the page's own words, which the
    // script puts in the browser's language with the others.
    page +=
        "<title" +
        std::string(titled ? " lang=\"\">" + HtmlLine(title) : " data-word=\"title\">Self-test") +
        "</title>\n<style>\n";
    page += PageStyle();
    page += "\n</style>\n</head>\n<body>\n";
    page += titled ? "<h1 lang=\"\" dir=\"auto\">" + HtmlText(title) + "</h1>\n"
                   : "<h1 data-word=\"title\">Self-test</h1>\n";
    page += "<form id=\"test\" onsubmit=\"return false\">\n<ol class=\"test\" lang=\"\">\n";
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        std::string key;
        for (uint32_t j = 0; j < q.answer_count; ++j)
            key += q.answers[j].is_right ? '1' : '0';
        const char* inputType = vkp::RightCount(q) == 1 ? "radio" : "checkbox";
        const std::string name = "q" + std::to_string(i + 1);
        // Each text takes its own direction (a Hebrew question runs right to
        // left); the verdict after checking describes the question.
        page += "<li data-key=\"" + key + "\" aria-describedby=\"" + name +
                "-verdict\">\n<p class=\"question\" dir=\"auto\">" + HtmlText(q.text) + "</p>\n";
        for (uint32_t j = 0; j < q.answer_count; ++j) {
            page += "<label><input type=\"" + std::string(inputType) + "\" name=\"" + name +
                    "\" value=\"" + std::to_string(j + 1) + "\"><span dir=\"auto\">" +
                    HtmlText(q.answers[j].text) + "</span></label>\n";
        }
        page += "<p class=\"verdict\" id=\"" + name + "-verdict\"></p>\n</li>\n";
    }
    page += "</ol>\n";
    // Checking needs the script: without it the button stays hidden rather
    // than submitting the form and losing the ticks.
    page += "<p><button type=\"button\" id=\"check\" hidden>Check answers</button> "
            "<button type=\"reset\" id=\"again\">Start again</button></p>\n";
    page += "<noscript><p>Turn on JavaScript in the browser to have the answers "
            "checked.</p></noscript>\n";
    page += "<p id=\"result\" role=\"status\"></p>\n</form>\n";
    page += "<footer>" + HtmlText(appTitle) + "</footer>\n";
    page += "<script>\n";
    page += PageScript();
    page += "\n</script>\n</body>\n</html>\n";
    return page;
}
