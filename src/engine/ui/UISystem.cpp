/*
 * Turns pointer, scroll, text and key input into calls on component handlers, lays out the
 * canvases that need it and builds the list of quads to draw. Each pointer keeps one record
 * between reports: HandlePointer ray casts, updates the hover, then acts on the phase, and Release
 * ends a press whether it was lifted or cancelled. Ray casts and the draw list use the same walk
 * over the same sorted canvases, so clipping and stacking agree between what is seen and what is
 * hit. Handlers are called through Execute, which keeps their exceptions from breaking off the
 * input processing.
 */
#include "engine/ui/UISystem.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKinds.h"

#include <algorithm>

namespace engine
{

namespace
{

/// The nearest object at or above a_object with an enabled component that implements H, and that component.
template <class H>
std::pair<Object*, H*> FindHandler(Object* a_object)
{
    // The search starts at a_object itself, and a null a_object gives the empty pair, so a ray
    // cast that missed can be passed straight in. A disabled handler is passed over and the search
    // goes on upwards.
    for (Object* object = a_object; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* handler = dynamic_cast<H*>(component.get()); handler && component->Enabled())
                return {object, handler};
    return {nullptr, nullptr};
}

/// Calls the nearest handler of H; a failure inside it is reported and the pointer's other events go on.
template <class H, class F>
Object* Execute(Object* a_object, F&& a_call)
{
    auto [object, handler] = FindHandler<H>(a_object);
    if (!handler)
        return nullptr;
    try
    {
        a_call(*handler);
    }
    catch (...)
    {
        if (World::Exists())
            World::Get().ReportFailure("UI event", std::current_exception());
    }
    // Returned even if the handler threw, so a failed press handler still owns its press. Null
    // means that no handler was found.
    return object;
}

double Now()
{
    // Without a clock the time stays 0, so repeated clicks on one object all count as close
    // together.
    return Clock::Exists() ? Clock::Get().RealTime() : 0;
}

// What an object inherits from those above it. It is passed by value, so a change reaches the
// object's own subtree and not its siblings: a group of alpha 0.5 inside another of 0.5 draws at
// 0.25. The clip has meaning only while clipped is set.
struct VisitState
{
    Box clip{};
    bool clipped = false;
    float alpha = 1;
    bool blocksRaycasts = true;
};

/// Depth first in sibling order, which is drawing order: later siblings are on top.
template <class F>
void Visit(const Transform& a_transform, VisitState a_state, F& a_onGraphic)
{
    const Object& object = a_transform.GetObject();
    if (!object.ActiveInHierarchy())
        return;
    uint8_t kindsHere = 0;
    for (const auto& component : object.Components())
    {
        const uint8_t kinds = UIKindsOf(*component);
        // Disabled components are counted too; this only tells whether the second loop is worth
        // running, and that loop tests Enabled again.
        kindsHere |= kinds;
        if (!component->Enabled())
            continue;
        if (kinds & UI_CANVAS_GROUP)
        {
            const auto& group = static_cast<const CanvasGroup&>(*component);
            a_state.alpha *= group.alpha;
            // Once a group above has turned ray casts off, a group further down cannot turn them
            // on again.
            a_state.blocksRaycasts = a_state.blocksRaycasts && group.blocksRaycasts;
        }
        else if (kinds & UI_RECT_MASK)
        {
            if (const auto* rect = dynamic_cast<const RectTransform*>(&a_transform))
            {
                const Box box = rect->WorldBox();
                // Nested masks intersect. The upper corner is kept from falling below the lower
                // one, so masks that do not overlap give an empty box, not an inverted one: a clip
                // of x 0 to 100 with a mask of 120 to 200 becomes 120 to 120.
                a_state.clip =
                    a_state.clipped
                        ? Box{glm::max(box.min, a_state.clip.min),
                              glm::max(glm::min(box.max, a_state.clip.max), glm::max(box.min, a_state.clip.min))}
                        : box;
                a_state.clipped = true;
            }
        }
    }
    // Graphics wait for a second loop so that every group and mask on the object counts, whatever
    // the order of its components. An object's own mask therefore clips its own graphic as well.
    if (kindsHere & UI_GRAPHIC)
        for (const auto& component : object.Components())
            if ((UIKindsOf(*component) & UI_GRAPHIC) && component->Enabled())
                a_onGraphic(static_cast<Graphic&>(*component), a_state);
    for (const Transform* child : a_transform.Children())
        Visit(*child, a_state, a_onGraphic);
}

} // namespace

// ---- Pointers ----

PointerEventData& UISystem::PointerRecord(int a_pointerId)
{
    // Records stay after a release, because the hover and the last click have to last until the
    // next report.
    for (PointerEventData& data : m_pointers)
        if (data.pointerId == a_pointerId)
            return data;
    PointerEventData& data = m_pointers.emplace_back();
    data.pointerId = a_pointerId;
    return data;
}

// The result points into m_pointers, which may move its elements when a new pointer id appears, so
// it should not be kept.
const PointerEventData* UISystem::FindPointer(int a_pointerId) const
{
    for (const PointerEventData& data : m_pointers)
        if (data.pointerId == a_pointerId)
            return &data;
    return nullptr;
}

void UISystem::UpdateHover(PointerEventData& a_data, Object* a_now)
{
    Object* before = a_data.pointerEnter.Get();
    if (before == a_now)
        return;
    // Objects above both stay entered; the rest of the old chain is left and the rest of the new one entered.
    const auto isAbove = [](Object* a_ancestor, Object* a_of)
    {
        for (Object* object = a_of; object; object = object->Parent())
            if (object == a_ancestor)
                return true;
        return false;
    };
    // Finds the nearest object of the old chain that is also in the new one. Going from C to D,
    // both children of B, stops at B: C is left, D is entered and B hears nothing. When either end
    // is null there is no common object, and the other chain is left or entered whole.
    Object* common = before;
    while (common && !isAbove(common, a_now))
        common = common->Parent();
    // Stored before the handlers run, so they already see the new object in the record.
    a_data.pointerEnter = a_now;
    // Unlike a click, which goes to the nearest handler, exit and enter reach the handlers of each
    // object on the way, innermost first.
    for (Object* object = before; object && object != common; object = object->Parent())
        for (auto* handler : object->GetAll<IPointerExitHandler>())
            Execute<IPointerExitHandler>(object, [&](IPointerExitHandler&) { handler->OnPointerExit(a_data); });
    for (Object* object = a_now; object && object != common; object = object->Parent())
        for (auto* handler : object->GetAll<IPointerEnterHandler>())
            Execute<IPointerEnterHandler>(object, [&](IPointerEnterHandler&) { handler->OnPointerEnter(a_data); });
}

bool UISystem::HandlePointer(const PointerInput& a_input)
{
    PointerEventData& data = PointerRecord(a_input.pointerId);
    data.ResetUsed();
    // Computed before position is overwritten. A press gets no movement: a touch that lifted at x
    // 300 and lands again at x 50 reports 0, not -250. Moves count even when unpressed, for a
    // hovering mouse.
    data.delta =
        data.pressed || a_input.phase == PointerInput::EPhase::Move ? a_input.position - data.position : Vec2{};
    data.position = a_input.position;
    Object* hit = Raycast(a_input.position);
    data.pointerCurrent = hit;
    if (a_input.phase != PointerInput::EPhase::Cancel)
        UpdateHover(data, hit);

    switch (a_input.phase)
    {
    case PointerInput::EPhase::Down:
    {
        // A second down without an up between them ends the old press as cancelled: its handlers
        // get their up and end-drag events, but no click or drop.
        if (data.pressed)
            Release(data, true);
        data.delta = {};
        data.pressed = true;
        data.dragging = false;
        data.eligibleForClick = true;
        data.pressPosition = a_input.position;
        data.pressRaycast = hit;
        OnPress.Raise(hit);
        // A listener may have closed what was hit.
        if (hit && !hit->ActiveInHierarchy())
            hit = Raycast(a_input.position);
        data.pointerCurrent = hit;
        // Stored again because the second ray cast may have found another object, or none.
        data.pressRaycast = hit;

        auto [focusObject, focusHandler] = FindHandler<IFocusHandler>(hit);
        // Runs before the down event, so the old field is blurred before the pressed object
        // reacts. A press with no focus handler at or above it clears the focus.
        SetFocus(focusHandler ? dynamic_cast<Component*>(focusHandler) : nullptr);

        Object* press = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler& a_h) { a_h.OnPointerDown(data); });
        if (!press)
            press = FindHandler<IPointerClickHandler>(hit).first;
        const double now = Now();
        // The time runs from the last click's release to this press. With the default 0.3 s, a
        // click at 10.0 followed by a press at 10.2 counts 2, and a press at 10.4 starts again at
        // 1. The count is set after OnPointerDown, which still sees the previous value.
        data.clickCount = press && press == data.lastClicked.Get() && now - data.clickTime < doubleClickTime
                              ? data.clickCount + 1
                              : 1;
        data.pointerPress = press;
        // Only a candidate until the pointer has moved far enough; the Move phase starts the drag.
        data.pointerDrag = FindHandler<IDragHandler>(hit).first;
        break;
    }
    case PointerInput::EPhase::Move:
    {
        Object* drag = data.pointerDrag.Get();
        if (!data.pressed || !drag)
            break;
        // Measured straight from the press point, not along the path. With a threshold of 10, a
        // press at (100, 100) starts dragging at (106, 108) but not at (106, 107). Starting a drag
        // gives up the click, and the same report goes on to send the first OnDrag.
        if (!data.dragging && glm::distance(a_input.position, data.pressPosition) >= dragThreshold)
        {
            data.dragging = true;
            data.eligibleForClick = false;
            Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& a_h) { a_h.OnBeginDrag(data); });
        }
        // Read again from the record, since OnBeginDrag may have changed or destroyed the target.
        if (data.dragging && data.pointerDrag)
            Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& a_h) { a_h.OnDrag(data); });
        break;
    }
    case PointerInput::EPhase::Up:
        Release(data, false);
        // A touch that lifts is gone; the mouse (pointer 0) stays over what it hovers.
        if (a_input.pointerId != 0)
            UpdateHover(data, nullptr);
        break;
    case PointerInput::EPhase::Cancel:
        Release(data, true);
        UpdateHover(data, nullptr);
        break;
    }
    return hit != nullptr || data.IsUsed();
}

// Sends the up event, then a click or a drop, then the end of the drag. The press fields are
// cleared last, so all these handlers can still read them, and a drop target can see what was
// dragged in pointerDrag.
void UISystem::Release(PointerEventData& a_data, bool a_cancelled)
{
    if (!a_data.pressed)
        return;
    Execute<IPointerUpHandler>(a_data.pointerPress.Get(), [&](IPointerUpHandler& a_h) { a_h.OnPointerUp(a_data); });

    Object* current = a_data.pointerCurrent.Get();
    if (!a_cancelled && !a_data.dragging && a_data.eligibleForClick)
    {
        // Compares click handlers rather than the graphics hit, so pressing a button's label and
        // lifting over its background still clicks the button.
        Object* clickTarget = FindHandler<IPointerClickHandler>(a_data.pressRaycast.Get()).first;
        if (clickTarget && clickTarget == FindHandler<IPointerClickHandler>(current).first)
        {
            a_data.clickTime = Now();
            a_data.lastClicked = clickTarget;
            Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& a_h) { a_h.OnPointerClick(a_data); });
        }
    }
    else if (!a_cancelled && a_data.dragging)
        Execute<IDropHandler>(current, [&](IDropHandler& a_h) { a_h.OnDrop(a_data); });

    // Sent for cancelled drags too, so whoever got OnBeginDrag can clean up.
    if (a_data.dragging && a_data.pointerDrag)
        Execute<IEndDragHandler>(a_data.pointerDrag.Get(), [&](IEndDragHandler& a_h) { a_h.OnEndDrag(a_data); });

    a_data.pressed = false;
    a_data.dragging = false;
    a_data.eligibleForClick = false;
    a_data.pointerPress = nullptr;
    a_data.pointerDrag = nullptr;
}

bool UISystem::HandleScroll(Vec2 a_position, Vec2 a_delta)
{
    // A temporary record with an id of its own leaves the presses and hover of the real pointers
    // untouched.
    PointerEventData data;
    data.pointerId = -1;
    data.position = a_position;
    data.scrollDelta = a_delta;
    Object* hit = Raycast(a_position);
    data.pointerCurrent = hit;
    const Object* handled = Execute<IScrollHandler>(hit, [&](IScrollHandler& a_h) { a_h.OnScroll(data); });
    return hit != nullptr || handled != nullptr;
}

void UISystem::SetFocus(Component* a_component)
{
    Component* before = m_focused.Get();
    if (before == a_component)
        return;
    // Changed before either callback, so Focused() already gives the new component during OnBlur.
    m_focused = a_component;
    if (auto* handler = dynamic_cast<IFocusHandler*>(before))
        Execute<IFocusHandler>(&before->GetObject(), [&](IFocusHandler&) { handler->OnBlur(); });
    if (auto* handler = dynamic_cast<IFocusHandler*>(a_component))
        Execute<IFocusHandler>(&a_component->GetObject(), [&](IFocusHandler&) { handler->OnFocus(); });
}

void UISystem::HandleText(std::string_view a_utf8)
{
    // With nothing focused the cast gives null and the text is dropped.
    if (auto* handler = dynamic_cast<IFocusHandler*>(m_focused.Get()))
        Execute<IFocusHandler>(&m_focused->GetObject(), [&](IFocusHandler&) { handler->OnText(a_utf8); });
}

void UISystem::HandleKey(EKey a_key)
{
    if (auto* handler = dynamic_cast<IFocusHandler*>(m_focused.Get()))
        Execute<IFocusHandler>(&m_focused->GetObject(), [&](IFocusHandler&) { handler->OnKey(a_key); });
}

// ---- Ray casts ----

std::vector<UISystem::Hit> UISystem::RaycastAll(Vec2 a_position) const
{
    std::vector<Hit> hits;
    auto onGraphic = [&](Graphic& a_graphic, const VisitState& a_state)
    {
        if (!a_graphic.raycastTarget || !a_state.blocksRaycasts)
            return;
        if (a_state.clipped && !a_state.clip.Contains(a_position))
            return;
        if (a_graphic.IsHit(a_position))
            hits.push_back({&a_graphic, &a_graphic.GetObject()});
    };
    // The cast is needed because Canvases() may rebuild its cached list, even for a query that is
    // const to its callers.
    for (const Canvas* canvas : const_cast<UISystem*>(this)->Canvases())
        Visit(canvas->GetTransform(), {}, onGraphic);
    // Collected in drawing order; the last drawn is on top.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Object* UISystem::Raycast(Vec2 a_position) const
{
    const std::vector<Hit> hits = RaycastAll(a_position);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

// ---- Canvases, layout and drawing ----

void UISystem::AddCanvas(Canvas& a_canvas)
{
    m_canvases.emplace_back(&a_canvas);
    m_canvasesChanged = true;
}

void UISystem::RemoveCanvas(Canvas& a_canvas)
{
    // Also sweeps out references to canvases that have died.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& a_held) { return !a_held || a_held.Get() == &a_canvas; });
    m_canvasesChanged = true;
}

const std::vector<Canvas*>& UISystem::Canvases()
{
    // A canvas that died without being disabled is dropped here; one inside another is drawn as part of it.
    bool stale = false;
    for (const Ref<Canvas>& canvas : m_canvases)
        stale = stale || !canvas;
    if (m_canvasesChanged || stale)
    {
        std::erase_if(m_canvases, [](const Ref<Canvas>& a_held) { return !a_held; });
        m_sortedCanvases.clear();
        // A canvas below another one has a different root and is left out, or it would be drawn
        // and hit twice.
        for (const Ref<Canvas>& canvas : m_canvases)
            if (Canvas::RootOf(canvas->GetObject()) == canvas.Get())
                m_sortedCanvases.push_back(canvas.Get());
        m_canvasesChanged = false;
    }
    // Orders may change at run time. They seldom do, and a stable sort takes a buffer from the heap each time.
    const auto byOrder = [](const Canvas* a_left, const Canvas* a_right)
    { return a_left->sortingOrder < a_right->sortingOrder; };
    // Stability keeps canvases of equal order as they were added: A, B and C with orders 2, 0 and
    // 2 come out as B, A, C.
    if (!std::is_sorted(m_sortedCanvases.begin(), m_sortedCanvases.end(), byOrder))
        std::stable_sort(m_sortedCanvases.begin(), m_sortedCanvases.end(), byOrder);
    return m_sortedCanvases;
}

void UISystem::Layout()
{
    m_inLayout = true;
    try
    {
        for (Canvas* canvas : Canvases())
        {
            // Done before the dirty test, so a canvas that the fit marks dirty is laid out in this
            // same pass.
            canvas->FitScreen(screenSize);
            if (!canvas->layoutDirty)
                continue;
            canvas->layoutDirty = false;
            RunLayout(canvas->Rect());
        }
    }
    catch (...)
    {
        // Without this reset a failed pass would leave InLayout() true for good.
        m_inLayout = false;
        throw;
    }
    m_inLayout = false;
}

// The list is reused, so the returned reference holds the items only until the next call.
const std::vector<UISystem::DrawItem>& UISystem::BuildDrawList()
{
    m_drawItems.clear();
    int sortingOrder = 0;
    auto onGraphic = [&](Graphic& a_graphic, const VisitState& a_state)
    {
        // Fully faded graphics are not drawn, but ray casts do not look at alpha: only
        // raycastTarget and blocksRaycasts stop them from taking hits.
        if (a_state.alpha <= 0)
            return;
        const UIMesh& mesh = a_graphic.Mesh(a_state.alpha);
        for (const UIMesh::Run& run : mesh.runs)
        {
            DrawItem item;
            item.texture = run.texture;
            // A view into the mesh's vertices, not a copy; a run with firstVertex 8 and
            // vertexCount 4 covers vertices 8 to 11.
            item.vertices = std::span<const Vertex>(mesh.vertices).subspan(run.firstVertex, run.vertexCount);
            item.clip = a_state.clip;
            item.clipped = a_state.clipped;
            item.sortingOrder = sortingOrder;
            m_drawItems.push_back(item);
        }
    };
    for (Canvas* canvas : Canvases())
    {
        // The lambda holds this variable by reference, so each item takes the order of the root
        // canvas being walked, even below a nested canvas.
        sortingOrder = canvas->sortingOrder;
        Visit(canvas->GetTransform(), {}, onGraphic);
    }
    return m_drawItems;
}

} // namespace engine
