/*
 * Adds the "models" command, which builds models from the catalogue, saves each one as a .glb file
 * and can draw preview pictures of them. Parsing fills one shared ModelOptions, and the callback
 * passes it to GenerateModels. That function checks the requested names first, then builds, saves
 * and counts one model after another. The built models stay in memory until the end, because the
 * previews are drawn from all of them in one call.
 */
#include "app/tool/Commands.h"
#include "engine/assets/Assets.h"
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/GlbWriter.h"
#include "tools/modelgen/Preview.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace tool {

namespace {

struct ModelOptions {
    std::string out;
    std::string preview;
    std::vector<std::string> only;
};

// The name is the file name without folder and extension, so an entry stored as "tree.glb" is
// chosen with "tree".
std::string ModelName(const modelgen::CatalogueEntry& entry) {
    return std::filesystem::path(entry.fileName).stem().string();
}

// Checks `--only` before anything is written: every name must be a model.
void CheckNames(const std::vector<std::string>& names) {
    std::string known;
    for (const modelgen::CatalogueEntry& entry : modelgen::Catalogue()) {
        known += (known.empty() ? "" : ", ") + ModelName(entry);
    }
    for (const std::string& name : names) {
        const auto& catalogue = modelgen::Catalogue();
        // The comparison is exact, upper and lower case included. The first unknown name ends the
        // command with exit code 1.
        if (std::none_of(catalogue.begin(), catalogue.end(),
                         [&](const modelgen::CatalogueEntry& entry) { return ModelName(entry) == name; })) {
            std::cerr << "models: no model is named " << name << " (the models: " << known << ")\n";
            throw CLI::RuntimeError(1);
        }
    }
}

void GenerateModels(const ModelOptions& options) {
    CheckNames(options.only);
    const std::filesystem::path out =
        options.out.empty() ? engine::Assets::Root() / "Models" : std::filesystem::path(options.out);
    std::filesystem::create_directories(out);
    std::vector<modelgen::Model> built;
    for (const modelgen::CatalogueEntry& entry : modelgen::Catalogue()) {
        // An empty list selects the whole catalogue. Naming a model twice still builds it once,
        // because the loop runs over the catalogue and not over the names.
        if (!options.only.empty() &&
            std::find(options.only.begin(), options.only.end(), ModelName(entry)) == options.only.end()) {
            continue;
        }
        built.push_back(entry.build());
        const bool changed = modelgen::GlbWriter::Save(built.back(), out / entry.fileName);
        std::size_t vertices = 0;
        std::size_t triangles = 0;
        for (const modelgen::Part& part : built.back().parts) {
            for (const auto& [material, mesh] : part.meshes) {
                vertices += mesh.VertexCount();
                // Three indices make one triangle, so a mesh with 36 indices adds 12.
                triangles += mesh.indices.size() / 3;
            }
        }
        std::cout << (out / entry.fileName).string() << (changed ? " written" : " unchanged") << " ("
                  << vertices << " vertices, " << triangles << " triangles)\n";
    }
    if (!options.preview.empty()) {
        std::filesystem::create_directories(options.preview);
        for (const std::filesystem::path& picture : modelgen::WritePreviews(built, options.preview)) {
            std::cout << picture.string() << " written\n";
        }
    }
}

} // namespace

void AddModelCommands(CLI::App& app) {
    CLI::App* models = app.add_subcommand("models", "Generate the game's models as glTF binary files.");
    auto options = std::make_shared<ModelOptions>();
    models->add_option("--out", options->out,
                       "Folder for the .glb files; the game's assets/Models by default.");
    models->add_option("--preview", options->preview,
                       "Also draw contact sheets (PNG) of the models into this folder.");
    models->add_option("--only", options->only, "Only these models (file names without .glb).");
    // The callback runs after this function has returned, so it holds its own shared pointer to
    // keep the options alive.
    models->callback([options] { GenerateModels(*options); });
}

} // namespace tool
