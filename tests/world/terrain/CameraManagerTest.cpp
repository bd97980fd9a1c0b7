/*
 * Drives the camera with simulated fingers and fixed frames, then checks the exact position, zoom
 * and input state that result. The camera tests need a current area before bounds or dragging mean
 * anything, so they call UseArea first and then move, drag or follow. Many expected numbers rest
 * on a frame of 1/60 s and on 72 pixels per world unit at zoom size 5. The later fixtures add a
 * camera clip to the same set-up, and run timed cinematic steps on their own manager with frames
 * of 0.1 s.
 */
#include "WorldFixture.h"

#include "engine/anim/AnimClasses.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UIEvents.h"
#include "world/camera/CameraAnimator.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CinematicManager.h"

namespace morvale::testing
{
namespace
{

using engine::Vec2;
using engine::Vec3;

std::shared_ptr<CameraArea> MakeArea(Vec2 a_centre, float a_width, float a_height, std::vector<float> a_zooms = {5})
{
    auto area = std::make_shared<CameraArea>();
    area->position = a_centre;
    area->width = a_width;
    area->height = a_height;
    area->zoomLevels = std::move(a_zooms);
    area->defaultCameraCenter = a_centre;
    // Comes after the fields above are set, so that the cache is built from their final values.
    area->BuildCache();
    return area;
}

// Serves objects built from JSON that name no asset or other object; a lookup fails at once.
// FindAsset has no return after Fail, so Fail must not come back.
class NoAssets : public engine::ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const engine::Value& a_name) override
    {
        a_name.Fail("no assets here");
    }
    void DeferReference(const engine::Value& a_path, std::function<void(engine::Object*)>) override
    {
        a_path.Fail("no references here");
    }
};

class CameraTest : public WorldFixture
{
protected:
    CameraTest()
    {
        engine::Object& object = m_world.CreateObject("MainCamera");
        object.GetTransform().SetLocalPosition(Vec3{0, 0, -10});
        m_main = &object.Add<engine::Camera>();
        m_camera = &object.Add<CameraManager>();
        m_camera->mainCamera = m_main;
        m_camera->allowCameraSnap = false;
        m_touchZone = &m_world.CreateObject("TouchZone");
    }

    void UseArea(std::shared_ptr<CameraArea> a_area, uint8_t a_id = 0)
    {
        m_camera->AddCameraArea(a_id, a_area);
        m_camera->SetCurrentCameraArea(a_id);
        // The order matters: the bounds depend on the size of the view, so the zoom is forced to
        // its level first, without easing, and the camera is centred last.
        m_camera->ForceZoomLevel(0);
        m_camera->UpdateCameraBound();
        m_camera->GoToDefaultCameraAreaCenter();
    }

    /// One finger-0 drag across the screen by a_pixels, a few frames long.
    void Drag(Vec2 a_pixels)
    {
        const Vec2 start{640, 360};
        Finger(0, engine::EPointerPhase::Down, start);
        Frame();
        engine::PointerEventData event;
        event.pointerId = 0;
        event.pointerEnter = m_touchZone;
        m_camera->OnBeginDrag(event);
        for (int step = 1; step <= 4; ++step)
        {
            // The finger goes to quarter points of the whole path. A drag of -144 pixels moves it
            // by -36 a frame, which shifts the camera by +0.5 units, against the finger.
            Finger(0, engine::EPointerPhase::Move, start + a_pixels * (static_cast<float>(step) / 4));
            Frame();
        }
        m_camera->OnEndDrag(event);
        Finger(0, engine::EPointerPhase::Up, start + a_pixels);
        // This frame already runs with the drag ended and the finger up, so gliding has begun when
        // Drag returns.
        Frame();
    }

    engine::Camera* m_main = nullptr;
    CameraManager* m_camera = nullptr;
    engine::Object* m_touchZone = nullptr;
};

TEST_F(CameraTest, ZoomLevelsWrapClampAndStepOnce)
{
    m_camera->zoomSizes = {5, 7, 9};
    struct Row
    {
        const char* what;
        std::function<void()> act;
        int level;
    };
    engine::PointerEventData tap;
    // The rows share one camera, and each starts from the level the row before left: 0, 2, 2, 2,
    // 1, 0, 2. Level 0 has the smallest size, so zooming in lowers the level.
    const std::vector<Row> rows{
        {"writing the count wraps to 0", [&] { m_camera->ZoomLevel(3); }, 0},
        {"writing -1 wraps to the last", [&] { m_camera->ZoomLevel(-1); }, 2},
        {"set clamps", [&] { m_camera->SetZoomLevel(10); }, 2},
        {"a pinch of 0 zooms out, clamped", [&] { m_camera->OnPinch(0); }, 2},
        {"a pinch above 0 zooms in", [&] { m_camera->OnPinch(0.5f); }, 1},
        {"double tap steps in", [&] { m_camera->OnDoubleClick(tap); }, 0},
        {"double tap at 0 wraps out", [&] { m_camera->OnDoubleClick(tap); }, 2},
    };
    for (const Row& row : rows)
    {
        row.act();
        EXPECT_EQ(m_camera->ZoomLevel(), row.level) << row.what;
    }
}

TEST_F(CameraTest, TheZoomEasesTowardsTheLevelsSize)
{
    UseArea(MakeArea({0, 0}, 100, 100, {5, 10}));
    // Only sets the goal. The size is still 5 here, and one frame brings it to about 5.417 on its
    // way to 10.
    m_camera->SetZoomLevel(1);
    Frame();
    // One frame of 1/60 s moves 5/60 of the way.
    EXPECT_NEAR(m_main->orthographicSize, 5 + 5 * 5.0f / 60, 1e-4);
}

TEST_F(CameraTest, AViewWiderThanItsAreaIsCentredAndCannotMoveAcross)
{
    // At size 5 the view is 10 units high and about 17.8 wide. That is more than the area's width
    // of 10, so both side bounds fall on its centre, 3. The height of 100 leaves room to move up.
    UseArea(MakeArea({3, 0}, 10, 100));
    EXPECT_FLOAT_EQ(m_camera->LeftBound(), 3);
    EXPECT_FLOAT_EQ(m_camera->RightBound(), 3);
    m_camera->Move({5, 5, 0}, 1, false);
    EXPECT_FLOAT_EQ(m_camera->PrecisePosition().x, 3);
    EXPECT_FLOAT_EQ(m_camera->PrecisePosition().y, 5);
}

TEST_F(CameraTest, ARestrictedAxisIgnoresDrags)
{
    auto area = MakeArea({0, 0}, 100, 100);
    area->verticalRestriction = true;
    UseArea(area);
    Drag({-144, -144}); // two units each way at 72 pixels per unit
    EXPECT_GT(m_camera->PrecisePosition().x, 1.9f);
    // Exactly 0, since the restricted axis must take nothing from the drag, not even a small
    // glide.
    EXPECT_FLOAT_EQ(m_camera->PrecisePosition().y, 0);
}

TEST_F(CameraTest, TheCameraGlidesAfterTheFingerLifts)
{
    UseArea(MakeArea({0, 0}, 1000, 1000));
    // One unit in all, spread over four frames, so the camera gains about 0.25 a frame while the
    // finger moves.
    Drag({-72, 0});
    const float before = m_camera->DragDelta().x;
    const float x = m_camera->PrecisePosition().x;
    Frame();
    ASSERT_GT(before, 0);
    EXPECT_NEAR(m_camera->DragDelta().x, before * 0.95f, 1e-5);
    // The frame moves by the old delta and shrinks it afterwards. Shrinking first would move the
    // camera by only 0.95 of it.
    EXPECT_NEAR(m_camera->PrecisePosition().x, x + before, 1e-4);
}

TEST_F(CameraTest, TwoPushesAgainstAnEdgeHopToTheNeighbouringArea)
{
    auto middle = MakeArea({0, 0}, 40, 20);
    // The middle area spans x from -20 to 20 and this one from -60 to -20, so they meet at -20.
    auto left = MakeArea({-40, 0}, 40, 20);
    middle->leftArea = left;
    m_camera->AddCameraArea(1, left);
    UseArea(middle);
    // 900 pixels are 12.5 units. The left bound lies about 11.1 from the centre, half the area
    // less half the view, so the drag ends on it and counts as the first push.
    Drag({900, 0}); // the camera moves left onto its bound
    ASSERT_FLOAT_EQ(m_camera->PrecisePosition().x, m_camera->LeftBound());
    // A drag that ends away from the edge resets the pair.
    Drag({-300, 0});
    ASSERT_GT(m_camera->PrecisePosition().x, m_camera->LeftBound());
    // The first push of a new pair, as the drag before it broke the old one. The camera stays in
    // its area until the next.
    Drag({900, 0});
    EXPECT_EQ(m_camera->CurrentCameraArea(), middle);
    Drag({900, 0});
    EXPECT_EQ(m_camera->CurrentCameraArea(), left);
    EXPECT_TRUE(m_camera->IsInTransition());
    EXPECT_FALSE(m_camera->AllowInput());
    // Input stays blocked while the camera travels; 40 frames are enough for the hop to end.
    Frames(40);
    EXPECT_TRUE(m_camera->AllowInput());
    EXPECT_LT(m_camera->PrecisePosition().x, -20);
}

TEST_F(CameraTest, FollowingStopsWhenTheTargetIsReleasedOrADragBegins)
{
    UseArea(MakeArea({0, 0}, 1000, 1000));
    engine::Object& object = m_world.CreateObject("Unit");
    object.GetTransform().SetWorldPosition({50, 0, 0});
    Entity& entity = object.Add<Entity>();
    m_camera->SetTarget(entity);
    Frame();
    const float followed = m_camera->PrecisePosition().x;
    EXPECT_NEAR(followed, 50 * 5.0f / 60, 1e-3);
    // Raised by hand, as no entity manager runs here. The camera has to let go of the target on
    // this event.
    entity.OnReleaseAction.Raise();
    EXPECT_FALSE(m_camera->HasTarget());
    Frame();
    // Without a target the camera must stay where it was, not go on easing towards 50.
    EXPECT_NEAR(m_camera->PrecisePosition().x, followed, 1e-5);

    m_camera->SetTarget(Vec3{-50, 0, 0});
    // A drag over no distance: beginning it is enough to end the following.
    Drag({0, 0});
    EXPECT_FALSE(m_camera->HasTarget());
}

TEST_F(CameraTest, ABorderDragScrollsOnlyAfterTheInnerZone)
{
    UseArea(MakeArea({0, 0}, 1000, 1000));
    // Must come before Build, because the JSON below names a UI class.
    engine::RegisterUIClasses();
    NoAssets assets;
    // The rectangle covers the 1280 by 720 screen, so its border bands lie along the screen's
    // edges. The zone made by the fixture is given no rectangle.
    engine::Object& zone = m_world.Build(
        engine::Value::FromJson(R"({"name": "TouchZone", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
            "anchorMax": [0, 0], "pivot": [0.5, 0.5], "anchoredPosition": [640, 360], "sizeDelta": [1280, 720]}]})",
                                "zone.json"),
        assets);
    m_camera->ChangeDragMode(EDragMode::BorderDrag);
    // 30 pixels from the right edge, inside the border band.
    Finger(0, engine::EPointerPhase::Down, {1250, 360});
    Frame();
    engine::PointerEventData event;
    event.pointerId = 0;
    event.pointerEnter = &zone;
    event.pointerCurrent = &zone;
    event.position = {1250, 360};
    m_camera->OnBeginDrag(event);
    m_camera->OnDrag(event); // straight into the band: not armed
    Frame();
    EXPECT_FLOAT_EQ(m_camera->PrecisePosition().x, 0);
    event.position = {640, 360};
    m_camera->OnDrag(event); // the inner zone arms it
    event.position = {1250, 360};
    m_camera->OnDrag(event);
    Frame();
    // The border scrolls at 10 units a second, so one frame gives about 0.167.
    EXPECT_NEAR(m_camera->PrecisePosition().x, 10.0f / 60, 1e-4);
}

// ---- Effects ----

TEST_F(CameraTest, ShakesWeakenWithDistanceAndStopFarAway)
{
    struct Row
    {
        float distance;
        bool shakes;
    };
    UseArea(MakeArea({0, 0}, 1000, 1000));
    for (const Row row : {Row{10, true}, Row{20, true}, Row{25, false}, Row{40, false}})
    {
        // Puts the camera back for each row, as the offset is measured from this position.
        m_camera->SetPrecisePosition({0, 0, -10});
        // Full force up to distance 15 and none from 25 on. At 20 the factor is (25 - 20) / (25 -
        // 15) = 0.5, which turns the force of 2 into 1.
        m_camera->ShakeCameraFrom(2, 1, {row.distance, 0}, 15, 25);
        EXPECT_EQ(m_camera->IsShaking(), row.shakes) << row.distance;
        // Half way between the ranges the shake has half its force.
        if (row.distance == 20)
        {
            const Vec3 offset = m_camera->PrecisePosition() - Vec3(0, 0, -10);
            EXPECT_LE(std::abs(offset.x), 1.0001f);
            EXPECT_LE(offset.y, 1.0001f);
        }
    }
    // A shake out of range still stops the one running.
    m_camera->ShakeCamera(1, 10);
    m_camera->ShakeCameraFrom(2, 1, {100, 0}, 15, 25);
    EXPECT_FALSE(m_camera->IsShaking());

    // Offsets: horizontal both ways, vertical never down, shrinking linearly; the last one is taken back.
    m_camera->SetPrecisePosition({0, 0, -10});
    m_camera->ShakeCamera(2, 1);
    float lowX = 0;
    float highX = 0;
    float lowY = 0;
    for (int frame = 0; frame < 59; ++frame)
    {
        const Vec3 offset = m_camera->PrecisePosition() - Vec3(0, 0, -10);
        // The limit falls from 2 at frame 0 to 1 at frame 30. The offset is read before each
        // Frame, so the first check sees the shake as it was started.
        const float bound = 2 * (1 - static_cast<float>(frame) / 60) + 1e-4f;
        EXPECT_LE(std::abs(offset.x), bound);
        EXPECT_LE(offset.y, bound);
        lowX = std::min(lowX, offset.x);
        highX = std::max(highX, offset.x);
        lowY = std::min(lowY, offset.y);
        Frame();
    }
    EXPECT_LT(lowX, 0);
    EXPECT_GT(highX, 0);
    // The running minimum starts at 0, so this fails as soon as one offset has pointed down.
    EXPECT_GE(lowY, 0);
    // These frames pass the end of the one-second shake, after which the camera must be back where
    // it started.
    Frames(3);
    EXPECT_FALSE(m_camera->IsShaking());
    EXPECT_NEAR(glm::length(m_camera->PrecisePosition() - Vec3(0, 0, -10)), 0, 1e-4);
}

TEST_F(CameraTest, ATransitionEasesFromItsStart)
{
    m_camera->Transition({0, 0, -10}, {10, 0, -10}, 0.5f);
    EXPECT_FLOAT_EQ(m_camera->PrecisePosition().x, 0);
    EXPECT_FALSE(m_camera->AllowInput());
    Frames(14, 1.0 / 60); // 0.25 - 1/60 s in: just past x = 5
    Frames(1, 1.0 / 60);
    // 15 frames of 1/60 s are 0.25 s, half of the transition, and the easing is at its middle
    // there: x = 5.
    EXPECT_NEAR(m_camera->PrecisePosition().x, 5, 1e-4);
    Frames(20);
    EXPECT_TRUE(m_camera->AllowInput());
    // With no duration the transition is over within the call and leaves no block on input.
    m_camera->Transition({0, 0, 0}, {3, 3, 0}, 0);
    EXPECT_TRUE(m_camera->AllowInput());
}

class CameraAnimationTest : public CameraTest
{
protected:
    CameraAnimationTest()
    {
        engine::RegisterAnimClasses();
        engine::Object& map = m_world.CreateObject("Map");
        m_animation = &map.Add<engine::Animation>();
        // The clip must start only through PlayCameraAnimation, not by itself when frames run.
        m_animation->playAutomatically = false;
        m_animator = &map.Add<CameraAnimator>();
        m_animator->animComponent = m_animation;
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Intro";
        clip->length = 0.5f;
        auto entry = std::make_shared<CameraAnimation>();
        entry->clip = clip;
        // A single entry, so index 0 is the only one with an animation.
        m_animator->camAnims = {entry};
        m_camera->SetCameraAnimator(m_animator);
        m_camera->zoomSizes = {5, 7, 9};
        m_camera->OnCinematicFinishAction.AddLambda(m_camera, [this] { ++m_finished; });
    }

    engine::Animation* m_animation = nullptr;
    CameraAnimator* m_animator = nullptr;
    int m_finished = 0;
};

TEST_F(CameraAnimationTest, TheCameraFollowsTheClipThenPicksTheLevelOfItsFinalSize)
{
    m_animator->position = {4, 2};
    m_animator->cameraSize = 8;
    m_camera->PlayCameraAnimation(0);
    EXPECT_FALSE(m_camera->AllowInput());
    // The position applies within the call, before a frame has run, and the camera keeps its own
    // depth of -10.
    EXPECT_EQ(m_camera->PrecisePosition(), Vec3(4, 2, -10));
    // 40 frames are about 0.67 s, past the clip's 0.5 s.
    Frames(40);
    EXPECT_TRUE(m_camera->AllowInput());
    // Size 8 lies between 7 and 9 and gives the level of the smaller one.
    EXPECT_EQ(m_camera->ZoomLevel(), 1);
    EXPECT_EQ(m_finished, 1);
}

TEST_F(CameraAnimationTest, AnIndexWithoutAnimationFinishesAtOnceAndASmallSizeKeepsTheLevel)
{
    m_camera->ZoomLevel(2);
    m_animator->cameraSize = 3;
    m_camera->PlayCameraAnimation(4);
    EXPECT_TRUE(m_camera->AllowInput());
    // Size 3 is below the smallest level, 5, so no level fits and the old one stays.
    EXPECT_EQ(m_camera->ZoomLevel(), 2);
    EXPECT_EQ(m_finished, 1);
    m_camera->SetCameraAnimator(nullptr);
    m_camera->PlayCameraAnimation(0);
    // Without an animator the call does nothing and does not raise the finish event, unlike an
    // index without an animation.
    EXPECT_EQ(m_finished, 1);
}

TEST_F(CameraAnimationTest, TheCinematicStateListensUntilTheEnd)
{
    CinematicState& state = m_world.CreateObject("State").Add<CinematicState>();
    // A static field, so it is set before Enter reads it. Index 5 has no animation, which makes
    // the finish event come while Enter is still running.
    CinematicState::animId = 5;
    state.panelsToDisplayAtStart.clear();
    state.Enter();
    EXPECT_EQ(m_finished, 1);
    // The one listener left is the fixture's counter: the state must remove its own even when the
    // end comes during Enter.
    EXPECT_EQ(m_camera->OnCinematicFinishAction.Count(), 1u);
}

// ---- Cinematics ----

class Step : public CinematicStep
{
public:
    // The vector is held by reference, so it has to outlive the step; the fixture owns it.
    Step(float a_start, std::vector<float>& a_startedAt) : CinematicStep(a_start), m_startedAt(a_startedAt) {}

    engine::Routine Action() override
    {
        // Noted when the step begins to run. The wait after it keeps the step running for one
        // second.
        m_startedAt.push_back(StepTimeSinceStart());
        co_await engine::Seconds(1);
    }

private:
    std::vector<float>& m_startedAt;
};

class CinematicTest : public WorldFixture
{
protected:
    CinematicTest()
    {
        Core::Instance().cinematicManager = std::make_unique<CinematicManager>();
        m_cinematics = Core::Instance().cinematicManager.get();
        // Tests play cinematics on a manager that has already been entered.
        m_cinematics->Enter();
    }

    void CinematicFrame()
    {
        // Engine time advances first, then the manager looks at which steps are due.
        Frame(0.1);
        m_cinematics->Manage();
    }

    CinematicManager* m_cinematics = nullptr;
    std::vector<float> m_startedAt;
};

TEST_F(CinematicTest, StepsStartWhenTheClockReachesThemAndThePlayEndsWithThem)
{
    m_cinematics->PlayCinematic({std::make_shared<Step>(0.5f, m_startedAt), std::make_shared<Step>(1.0f, m_startedAt)});
    EXPECT_TRUE(m_cinematics->IsPlaying());
    // Four frames bring the clock to 0.4, short of the first step at 0.5; the fifth reaches it.
    for (int frame = 0; frame < 4; ++frame)
        CinematicFrame();
    EXPECT_TRUE(m_startedAt.empty());
    CinematicFrame();
    ASSERT_EQ(m_startedAt.size(), 1u);
    EXPECT_GE(m_startedAt[0], 0);
    // The step's own time counts from its planned start, so it is late by less than one frame.
    EXPECT_LT(m_startedAt[0], 0.1f);
    // Takes the clock to about 1.0, where the second step begins.
    for (int frame = 0; frame < 5; ++frame)
        CinematicFrame();
    EXPECT_EQ(m_startedAt.size(), 2u);
    // The second step ends near 2.0, about ten frames on. Four more leave room for rounding, and
    // the limit keeps a play that never ends from hanging the test.
    for (int frame = 0; frame < 14 && m_cinematics->IsPlaying(); ++frame)
        CinematicFrame();
    EXPECT_FALSE(m_cinematics->IsPlaying());
    EXPECT_EQ(m_cinematics->CinematicTimeSinceStart(), 0);
}

TEST_F(CinematicTest, StoppingForgetsTheStepsAndEndsTheRunningOnes)
{
    m_cinematics->PlayCinematic({std::make_shared<Step>(0, m_startedAt), std::make_shared<Step>(5, m_startedAt)});
    CinematicFrame();
    ASSERT_EQ(m_cinematics->coroutineList.size(), 1u);
    // Kept as a separate handle, so that the routine can still be asked whether it is done after
    // the stop.
    const engine::Routine running = m_cinematics->coroutineList.front();
    m_cinematics->StopCinematic();
    EXPECT_TRUE(running.IsDone());
    EXPECT_TRUE(m_cinematics->Steps().empty());
    CinematicFrame();
    EXPECT_FALSE(m_cinematics->IsPlaying());
    // Only the step at 0 ever ran; the one planned for 5 was forgotten with the stop.
    EXPECT_EQ(m_startedAt.size(), 1u);
}

} // namespace
} // namespace morvale::testing
