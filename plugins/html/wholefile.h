// Writing an export file completely or not at all.
#pragma once

#include <string>

// Writes content to a new side file in the target's folder and renames it
// over path, so that a failed export never leaves half a file in place of an
// older one. The side file has a short name of its own, so any target name the
// file system accepts works. A replaced file keeps its permissions. False,
// with the system's reason in *error, when the file could not be written.
bool WriteWholeFile(const std::string& path, const std::string& content, std::string* error);
