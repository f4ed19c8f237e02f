// gift.xpl: the test in Moodle's GIFT format, a text file for Moodle's
// question import (Question bank > Import > GIFT format), and GIFT files read
// back into a test.
#include "giftimport.h"
#include "gifttext.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "Moodle GIFT (.txt)";
}

VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char*)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    vkp::FinishMoodleExport(*questions, GiftFile(*questions, title), "GIFT file",
                            "Moodle GIFT (*.txt);;All files (*)", "txt");
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "GIFT file (*.gift *.txt);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    // A GIFT file is text: twice what the texts of a test may come to is
    // room enough for its markup.
    return vkp::ImportFile(path, sink, 2ull * VORKEL_IMPORT_MAX_TOTAL, &ReadGift);
}
