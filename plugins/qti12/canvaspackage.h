// The test as a QTI 1.2 content package laid out as Canvas exports and
// imports a classic quiz: imsmanifest.xml at the root, and a folder named
// after the quiz holding its questestinterop assessment (one item per
// question, in one section) and Canvas's assessment_meta.xml (title and
// points possible).
#pragma once

#include "vorkel/plugin.h"
#include "zipwrite.h"

#include <string>
#include <vector>

struct CanvasPackage {
    std::vector<vkp::PackageFile> files; // imsmanifest.xml first; none when no question can go
    // Left out, by cause.
    std::vector<unsigned> withoutAnswers;
    std::vector<unsigned> withoutRightAnswer;
    std::vector<unsigned> blankRightAnswer;
};

// The files of the package, every identifier starting with packageId
// (vkp::NewPackageId), the quiz's folder and resource named packageId.
CanvasPackage CanvasPackageFiles(const VorkelTest& test, const char* title,
                                 const std::string& packageId);
