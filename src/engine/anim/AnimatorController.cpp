/*
 * Reads controller content and compiles it into a graph in which names have become indices. The
 * Describe functions bind the fields, and two Read functions handle parameters and behaviours by
 * hand. GraphBuilder then indexes the parameters and, for each layer, numbers its machines and
 * states, finds the entry states and adds the transitions; bad content throws ContentError with
 * its location. The graph points into the controller's own lists, so these must neither change nor
 * be freed while it is in use. GetGraph builds it once and keeps it.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <functional>

namespace engine
{

uint32_t HashName(std::string_view a_name)
{
    // FNV-1a: stable across runs and builds, so content and saved games may hold hashes.
    uint32_t hash = 2166136261u;
    for (const char character : a_name)
    {
        // The cast matters where char is signed: a byte such as 0xE9 would widen to 0xFFFFFFE9 and
        // give another hash than on platforms where char is unsigned.
        hash ^= static_cast<uint8_t>(character);
        hash *= 16777619u;
    }
    return hash;
}

void AnimatorCondition::Describe(Class<AnimatorCondition>& a_class)
{
    a_class.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(Class<AnimatorTransition>& a_class)
{
    a_class.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("fixedDuration", &AnimatorTransition::fixedDuration);
}

void AnimatorState::Describe(Class<AnimatorState>& a_class)
{
    a_class.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("speedParameter", &AnimatorState::speedParameter)
        .Field("behaviours", &AnimatorState::behaviours);
}

void AnimatorStateMachine::Describe(Class<AnimatorStateMachine>& a_class)
{
    a_class.Field("name", &AnimatorStateMachine::name)
        .Field("states", &AnimatorStateMachine::states)
        .Field("machines", &AnimatorStateMachine::machines)
        .Field("defaultState", &AnimatorStateMachine::defaultState)
        .Field("transitions", &AnimatorStateMachine::transitions)
        .Field("behaviours", &AnimatorStateMachine::behaviours);
}

void AnimatorLayer::Describe(Class<AnimatorLayer>& a_class)
{
    // A layer is a state machine with a weight added: Walk takes it as machine 0. The inherited
    // fields are therefore listed again here.
    a_class.Field("name", &AnimatorStateMachine::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("states", &AnimatorStateMachine::states)
        .Field("machines", &AnimatorStateMachine::machines)
        .Field("defaultState", &AnimatorStateMachine::defaultState)
        .Field("transitions", &AnimatorStateMachine::transitions)
        .Field("behaviours", &AnimatorStateMachine::behaviours);
}

void AnimatorController::Describe(Class<AnimatorController>& a_class)
{
    a_class.Field("name", &AnimatorController::name)
        .Field("parameters", &AnimatorController::parameters)
        .Field("layers", &AnimatorController::layers);
}

// Reads one parameter and accepts only the keys it knows, so a misspelt key is an error and not a
// lost setting.
void FieldTraits<AnimatorParameter>::Read(AnimatorParameter& a_field, const Value& a_value, ReadContext& a_context)
{
    a_field = {};
    a_field.where = a_value.Where();
    // Held back until the loop is done, because the default may come before the type in the
    // content, and the type decides how it is read.
    const Value* defaultValue = nullptr;
    for (const auto& [key, item] : a_value.AsMap())
    {
        if (key == "name")
            a_field.name = item.AsString();
        else if (key == "type")
            FieldTraits<EParameterType>::Read(a_field.type, item, a_context);
        else if (key == "default")
            defaultValue = &item;
        else
            item.Fail("a parameter has name, type and default, not \"" + key + "\"");
    }
    if (a_field.name.empty())
        a_value.Fail("a parameter needs a name");
    if (!defaultValue)
        return;
    // Fills only the field that belongs to the type, which is the one Animator::Rebind reads.
    switch (a_field.type)
    {
    case EParameterType::Float:
        a_field.defaultFloat = static_cast<float>(defaultValue->AsNumber());
        break;
    case EParameterType::Int:
        FieldTraits<int>::Read(a_field.defaultInt, *defaultValue, a_context);
        break;
    case EParameterType::Bool:
    case EParameterType::Trigger:
        a_field.defaultBool = defaultValue->AsBool();
        break;
    }
}

// Creates a behaviour of the class named in the content, then fills its fields from the same map.
void FieldTraits<std::shared_ptr<StateBehaviour>>::Read(std::shared_ptr<StateBehaviour>& a_field, const Value& a_value,
                                                        ReadContext& a_context)
{
    const Value* className = a_value.Find("class");
    if (!className)
        a_value.Fail("a behaviour names its class: {class: \"...\"}");
    const ClassInfo* info = ClassRegistry::Find(className->AsString());
    // The class must be known, derive from StateBehaviour and be creatable. The static_cast below
    // makes no check of its own and depends on this one.
    if (!info || !info->IsA(ClassRegistry::Of(typeid(StateBehaviour))) || !info->create)
        className->Fail("no state behaviour class \"" + className->AsString() + "\"");
    auto behaviour = std::shared_ptr<StateBehaviour>(static_cast<StateBehaviour*>(info->create().release()));
    // The "class" key is passed along because it was dealt with above and is not a field of the
    // behaviour.
    info->Read(behaviour.get(), a_value, a_context, {"class"});
    // Assigned last, so a failed read leaves the field as it was.
    a_field = std::move(behaviour);
}

namespace
{

using Graph = AnimatorController::Graph;

// Fills one empty graph. The layer pointer and both name tables belong to the layer being built
// and are set afresh for each, so two layers may use the same state names.
class GraphBuilder
{
public:
    GraphBuilder(const AnimatorController& a_controller, Graph& a_graph) : m_controller(a_controller), m_graph(a_graph)
    {
    }

    void Build()
    {
        for (size_t i = 0; i < m_controller.parameters.size(); ++i)
        {
            const AnimatorParameter& parameter = m_controller.parameters[i];
            // emplace does not overwrite and reports a name already present. The index is the
            // position in the controller's list, the same one the animator uses for its values.
            if (!m_graph.parameterByName.emplace(parameter.name, static_cast<int>(i)).second)
                throw ContentError(parameter.where, "parameter \"" + parameter.name + "\" is declared twice");
        }
        if (m_controller.layers.empty())
            throw ContentError(m_controller.where, "controller " + m_controller.name + " has no layers");
        for (const AnimatorLayer& layer : m_controller.layers)
            BuildLayer(layer);
    }

private:
    // States and machines share one set of names in a layer; the flag tells which of the two lists
    // the index counts in.
    struct Named
    {
        bool isMachine = false;
        int index = 0;
    };

    void BuildLayer(const AnimatorLayer& a_layer)
    {
        // Points into the layers vector, so it holds only until the next layer is appended, and is
        // then set again.
        m_layer = &m_graph.layers.emplace_back();
        m_layer->weight = a_layer.weight;
        m_names.clear();
        m_stateIndex.clear();
        // The whole layer must be walked before entries and transitions are resolved, since these
        // may name a state or machine that comes later in the content.
        Walk(a_layer, -1);
        for (size_t i = 0; i < m_layer->machines.size(); ++i)
            m_layer->machines[i].entryState = EntryOf(static_cast<int>(i), 0);
        // A transition may be listed in any machine of the layer: its from and to decide where it
        // applies. The listing order decides which one is tried first, outer machines before the
        // ones nested in them.
        for (const auto& machine : m_layer->machines)
            for (const AnimatorTransition& transition : machine.source->transitions)
                AddTransition(transition);
    }

    // Numbers the machines depth first, a parent before its children. A layer holding A, with B
    // inside it, and then C gives 0 for the layer, 1 for A, 2 for B and 3 for C.
    void Walk(const AnimatorStateMachine& a_machine, int a_parent)
    {
        const int index = static_cast<int>(m_layer->machines.size());
        m_layer->machines.push_back({&a_machine, a_parent});
        // The layer's own name is not entered, so no transition can name it and a state may share
        // it.
        if (a_parent >= 0)
            Name(a_machine.name, {true, index}, a_machine.where);
        for (const AnimatorState& state : a_machine.states)
        {
            const int stateIndex = static_cast<int>(m_layer->states.size());
            Name(state.name, {false, stateIndex}, state.where);
            // This reference is good only until the next state is added. Nested machines add
            // theirs after this loop, when it is no longer used.
            Graph::State& compiled = m_layer->states.emplace_back();
            compiled.source = &state;
            compiled.hash = HashName(state.name);
            compiled.machine = index;
            // Greater stands in for any numeric test here: it makes Parameter reject a bool or
            // trigger as a speed.
            if (!state.speedParameter.empty())
                compiled.speedParameter = Parameter(state.speedParameter, state.where, EConditionMode::Greater);
            if (!std::isfinite(state.speed))
                throw ContentError(state.where, "state " + state.name + ": the speed must be a number");
            m_stateIndex.emplace(&state, stateIndex);
            m_layer->stateByName.emplace(state.name, stateIndex);
        }
        for (const AnimatorStateMachine& machine : a_machine.machines)
            Walk(machine, index);
    }

    // Any and Exit are taken by transitions as special ends, and a state with such a name could
    // not be reached. The table covers nested machines too, so a name must be unique in the whole
    // layer.
    void Name(const std::string& a_name, Named a_named, const SourceLocation& a_where)
    {
        if (a_name.empty() || a_name == "Any" || a_name == "Exit")
            throw ContentError(a_where, "a state or machine needs a name other than Any and Exit");
        if (!m_names.emplace(a_name, a_named).second)
            throw ContentError(a_where, "the name \"" + a_name + "\" is used twice in a layer");
    }

    // Follows default machines downward until a state is found, so that entering a machine at run
    // time is a single lookup.
    int EntryOf(int a_machine, int a_depth)
    {
        const AnimatorStateMachine& machine = *m_layer->machines[static_cast<size_t>(a_machine)].source;
        if (a_depth > static_cast<int>(m_layer->machines.size()))
            throw ContentError(machine.where, "machine " + machine.name + ": its default state leads in a circle");
        // With no default named, the first state is used, or else the first nested machine; states
        // come first wherever the machines stand in the content.
        if (machine.defaultState.empty())
        {
            if (!machine.states.empty())
                return m_stateIndex.at(&machine.states.front());
            if (!machine.machines.empty())
                return EntryOf(m_names.at(machine.machines.front().name).index, a_depth + 1);
            throw ContentError(machine.where, "machine " + machine.name + " has no states");
        }
        // The table spans the whole layer, so the find may hit something outside this machine; the
        // checks below allow direct children only. To start deeper, name the nested machine and
        // give it a default of its own.
        const auto found = m_names.find(machine.defaultState);
        if (found == m_names.end())
            throw ContentError(machine.where, "no default state \"" + machine.defaultState + "\"");
        const Named named = found->second;
        if (!named.isMachine)
        {
            if (m_layer->states[static_cast<size_t>(named.index)].machine != a_machine)
                throw ContentError(machine.where,
                                   "default state \"" + machine.defaultState + "\" is not in this machine");
            return named.index;
        }
        if (m_layer->machines[static_cast<size_t>(named.index)].parent != a_machine)
            throw ContentError(machine.where,
                               "default machine \"" + machine.defaultState + "\" is not in this machine");
        return EntryOf(named.index, a_depth + 1);
    }

    // Looks up a parameter and checks that the test suits its type: If and IfNot go with bools and
    // triggers, the other modes with ints and floats. If on a float, or Greater on a bool, is an
    // error.
    int Parameter(const std::string& a_name, const SourceLocation& a_where, EConditionMode a_mode)
    {
        const auto found = m_graph.parameterByName.find(a_name);
        if (found == m_graph.parameterByName.end())
            throw ContentError(a_where, "no parameter \"" + a_name + "\"");
        const EParameterType type = m_controller.parameters[static_cast<size_t>(found->second)].type;
        const bool flag = type == EParameterType::Bool || type == EParameterType::Trigger;
        const bool wantsFlag = a_mode == EConditionMode::If || a_mode == EConditionMode::IfNot;
        if (flag != wantsFlag)
            throw ContentError(a_where, "parameter \"" + a_name + "\" is " + (flag ? "a bool" : "a number") +
                                            ": test it with " +
                                            (flag ? "If or IfNot" : "Greater, Less, Equals or NotEquals"));
        return found->second;
    }

    void AddTransition(const AnimatorTransition& a_transition)
    {
        const SourceLocation& where = a_transition.where;
        // The finite test is needed besides the comparison, since NaN < 0 is false and would pass.
        if (!std::isfinite(a_transition.duration) || a_transition.duration < 0 ||
            !std::isfinite(a_transition.exitTime) || a_transition.exitTime < 0)
            throw ContentError(where, "a transition's duration and exit time are numbers, not negative");
        Graph::Transition compiled;
        compiled.source = &a_transition;
        for (const AnimatorCondition& condition : a_transition.conditions)
            compiled.conditions.push_back(
                {Parameter(condition.parameter, condition.where, condition.mode), condition.mode, condition.threshold});
        if (a_transition.to == "Exit")
            compiled.toExit = true;
        else
        {
            // Only one target gets set. The conditional below picks the field to assign, and the
            // other keeps its unset value, which Resolve tests for.
            const auto target = m_names.find(a_transition.to);
            if (target == m_names.end())
                throw ContentError(where, "a transition goes to no state \"" + a_transition.to + "\"");
            (target->second.isMachine ? compiled.toMachine : compiled.toState) = target->second.index;
        }
        if (a_transition.from == "Any")
        {
            if (compiled.toExit)
                throw ContentError(where, "a transition from any state cannot go to Exit");
            // Kept for the layer and not for the machine that lists it, so it applies to every
            // state in the layer.
            m_layer->anyState.push_back(std::move(compiled));
            return;
        }
        const auto source = m_names.find(a_transition.from);
        if (source == m_names.end())
            throw ContentError(where, "a transition comes from no state \"" + a_transition.from + "\"");
        // A transition from a machine is not tried while the states inside it play. It is stored
        // among the exits, which Resolve reads only when a transition leads to Exit out of that
        // machine.
        if (source->second.isMachine)
            m_layer->machines[static_cast<size_t>(source->second.index)].exits.push_back(std::move(compiled));
        else
            m_layer->states[static_cast<size_t>(source->second.index)].transitions.push_back(std::move(compiled));
    }

    const AnimatorController& m_controller;
    Graph& m_graph;
    Graph::Layer* m_layer = nullptr;
    std::unordered_map<std::string, Named> m_names;
    // Keyed by the state's address in the controller's content, which lets EntryOf find the index
    // of a machine's first state.
    std::unordered_map<const AnimatorState*, int> m_stateIndex;
};

} // namespace

const AnimatorController::Graph& AnimatorController::GetGraph() const
{
    // Built once: changes made to the controller after this are not picked up.
    if (!m_graph)
    {
        // Built to one side and stored only when complete. If the build throws, m_graph stays
        // empty, and the next call tries again and throws again.
        auto graph = std::make_shared<Graph>();
        GraphBuilder(*this, *graph).Build();
        m_graph = std::move(graph);
    }
    return *m_graph;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const Value& a_data, ReadContext& a_context)
{
    auto controller = std::make_shared<AnimatorController>();
    ClassRegistry::Of(typeid(AnimatorController)).Read(controller.get(), a_data, a_context);
    // Set before the graph is built, because the error for a controller without layers reports
    // this location.
    controller->where = a_data.Where();
    // The result is not needed here. Building now makes bad content fail while loading, not when
    // an animator first binds it.
    controller->GetGraph();
    return controller;
}

} // namespace engine
