/*
 * Builds and inspects navigation graph files. Scan sets up the arena's colliders in a fresh host,
 * builds the graph from them and writes its bytes; Info goes the other way, from file bytes to a
 * mesh whose measurements it prints. Both report trouble on standard error and end with exit code
 * 1. The NavMesh byte format is what links the two commands.
 */
#include "app/tool/Commands.h"

#include "flock/FlockScene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/InputFile.h"
#include "engine/assets/OutputFile.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/Navigation.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tool {

namespace {

namespace fs = std::filesystem;

// Also the file that a plain `nav scan` overwrites.
fs::path DefaultGraphFile() {
    return engine::Assets::Root() / "Custom" / arena::FlockGraphResource;
}

// Builds the flock demo's arena, scans it and writes the graph.
void Scan(const fs::path& out) {
    engine::Host host;
    // Colliders and settings both have to be in place before the scan, which works from them.
    arena::AddFlockArenaColliders(host);
    engine::Navigation& navigation = engine::Navigation::Of(host);
    arena::ConfigureFlockNavigation(navigation);
    // The clock covers the scan alone, not the arena setup or the file write.
    const auto start = std::chrono::steady_clock::now();
    navigation.Scan();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const std::vector<std::uint8_t> bytes = navigation.Graph()->ToBytes();
    try {
        // A bare file name has an empty parent path, and asking for an empty directory to be
        // created would fail.
        if (out.has_parent_path()) {
            fs::create_directories(out.parent_path());
        }
        // The view borrows `bytes` without copying and carries an explicit length, so zero bytes
        // within the graph do not cut it short.
        engine::OutputFile::Write(
            out, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nav scan: %s\n", error.what());
        throw CLI::RuntimeError(1);
    }
    // Reached only after the write succeeded, so the summary line is not printed for a graph that
    // was not saved.
    const engine::NavMeshInfo info = navigation.Graph()->Info();
    std::printf("%s: %zu bytes, %d polygons, scanned in %.1f ms\n", out.c_str(), bytes.size(), info.polygons,
                ms);
}

// Loads a graph file as the game does and prints what it holds.
void Info(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        const std::string text = engine::InputFile::Read(path);
        // Converting char to an unsigned byte keeps the bit pattern, also where char is signed: -1
        // becomes 255.
        bytes.assign(text.begin(), text.end());
    } catch (const engine::IoError& error) {
        std::fprintf(stderr, "nav info: %s\n", error.what());
        throw CLI::RuntimeError(1);
    }
    try {
        // Loading comes before the first print, so a file refused with a FormatError leaves
        // nothing on standard output.
        const std::unique_ptr<engine::NavMesh> mesh = engine::NavMesh::FromBytes(bytes);
        const engine::NavMeshInfo info = mesh->Info();
        const engine::NavBuildSettings& s = mesh->Settings();
        std::printf("file: %s (%zu bytes)\n", path.c_str(), bytes.size());
        // The checksum covers what follows the header, hence the subspan. Nothing is compared at
        // this point: the word "matches" rests on FromBytes having accepted the bytes, so this
        // line has to stay after the load.
        std::printf("format: version %u, checksum %08x (matches)\n", engine::NavMesh::FormatVersion,
                    engine::NavMesh::Checksum(std::span(bytes).subspan(engine::NavMesh::HeaderSize)));
        std::printf("mesh: %d polygons, %d vertices, %d detail triangles\n", info.polygons, info.vertices,
                    info.detailTriangles);
        std::printf("bounds: (%.2f, %.2f, %.2f) to (%.2f, %.2f, %.2f)\n", info.boundsMin.x, info.boundsMin.y,
                    info.boundsMin.z, info.boundsMax.x, info.boundsMax.y, info.boundsMax.z);
        std::printf("agent: radius %.2f, height %.2f, climb %.2f, slope %.1f deg\n", s.agentRadius,
                    s.agentHeight, s.agentMaxClimb, s.agentMaxSlope);
        std::printf("voxels: cell %.3f, height %.3f\n", s.cellSize, s.cellHeight);
    } catch (const engine::FormatError& error) {
        std::fprintf(stderr, "nav info: %s: %s\n", path.c_str(), error.what());
        throw CLI::RuntimeError(1);
    }
}

} // namespace

void AddNavCommands(CLI::App& app) {
    CLI::App* nav =
        app.add_subcommand("nav", "Navigation graphs: scan the flock demo's arena, describe a file");
    nav->require_subcommand(1);

    CLI::App* scan = nav->add_subcommand("scan", "Scan the flock demo's arena and write its graph");
    // Shared with the callback, which runs once the arguments are parsed and this function has
    // returned.
    auto out = std::make_shared<std::string>();
    scan->add_option("--out", *out,
                     "Graph file to write (default: the shipped one under assets/Custom/Nav/)");
    // Without --out the string stays empty and the default path is used. That path is worked out
    // when the command runs, not while commands are being registered.
    scan->callback([out] { Scan(out->empty() ? DefaultGraphFile() : fs::path(*out)); });

    CLI::App* info = nav->add_subcommand("info", "Load a graph file and print what it holds");
    auto file = std::make_shared<std::string>();
    info->add_option("FILE", *file, "Graph file")->required();
    info->callback([file] { Info(*file); });
}

} // namespace tool
