#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollSnap.h"
#include "views/TabMenuControlMode.h"

namespace game {

/// Tabs over a scroll-snap list of pages: the children of the menu's object are the tabs, tab i
/// matches page i. Depending on the mode, turning the page switches the tab, clicking a tab turns
/// the page, or both.
class TabMenu : public engine::Cloneable<TabMenu> {
public:
    TabMenu() = default;
    TabMenu(const TabMenu& other)
        : Cloneable(other), _Container(other._Container), _ControlMode(other._ControlMode) {}

    int CurrTab() const { return currTab; }

    /// A routine: after 0.5 s turns the list to page `i` (and, leading from the tabs, switches the tab).
    engine::Routine ChangeTab(int i);
    /// Tells the list to go to page `i`.
    void OnMenuTabClick(int i);
    /// The list's page changed.
    void OnPanelChanged();
    /// Switches tab `i` on and the current one off, unless `i` is current (and not forced) or out of range.
    void SwitchTabInternal(int i, bool forceRendering);

    void Awake() override;
    auto Refs() { return std::tie(_Container); }

    engine::Ref<engine::ScrollSnap> _Container;
    TabMenuControlMode _ControlMode = TabMenuControlMode::PAGE_CONTROL_MENU;
    engine::Event<> OnMenuTabChanged;

private:
    void BindEvents();
    void SwitchItemInternal(engine::SceneObject& item, bool isOn);

    int currTab = 0;
};

} // namespace game
