// Reading a Moodle XML file (a <quiz> of <question> elements) into a test:
// its multiple-choice and true/false questions; categories are skipped, other
// question types, feedback, partial credit and embedded files are left out
// and noted. A document that is not a Moodle quiz fails.
#pragma once

#include "importtest.h"

#include <string>

// Reads the Moodle XML document into test (which fails when it cannot).
void ReadMoodleXml(const std::string& document, vkp::ImportedTest& test);
