#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Class.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine
{

class Animator;

enum class EParameterType : uint8_t
{
    Float,
    Int,
    Bool,
    /// A bool that the transition which tests it switches off again.
    Trigger,
};

/// Written as {name: "speed", type: "Float", default: 0}; the default is a number, or a bool for bools.
struct AnimatorParameter
{
    std::string name;
    EParameterType type = EParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    SourceLocation where;
};

enum class EConditionMode : uint8_t
{
    /// A bool or trigger is on.
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEquals,
};

/// {parameter: "speed", mode: "Greater", threshold: 0.1}. Equals and NotEquals are for ints.
struct AnimatorCondition
{
    std::string parameter;
    EConditionMode mode = EConditionMode::If;
    float threshold = 0;
    SourceLocation where;

    static void Describe(Class<AnimatorCondition>& a_class);
};

/// A way from a state (or a sub-state machine, when leaving it, or "Any" state) to a state, a sub-state machine
/// (through its default state) or "Exit" (out of the machine the state is in). Taken when all conditions hold and,
/// with hasExitTime, once the source has played to exitTime (normalised; below 1 on a looping state it is met on each
/// loop). A duration above 0 cross-fades, in seconds or, without fixedDuration, in lengths of the source state. A
/// transition in progress is not interrupted.
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    bool fixedDuration = true;
    SourceLocation where;

    static void Describe(Class<AnimatorTransition>& a_class);
};

/// What a state behaviour is told about the state it is attached to.
struct StateInfo
{
    std::string name;
    uint32_t nameHash = 0;
    /// Played time over length: the whole part counts loops.
    float normalizedTime = 0;
    /// Seconds; a state without a clip counts as one second long.
    float length = 0;
    bool loop = false;
    int layer = 0;

    bool IsName(std::string_view a_name) const { return name == a_name; }
};

/// Code that content attaches to a state (or to a sub-state machine) by class name, with fields: {class: "Shake",
/// strength: 2}. A behaviour on a machine hears about each state inside it as well. Every Animator works on its own
/// copy, so a behaviour may keep state in its fields.
class StateBehaviour : public Reflected
{
public:
    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}
    virtual void OnStateExit(Animator&, const StateInfo&) {}
    virtual void OnStateMachineEnter(Animator&, const std::string& /*machine*/) {}
    virtual void OnStateMachineExit(Animator&, const std::string& /*machine*/) {}
};

/// A state plays one clip (or nothing, for a state that only waits) at a speed, optionally multiplied by a float
/// parameter. It loops when its clip does.
struct AnimatorState
{
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::string speedParameter;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
    SourceLocation where;

    static void Describe(Class<AnimatorState>& a_class);
};

/// States and nested machines with the transitions between them. The default state (a state or machine of this one;
/// else its first state) is where entering the machine leads. Names of states and machines are unique in a layer.
struct AnimatorStateMachine
{
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> machines;
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;
    SourceLocation where;

    static void Describe(Class<AnimatorStateMachine>& a_class);
};

/// A layer is a top machine with a weight. Layers apply in order, each over the ones before.
struct AnimatorLayer : AnimatorStateMachine
{
    float weight = 1;

    static void Describe(Class<AnimatorLayer>& a_class);
};

/// The asset that an Animator runs: parameters and layers of state machines.
class AnimatorController : public Reflected
{
public:
    /// The controller resolved for running: names become indices.
    struct Graph
    {
        struct Condition
        {
            int parameter = 0;
            EConditionMode mode = EConditionMode::If;
            float threshold = 0;
        };
        struct Transition
        {
            const AnimatorTransition* source = nullptr;
            std::vector<Condition> conditions;
            int toState = -1;
            int toMachine = -1;
            bool toExit = false;
        };
        struct State
        {
            const AnimatorState* source = nullptr;
            uint32_t hash = 0;
            int machine = 0;
            int speedParameter = -1;
            std::vector<Transition> transitions;
        };
        struct Machine
        {
            const AnimatorStateMachine* source = nullptr;
            int parent = -1;
            int entryState = 0;
            /// The transitions from this machine, looked at when one of its states goes to Exit.
            std::vector<Transition> exits;
        };
        struct Layer
        {
            float weight = 1;
            std::vector<State> states;
            /// The layer's own machine first.
            std::vector<Machine> machines;
            std::vector<Transition> anyState;
            std::unordered_map<std::string, int> stateByName;
        };

        std::vector<Layer> layers;
        std::unordered_map<std::string, int> parameterByName;
    };

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    /// Where content wrote the controller, for errors that belong to no part of it.
    SourceLocation where;

    /// Resolves the controller once (again after Invalidate); throws ContentError naming the file and line.
    const Graph& GetGraph() const;
    /// Forgets the resolved graph after the controller was changed in code.
    void Invalidate() { m_graph.reset(); }

    /// Reads and resolves a controller written in content.
    static std::shared_ptr<AnimatorController> Load(const Value& a_data, ReadContext& a_context);

    static void Describe(Class<AnimatorController>& a_class);

private:
    mutable std::shared_ptr<const Graph> m_graph;
};

uint32_t HashName(std::string_view a_name);

/// Reads a described struct and notes where it was written.
template <class T>
struct LocatedTraits
{
    static void Read(T& a_field, const Value& a_value, ReadContext& a_context)
    {
        a_field = {};
        StructInfo<T>().Read(&a_field, a_value, a_context);
        a_field.where = a_value.Where();
    }
    static void Copy(T& a_field, const T& a_source, CopyContext&) { a_field = a_source; }
};

template <>
struct FieldTraits<AnimatorCondition> : LocatedTraits<AnimatorCondition>
{
};
template <>
struct FieldTraits<AnimatorTransition> : LocatedTraits<AnimatorTransition>
{
};
template <>
struct FieldTraits<AnimatorState> : LocatedTraits<AnimatorState>
{
};
template <>
struct FieldTraits<AnimatorStateMachine> : LocatedTraits<AnimatorStateMachine>
{
};
template <>
struct FieldTraits<AnimatorLayer> : LocatedTraits<AnimatorLayer>
{
};

template <>
struct FieldTraits<AnimatorParameter>
{
    static void Read(AnimatorParameter& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(AnimatorParameter& a_field, const AnimatorParameter& a_source, CopyContext&)
    {
        a_field = a_source;
    }
};

/// A behaviour is written as a map with its class name and fields.
template <>
struct FieldTraits<std::shared_ptr<StateBehaviour>>
{
    static void Read(std::shared_ptr<StateBehaviour>& a_field, const Value& a_value, ReadContext& a_context);
    static void Copy(std::shared_ptr<StateBehaviour>& a_field, const std::shared_ptr<StateBehaviour>& a_source,
                     CopyContext&)
    {
        a_field = a_source;
    }
};

} // namespace engine
