// Identifiers of an exported package.
#pragma once

#include <string>

namespace vkp
{

// An identifier for one export, made from a random UUID: "vorkel-" and the
// UUID's 36 characters. Every identifier in a package starts with it, so
// that a question bank that files items by identifier never takes the items
// of two exports for the same ones.
std::string NewPackageId();

} // namespace vkp
