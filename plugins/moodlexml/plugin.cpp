// moodlexml.xpl: the test in Moodle XML format, for Moodle's question import
// (Question bank > Import > Moodle XML format), and Moodle XML files read back
// into a test.
#include "moodleimport.h"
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

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "Moodle XML (*.xml);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    // Room for twice what the texts of a test may come to, for the markup.
    return vkp::ImportFile(path, sink, 2ull * VORKEL_IMPORT_MAX_TOTAL, &ReadMoodleXml);
}
