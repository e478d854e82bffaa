/*
 * Sets the product info and installed assets root, registers the command groups and lets CLI11 run
 * the chosen one. The root comes first because AddSoundCommands reads it while registering.
 */
#include "app/common/ProductInfo.h"
#include "app/tool/Commands.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    engine::Application::SetInfo(arena::ProductInfo());
    engine::Assets::SetInstalledRoot(POP_INSTALLED_ASSETS);
    CLI::App app{"Pop Arena developer tool: inspect and check the game's data."};
    app.name("pop-tool");
    app.require_subcommand(1);
    tool::AddCsvCommands(app);
    tool::AddTableCommands(app);
    tool::AddSaveCommands(app);
    tool::AddModelCommands(app);
    tool::AddSoundCommands(app);
    tool::AddNavCommands(app);
    tool::AddBalanceCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Callbacks' CLI::RuntimeError codes come through here too. This handler must precede the
        // std::exception one, which would also match.
        return app.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "pop-tool: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
