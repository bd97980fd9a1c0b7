#pragma once

#include "core/collections/BiList.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Routine.h"
#include "world/camera/CameraArea.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class RectTransform;
class SpriteRenderer;
struct PointerEventData;
} // namespace engine

namespace morvale
{

class CameraAnimator;
class Entity;

enum class EDragMode : uint8_t
{
    None = 0,
    SimpleDrag = 1,
    BorderDrag = 2,
    DoubleTouchDrag = 3,
};

/// The battlefield camera, on the object of the match scene's main camera. It turns drags, pinches and double taps
/// into movement and zoom, keeps the view inside the current camera area, hops to a neighbouring area after two drags
/// in a row that push against the same edge, follows an entity or a point, scrolls while a card is dragged near the
/// edge of the touch zone, switches to the strategic map, and publishes each frame the part of the world that the HUD
/// leaves visible. It also runs the effects that take the camera over for a while: authored camera animations,
/// shakes and eased transitions.
///
/// Every operation works on a precise position; the camera object is placed from it, snapped to the pixel grid, once
/// per frame.
class CameraManager : public engine::Component
{
public:
    enum class EDirection : uint8_t
    {
        None = 0,
        Left = 1,
        Right = 2,
        Top = 3,
        Bottom = 4,
    };

    // Set in the scene.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> maskCamera;
    engine::Ref<engine::Camera> stratMapCamera;
    std::shared_ptr<engine::Material> maskShader;
    /// Per second: the glide after a drag keeps clamp(inertia x frame time, 0, 0.95) of its speed each frame.
    float inertia = 60;
    /// Camera sizes, closest first. The current camera area replaces them.
    std::vector<float> zoomSizes{10, 15, 20, 25};
    /// Width of the touch zone's edge band that scrolls during a card drag, in the touch zone's units.
    int moveBorderSize = 100;
    bool allowCameraDragX = true;
    bool allowCameraDragY = true;
    bool allowCameraZoom = true;
    bool allowCameraSnap = true;
    bool zoomFitHeight = true;

    /// Raised when a camera animation ends.
    engine::Event<> OnCinematicFinishAction;

    /// The scene's camera manager, set when it is created; null before and after.
    static CameraManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Movement.
    void ChangeDragMode(EDragMode a_mode);
    EDragMode GetDragMode() const { return m_dragMode; }
    void Move(engine::Vec3 a_delta, float a_speed, bool a_useFrameTime);
    void StopInertia();
    engine::Vec3 SnapPixelPos(engine::Vec3 a_position) const;
    void SetCameraOrthographicSize(float a_size, bool a_fitHeight);
    void UpdateCameraMovement();
    void UpdateCameraZoom();
    void UpdateCameraBound();

    // Following.
    void SetTarget(Entity& a_entity);
    void SetTarget(engine::Vec3 a_point);
    void ClearTarget();
    void JumpToTarget();
    bool HasTarget() const { return m_hasTarget; }

    // Zoom.
    int ZoomLevel() const { return m_zoomLevel; }
    /// Wraps: at or past the count gives 0, below 0 the last level.
    void ZoomLevel(int a_level);
    /// Clamps into the levels.
    void SetZoomLevel(int a_level);
    /// Sets the level and the camera size at once, without easing.
    void ForceZoomLevel(int a_level);
    /// One step: in when above 0, else out.
    void OnPinch(float a_pinch);
    /// One step in, wrapping to the farthest level from the closest.
    void OnDoubleClick(engine::PointerEventData& a_event);
    float CurrentZoomValue() const { return m_curZoomValue; }

    /// Fractions of each half of the view that the HUD covers; without a_replace each only grows.
    void SetCameraBoundOffset(float a_left, float a_right, float a_top, float a_bottom, bool a_replace);
    void DisplayStratMap(bool a_display);
    void SetMapStratSize(float a_size) { m_mapStratSize = a_size; }
    bool displayMapStrat() const { return m_displayMapStrat; }

    // Camera areas.
    bool AddCameraArea(uint8_t a_id, const std::shared_ptr<CameraArea>& a_area);
    void RemoveCameraArea(uint8_t a_id);
    void RemoveCameraArea(const std::shared_ptr<CameraArea>& a_area);
    std::shared_ptr<CameraArea> GetCameraArea(uint8_t a_id) const;
    void SetCurrentCameraArea(uint8_t a_id);
    void SetCurrentCameraArea(std::shared_ptr<CameraArea> a_area);
    const std::shared_ptr<CameraArea>& CurrentCameraArea() const { return m_curCameraArea; }
    void GoToDefaultCameraAreaCenter();
    void CheckCameraAreaJump(engine::Vec3 a_position);
    void JumpCameraArea(EDirection a_direction);
    EDirection PotentialJump() const { return m_curPotentialJump; }

    // Gestures, from the input manager.
    void OnBeginDrag(engine::PointerEventData& a_event);
    void OnDrag(engine::PointerEventData& a_event);
    void OnEndDrag(engine::PointerEventData& a_event);
    /// The drag finger's screen position with z = a_depth; zero when that finger is not down.
    engine::Vec3 GetCursorPos(float a_depth) const;
    bool IsDragging() const { return m_isDragging; }
    /// Whether pinch gestures should reach the camera in the current drag mode; the input manager reads it.
    bool PinchAllowed() const { return m_allowPinch; }

    // Effects.
    void SetCameraAnimator(CameraAnimator* a_animator);
    void PlayCameraAnimation(uint8_t a_index);
    void ShakeCamera(float a_force, float a_duration);
    void ShakeCameraFrom(float a_force, float a_duration, engine::Vec2 a_origin, float a_attenuationMin,
                         float a_attenuationMax);
    void Transition(engine::Vec3 a_from, engine::Vec3 a_to, float a_duration);
    bool IsShaking() const { return !m_shakeCameraRoutine.IsDone(); }
    bool IsInTransition() const { return !m_transitionCameraRoutine.IsDone(); }
    bool AllowInput() const { return m_allowInput; }

    // What the frame publishes.
    engine::Vec3 PrecisePosition() const { return m_precisePosition; }
    void SetPrecisePosition(engine::Vec3 a_position) { m_precisePosition = a_position; }
    engine::Vec3 DragDelta() const { return m_dragDelta; }
    bool allowCameraDrag() const { return allowCameraDragX || allowCameraDragY; }
    float cameraWorldHeight() const;
    float cameraWorldWidth() const { return cameraWorldHeight() * screenRatio; }
    float screenRatio = 16.0f / 9.0f;
    float cornerAngle = 0;
    float screenBoundxMin = 0;
    float screenBoundxMax = 0;
    float screenBoundyMin = 0;
    float screenBoundyMax = 0;
    engine::Vec3 screenBoundCenter{};
    float LeftBound() const { return m_LeftBound; }
    float RightBound() const { return m_RightBound; }
    float BottomBound() const { return m_BottomBound; }
    float TopBound() const { return m_TopBound; }

    static void Describe(engine::Class<CameraManager>& a_class);

private:
    engine::Routine AnimationCameraRoutine(uint8_t a_index);
    engine::Routine ShakeCameraRoutine(float a_force, float a_duration);
    engine::Routine TransitionCameraRoutine(engine::Vec3 a_from, engine::Vec3 a_to, float a_duration);
    void StopRoutine(engine::Routine& a_routine);
    /// Follows the target's release, so that a released entity stops being followed.
    void WatchTarget(Entity& a_entity);
    void UnwatchTarget(Entity& a_entity);
    void UpdateScreenBounds();
    engine::Vec2 ScreenSize() const;
    engine::Vec3 ScreenToWorld(engine::Vec3 a_screen) const;

    int m_zoomLevel = 0;
    float m_curZoomValue = 0;
    float m_leftBoundOffset = 0;
    float m_rightBoundOffset = 0;
    float m_bottomBoundOffset = 0;
    float m_topBoundOffset = 0;
    float m_LeftBound = 0;
    float m_RightBound = 0;
    float m_BottomBound = 0;
    float m_TopBound = 0;
    engine::Vec3 m_lastPos{};
    engine::Vec3 m_dragDelta{};
    engine::Vec3 m_dragDeltaTotal{};
    bool m_isDragging = false;
    bool m_isBorderDragInit = false;
    bool m_allowInertia = true;
    bool m_allowPinch = true;
    int m_dragFingerId = 0;
    engine::Ref<engine::RectTransform> m_touchZoneRectTrsf;
    EDragMode m_dragMode = EDragMode::SimpleDrag;
    bool m_hasTarget = false;
    engine::Ref<Entity> m_target;
    engine::Vec3 m_targetPos{};
    engine::Routine m_shakeCameraRoutine;
    engine::Routine m_transitionCameraRoutine;
    engine::Routine m_animationCameraRoutine;
    engine::Vec3 m_precisePosition{};
    bool m_allowInput = true;
    EDirection m_prevPotentialJump = EDirection::None;
    EDirection m_curPotentialJump = EDirection::None;
    engine::Ref<CameraAnimator> m_camAnimator;
    bool m_displayMapStrat = false;
    float m_mapStratSize = 0;
    BiList<uint8_t, std::shared_ptr<CameraArea>> m_cameraAreas;
    std::shared_ptr<CameraArea> m_curCameraArea;
};

/// Settings of an older camera rig that nothing reads; kept so that scenes that carry it still load.
class DragCamera : public engine::Component
{
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> maskCamera;
    engine::Ref<engine::Camera> shadowCamera;
    engine::Ref<engine::Camera> stratMapCamera;
    float inertia = 48;
    std::vector<float> zoomSizes;
    engine::Ref<engine::SpriteRenderer> m_MapRenderer;
    int moveBorderSize = 100;

    static void Describe(engine::Class<DragCamera>& a_class);
};

/// On the mask camera: checks that its object carries a camera, which then draws at the screen's aspect.
class CameraMask : public engine::Component
{
public:
    void Start() override;
    bool HasCamera() const { return static_cast<bool>(m_camera); }

private:
    engine::Ref<engine::Camera> m_camera;
};

} // namespace morvale
