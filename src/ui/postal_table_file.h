#pragma once
// Where the postal code table lies: beside the installed program, or in the source tree
// for a program run from its build folder.
#include <filesystem>

namespace hakobune {

// The first of the places that holds the table; the installed place when none does, so
// that the lookup reports that file as missing.
std::filesystem::path PostalTableFile();

}  // namespace hakobune
