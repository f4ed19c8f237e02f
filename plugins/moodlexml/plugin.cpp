// moodlexml.xpl: the test in Moodle XML format, for Moodle's question import
// (Question bank > Import > Moodle XML format).
#include "moodlexml.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Moodle XML (.xml)";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char*)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    vkp::FinishMoodleExport(*questions, MoodleXmlFile(*questions, title), "Moodle XML file",
                            "Moodle XML (*.xml);;All files (*)", "xml");
}
