// Reading a QTI 2.1 content package (a zip) or a single assessmentItem file
// into a test. The package is read in memory with libzip, within limits that
// keep a zip bomb out (entries, total size, compression ratio), and no entry
// or reference may point outside it.
#pragma once

#include "importtest.h"

#include <string>

// Limits of a package.
constexpr unsigned long long kQtiMaxEntries = 200000;
constexpr unsigned long long kQtiMaxUnpacked = 2ull * VORKEL_IMPORT_MAX_TOTAL;
// Past this size an entry may be at most kQtiMaxRatio times smaller packed.
constexpr unsigned long long kQtiRatioFrom = 1048576;
constexpr unsigned long long kQtiMaxRatio = 200;

// Reads the file's bytes: a zip is a package, anything else an item file.
void ReadQti(const std::string& content, vkp::ImportedTest& test);
