// html.xpl: the test as an HTML page on which a learner ticks answers and has
// them checked in the browser.
#include "exportfile.h"
#include "htmlpage.h"
#include "questioncheck.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "HTML self-test (.html)";
}

// Each question gets radio buttons or check boxes by its own right answers,
// so the one-right option and its alert text are not needed.
VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char* app_title)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelHostServices* host = questions->host;
    // A question nobody can get wrong is worth knowing about, but the page
    // still works: the user may cancel in the file dialog that follows.
    const std::string warning = NoRightAnswerWarning(*questions);
    if (!warning.empty())
        vkp::Tell(host, warning);
    vkp::ExportToFile(host, "HTML page (*.html *.htm);;All files (*)", "html",
                      HtmlPage(*questions, title, app_title));
}
