/*
 * Tests reading curves and gradients from JSON and evaluating them, without a scene or asset
 * files. Read turns a piece of JSON into a value through the same FieldTraits that content uses,
 * with NoAssets standing in for the asset lookup. The tests then evaluate the value at chosen
 * times, or expect a ContentError for malformed keys.
 */
#include "engine/anim/Curve.h"
#include "engine/anim/AnimClasses.h"
#include "engine/scene/SceneClasses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

// A reading context for values that refer to nothing else. A request for an asset or an object is
// an error at the place that asked; FindAsset has no return of its own and counts on Fail not
// coming back.
class NoAssets : public ReadContext
{
public:
    std::shared_ptr<void> FindAsset(std::type_index, const Value& a_name) override { a_name.Fail("no assets here"); }
    void DeferReference(const Value& a_path, std::function<void(Object*)>) override { a_path.Fail("not in a tree"); }
};

// Registers the classes on each call, so a test does not depend on another having run first. The
// name "curve.json" is what error messages must quote. T has to be default constructible.
template <class T>
T Read(const std::string& a_json)
{
    RegisterSceneClasses();
    RegisterAnimClasses();
    NoAssets assets;
    T read;
    FieldTraits<T>::Read(read, Value::FromJson(a_json, "curve.json"), assets);
    return read;
}

// A curve as JSON, the time to evaluate it at and the value expected.
struct CurveCase
{
    const char* name;
    const char* curve;
    float time;
    float expected;
};

TEST(CurveTest, EvaluatesKeysModesTangentsAndWrapModes)
{
    const char* const ramp = R"([[0, 0], [1, 1]])";
    // A key is time and value, optionally followed by the in and out tangents. Smooth at 0.25
    // gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. An out tangent of 3 adds 0.125 * 3 to the half
    // way value of 0.5, which makes 0.875. Wrapping works on the span of the keys, not from 0:
    // with keys from 2 to 4, time 5 wraps to 3 and gives 0.5.
    const CurveCase cases[] = {
        {"linear between keys", ramp, 0.25f, 0.25f},
        {"clamped before the first key", ramp, -3, 0},
        {"clamped after the last key", ramp, 7, 1},
        {"three keys, second segment", R"([[0, 0], [1, 2], [3, 0]])", 2, 1},
        {"constant holds the left key", R"({"keys": [[0, 0], [1, 1]], "mode": "Constant"})", 0.99f, 0},
        {"constant reaches the right key on it", R"({"keys": [[0, 0], [1, 1]], "mode": "Constant"})", 1, 1},
        {"smooth eases (smoothstep)", R"({"keys": [[0, 0], [1, 1]], "mode": "Smooth"})", 0.25f, 0.15625f},
        {"smooth is half way at the middle", R"({"keys": [[0, 0], [2, 4]], "mode": "Smooth"})", 1, 2},
        {"tangents bend the segment", R"([[0, 0, 0, 3], [1, 1, 0, 0]])", 0.5f, 0.875f},
        {"tangents as a map", R"([{"time": 0, "value": 0, "out": 3}, {"time": 1, "value": 1, "in": 0}])", 0.5f, 0.875f},
        {"loop after", R"({"keys": [[0, 0], [1, 1]], "after": "Loop"})", 1.25f, 0.25f},
        {"loop before", R"({"keys": [[0, 0], [1, 1]], "before": "Loop"})", -0.25f, 0.75f},
        {"ping-pong after comes back", R"({"keys": [[0, 0], [1, 1]], "after": "PingPong"})", 1.25f, 0.75f},
        {"ping-pong after, second turn", R"({"keys": [[0, 0], [1, 1]], "after": "PingPong"})", 2.25f, 0.25f},
        {"ping-pong before", R"({"keys": [[0, 0], [1, 1]], "before": "PingPong"})", -0.25f, 0.25f},
        {"wrap over keys that do not start at 0", R"({"keys": [[2, 0], [4, 1]], "after": "Loop"})", 5, 0.5f},
        {"one key is a constant", R"([[0.5, 3]])", 9, 3},
        {"a number is a constant", R"(7)", -1, 7},
        {"no keys reads 0", R"([])", 1, 0},
    };
    for (const CurveCase& row : cases)
    {
        const Curve curve = Read<Curve>(row.curve);
        EXPECT_NEAR(curve.Evaluate(row.time), row.expected, 1e-5f) << row.name;
    }
    // The fraction runs over the span of the keys: 0.25 of the way from 2 to 4 is time 2.5, where
    // the value is 2.
    EXPECT_NEAR(Read<Curve>(R"([[2, 0], [4, 8]])").EvaluateFraction(0.25f), 2, 1e-5f);
}

TEST(CurveTest, MalformedKeysAreContentErrorsWithTheirPlace)
{
    // In turn: times that go backwards, a key of three numbers with one tangent missing, an
    // unknown mode, and an unknown name in a key's map.
    const char* const bad[] = {
        R"([[1, 0], [0, 1]])",
        R"([[0, 0, 1]])",
        R"({"keys": [[0, 0]], "mode": "Bouncy"})",
        R"([{"time": 0, "weight": 1}])",
    };
    for (const char* json : bad)
    {
        try
        {
            (void)Read<Curve>(json);
            ADD_FAILURE() << "accepted " << json;
        }
        catch (const ContentError& error)
        {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("curve.json")) << json;
        }
    }
}

TEST(CurveTest, GradientBlendsBetweenColourKeys)
{
    const Gradient gradient = Read<Gradient>(R"([[0, "#ff0000"], [0.5, [0, 0, 1, 0]], [1, "#00ff00"]])");
    // Half way between opaque red and a blue with alpha 0. All four channels blend on their own,
    // alpha included, so each of those checked is 0.5.
    const Color quarter = gradient.Evaluate(0.25f);
    EXPECT_NEAR(quarter.r, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.b, 0.5f, 1e-5f);
    EXPECT_NEAR(quarter.a, 0.5f, 1e-5f);
    // Outside the keys the nearest end colour holds.
    EXPECT_EQ(gradient.Evaluate(-1), colors::RED);
    EXPECT_EQ(gradient.Evaluate(2), colors::GREEN);
    // Keys must be in time order, as for curves.
    EXPECT_THROW((void)Read<Gradient>(R"([[0.5, "#fff"], [0.2, "#000"]])"), ContentError);
}

} // namespace
} // namespace engine
