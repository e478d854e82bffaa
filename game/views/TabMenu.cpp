/*
 * Keeps a row of tabs in step with a scroll-snap list. Awake sets the starting tab and hooks up
 * the events. A tab click only sends the list to a page; the tab itself switches when the list
 * reports the change, except in MENU_CONTROL_PAGE mode, where ChangeTab switches it. Tabs are
 * looked up by child order, so reordering the children changes which page each one matches.
 */
#include "views/TabMenu.h"

#include "engine/core/Errors.h"
#include "engine/ui/Button.h"
#include "views/TabMenuItem.h"

namespace game {

void TabMenu::Awake() {
    currTab = _Container ? _Container->StartingPanel() : 0;
    const auto children = GetSceneObject().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Every child is set explicitly, so the tabs start out consistent whatever state they were
        // authored in.
        SwitchItemInternal(*children[i], static_cast<int>(i) == currTab);
    }
    BindEvents();
}

void TabMenu::SwitchItemInternal(engine::SceneObject& item, bool isOn) {
    TabMenuItem* tab = item.GetComponent<TabMenuItem>();
    if (tab == nullptr) {
        item.SetActive(isOn);
    } else if (isOn) {
        tab->PlaySwitchOnAnim();
    } else {
        tab->PlaySwitchOffAnim();
    }
}

void TabMenu::BindEvents() {
    // The handlers hold a Ref and test it, since the list or a button may raise its event after
    // this menu is gone.
    engine::Ref<TabMenu> self(*this);
    if (_Container) {
        _Container->OnPanelChanged().Add([self] {
            if (self) {
                self->OnPanelChanged();
            }
        });
    }
    const auto children = GetSceneObject().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Button* button = children[i]->GetComponent<engine::Button>();
        if (button == nullptr) {
            continue;
        }
        engine::Ref<TabMenuItem> item(children[i]->GetComponent<TabMenuItem>());
        if (!item) {
            throw engine::NullReferenceError("Tab " + children[i]->Name() +
                                             " has a button but no TabMenuItem");
        }
        const int index = static_cast<int>(i);
        button->OnClick().Add([self, item, index] {
            if (self && item && item->ShouldSwitch(index)) {
                self->OnMenuTabClick(index);
            }
        });
    }
}

void TabMenu::OnMenuTabClick(int i) {
    if (_Container) {
        _Container->GoToPanel(i);
    }
}

void TabMenu::OnPanelChanged() {
    if (_ControlMode == TabMenuControlMode::MENU_CONTROL_PAGE || !_Container) {
        return;
    }
    SwitchTabInternal(_Container->CurrentPanel(), false);
    OnMenuTabChanged.Invoke();
}

void TabMenu::SwitchTabInternal(int i, bool forceRendering) {
    const auto children = GetSceneObject().Children();
    if ((i == currTab && !forceRendering) || i < 0 || i >= static_cast<int>(children.size())) {
        return;
    }
    // The starting panel is not checked against the number of children, so the old tab may not
    // exist.
    if (currTab >= 0 && currTab < static_cast<int>(children.size())) {
        SwitchItemInternal(*children[static_cast<std::size_t>(currTab)], false);
    }
    SwitchItemInternal(*children[static_cast<std::size_t>(i)], true);
    currTab = i;
}

engine::Routine TabMenu::ChangeTab(int i) {
    co_await engine::WaitForSeconds(0.5);
    if (!_Container) {
        co_return;
    }
    _Container->GoToPanel(i);
    // OnPanelChanged returns early in this mode, so the tab switch and its event have to happen
    // here.
    if (_ControlMode == TabMenuControlMode::MENU_CONTROL_PAGE) {
        SwitchTabInternal(_Container->CurrentPanel(), false);
        OnMenuTabChanged.Invoke();
    }
}

} // namespace game
