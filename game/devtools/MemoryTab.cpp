/*
 * Shows one reading of the process's memory and offers two ways to shrink it. The reading is taken
 * before the buttons are handled, so their effect shows on a later draw. Each button reports its
 * outcome to the log.
 */
#include "devtools/MemoryTab.h"

#include "kit/ResourcePool.h"

#include "engine/core/Log.h"
#include "engine/platform/ProcessMemory.h"

#include <imgui.h>

namespace game {

void DrawMemoryTab(DebugGui& gui) {
    gui.Title(23);
    // Read once, so the five figures below belong to the same moment.
    const engine::ProcessMemory memory = engine::ProcessMemory::Read();
    ImGui::BeginChild("Memory", ImVec2(0.0f, 250.0f), true);
    gui.InfoLine(24, DebugGui::Megabytes(memory.virtualBytes));
    gui.InfoLine(25, DebugGui::Megabytes(memory.residentBytes));
    gui.InfoLine(26, DebugGui::Megabytes(memory.heapFreeBytes));
    gui.InfoLine(27, DebugGui::Megabytes(memory.heapBytes));
    gui.InfoLine(28, DebugGui::Megabytes(memory.heapUsedBytes));
    ImGui::EndChild();
    if (gui.Button(gui.Label(29))) {
        const std::size_t dropped = ResourcePool::Instance().UnloadUnusedAssets();
        engine::Log::Info("Released " + std::to_string(dropped) +
                          " cached assets nothing used; they load again when asked for");
    }
    ImGui::SameLine();
    if (gui.Button(gui.Label(30))) {
        const std::int64_t saved = engine::ProcessMemory::TrimHeap();
        // The sign picks the word and the size is printed without it: 2500000 gives "down 2500
        // KB", -4096 gives "up 4 KB".
        engine::Log::Info("Gave the heap's free pages back to the system (malloc_trim): resident size " +
                          std::string(saved >= 0 ? "down " : "up ") +
                          std::to_string((saved >= 0 ? saved : -saved) / 1000) +
                          " KB (C++ has no garbage collector; this is what can be freed)");
    }
}

} // namespace game
