/*
 * Loads whole text files into one uniform form and replaces them on disk. A failed read is logged
 * and comes back as an empty result, while a failed write throws. JSON loading goes through the
 * same reader, so the parser sees text without a byte-order mark and with "\n" endings.
 */
#include "kit/CTxtManager.h"

#include "engine/assets/InputFile.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace game {

std::optional<std::string> CTxtManager::Read(const std::string& fileName) {
    // With an error code passed in, the check does not throw; a path that cannot be examined
    // counts as missing.
    std::error_code missing;
    if (!std::filesystem::exists(fileName, missing)) {
        engine::Log::Error("Could not find file '" + fileName + "'.");
        return std::nullopt;
    }
    // Size-checked and for regular files only: a folder, a device or a FIFO is refused with a clear error.
    std::string raw;
    try {
        raw = engine::InputFile::Read(fileName);
    } catch (const engine::IoError& error) {
        engine::Log::Error(error.what());
        return std::nullopt;
    }
    std::string_view text(raw);
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    std::string lines;
    // The extra byte holds the "\n" added to a last line that has none.
    lines.reserve(text.size() + 1);
    // Lines end at "\n", "\r\n" or "\r"; each comes back ending in "\n".
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.append(text.substr(start));
            lines += '\n';
            break;
        }
        lines.append(text.substr(start, end - start));
        lines += '\n';
        // For "a\r\nb" the break at 1 moves start to 3; a step of 1 would make the "\n" an extra
        // empty line.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

void CTxtManager::Write(const std::string& aPath, const std::string& aContent) {
    std::ofstream out(aPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw engine::IoError("Cannot open file '" + aPath + "' for writing: " + std::strerror(errno));
    }
    out.write(aContent.data(), static_cast<std::streamsize>(aContent.size()));
    // Closing flushes the buffer, so the check below also catches errors that surface only then.
    out.close();
    if (!out) {
        throw engine::IoError("Cannot write file '" + aPath + "'.");
    }
}

std::optional<nlohmann::json> CTxtManager::LoadJson(const std::string& aPath) {
    std::optional<std::string> text = Read(aPath);
    if (!text) {
        return std::nullopt;
    }
    return engine::ParseJsonText(*text, "File " + aPath);
}

} // namespace game
