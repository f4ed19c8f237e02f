// A package's files zipped in memory with libzip; the plugin writes the bytes
// itself, so that the file appears whole or not at all.
#pragma once

#include <string>
#include <vector>

namespace vkp
{

struct PackageFile {
    std::string name; // path inside the package
    std::string content;
};

// The files as the bytes of one zip file, in order; false with the reason
// when the zip library fails.
bool ZipFiles(const std::vector<PackageFile>& files, std::string* zip, std::string* error);

} // namespace vkp
