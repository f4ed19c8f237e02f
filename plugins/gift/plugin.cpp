// gift.xpl: the test in Moodle's GIFT format, a text file for Moodle's
// question import (Question bank > Import > GIFT format).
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
