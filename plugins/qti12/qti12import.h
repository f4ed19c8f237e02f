// Reading a QTI 1.2 content package (a zip, as Canvas exports a classic quiz
// or a question bank) or a single questestinterop file into a test. The
// package is read as zipread.h reads one: in memory, within limits that keep
// a zip bomb out, and no entry or reference may point outside it.
#pragma once

#include "importtest.h"

#include <string>

// Reads the file's bytes: a zip is a package, anything else a questestinterop
// document.
void ReadQti12(const std::string& content, vkp::ImportedTest& test);
