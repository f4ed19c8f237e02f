// Reading a QTI 2.1 content package (a zip) or a single assessmentItem file
// into a test. The package is read as zipread.h reads one: in memory, within
// limits that keep a zip bomb out, and no entry or reference may point
// outside it.
#pragma once

#include "importtest.h"

#include <string>

// Reads the file's bytes: a zip is a package, anything else an item file.
void ReadQti(const std::string& content, vkp::ImportedTest& test);
