#pragma once

#include "engine/base/Service.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/UIEvents.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine
{

class Canvas;
class Graphic;
class Renderer;
class Texture;
class Transform;

/// The UI's side of a frame: it turns raw pointer reports into events for the objects under them, runs the layout
/// pass of canvases whose trees changed, and draws every canvas over the world. The engine loop calls HandlePointer
/// for each report, then Layout, then Draw.
class UISystem : public Service<UISystem>
{
public:
    /// The sorting layer of UI drawing: above every world layer.
    static constexpr int SORTING_LAYER = 30000;

    /// Pixels that a pressed pointer must travel before its drag begins.
    float dragThreshold = 10;
    /// Seconds between two clicks that make them a double click.
    double doubleClickTime = 0.3;
    /// Drawable size in pixels; Draw keeps it up to date from the renderer.
    Int2 screenSize{1280, 720};

    UISystem() = default;

    /// Raised when a pointer goes down, with the object it hit (null when it hit no UI), before any handler sees the
    /// press. Popups that close on a press outside them (an open dropdown list) listen to it.
    Event<Object*> OnPress;

    /// Turns one raw report into events. Returns whether the UI took it: the pointer is over a hit graphic, or a
    /// handler used the event.
    bool HandlePointer(const PointerInput& a_input);
    /// Wheel or two-finger scrolling at a screen point; goes to the nearest scroll handler under it.
    bool HandleScroll(Vec2 a_position, Vec2 a_delta);
    /// Typed text and editing keys go to the focused object, if any.
    void HandleText(std::string_view a_utf8);
    void HandleKey(EKey a_key);

    /// One hit of a ray cast: the graphic and its object.
    struct Hit
    {
        Ref<Graphic> graphic;
        Ref<Object> object;
    };
    /// Every graphic under the point that takes hits, topmost first (drop targets look through this).
    std::vector<Hit> RaycastAll(Vec2 a_position) const;
    /// The object of the topmost graphic under the point, or null.
    Object* Raycast(Vec2 a_position) const;

    /// Each pointer seen so far, pressed ones with `pressed` set (the current touches).
    const std::vector<PointerEventData>& Pointers() const { return m_pointers; }
    const PointerEventData* FindPointer(int a_pointerId) const;

    /// Keyboard focus: a component that implements IFocusHandler, or null to clear it.
    void SetFocus(Component* a_component);
    Component* Focused() const { return m_focused.Get(); }

    /// Lays out the canvases whose trees changed since the last pass.
    void Layout();
    /// Whether the layout pass is running (its own size changes do not mark the layout dirty again).
    bool InLayout() const { return m_inLayout; }

    /// One submission: a run of quads (four corners each, as Renderer::SubmitQuad takes them) sharing a texture and a
    /// clip.
    struct DrawItem
    {
        const Texture* texture = nullptr;
        std::span<const Vertex> vertices;
        Box clip{};
        bool clipped = false;
        int sortingOrder = 0;
    };
    /// Walks the canvases in drawing order and collects what they show; Draw submits it.
    const std::vector<DrawItem>& BuildDrawList();
    void Draw(Renderer& a_renderer);

    // Canvas bookkeeping (used by Canvas).
    void AddCanvas(Canvas& a_canvas);
    void RemoveCanvas(Canvas& a_canvas);
    /// Root canvases in drawing order (sortingOrder, then the order they appeared in).
    const std::vector<Canvas*>& Canvases();

private:
    PointerEventData& PointerRecord(int a_pointerId);
    void UpdateHover(PointerEventData& a_data, Object* a_now);
    void Release(PointerEventData& a_data, bool a_cancelled);

    std::vector<PointerEventData> m_pointers;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Canvas*> m_sortedCanvases;
    bool m_canvasesChanged = false;
    Ref<Component> m_focused;
    bool m_inLayout = false;
    std::vector<DrawItem> m_drawItems;
};

} // namespace engine
