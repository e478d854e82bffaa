/*
 * Prints a table file as JSON lines, using the game's own CSV loader so that the output shows what
 * the game would read. The command's callback calls DumpCsv, which reads the text, parses it and
 * streams the records to standard output. Messages go to standard error, and a failure ends in
 * exit code 1.
 */
#include "app/tool/Commands.h"
#include "data/CSVLoader.h"
#include "engine/assets/InputFile.h"
#include "engine/core/Errors.h"

#include <iostream>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

namespace tool {

namespace {

// Indent -1 keeps the value on one line. Bytes that are not valid UTF-8 become the replacement
// character, where the default handler would throw.
std::string Json(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Prints the headers as one JSON array, then each record as one JSON object in header order.
void DumpCsv(const std::string& file) {
    std::string text;
    try {
        text = engine::InputFile::Read(file);
    } catch (const engine::IoError& error) {
        std::cerr << "csv dump: " << error.what() << "\n";
        throw CLI::RuntimeError(1);
    }

    game::CSVTable table;
    try {
        table = game::CSVLoader::ParseCSV(text, file);
    } catch (const engine::Error& error) {
        std::cerr << error.what() << "\n";
        throw CLI::RuntimeError(1);
    }

    const std::vector<std::string>& headers = table.Headers();
    std::cout << Json(headers) << "\n";
    // Each object is written member by member: a JSON object's own inserts would cost a search per column.
    std::vector<std::string> names;
    for (const std::string& header : headers) {
        // Encoded once, quotes and escapes included, and reused for all records.
        names.push_back(Json(header));
    }
    const game::CSVHeader& header = *table.Header();
    std::string line;
    for (const game::CSVRecord& record : table.Records()) {
        line = "{";
        for (std::size_t column = 0; column < names.size(); ++column) {
            // When a header name repeats, its first column is the one printed, so an object does
            // not hold the same key twice.
            if (header.IsFirstOfName(column)) {
                // The line already holds the opening brace, so a length above 1 means a member
                // precedes this one and a comma is due.
                line += (line.size() > 1 ? "," : "") + names[column] + ":" + Json(record.FieldAt(column));
            }
        }
        line += "}\n";
        std::cout << line;
    }
    // Output is buffered, so a full disk or closed pipe may not show until the flush.
    if (!std::cout.flush()) {
        std::cerr << "csv dump: cannot write to standard output\n";
        throw CLI::RuntimeError(1);
    }
}

} // namespace

void AddCsvCommands(CLI::App& app) {
    CLI::App* csv = app.add_subcommand("csv", "Read table files the way the game does.");
    csv->require_subcommand(1);

    CLI::App* dump = csv->add_subcommand("dump", "Print a table file's headers and records as JSON lines.");
    // The callback runs during parsing, after this function has returned, so the string has to be
    // shared with it.
    auto file = std::make_shared<std::string>();
    dump->add_option("FILE", *file, "The table file to read.")->required();
    dump->callback([file] { DumpCsv(*file); });
}

} // namespace tool
