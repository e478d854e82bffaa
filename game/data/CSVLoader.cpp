#include "data/CSVLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <vector>

namespace game {

namespace {

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

void SplitAtCommas(std::string_view line, std::vector<std::string_view>& outFields) {
    outFields.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            outFields.push_back(line.substr(start));
            return;
        }
        outFields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// Counts the line ends a text editor would see in [from, to): LF, lone CR, and CR LF as one.
int CountFileLineEnds(std::string_view text, size_t from, size_t to) {
    int count = 0;
    for (size_t i = from; i < to; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

std::string MissingFieldMessage(const std::string& name, int line, std::span<const std::string> headers,
                                size_t fieldCount) {
    std::string where = name.empty() ? "" : name + " ";
    return where + "line " + std::to_string(line) + ", column '" + headers[fieldCount] + "' (" +
           std::to_string(fieldCount + 1) + "): the line has " + std::to_string(fieldCount) + " fields for " +
           std::to_string(headers.size()) + " headers.";
}

// One field per column of the shared header; fields past the last header are dropped.
CSVRecord RecordOf(const std::shared_ptr<const CSVHeader>& header, std::span<const std::string_view> fields,
                   int line) {
    const std::size_t columns = header->Names().size();
    std::vector<std::string> texts;
    texts.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        texts.emplace_back(fields[i]);
    }
    return CSVRecord(header, std::move(texts), line);
}

} // namespace

CSVTable CSVLoader::LoadCSV(const std::string& t_csv_path) {
    std::optional<std::string> text = engine::Assets::LoadText(t_csv_path);
    if (!text) {
        throw engine::NullReferenceError("Text asset " + t_csv_path + " does not exist.");
    }
    return ParseCSV(*text, t_csv_path);
}

// Line ends are read as the dialect defines them: every LF counts as a CR, line ends at both ends of
// the text are dropped, and each pair of adjacent line-end characters counts as one (so CR LF is one
// line end, and a run of k line-end characters separates ceil(k / 2) lines). The scan does that in
// place, keeping the position in the original text so errors can name the line a designer sees.
CSVTable CSVLoader::ParseCSV(std::string_view t_text, const std::string& t_name) {
    CSVTable table(t_name);

    size_t begin = 0;
    size_t end = t_text.size();
    while (begin < end && IsLineEnd(t_text[begin])) {
        ++begin;
    }
    while (end > begin && IsLineEnd(t_text[end - 1])) {
        --end;
    }

    std::vector<std::string_view> fields;
    size_t pos = begin;
    int fileLine = 1 + CountFileLineEnds(t_text, 0, begin);
    int lineIndex = 0;
    bool more = true;
    while (more) {
        size_t lineEnd = pos;
        while (lineEnd < end && !IsLineEnd(t_text[lineEnd])) {
            ++lineEnd;
        }
        const std::string_view line = t_text.substr(pos, lineEnd - pos);
        const int lineNumber = fileLine;

        more = lineEnd < end;
        if (more) {
            const size_t next =
                (lineEnd + 1 < end && IsLineEnd(t_text[lineEnd + 1])) ? lineEnd + 2 : lineEnd + 1;
            fileLine += CountFileLineEnds(t_text, lineEnd, next);
            pos = next;
        }

        if (lineIndex == 0) {
            SplitAtCommas(line, fields);
            table.SetHeaders(std::vector<std::string>(fields.begin(), fields.end()));
        } else if (lineIndex >= 2) {
            SplitAtCommas(line, fields);
            const std::vector<std::string>& headers = table.Headers();
            if (fields.size() < headers.size()) {
                throw engine::OutOfRangeError(
                    MissingFieldMessage(t_name, lineNumber, headers, fields.size()));
            }
            table.AddRecord(RecordOf(table.Header(), fields, lineNumber));
        }
        ++lineIndex;
    }

    if (lineIndex < 2) {
        throw engine::OutOfRangeError((t_name.empty() ? std::string() : t_name + ": ") +
                                      "a table needs a header line and a second line before its data; found "
                                      "only one line.");
    }
    return table;
}

CSVRecord CSVLoader::CreateRecord(std::span<const std::string> t_headers,
                                  std::span<const std::string_view> t_fields, int t_line) {
    if (t_fields.size() < t_headers.size()) {
        throw engine::OutOfRangeError(MissingFieldMessage("", t_line, t_headers, t_fields.size()));
    }
    return RecordOf(
        std::make_shared<const CSVHeader>(std::vector<std::string>(t_headers.begin(), t_headers.end())),
        t_fields, t_line);
}

} // namespace game
