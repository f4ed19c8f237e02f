// Reading QTI 2.1 XML: an assessmentItem as one question (its first
// choiceInteraction, the correct response's choices right), an assessment
// test's title and item references, and a content package's manifest.
#pragma once

#include "importtest.h"

#include <string>
#include <vector>

// An item read: what kind of root it had, and the question when it holds one.
struct QtiItemRead {
    std::string error;     // not well-formed, or a guard refused it
    std::string root;      // local name of the root element
    bool question = false; // has a choiceInteraction
    std::string title;     // the item's title attribute
    vkp::ImportedQuestion read;
    std::vector<std::string> losses;       // for the note, in words
    std::vector<std::string> interactions; // other interactions met
};
QtiItemRead ReadQtiItem(const std::string& xml);

// Reads an item and puts it into the test as question number position,
// noting what it lost or that it was left out.
void ImportQtiItem(const std::string& xml, unsigned long position, const std::string& where,
                   vkp::ImportedTest& test);

struct QtiTestRead {
    std::string error;
    std::string root;
    std::string title;
    std::vector<std::string> itemHrefs; // as written, in the test's order
};
QtiTestRead ReadQtiTest(const std::string& xml);

struct QtiResource {
    std::string type;
    std::string href;
};
struct QtiManifestRead {
    std::string error;
    std::string root;
    std::vector<QtiResource> resources; // in the manifest's order
};
QtiManifestRead ReadQtiManifest(const std::string& xml);
