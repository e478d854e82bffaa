#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

/// A stand-alone reader of comma-separated files on storage: every line split at every comma.
class CsvController {
public:
    /// The process-wide instance, created on first use.
    static CsvController& GetInstance();

    /// Reads the file `path` + "//" + `fileName`; an unopenable file leaves the table empty.
    void loadFile(const std::string& path, const std::string& fileName);
    /// The field at (row, col); `OutOfRangeError` past the rows or the row's fields.
    const std::string& getString(int row, int col) const;
    /// The field at (row, col) as a 32-bit integer (white space and a sign allowed).
    int getInt(int row, int col) const;

    /// One array per line of the last file loaded.
    std::vector<std::vector<std::string>> arrayData;

private:
    static std::unique_ptr<CsvController> csv;
};

} // namespace game
