// The test as an IMS QTI 2.1 content package: imsmanifest.xml, one
// assessmentItem per question (items/itemN.xml) and an assessmentTest
// (test.xml) that lists them in order.
#pragma once

#include "vorkel/plugin.h"
#include "zipwrite.h"

#include <string>
#include <vector>

struct QtiPackage {
    std::vector<vkp::PackageFile> files;      // imsmanifest.xml first
    std::vector<unsigned> withoutRightAnswer; // left out: nothing can be marked right
};

// The assessmentItem of question index, identified as package + "-itemN"
// (N = index + 1), its choices as that + "-choiceK". One right answer:
// single cardinality and maxChoices 1; several: multiple cardinality and
// maxChoices 0 (any number). The right answers' identifiers are the correct
// response; responses are scored by the standard match_correct template (1
// when right, else 0), which MAXSCORE declares as the item's best score.
std::string QtiItem(const VorkelQuestion& q, unsigned index, const std::string& package);

// The files of the package, every identifier starting with packageId
// (vkp::NewPackageId). A question without a right answer cannot be scored
// and is left out (and listed).
QtiPackage QtiPackageFiles(const VorkelTest& test, const char* title, const std::string& packageId);
