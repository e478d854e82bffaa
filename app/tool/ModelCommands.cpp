#include "app/tool/Commands.h"
#include "engine/assets/Assets.h"
#include "tools/modelgen/Catalogue.h"
#include "tools/modelgen/GlbWriter.h"
#include "tools/modelgen/Preview.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace tool {

namespace {

struct ModelOptions {
    std::string out;
    std::string preview;
    std::vector<std::string> only;
};

void GenerateModels(const ModelOptions& options) {
    const std::filesystem::path out =
        options.out.empty() ? engine::Assets::Root() / "Models" : std::filesystem::path(options.out);
    std::filesystem::create_directories(out);
    std::vector<modelgen::Model> built;
    for (const modelgen::CatalogueEntry& entry : modelgen::Catalogue()) {
        const std::string name = std::filesystem::path(entry.fileName).stem().string();
        if (!options.only.empty() &&
            std::find(options.only.begin(), options.only.end(), name) == options.only.end()) {
            continue;
        }
        built.push_back(entry.build());
        const bool changed = modelgen::GlbWriter::Save(built.back(), out / entry.fileName);
        std::cout << (out / entry.fileName).string() << (changed ? " written" : " unchanged") << "\n";
    }
    if (built.empty()) {
        std::cerr << "models: no model is named like that\n";
        throw CLI::RuntimeError(1);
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
    models->callback([options] { GenerateModels(*options); });
}

} // namespace tool
