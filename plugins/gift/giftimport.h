// Reading a GIFT file (Moodle's question text format) into a test: its
// multiple-choice, true/false and missing-word questions; what else it holds
// is left out and noted, and a syntax error fails the whole file with its
// line number.
#pragma once

#include "importtest.h"

#include <string>

// Reads the GIFT text into test (which fails on a syntax error).
void ReadGift(const std::string& text, vkp::ImportedTest& test);
