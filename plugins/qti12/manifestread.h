// Reading a content package's imsmanifest.xml: its resources, each with its
// type, its href and the hrefs of its files, in the manifest's order.
#pragma once

#include <string>
#include <vector>

struct Qti12Resource {
    std::string type;
    std::string href;
    std::vector<std::string> files; // the hrefs of its file elements
};

struct Qti12Manifest {
    std::string error;
    std::vector<Qti12Resource> resources; // in the manifest's order
};

// Reads a content package's imsmanifest.xml.
Qti12Manifest ReadQti12Manifest(const std::string& xml);
