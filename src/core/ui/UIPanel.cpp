/*
 * Gives panels their common life cycle: they wake hidden under the root's panel transform, and
 * showing or hiding them pairs event and input registration with the object's active state and the
 * animator's triggers. The display flag set here is what the panel manager reads to decide whether
 * a hook must run. Permanent panels show themselves through the manager as they wake.
 */
#include "core/ui/UIPanel.h"

#include "core/Core.h"
#include "core/Root.h"
#include "core/events/EventManager.h"
#include "core/ui/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Object.h"
#include "match/PlayerManager.h"

namespace morvale
{

void UIPanel::Describe(engine::Class<UIPanel>& a_class)
{
    a_class.Field("isPermanent", &UIPanel::isPermanent)
        .Field("adminObjs", &UIPanel::adminObjs)
        .Field("panelAnimator", &UIPanel::panelAnimator)
        .Operation("FireEvent", &UIPanel::FireEventByName);
}

const std::string& UIPanel::UIPanelName() const
{
    return GetClass().name;
}

void UIPanel::Awake()
{
    // Without a root the panel keeps its authored parent and active state.
    Root* root = Core::Instance().GetRoot();
    if (!root)
        return;
    GetObject().SetActive(false);
    m_isDisplay = false;
    if (engine::Transform* parent = root->panelsTrsf.Get())
        GetTransform().SetParent(parent);
    // Must follow the reset of the flag above: the manager calls OnDisplay only on a panel that is
    // not displayed.
    if (isPermanent && Core::Instance().uiManager)
        Core::Instance().uiManager->DisplayPanel(this);
}

void UIPanel::OnDisplay()
{
    RegisterEvents();
    GetObject().SetActive(true);
    const PlayerManager* player = Core::Instance().playerManager.get();
    // With no player manager, the administrators' objects are hidden.
    DisplayAdminObjs(player != nullptr && player->isAdmin);
    if (engine::Animator* animator = panelAnimator.Get())
        animator->SetTrigger("Display");
    m_isDisplay = true;
    InputRegister();
}

void UIPanel::OnHide()
{
    UnregisterEvents();
    InputUnregister();
    m_isDisplay = false;
    // With an animator the object stays active here, so that the hide animation can play; without
    // one it is switched off at once.
    if (engine::Animator* animator = panelAnimator.Get())
        animator->SetTrigger("Hide");
    else
        GetObject().SetActive(false);
}

void UIPanel::FireEvent(const std::string& a_eventName)
{
    if (EventManager* events = Core::Instance().eventManager.get())
        events->FireEvent(a_eventName);
}

void UIPanel::DisplayAdminObjs(bool a_value)
{
    for (const auto& object : adminObjs)
        if (object)
            object->SetActive(a_value);
}

} // namespace morvale
