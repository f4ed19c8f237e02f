#include "htmlpage.h"

namespace
{

const char kStyle[] =
    R"(body{font-family:sans-serif;max-width:46em;margin:1em auto;padding:0 1em;line-height:1.4}
h1{font-size:1.5em}
ol.test>li{margin-bottom:1em;padding:.3em .6em;border-left:4px solid transparent}
ol.test>li.right{border-color:#2a2;background:#efe}
ol.test>li.wrong{border-color:#c22;background:#fee}
.question{font-weight:bold;margin:.2em 0}
label{display:block;margin:.15em 0 .15em 1em}
li.wrong label.answer-right{text-decoration:underline}
#result{font-weight:bold}
footer{margin-top:2em;font-size:.8em;color:#666})";

// The answer key sits in data-key as one digit per answer, "1" for right.
const char kScript[] = R"(function checkAnswers() {
  var items = document.querySelectorAll('ol.test > li');
  var right = 0, counted = 0;
  for (var i = 0; i < items.length; i++) {
    var li = items[i];
    var key = li.getAttribute('data-key');
    var boxes = li.querySelectorAll('input');
    li.classList.remove('right', 'wrong');
    if (boxes.length === 0) continue;
    var ok = true;
    for (var j = 0; j < boxes.length; j++) {
      var wanted = key.charAt(j) === '1';
      if (boxes[j].checked !== wanted) ok = false;
      boxes[j].parentNode.classList.toggle('answer-right', wanted);
    }
    counted++;
    if (ok) right++;
    li.classList.add(ok ? 'right' : 'wrong');
  }
  var result = document.getElementById('result');
  result.textContent = counted === 0 ? 'There is nothing to check.'
    : 'Right: ' + right + ' of ' + counted + ' (' + Math.round(100 * right / counted) + '%).';
}
function startAgain() {
  var items = document.querySelectorAll('ol.test > li');
  for (var i = 0; i < items.length; i++) items[i].classList.remove('right', 'wrong');
  var labels = document.querySelectorAll('label');
  for (var k = 0; k < labels.length; k++) labels[k].classList.remove('answer-right');
  document.getElementById('result').textContent = '';
})";

} // namespace

std::string HtmlText(const char* text)
{
    std::string out;
    for (const char* p = text; p && *p; ++p) {
        switch (*p) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '\r':
            if (p[1] == '\n')
                ++p;
            out += "<br>";
            break;
        case '\n':
            out += "<br>";
            break;
        default:
            out += *p;
        }
    }
    return out;
}

bool HasSeveralRightAnswers(const VorkelTest& test)
{
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        int rights = 0;
        for (uint32_t j = 0; j < q.answer_count; ++j)
            rights += q.answers[j].is_right ? 1 : 0;
        if (rights > 1)
            return true;
    }
    return false;
}

std::string HtmlPage(const VorkelTest& test, bool oneRight, const char* title, const char* appTitle)
{
    const std::string heading = (title && *title) ? HtmlText(title) : std::string("Self-test");
    std::string page;
    page += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<meta name=\"generator\" content=\"" + HtmlText(appTitle) + "\">\n";
    page += "<title>" + heading + "</title>\n<style>\n";
    page += kStyle;
    page += "\n</style>\n</head>\n<body>\n<h1>" + heading + "</h1>\n";
    page += "<form onsubmit=\"checkAnswers(); return false;\" onreset=\"startAgain()\">\n";
    page += "<ol class=\"test\">\n";
    const char* inputType = oneRight ? "radio" : "checkbox";
    for (uint32_t i = 0; i < test.question_count; ++i) {
        const VorkelQuestion& q = test.questions[i];
        std::string key;
        for (uint32_t j = 0; j < q.answer_count; ++j)
            key += q.answers[j].is_right ? '1' : '0';
        const std::string name = "q" + std::to_string(i + 1);
        page +=
            "<li data-key=\"" + key + "\">\n<p class=\"question\">" + HtmlText(q.text) + "</p>\n";
        for (uint32_t j = 0; j < q.answer_count; ++j) {
            page += "<label><input type=\"" + std::string(inputType) + "\" name=\"" + name +
                    "\" value=\"" + std::to_string(j + 1) + "\"> " + HtmlText(q.answers[j].text) +
                    "</label>\n";
        }
        page += "</li>\n";
    }
    page += "</ol>\n";
    page += "<p><button type=\"submit\">Check answers</button> "
            "<button type=\"reset\">Start again</button></p>\n";
    page += "<p id=\"result\" role=\"status\"></p>\n</form>\n";
    page += "<footer>" + HtmlText(appTitle) + "</footer>\n";
    page += "<script>\n";
    page += kScript;
    page += "\n</script>\n</body>\n</html>\n";
    return page;
}
