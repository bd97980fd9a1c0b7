/*
 * Moves the battlefield view by changing one shared value, m_precisePosition, from which
 * UpdateCameraMovement places the camera object each frame. Gesture handlers mostly store state
 * such as the drag mode, deltas and zoom level, and Update acts on it: movement first, then zoom,
 * then the published visible rectangle. Move clamps the position to bounds that UpdateCameraBound
 * derives from the current area and view size; without an area they are 0. The effects are
 * routines that write the same position, and the animation and the transition clear m_allowInput
 * meanwhile, which pauses dragging, following and zoom easing.
 */
#include "world/camera/CameraManager.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "engine/Engine.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Input.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvents.h"
#include "match/input/InputManager.h"
#include "world/camera/CameraAnimator.h"
#include "world/entities/Entity.h"

#include <algorithm>
#include <cmath>

namespace morvale
{

namespace
{

engine::Ref<CameraManager> s_instance;

constexpr float RAD_TO_DEG = 57.29578f;
/// Drag points are taken this far in front of the camera.
constexpr float DRAG_DEPTH = 10;
// Multiplies the distance still to go, so following slows near the target: a frame of 1/60 s
// covers 5/60, one twelfth of what is left.
constexpr float FOLLOW_SPEED = 5;
// World units per second, because OnDrag stores a direction of length 1.
constexpr float BORDER_DRAG_SPEED = 10;
constexpr float ZOOM_EASING = 5;
// Below 1 so that a glide dies out: at 0.95 a frame, the speed has halved after about 14 frames.
constexpr float MAX_INERTIA_KEEP = 0.95f;
/// Degrees: how close to straight at an edge a drag must push to count towards a hop.
constexpr float JUMP_ANGLE = 20;
constexpr float JUMP_TRANSITION_SECONDS = 0.5f;
const std::vector<float> FALLBACK_ZOOM_SIZES{10, 15, 20, 25};

float FrameTime()
{
    // Without a clock no time passes: following and zoom easing stand still, and routines that
    // count down by this value do not run out.
    return engine::Clock::Exists() ? engine::Clock::Get().DeltaTime() : 0.0f;
}

/// The angle between two vectors in degrees, 0 when either is (nearly) zero.
float Angle(engine::Vec3 a_from, engine::Vec3 a_to)
{
    const float lengths = std::sqrt(glm::dot(a_from, a_from) * glm::dot(a_to, a_to));
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN. The
    // comparison with JUMP_ANGLE would then fail for a drag straight at the edge.
    return std::acos(std::clamp(glm::dot(a_from, a_to) / lengths, -1.0f, 1.0f)) * RAD_TO_DEG;
}

engine::Random& Randomness()
{
    // Static, so that draws made without an engine continue one sequence.
    static engine::Random fallback;
    return engine::Engine::Exists() ? engine::Engine::Get().GetRandom() : fallback;
}

} // namespace

void CameraManager::Describe(engine::Class<CameraManager>& a_class)
{
    // The names are separate strings: renaming a member in C++ leaves its registered name as it
    // was.
    a_class.Field("mainCamera", &CameraManager::mainCamera)
        .Field("maskCamera", &CameraManager::maskCamera)
        .Field("stratMapCamera", &CameraManager::stratMapCamera)
        .Field("maskShader", &CameraManager::maskShader)
        .Field("inertia", &CameraManager::inertia)
        .Field("zoomSizes", &CameraManager::zoomSizes)
        .Field("moveBorderSize", &CameraManager::moveBorderSize)
        .Field("allowCameraDragX", &CameraManager::allowCameraDragX)
        .Field("allowCameraDragY", &CameraManager::allowCameraDragY)
        .Field("allowCameraZoom", &CameraManager::allowCameraZoom)
        .Field("allowCameraSnap", &CameraManager::allowCameraSnap)
        .Field("zoomFitHeight", &CameraManager::zoomFitHeight)
        .Operation("SetZoomLevel", &CameraManager::SetZoomLevel)
        .Operation("ForceZoomLevel", &CameraManager::ForceZoomLevel)
        .Operation("DisplayStratMap", &CameraManager::DisplayStratMap)
        .Operation("PlayCameraAnimation", &CameraManager::PlayCameraAnimation)
        .Operation("StopInertia", &CameraManager::StopInertia);
}

CameraManager* CameraManager::Instance()
{
    return s_instance.Get();
}

engine::Vec2 CameraManager::ScreenSize() const
{
    // The size used without graphics keeps the ratios and pixel sizes computed from it finite.
    const engine::Int2 size =
        engine::Graphics::Exists() ? engine::Graphics::Get().ScreenSize() : engine::Int2{1280, 720};
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

void CameraManager::Awake()
{
    if (InputManager* input = Core::Instance().inputManager.Get())
    {
        // OnDestroy takes the same four handlers off again; a handler added here needs its removal
        // there.
        input->OnBeginDragAction.Add(this, &CameraManager::OnBeginDrag);
        input->OnDragAction.Add(this, &CameraManager::OnDrag);
        input->OnEndDragAction.Add(this, &CameraManager::OnEndDrag);
        input->OnPointerDoubleClickAction.Add(this, &CameraManager::OnDoubleClick);
    }
    if (maskCamera)
        maskCamera->replacementMaterial = maskShader;
    m_zoomLevel = 0;
    const engine::Vec2 screen = ScreenSize();
    screenRatio = screen.x / screen.y;
    m_hasTarget = false;
    m_isDragging = false;
    ChangeDragMode(EDragMode::SimpleDrag);
    m_displayMapStrat = false;
    // Starts from where the object stands, z included; Move changes only x and y from here on.
    m_precisePosition = GetTransform().WorldPosition();
    if (mainCamera)
        m_curZoomValue = mainCamera->orthographicSize;
    s_instance = this;
}

void CameraManager::OnDestroy()
{
    if (InputManager* input = Core::Instance().inputManager.Get())
    {
        input->OnBeginDragAction.Remove(this, &CameraManager::OnBeginDrag);
        input->OnDragAction.Remove(this, &CameraManager::OnDrag);
        input->OnEndDragAction.Remove(this, &CameraManager::OnEndDrag);
        input->OnPointerDoubleClickAction.Remove(this, &CameraManager::OnDoubleClick);
    }
    StopRoutine(m_shakeCameraRoutine);
    // If another manager has run Awake since, Instance() must go on returning that one, so only
    // the registered manager clears the pointer.
    if (s_instance.Get() == this)
        s_instance = nullptr;
}

// Ends a routine through the state it shares with the handle given to StartRoutine, then empties
// the member. The body is cut off at its current wait, so nothing after that wait runs. An empty
// routine is accepted.
void CameraManager::StopRoutine(engine::Routine& a_routine)
{
    // A routine marked done is never resumed again; the World frees it at its next collection.
    if (const auto& state = a_routine.GetState())
        state->done = true;
    a_routine = engine::Routine();
}

float CameraManager::cameraWorldHeight() const
{
    return mainCamera ? mainCamera->orthographicSize * 2 : 0.0f;
}

void CameraManager::Update()
{
    // Movement is clamped to the bounds that the last zoom step or area change left behind. The
    // screen bounds come last, so that they describe this frame's position and size.
    UpdateCameraMovement();
    if (m_allowInput)
        UpdateCameraZoom();
    UpdateScreenBounds();
}

void CameraManager::UpdateScreenBounds()
{
    const float h = mainCamera ? mainCamera->orthographicSize : 0.0f;
    const float w = h * screenRatio;
    const engine::Vec3 p = m_precisePosition;
    // Each side is pulled in by the share of its half that the HUD covers. With x = 0, a half
    // width of 16 and a left offset of 0.25, the visible part starts at -16 + 4 = -12.
    screenBoundxMin = p.x - w + w * m_leftBoundOffset;
    screenBoundxMax = p.x + w - w * m_rightBoundOffset;
    screenBoundyMin = p.y - h + h * m_bottomBoundOffset;
    screenBoundyMax = p.y + h - h * m_topBoundOffset;
    screenBoundCenter = {(screenBoundxMin + screenBoundxMax) / 2, (screenBoundyMin + screenBoundyMax) / 2, p.z};
    // The angle between straight up and the line from the centre to a corner of the visible part:
    // a 32 by 18 view gives atan(32 / 18), about 60.6 degrees.
    cornerAngle = std::atan((screenBoundxMax - screenBoundxMin) / (screenBoundyMax - screenBoundyMin)) * RAD_TO_DEG;
}

engine::Vec3 CameraManager::ScreenToWorld(engine::Vec3 a_screen) const
{
    // Callers must have checked mainCamera, as UpdateCameraMovement does before it asks for a drag
    // delta.
    const engine::Vec2 world = mainCamera->ScreenToWorld({a_screen.x, a_screen.y});
    return {world, mainCamera->GetTransform().WorldPosition().z + a_screen.z};
}

void CameraManager::UpdateCameraMovement()
{
    if (m_allowInput)
    {
        switch (m_dragMode)
        {
        case EDragMode::SimpleDrag:
        case EDragMode::DoubleTouchDrag:
            if (m_dragMode == EDragMode::SimpleDrag && m_hasTarget)
            {
                // A followed entity wins over a fixed point; m_targetPos counts only while
                // m_target is empty.
                const engine::Vec3 point = m_target ? m_target->GetTransform().WorldPosition() : m_targetPos;
                // Cleared so that an earlier drag neither resumes as a glide once following ends
                // nor counts towards an area hop.
                m_dragDelta = {};
                m_dragDeltaTotal = {};
                Move(point - m_precisePosition, FOLLOW_SPEED, true);
                // The finger takes over from the next frame; while the target stayed set, this
                // branch would keep pulling the camera back to it.
                if (m_isDragging)
                    ClearTarget();
                break;
            }
            if (m_isDragging && mainCamera)
            {
                // Both screen points go through the camera as it stands now, so its own movement
                // since the last frame is not mistaken for finger movement. In a view 20 units
                // high on 720 pixels, a finger moving 36 pixels to the right moves the camera 1
                // unit to the left.
                const engine::Vec3 cursor = GetCursorPos(DRAG_DEPTH);
                // The camera moves against the finger.
                m_dragDelta = ScreenToWorld(m_lastPos) - ScreenToWorld(cursor);
                m_dragDeltaTotal += m_dragDelta;
                m_lastPos = cursor;
            }
            // After the finger lifts the last delta keeps the camera gliding while inertia shrinks it.
            Move(m_dragDelta, 1, false);
            break;
        case EDragMode::BorderDrag:
            // OnDrag leaves a direction in m_dragDelta, and this step applies it each frame, so a
            // finger resting in the edge band keeps scrolling without new events.
            if (m_isDragging)
                Move(m_dragDelta, BORDER_DRAG_SPEED, true);
            break;
        case EDragMode::None:
            break;
        }
        // During a drag the next frame computes the delta anew, so the shrinking shows only in the
        // glide. With inertia 60, a frame of 1/60 s gives 1, cut to 0.95, and one of 1/120 s gives
        // 0.5. Border dragging turns this off, as its stored direction must not fade between
        // events.
        if (m_allowInertia)
            m_dragDelta *= std::clamp(inertia * FrameTime(), 0.0f, MAX_INERTIA_KEEP);
    }
    // Runs even while input is locked, since this is how the effects reach the camera object. Only
    // the placed position is snapped; the precise one keeps its fractions, so movements smaller
    // than a pixel add up instead of being rounded away.
    GetTransform().SetWorldPosition(allowCameraSnap ? SnapPixelPos(m_precisePosition) : m_precisePosition);
}

void CameraManager::ChangeDragMode(EDragMode a_mode)
{
    m_dragMode = a_mode;
    InputManager* input = Core::Instance().inputManager.Get();
    switch (a_mode)
    {
    case EDragMode::SimpleDrag:
        m_allowPinch = true;
        if (input)
            input->SetAllowPinch(true);
        m_allowInertia = true;
        m_dragFingerId = 0;
        m_dragDelta = {};
        m_dragDeltaTotal = {};
        // Read after m_dragFingerId is set, because GetCursorPos picks the touch by it.
        m_lastPos = GetCursorPos(0);
        break;
    case EDragMode::DoubleTouchDrag:
        m_allowPinch = false;
        if (input)
            input->SetAllowPinch(false);
        m_allowInertia = true;
        m_dragFingerId = 1;
        m_dragDelta = {};
        m_dragDeltaTotal = {};
        // Moves the reference point to the second finger; otherwise the first delta would be the
        // gap between the two fingers.
        m_lastPos = GetCursorPos(1);
        break;
    case EDragMode::BorderDrag:
        m_allowPinch = false;
        if (input)
            input->SetAllowPinch(false);
        m_allowInertia = false;
        m_dragFingerId = 0;
        // Scrolling has to be armed again for each border drag; OnDrag does so once the finger is
        // inside the edge band's inner border.
        m_isBorderDragInit = false;
        break;
    case EDragMode::None:
        break;
    }
}

// Adds a scaled step to the precise position and keeps it inside the bounds. The axis locks apply
// to following and border scrolling too, not just to finger drags, and z stays as it is. Each call
// also judges anew whether the position and drag direction call for an area hop.
void CameraManager::Move(engine::Vec3 a_delta, float a_speed, bool a_useFrameTime)
{
    const float scale = (a_useFrameTime ? FrameTime() : 1.0f) * a_speed;
    const engine::Vec3 step{allowCameraDragX ? a_delta.x : 0.0f, allowCameraDragY ? a_delta.y : 0.0f, 0.0f};
    engine::Vec3 position = m_precisePosition + step * scale;
    // std::clamp is undefined when the upper limit is below the lower one; the max rules that out.
    position.x = std::clamp(position.x, m_LeftBound, std::max(m_LeftBound, m_RightBound));
    position.y = std::clamp(position.y, m_BottomBound, std::max(m_BottomBound, m_TopBound));
    m_precisePosition = position;
    CheckCameraAreaJump(position);
}

void CameraManager::StopInertia()
{
    m_dragDelta = {};
    m_dragDeltaTotal = {};
}

engine::Vec3 CameraManager::SnapPixelPos(engine::Vec3 a_position) const
{
    const engine::Vec2 screen = ScreenSize();
    // The size of one pixel in world units. A view 36 units high on 720 pixels gives 0.05, so y =
    // 1.23 is 24.6 pixels, rounds to 25 and becomes 1.25.
    const float pixelX = cameraWorldWidth() / screen.x;
    const float pixelY = cameraWorldHeight() / screen.y;
    // Without a main camera the view's size is 0 and the divisions below would be by 0. Written as
    // a negation, the test catches NaN as well.
    if (!(pixelX > 0) || !(pixelY > 0))
        return a_position;
    // std::nearbyint rounds an exact half to the even number under the default rounding mode.
    return {std::nearbyint(a_position.x / pixelX) * pixelX, std::nearbyint(a_position.y / pixelY) * pixelY,
            a_position.z};
}

void CameraManager::SetCameraOrthographicSize(float a_size, bool a_fitHeight)
{
    // Keeps the size as given, before the width conversion. UpdateCameraZoom eases from this
    // value, and a converted one would be divided by the ratio again every frame.
    m_curZoomValue = a_size;
    // Fitting the width, the zoom value measures half the view's width.
    const float size = a_fitHeight ? a_size : a_size / screenRatio;
    if (mainCamera)
        mainCamera->orthographicSize = size;
    if (maskCamera)
        maskCamera->orthographicSize = size;
}

void CameraManager::UpdateCameraZoom()
{
    if (!m_allowInput)
        return;
    float goal = m_mapStratSize;
    if (!m_displayMapStrat)
        goal = zoomSizes.empty() ? m_curZoomValue
                                 : zoomSizes[static_cast<size_t>(
                                       std::clamp<int>(m_zoomLevel, 0, static_cast<int>(zoomSizes.size()) - 1))];
    // Covers a share of the remaining difference: from 10 towards 20, a frame of 1/60 s adds 10 *
    // 5 / 60 and gives about 10.83. The bounds depend on the size, so they are recomputed right
    // after.
    SetCameraOrthographicSize(m_curZoomValue + (goal - m_curZoomValue) * FrameTime() * ZOOM_EASING, zoomFitHeight);
    UpdateCameraBound();
}

void CameraManager::UpdateCameraBound()
{
    if (!m_curCameraArea)
    {
        // With all bounds at 0, the next Move puts the camera at x = 0, y = 0.
        m_LeftBound = m_RightBound = m_BottomBound = m_TopBound = 0;
        return;
    }
    const CameraArea& area = *m_curCameraArea;
    const engine::Vec2 screen = ScreenSize();
    const float h = mainCamera ? mainCamera->orthographicSize : 0.0f;
    const float w = h * screen.x / screen.y;
    // The centre stays half a view away from the edge, less the part the HUD covers. For an area
    // from -50 to 50 and a half width of 16 the range is -34 to 34; a left offset of 0.25 widens
    // it to -38, so that the area's edge can still be brought out from under the HUD.
    m_LeftBound = area.xMin + w - w * m_leftBoundOffset;
    m_RightBound = area.xMax - w + w * m_rightBoundOffset;
    m_BottomBound = area.yMin + h - h * m_bottomBoundOffset;
    m_TopBound = area.yMax - h + h * m_topBoundOffset;
    // A view larger than the area is centred on it.
    if (m_LeftBound > m_RightBound)
        m_LeftBound = m_RightBound = (m_LeftBound + m_RightBound) / 2;
    if (m_BottomBound > m_TopBound)
        m_BottomBound = m_TopBound = (m_BottomBound + m_TopBound) / 2;
}

// Also the handler that WatchTarget puts on the entity's release, so following ends when the
// entity is released. The camera stays where it is.
void CameraManager::ClearTarget()
{
    if (Entity* target = m_target.Get())
        UnwatchTarget(*target);
    m_target = nullptr;
    m_hasTarget = false;
}

void CameraManager::SetTarget(engine::Vec3 a_point)
{
    // Drops a followed entity first, since an entity in m_target would take precedence over the
    // point.
    ClearTarget();
    m_hasTarget = true;
    m_targetPos = a_point;
}

void CameraManager::SetTarget(Entity& a_entity)
{
    m_hasTarget = true;
    // Setting the same entity twice takes its handler off before adding it again, so it is not
    // registered double.
    if (Entity* old = m_target.Get())
        UnwatchTarget(*old);
    m_target = &a_entity;
    WatchTarget(a_entity);
}

void CameraManager::JumpToTarget()
{
    if (!m_hasTarget)
        return;
    // Not clamped here; the next Move brings x and y back inside the bounds.
    m_precisePosition = m_target ? m_target->GetTransform().WorldPosition() : m_targetPos;
}

void CameraManager::ZoomLevel(int a_level)
{
    const int count = static_cast<int>(zoomSizes.size());
    // With 4 levels, 4 becomes 0 and -1 becomes 3. With no levels a negative input gives -1, so
    // code that indexes zoomSizes raises the level to 0 first.
    m_zoomLevel = a_level >= count ? 0 : a_level < 0 ? count - 1 : a_level;
}

void CameraManager::SetZoomLevel(int a_level)
{
    const int count = static_cast<int>(zoomSizes.size());
    // With no levels the upper limit would be -1, below the lower one, which std::clamp does not
    // allow.
    m_zoomLevel = count == 0 ? 0 : std::clamp(a_level, 0, count - 1);
}

void CameraManager::ForceZoomLevel(int a_level)
{
    ZoomLevel(a_level);
    if (!zoomSizes.empty())
        SetCameraOrthographicSize(zoomSizes[static_cast<size_t>(std::max(m_zoomLevel, 0))], zoomFitHeight);
}

void CameraManager::OnPinch(float a_pinch)
{
    if (!allowCameraZoom)
        return;
    // Ends a drag in progress, so that the pinching fingers do not also pull the camera along.
    // Lower levels are closer, hence the minus for a positive pinch.
    m_isDragging = false;
    m_touchZoneRectTrsf = nullptr;
    SetZoomLevel(a_pinch > 0 ? m_zoomLevel - 1 : m_zoomLevel + 1);
}

void CameraManager::OnDoubleClick(engine::PointerEventData&)
{
    if (!allowCameraZoom)
        return;
    ZoomLevel(m_zoomLevel - 1);
}

void CameraManager::SetCameraBoundOffset(float a_left, float a_right, float a_top, float a_bottom, bool a_replace)
{
    if (a_replace)
    {
        m_leftBoundOffset = a_left;
        m_rightBoundOffset = a_right;
        m_topBoundOffset = a_top;
        m_bottomBoundOffset = a_bottom;
        return;
    }
    // Several callers can each report what they cover and the largest wins: 0.2 followed by 0.1
    // stays 0.2. The bounds pick it up at the next UpdateCameraBound.
    m_leftBoundOffset = std::max(m_leftBoundOffset, a_left);
    m_rightBoundOffset = std::max(m_rightBoundOffset, a_right);
    m_topBoundOffset = std::max(m_topBoundOffset, a_top);
    m_bottomBoundOffset = std::max(m_bottomBoundOffset, a_bottom);
}

void CameraManager::DisplayStratMap(bool a_display)
{
    // The flag also switches the goal of UpdateCameraZoom; without it the size set below would
    // ease back to the current zoom level.
    m_displayMapStrat = a_display;
    if (a_display)
        SetCameraOrthographicSize(m_mapStratSize, true);
    else if (!zoomSizes.empty())
        SetCameraOrthographicSize(zoomSizes[static_cast<size_t>(std::max(m_zoomLevel, 0))], zoomFitHeight);
    UpdateCameraBound();
    if (mainCamera)
        mainCamera->SetEnabled(!a_display);
    if (stratMapCamera)
        stratMapCamera->SetEnabled(a_display);
    // The view returns to the followed target at once instead of gliding there.
    if (!a_display)
        JumpToTarget();
}

bool CameraManager::AddCameraArea(uint8_t a_id, const std::shared_ptr<CameraArea>& a_area)
{
    return m_cameraAreas.Add(a_id, a_area);
}

void CameraManager::RemoveCameraArea(uint8_t a_id)
{
    // Takes the area out of the lookup only. If it is the current one, m_curCameraArea still holds
    // it and its bounds stay in force.
    m_cameraAreas.RemoveByKey(a_id);
}

void CameraManager::RemoveCameraArea(const std::shared_ptr<CameraArea>& a_area)
{
    m_cameraAreas.RemoveByValue(a_area);
}

std::shared_ptr<CameraArea> CameraManager::GetCameraArea(uint8_t a_id) const
{
    return m_cameraAreas.GetValueByKey(a_id);
}

void CameraManager::SetCurrentCameraArea(uint8_t a_id)
{
    if (std::shared_ptr<CameraArea> area = GetCameraArea(a_id))
        SetCurrentCameraArea(std::move(area));
}

void CameraManager::SetCurrentCameraArea(std::shared_ptr<CameraArea> a_area)
{
    m_curCameraArea = std::move(a_area);
    // Passing null clears the area but leaves the zoom sizes and axis locks of the previous one in
    // place.
    if (!m_curCameraArea)
        return;
    const CameraArea& area = *m_curCameraArea;
    if (!area.zoomLevels.empty())
        zoomSizes = area.zoomLevels;
    else
    {
        zoomSizes = FALLBACK_ZOOM_SIZES;
        Logger::LogError("Zoomlevels array is empty !!", "CameraManager", "ff0000ff");
    }
    allowCameraDragX = !area.horizontalRestriction;
    allowCameraDragY = !area.verticalRestriction;
    allowCameraZoom = !area.zoomRestriction;
    zoomFitHeight = area.zoomFitHeight;
    // Fits the old level into the new list: level 3 becomes 1 when the new area has two sizes. The
    // size itself then eases there.
    SetZoomLevel(m_zoomLevel);
    // At once: the next movement step clamps the position to the bounds, which must already be the new area's.
    UpdateCameraBound();
}

void CameraManager::GoToDefaultCameraAreaCenter()
{
    // Without a current area there is no centre to go to.
    if (!m_curCameraArea)
        return;
    m_precisePosition.x = m_curCameraArea->defaultCameraCenter.x;
    m_precisePosition.y = m_curCameraArea->defaultCameraCenter.y;
}

void CameraManager::CheckCameraAreaJump(engine::Vec3 a_position)
{
    // The angle is taken between the edge's outward direction and the whole drag so far, not its
    // last step. At the left edge a total of (-10, 3) is about 17 degrees off and counts; (-10, 4)
    // is about 22 degrees off and does not.
    EDirection result = EDirection::None;
    // A later test overrides an earlier one.
    if (a_position.x <= m_LeftBound && Angle({-1, 0, 0}, m_dragDeltaTotal) < JUMP_ANGLE)
        result = EDirection::Left;
    if (a_position.x >= m_RightBound && Angle({1, 0, 0}, m_dragDeltaTotal) < JUMP_ANGLE)
        result = EDirection::Right;
    if (a_position.y >= m_TopBound && Angle({0, 1, 0}, m_dragDeltaTotal) < JUMP_ANGLE)
        result = EDirection::Top;
    if (a_position.y <= m_BottomBound && Angle({0, -1, 0}, m_dragDeltaTotal) < JUMP_ANGLE)
        result = EDirection::Bottom;
    m_curPotentialJump = result;
}

void CameraManager::JumpCameraArea(EDirection a_direction)
{
    if (!m_curCameraArea)
        return;
    // The areas link to each other weakly, so lock() gives null for a side without a neighbour and
    // for one that has been freed; both end the hop below.
    std::shared_ptr<CameraArea> next;
    switch (a_direction)
    {
    case EDirection::Left:
        next = m_curCameraArea->leftArea.lock();
        break;
    case EDirection::Right:
        next = m_curCameraArea->rightArea.lock();
        break;
    case EDirection::Top:
        next = m_curCameraArea->topArea.lock();
        break;
    case EDirection::Bottom:
        next = m_curCameraArea->downArea.lock();
        break;
    case EDirection::None:
        return;
    }
    if (!next)
        return;
    SetCurrentCameraArea(std::move(next));
    UpdateCameraBound();
    // The nearest position the new area allows. UpdateCameraBound never leaves a lower bound above
    // its upper one, as std::clamp requires.
    const engine::Vec3 to{std::clamp(m_precisePosition.x, m_LeftBound, m_RightBound),
                          std::clamp(m_precisePosition.y, m_BottomBound, m_TopBound), m_precisePosition.z};
    Transition(m_precisePosition, to, JUMP_TRANSITION_SECONDS);
}

engine::Vec3 CameraManager::GetCursorPos(float a_depth) const
{
    if (!engine::Input::Exists())
        return {};
    const std::vector<engine::Touch>& touches = engine::Input::Get().Touches();
    // The finger id serves as an index into the current touches, so it is checked against their
    // number first.
    if (m_dragFingerId < 0 || static_cast<size_t>(m_dragFingerId) >= touches.size())
        return {};
    const engine::Vec2 position = touches[static_cast<size_t>(m_dragFingerId)].position;
    return {position, a_depth};
}

void CameraManager::OnBeginDrag(engine::PointerEventData& a_event)
{
    if (!allowCameraDrag() || !a_event.pointerEnter)
        return;
    if (a_event.pointerId == m_dragFingerId)
    {
        m_isDragging = true;
        m_lastPos = GetCursorPos(DRAG_DEPTH);
    }
    // A second finger during a card drag switches to moving the camera with that finger, while the
    // first one keeps the card.
    const size_t touches = engine::Input::Exists() ? engine::Input::Get().Touches().size() : 0;
    if (touches > 1 && m_dragMode == EDragMode::BorderDrag)
        ChangeDragMode(EDragMode::DoubleTouchDrag);
}

void CameraManager::OnDrag(engine::PointerEventData& a_event)
{
    if (!allowCameraDrag() || !m_isDragging || m_dragMode != EDragMode::BorderDrag)
        return;
    engine::Object* hit = a_event.pointerCurrent.Get();
    engine::RectTransform* zone = a_event.pointerEnter ? a_event.pointerEnter->Get<engine::RectTransform>() : nullptr;
    if (!hit || hit->name != "TouchZone" || !zone)
    {
        m_dragDelta = {};
        m_dragDeltaTotal = {};
        return;
    }
    m_touchZoneRectTrsf = zone;
    // UI objects are placed in screen pixels, so the zone's inverse placement maps the finger into its own space.
    const engine::Vec2 local = zone->InverseTransformPoint(a_event.position);
    // The band is measured from the local origin, taken as the zone's centre. In a zone of 1280 by
    // 720 with a border of 100, it begins beyond 540 to either side and beyond 260 up or down.
    const engine::Vec2 size = zone->Size();
    const float border = static_cast<float>(moveBorderSize);
    const bool inBand = local.x > size.x / 2 - border || local.x < border - size.x / 2 ||
                        local.y > size.y / 2 - border || local.y < border - size.y / 2;
    if (inBand)
    {
        // Scrolls only after the finger has been inside the band's inner border, so a card picked
        // up within the band does not move the camera at once. The length test keeps normalize
        // from dividing by 0.
        if (m_isBorderDragInit && glm::dot(local, local) > 0)
            m_dragDelta = {glm::normalize(local), 0};
        return;
    }
    m_isBorderDragInit = true;
    m_dragDelta = {};
    m_dragDeltaTotal = {};
}

void CameraManager::OnEndDrag(engine::PointerEventData& a_event)
{
    if (!allowCameraDrag() || !m_isDragging || a_event.pointerId != m_dragFingerId)
        return;
    m_isDragging = false;
    m_touchZoneRectTrsf = nullptr;
    // The first drag against an edge is only remembered, and the second against the same edge
    // hops. A drag that ends without such a push stores None, so the count starts over.
    if (m_curPotentialJump != EDirection::None && m_curPotentialJump == m_prevPotentialJump)
    {
        JumpCameraArea(m_curPotentialJump);
        m_curPotentialJump = EDirection::None;
        m_prevPotentialJump = EDirection::None;
    }
    else
        m_prevPotentialJump = m_curPotentialJump;
}

// ---- Effects ----

void CameraManager::SetCameraAnimator(CameraAnimator* a_animator)
{
    m_camAnimator = a_animator;
}

void CameraManager::PlayCameraAnimation(uint8_t a_index)
{
    StopRoutine(m_animationCameraRoutine);
    m_animationCameraRoutine = AnimationCameraRoutine(a_index);
    // A second handle on the same state goes to the engine; the member keeps its own, through
    // which StopRoutine can end the routine later.
    StartRoutine(engine::Routine(m_animationCameraRoutine.GetState()));
}

engine::Routine CameraManager::AnimationCameraRoutine(uint8_t a_index)
{
    CameraAnimator* animator = m_camAnimator.Get();
    // Without an animator the routine ends before it locks input, and OnCinematicFinishAction is
    // not raised.
    if (!animator)
        co_return;
    m_allowInput = false;
    animator->PlayAnim(a_index);
    // The animator is looked up again after every wait, since SetCameraAnimator can change it in
    // between. If nothing is playing, the loop is skipped and the finish event still follows.
    while (m_camAnimator && m_camAnimator->IsPlaying())
    {
        m_precisePosition = {m_camAnimator->position.x, m_camAnimator->position.y, -10.0f};
        // Update skips zooming while input is locked, so the easing and the bounds are handled
        // here.
        SetCameraOrthographicSize(m_curZoomValue +
                                      (m_camAnimator->cameraSize - m_curZoomValue) * FrameTime() * ZOOM_EASING,
                                  m_camAnimator->zoomFitHeight);
        UpdateCameraBound();
        co_await engine::NextFrame();
    }
    if (m_camAnimator && !zoomSizes.empty())
    {
        // The level whose size the final size has reached; none qualifies below the first size.
        const float finalSize = m_camAnimator->cameraSize;
        // Picks the level that zooming resumes from, so the view does not ease back to the one
        // before the animation. With sizes 10, 15, 20 and 25 and a final size of 18, only 15
        // passes and the level becomes 1. If none passes, the level stays.
        float closest = zoomSizes[0];
        for (size_t i = 1; i < zoomSizes.size(); ++i)
            if (closest <= finalSize && finalSize >= zoomSizes[i])
            {
                ZoomLevel(static_cast<int>(i));
                closest = zoomSizes[i];
            }
    }
    // Handlers run while input is still locked, so AllowInput() returns false to them.
    if (OnCinematicFinishAction.HasHandlers())
        OnCinematicFinishAction.Raise();
    m_allowInput = true;
}

void CameraManager::ShakeCamera(float a_force, float a_duration)
{
    StopRoutine(m_shakeCameraRoutine);
    m_shakeCameraRoutine = ShakeCameraRoutine(a_force, a_duration);
    StartRoutine(engine::Routine(m_shakeCameraRoutine.GetState()));
}

void CameraManager::ShakeCameraFrom(float a_force, float a_duration, engine::Vec2 a_origin, float a_attenuationMin,
                                    float a_attenuationMax)
{
    // Comes before the distance test, so a shake too far away to be felt still ends the running
    // one.
    StopRoutine(m_shakeCameraRoutine);
    const float distance = glm::length(engine::Vec2(m_precisePosition) - a_origin);
    if (distance >= a_attenuationMax)
        return;
    // Falls off evenly between the two distances: with 5 and 15, a distance of 10 leaves half the
    // force. The division is reached only when the maximum exceeds the minimum, so it is never by
    // 0.
    const float force = distance <= a_attenuationMin
                            ? a_force
                            : a_force * (a_attenuationMax - distance) / (a_attenuationMax - a_attenuationMin);
    ShakeCamera(force, a_duration);
}

engine::Routine CameraManager::ShakeCameraRoutine(float a_force, float a_duration)
{
    float timeLeft = a_duration;
    // A duration of 0 or less ends here, before it is used as a divisor.
    if (!(timeLeft > 0))
        co_return;
    engine::Random& randomness = Randomness();
    while (true)
    {
        // Fades evenly: with force 2 and duration 1, a quarter of the time left gives 0.5.
        const float strength = timeLeft / a_duration * a_force;
        // The vertical offset never points down.
        const engine::Vec3 offset{randomness.Range(-1.0f, 1.0f) * strength, randomness.Range(0.0f, 1.0f) * strength,
                                  0.0f};
        m_precisePosition += offset;
        co_await engine::NextFrame();
        timeLeft -= FrameTime();
        // Takes back exactly what was added before the wait, so the offsets do not pile up and
        // movement made in between is kept.
        m_precisePosition -= offset;
        if (!(timeLeft > 0))
            break;
    }
}

void CameraManager::Transition(engine::Vec3 a_from, engine::Vec3 a_to, float a_duration)
{
    StopRoutine(m_transitionCameraRoutine);
    m_transitionCameraRoutine = TransitionCameraRoutine(a_from, a_to, a_duration);
    StartRoutine(engine::Routine(m_transitionCameraRoutine.GetState()));
}

engine::Routine CameraManager::TransitionCameraRoutine(engine::Vec3 a_from, engine::Vec3 a_to, float a_duration)
{
    float timeLeft = a_duration;
    m_allowInput = false;
    while (timeLeft > 0)
    {
        // Runs from 1 down towards 0, as the share of the path still ahead. With a quarter of the
        // time left, the eased value is 0.0625 * 2.5, so about 16% of the distance remains.
        const float t = timeLeft / a_duration;
        // 3t^2 - 2t^3: eases in and out, so the first step stands on a_from.
        const float eased = t * t * (3 - 2 * t);
        m_precisePosition = a_to + (a_from - a_to) * eased;
        co_await engine::NextFrame();
        timeLeft -= FrameTime();
    }
    m_allowInput = true;
}

// ---- Older rig and mask camera ----

void DragCamera::Describe(engine::Class<DragCamera>& a_class)
{
    a_class.Field("mainCamera", &DragCamera::mainCamera)
        .Field("maskCamera", &DragCamera::maskCamera)
        .Field("shadowCamera", &DragCamera::shadowCamera)
        .Field("stratMapCamera", &DragCamera::stratMapCamera)
        .Field("inertia", &DragCamera::inertia)
        .Field("zoomSizes", &DragCamera::zoomSizes)
        .Field("m_MapRenderer", &DragCamera::m_MapRenderer)
        .Field("moveBorderSize", &DragCamera::moveBorderSize);
}

void CameraMask::Start()
{
    // Nothing but the log message follows from a missing camera; HasCamera() then returns false.
    m_camera = Get<engine::Camera>();
    // The engine's cameras take their aspect from their target, the screen here, so finding one is all there is.
    if (!m_camera)
        Logger::LogError("Camera component not found, apply this script on the Mask Camera.", "General", "ff0000ff");
}

} // namespace morvale

namespace morvale
{

void CameraManager::WatchTarget(Entity& a_entity)
{
    a_entity.OnReleaseAction.Add(this, &CameraManager::ClearTarget);
}

void CameraManager::UnwatchTarget(Entity& a_entity)
{
    // Must name the same object and method as WatchTarget, or the handler would stay on an entity
    // that is no longer followed.
    a_entity.OnReleaseAction.Remove(this, &CameraManager::ClearTarget);
}

} // namespace morvale
