// qti12.xpl: the test as a QTI 1.2 content package (.zip) laid out as Canvas
// exports and imports a classic quiz, which Canvas, Sakai and the other QTI
// 1.2 platforms read; such packages and single questestinterop files read
// back into a test.
#include "canvaspackage.h"
#include "exportfile.h"
#include "packageid.h"
#include "qti12import.h"
#include "questions.h"
#include "zipread.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "QTI 1.2 package for Canvas (.zip)";
}

// Goes from questions to bytes in one pass: CanvasPackageFiles picks what can go, the user is told
// what cannot, and only then is the package zipped and handed to ExportToFile.
VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char*)
{
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelTest& test = *questions;
    if (!vkp::HasQuestions(test))
        return;
    const CanvasPackage package = CanvasPackageFiles(test, title, vkp::NewPackageId());
    std::string leftOut;
    // An empty list adds nothing, so leftOut stays empty exactly when no question is left out,
    // which the test further down relies on.
    const auto add = [&](const char* intro, const std::vector<unsigned>& list) {
        if (!list.empty())
            leftOut += vkp::QuestionList(test, intro, list) + "\n";
    };
    add("A question without answers cannot be asked:", package.withoutAnswers);
    add("A question without a right answer cannot be scored:", package.withoutRightAnswer);
    add("A blank right answer cannot be chosen:", package.blankRightAnswer);
    // Tested before the other message, so that the user gets one message instead of two and no
    // empty zip is made.
    if (package.files.empty()) {
        vkp::Tell(test.host, leftOut + "\nNo question can be exported; nothing was written.");
        return;
    }
    if (!leftOut.empty())
        vkp::Tell(test.host, leftOut + "\nThese questions are left out of the package.");
    std::string zip;
    std::string error;
    if (!vkp::ZipFiles(package.files, &zip, &error)) {
        vkp::Tell(test.host, "Cannot make the QTI package:\n" + error);
        return;
    }
    vkp::ExportToFile(test.host, "QTI 1.2 package (*.zip);;All files (*)", "zip", zip);
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "QTI 1.2 package (*.zip);;QTI 1.2 file (*.xml *.qti);;All files (*)";
}

VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    // The same reader serves each file type of the filter: ReadQti12 tells a zip from XML by the
    // content, not by the name.
    return vkp::ImportFile(path, sink, vkp::kPackageMaxUnpacked, &ReadQti12);
}
