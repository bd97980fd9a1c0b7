#include "core/modes/ModeManager.h"

#include "core/Core.h"
#include "core/Root.h"
#include "core/modes/AbstractMode.h"
#include "core/overlays/LoadingPanel.h"
#include "core/ui/UIManager.h"
#include "engine/scene/World.h"

namespace morvale
{

AbstractMode* ModeManager::CurrentMode() const
{
    return m_currentMode.Get();
}

AbstractState* ModeManager::CurrentState() const
{
    const AbstractMode* mode = m_currentMode.Get();
    return mode ? mode->CurrentState() : nullptr;
}

bool ModeManager::ChangeMode(const std::string& a_modeName)
{
    if (m_changeModeCorout)
        return false;
    engine::Routine routine = ChangeModeRoutine(a_modeName);
    // The routine may already be waiting; it belongs to the root, like every long-running job of the client.
    m_changeModeCorout = routine.GetState() ? routine.GetState() : std::make_shared<engine::Routine::State>();
    if (Root* root = Core::Instance().GetRoot())
        root->StartRoutine(std::move(routine));
    return true;
}

engine::Routine ModeManager::ChangeModeRoutine(std::string a_modeName)
{
    if (AbstractMode* mode = m_currentMode.Get())
        mode->Exit();
    const auto load = engine::World::Get().LoadScene(a_modeName);
    while (!load->IsDone())
    {
        if (LoadingPanel* loading = Core::Instance().loadingPanel())
            loading->sceneLoadingProgress = load->progress;
        co_await engine::NextFrame();
    }
    // The bar keeps the last share it was given while the load ran.
}

void ModeManager::RegisterMode(AbstractMode& a_mode)
{
    Core& core = Core::Instance();
    UIManager& ui = *core.uiManager;
    ui.UnloadAllPanelsExcept(a_mode.panelsToLoad);
    // The list is the drawing order. A permanent panel kept from the last mode takes its turn in it too, or the
    // screens loaded anew would cover it.
    for (const std::string& name : a_mode.panelsToLoad)
        if (UIPanel* kept = ui.IsLoaded(name) ? ui.GetPanel(name) : nullptr)
            kept->GetTransform().SetAsLastSibling();
        else
            ui.LoadPanel(name);
    m_currentMode = &a_mode;
    a_mode.Enter();
    if (LoadingPanel* loading = core.loadingPanel())
        loading->loadingWithDownload = false;
    m_changeModeCorout = nullptr;
}

void ModeManager::Enter()
{
    if (Root* root = Core::Instance().GetRoot())
        ChangeMode(root->startMode);
}

void ModeManager::Manage()
{
    if (AbstractMode* mode = m_currentMode.Get())
        mode->Manage();
}

void ModeManager::FixedManage()
{
    if (AbstractMode* mode = m_currentMode.Get())
        mode->FixedManage();
}

void ModeManager::Exit()
{
    if (AbstractMode* mode = m_currentMode.Get())
        mode->Exit();
}

void ModeManager::ApplicationPause(bool a_pause)
{
    if (AbstractMode* mode = m_currentMode.Get())
        mode->ApplicationPause(a_pause);
}

} // namespace morvale
