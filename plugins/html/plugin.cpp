// html.xpl: the test as an HTML page on which a learner ticks answers and has
// them checked in the browser.
#include "htmlpage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

void tell(const VorkelHostServices* host, const std::string& text)
{
    host->show_message(host->context, text.c_str());
}

// Writes to a side file first and renames it over the target, so that a
// failed export never leaves half a page in place of an older one.
bool writeFile(const std::string& path, const std::string& content, std::string* error)
{
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) {
        *error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    const int writeErrno = errno;
    if (std::fclose(f) != 0 || !written) {
        *error = std::strerror(written ? errno : writeErrno);
        std::remove(part.c_str());
        return false;
    }
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        *error = std::strerror(errno);
        std::remove(part.c_str());
        return false;
    }
    return true;
}

} // namespace

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "HTML self-test page";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char one_right,
                                     const char* title, const char* alert_text,
                                     const char* app_title)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelHostServices* host = questions->host;
    // Radio buttons cannot offer two right answers: the test needs fixing first.
    if (one_right && HasSeveralRightAnswers(*questions)) {
        tell(host, alert_text);
        return;
    }
    const char* path = host->ask_export_file_name(host->context, nullptr, nullptr);
    if (!path)
        return;
    std::string error;
    if (!writeFile(path, HtmlPage(*questions, one_right != 0, title, app_title), &error))
        tell(host, std::string("Cannot write ") + path + ":\n" + error);
}
