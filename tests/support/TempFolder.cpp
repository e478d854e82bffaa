/*
 * Creates a uniquely named temporary folder and deletes it with its contents on destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pop-test-XXXXXX").string();
    // Replaces the six X characters in place, so the string holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    // Takes the error instead of letting remove_all throw from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace testsupport
