// qti.xpl: the test as an IMS QTI 2.1 content package (.zip), which learning
// platforms and assessment systems import as a whole test; such packages and
// single item files read back into a test.
#include "exportfile.h"
#include "packageid.h"
#include "qtiimport.h"
#include "qtipackage.h"
#include "questions.h"
#include "zipread.h"

VORKEL_PLUGIN_EXPORT void ExportName(const char** name)
{
    *name = "QTI 2.1 package (.zip)";
}

// Builds the package wholly in memory and asks for a file only at the end, so an early return
// leaves nothing behind on disk.
VORKEL_PLUGIN_EXPORT void ExportTest(const VorkelTest* questions, unsigned char, const char* title,
                                     const char*, const char*)
{
    // Messages and the file itself go through the host, so without one it can only return
    // silently.
    if (!questions || questions->version < 1 || !questions->host)
        return;
    const VorkelTest& test = *questions;
    if (!vkp::HasQuestions(test))
        return;
    const QtiPackage package = QtiPackageFiles(test, title, vkp::NewPackageId());
    if (!package.withoutRightAnswer.empty()) {
        const std::string list = vkp::QuestionList(
            test,
            "A question without a right answer cannot be scored:", package.withoutRightAnswer);
        // No files are left when no question could be exported. Otherwise the export goes on with
        // the rest after naming the questions left out.
        if (package.files.empty()) {
            vkp::Tell(test.host, list + "\n\nNo question can be exported; nothing was written.");
            return;
        }
        vkp::Tell(test.host, list + "\n\nThese questions are left out of the package.");
    }
    std::string zip;
    std::string error;
    if (!vkp::ZipFiles(package.files, &zip, &error)) {
        vkp::Tell(test.host, "Cannot make the QTI package:\n" + error);
        return;
    }
    vkp::ExportToFile(test.host, "QTI 2.1 package (*.zip);;All files (*)", "zip", zip);
}

VORKEL_PLUGIN_EXPORT void ImportFilter(const char** filter)
{
    *filter = "QTI 2.1 package (*.zip);;QTI 2.1 item (*.xml);;All files (*)";
}

// Packages and single items take the same way in: ReadQti() tells them apart by their first bytes,
// not by the filter chosen or the file's extension.
VORKEL_PLUGIN_EXPORT int ImportTest(const char* path, const VorkelImportSink* sink)
{
    return vkp::ImportFile(path, sink, vkp::kPackageMaxUnpacked, &ReadQti);
}
