/*
 * Plays a compiled controller graph on one object, stepping each layer once per frame. Update
 * binds if needed, scales the frame time and hands it to StepLayer, which moves the clocks and
 * sends clip events, then carries on a fade or looks for a transition, then calls behaviours and
 * samples the clips. Play, CrossFade and TryTransitions make their changes through Begin, and
 * EndFade completes a fade. The layers share one parameter array, so a trigger consumed by one
 * layer is gone for the layers stepped after it. The private helpers index the graph and the
 * layers without testing for a binding, so EnsureBound has to come first.
 */
#include "engine/anim/Animator.h"

#include "engine/platform/Clock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cmath>
#include <stdexcept>

namespace engine
{

namespace
{

/// Each frame may follow Exit out of this many machines; deeper nesting is cut short at the layer's default.
constexpr int MAX_EXIT_DEPTH = 32;
/// Seconds. Frame times summed in floats fall a little short, and a fade of 0.2 s over ten 0.02 s frames should end
/// on the tenth.
constexpr float FADE_END_TOLERANCE = 1e-4f;
/// A state without a clip still has a length, so that exit times and normalised time mean something.
constexpr float EMPTY_STATE_LENGTH = 1;

// Gives an animator its own instance of a behaviour, so that what the behaviour stores in its
// fields is not shared by other animators running the same controller. The pointer is dereferenced
// untested: null entries must be filtered out first, as CloneAll does.
std::shared_ptr<StateBehaviour> Clone(const std::shared_ptr<StateBehaviour>& a_behaviour)
{
    const StateBehaviour& source = *a_behaviour;
    // typeid of a reference looks at the object behind it, so the derived class is found and
    // created here, not StateBehaviour itself.
    const ClassInfo* info = ClassRegistry::Find(typeid(source));
    // A behaviour made in code from an unregistered class cannot be copied; it is shared.
    if (!info || !info->create)
        return a_behaviour;
    auto copy = std::shared_ptr<StateBehaviour>(static_cast<StateBehaviour*>(info->create().release()));
    CopyContext context;
    info->Copy(copy.get(), &source, context);
    return copy;
}

// Null entries are dropped, so CallState and CallMachine can call each listener without testing
// it. The order is kept, but positions may shift against the source list.
Animator::Behaviours CloneAll(const Animator::Behaviours& a_behaviours)
{
    Animator::Behaviours copies;
    for (const auto& behaviour : a_behaviours)
        if (behaviour)
            copies.push_back(Clone(behaviour));
    return copies;
}

} // namespace

void Animator::Describe(Class<Animator>& a_class)
{
    // PlayOperation takes the state name alone, so a Play that comes in as an operation acts on
    // layer 0 and starts at time 0.
    a_class.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Operation("SetTrigger", &Animator::SetTriggerOperation)
        .Operation("ResetTrigger", &Animator::ResetTriggerOperation)
        .Operation("Play", &Animator::PlayOperation)
        .Operation("Rebind", &Animator::Rebind);
}

// ---- Binding ----

bool Animator::EnsureBound()
{
    // Without a controller the callers fall back to neutral answers: 0, false or an empty
    // StateInfo.
    if (!controller)
        return false;
    if (controller.get() == m_failed)
        return false;
    // A replaced controller is noticed here, at the next use, and not when the field is assigned.
    // The new one then starts from its own defaults; parameter values are not carried over.
    if (controller.get() != m_bound)
    {
        try
        {
            Rebind();
        }
        catch (const ContentError&)
        {
            // Without this mark, Update would build the same broken content and report it again on
            // every frame. Other kinds of exception are not caught here and reach the caller.
            m_failed = controller.get();
            // Rebind sets both pointers before the parameters and layers are filled, so an error
            // thrown in between must not leave them pointing at a half-built run.
            m_bound = nullptr;
            m_graph = nullptr;
            World::Get().ReportFailure("Animator", std::current_exception());
            return false;
        }
    }
    return m_graph != nullptr;
}

// Starts again from nothing, even when the same controller is already bound. Fades, play times,
// pending triggers and the cloned behaviours are dropped without any exit calls; the new clones
// then get their enter calls.
void Animator::Rebind()
{
    // Clip bindings are not rebuilt here: BindingFor makes each one again when its clip is next
    // needed.
    m_bindings.clear();
    m_layers.clear();
    m_parameters.clear();
    m_graph = nullptr;
    m_bound = nullptr;
    m_boundOwner = controller;
    if (!controller)
        return;
    m_graph = &controller->GetGraph();
    // Set before any behaviour is called. An OnStateEnter that sets a parameter comes back through
    // EnsureBound, which would otherwise find the controller unbound and call Rebind again,
    // without end.
    m_bound = controller.get();
    // One float for each parameter, in declaration order: the indices in the graph's conditions
    // and parameterByName count the same way. Flags become 1 or 0, and whole numbers are exact up
    // to 16777216.
    for (const AnimatorParameter& parameter : controller->parameters)
        switch (parameter.type)
        {
        case EParameterType::Float:
            m_parameters.push_back(parameter.defaultFloat);
            break;
        case EParameterType::Int:
            m_parameters.push_back(static_cast<float>(parameter.defaultInt));
            break;
        case EParameterType::Bool:
        case EParameterType::Trigger:
            m_parameters.push_back(parameter.defaultBool ? 1.0f : 0.0f);
            break;
        }
    // Two passes: all layers get their behaviours before any state is entered, because an entered
    // behaviour may already play or query a state on another layer.
    m_layers.resize(m_graph->layers.size());
    for (size_t i = 0; i < m_layers.size(); ++i)
    {
        const Graph::Layer& layer = m_graph->layers[i];
        LayerRun& run = m_layers[i];
        // The outer index matches the graph: stateBehaviours[n] belongs to layer.states[n], and
        // machineBehaviours likewise to layer.machines. CallState and CallMachine rely on this.
        for (const Graph::State& state : layer.states)
            run.stateBehaviours.push_back(CloneAll(state.source->behaviours));
        for (const Graph::Machine& machine : layer.machines)
            run.machineBehaviours.push_back(CloneAll(machine.source->behaviours));
    }
    for (size_t i = 0; i < m_layers.size(); ++i)
    {
        const int layer = static_cast<int>(i);
        // Machine 0 is the layer itself. Its entry state was worked out when the graph was built,
        // through nested default machines if need be.
        const int entry = m_graph->layers[i].machines.front().entryState;
        // Stored before the calls, so that behaviours asking for the current state get the one
        // being entered.
        m_layers[i].current = {entry};
        // With -1 no state is left, so the machines around the entry state are all entered and
        // none is exited.
        ChangeMachines(layer, -1, entry);
        CallState(layer, m_layers[i].current, ECall::Enter);
    }
}

// Builds the binding of a clip to this object on first use and shares it between all states and
// layers that play the clip. Adding to a std::map does not move its elements, so the returned
// pointer holds until Rebind clears the map. A state without a clip gives null, and the callers
// then skip events and sampling.
const ClipBinding* Animator::BindingFor(const std::shared_ptr<AnimationClip>& a_clip)
{
    if (!a_clip)
        return nullptr;
    auto found = m_bindings.find(a_clip.get());
    if (found == m_bindings.end())
        found = m_bindings.emplace(a_clip.get(), ClipBinding(a_clip, GetObject())).first;
    return &found->second;
}

// ---- Parameters and queries ----

int Animator::ParameterIndex(const std::string& a_name) const
{
    // Reads m_graph untested, so it may be called only once EnsureBound has returned true.
    const auto found = m_graph->parameterByName.find(a_name);
    if (found == m_graph->parameterByName.end())
        throw std::invalid_argument("Animator on \"" + GetObject().name + "\" has no parameter \"" + a_name + "\"");
    return found->second;
}

// The declared type is not consulted, because all setters write to the same float: SetBool with
// true on an int parameter stores 1.
void Animator::SetParameter(const std::string& a_name, float a_value)
{
    if (EnsureBound())
        m_parameters[static_cast<size_t>(ParameterIndex(a_name))] = a_value;
}

float Animator::GetParameter(const std::string& a_name)
{
    return EnsureBound() ? m_parameters[static_cast<size_t>(ParameterIndex(a_name))] : 0.0f;
}

// Asks without throwing for an unknown name, unlike the getters and setters.
bool Animator::HasParameter(const std::string& a_name)
{
    return EnsureBound() && m_graph->parameterByName.contains(a_name);
}

// Checks the layer first, so callers may index m_layers with a_layer once this has returned. State
// names are unique in a layer, nested machines included, so no path is needed. Names of machines
// are not in this table and cannot be played.
int Animator::StateIndex(const std::string& a_state, int a_layer) const
{
    if (a_layer < 0 || a_layer >= static_cast<int>(m_layers.size()))
        throw std::invalid_argument("Animator has no layer " + std::to_string(a_layer));
    const auto& names = m_graph->layers[static_cast<size_t>(a_layer)].stateByName;
    const auto found = names.find(a_state);
    if (found == names.end())
        throw std::invalid_argument("Animator on \"" + GetObject().name + "\" has no state \"" + a_state + "\"");
    return found->second;
}

// The result is always above zero, and InfoOf and Holds divide by it without a test. A state with
// no clip, or with one of zero length, counts as one second long.
float Animator::StateLength(int a_layer, int a_state) const
{
    const AnimatorState& state =
        *m_graph->layers[static_cast<size_t>(a_layer)].states[static_cast<size_t>(a_state)].source;
    const float length = state.clip ? state.clip->Length() : 0.0f;
    return length > 0 ? length : EMPTY_STATE_LENGTH;
}

float Animator::StateSpeed(int a_layer, int a_state) const
{
    const Graph::State& state = m_graph->layers[static_cast<size_t>(a_layer)].states[static_cast<size_t>(a_state)];
    // A negative index means that no parameter scales the speed. Speed 2 with a parameter at 0.5
    // plays at 1; a negative product runs the time backwards.
    const float multiplier = state.speedParameter >= 0 ? m_parameters[static_cast<size_t>(state.speedParameter)] : 1.0f;
    return state.source->speed * multiplier;
}

StateInfo Animator::InfoOf(int a_layer, const Playing& a_playing) const
{
    StateInfo info;
    if (a_playing.state < 0)
        return info;
    const Graph::State& state =
        m_graph->layers[static_cast<size_t>(a_layer)].states[static_cast<size_t>(a_playing.state)];
    info.name = state.source->name;
    info.nameHash = state.hash;
    info.length = StateLength(a_layer, a_playing.state);
    // Not wrapped: 5 s into a 2 s clip gives 2.5, so the whole part counts the loops.
    info.normalizedTime = a_playing.time / info.length;
    info.loop = state.source->clip && state.source->clip->IsLooping();
    info.layer = a_layer;
    return info;
}

StateInfo Animator::GetCurrentStateInfo(int a_layer)
{
    // A layer that does not exist gives an empty result here, whereas Play and CrossFade throw for
    // it. During a fade, current is still the state being left.
    if (!EnsureBound() || a_layer < 0 || a_layer >= static_cast<int>(m_layers.size()))
        return {};
    return InfoOf(a_layer, m_layers[static_cast<size_t>(a_layer)].current);
}

StateInfo Animator::GetNextStateInfo(int a_layer)
{
    // IsInTransition also checks the binding and the layer's range, so the index below is valid.
    if (!IsInTransition(a_layer))
        return {};
    return InfoOf(a_layer, m_layers[static_cast<size_t>(a_layer)].next);
}

bool Animator::IsInTransition(int a_layer)
{
    return EnsureBound() && a_layer >= 0 && a_layer < static_cast<int>(m_layers.size()) &&
           m_layers[static_cast<size_t>(a_layer)].fading;
}

// ---- Changing state ----

void Animator::Play(const std::string& a_state, int a_layer, float a_normalizedTime)
{
    if (!EnsureBound())
        return;
    // Resolved before anything is touched: an unknown name throws and leaves a running fade as it
    // was.
    const int state = StateIndex(a_state, a_layer);
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    if (run.fading)
    {
        // The state that was fading in is dropped: it is told it ends, and the fade with it.
        CallState(a_layer, run.next, ECall::Exit);
        // The machine calls for the dropped state were made when its fade began, so they are
        // undone here. If A in machine M was fading to B in N, then N is now left and M entered
        // again, and Begin can count from A as usual.
        ChangeMachines(a_layer, run.next.state, run.current.state);
        run.fading = false;
    }
    // Turns normalised time into seconds: 0.5 in a 3 s state starts at 1.5 s. Playing the state
    // that is already current restarts it, with its exit and enter calls.
    Begin(a_layer, state, 0, a_normalizedTime * StateLength(a_layer, state));
}

void Animator::CrossFade(const std::string& a_state, float a_seconds, int a_layer)
{
    if (!EnsureBound())
        return;
    const int state = StateIndex(a_state, a_layer);
    // A layer holds two states at most, so the old fade is completed at once: its target becomes
    // current, and the new fade starts from there.
    if (m_layers[static_cast<size_t>(a_layer)].fading)
        EndFade(a_layer);
    // An infinite fade would never end, so anything not finite becomes an instant change. Begin
    // treats negative durations the same way.
    Begin(a_layer, state, std::isfinite(a_seconds) ? a_seconds : 0.0f);
}

// Enters a state, at once or through a fade. No fade may be running on the layer, since next would
// be overwritten without its exit call: Play and CrossFade clear one first, and StepLayer looks
// for transitions only when there is none.
void Animator::Begin(int a_layer, int a_state, float a_fadeSeconds, float a_startTime)
{
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    // The previous time equals the start time, so that the first step covers only what is played
    // from there. With 0, a start at 1.5 s would also cover the events of the first 1.5 s.
    const Playing entered{a_state, a_startTime, a_startTime, false};
    if (a_fadeSeconds > 0)
    {
        // From here on the target's machines count as the active ones, although the old state
        // plays on until EndFade.
        ChangeMachines(a_layer, run.current.state, a_state);
        run.next = entered;
        run.fading = true;
        run.fadeTime = 0;
        run.fadeDuration = a_fadeSeconds;
        CallState(a_layer, run.next, ECall::Enter);
        return;
    }
    CallState(a_layer, run.current, ECall::Exit);
    // Kept because current is replaced before the machine calls, which need the state that was
    // left.
    const int left = run.current.state;
    run.current = entered;
    ChangeMachines(a_layer, left, a_state);
    CallState(a_layer, run.current, ECall::Enter);
}

void Animator::EndFade(int a_layer)
{
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    // A copy, because current is overwritten first: when the exit call runs, the layer is already
    // in its final form, and a behaviour may start the next change from it. The new state keeps
    // the time it reached while fading in. No machine calls are due, as Begin made them.
    const Playing left = run.current;
    run.current = run.next;
    run.next = {};
    run.fading = false;
    CallState(a_layer, left, ECall::Exit);
}

// Compares the machines around two states and calls only those that differ. From a state in
// machine 3 to one in machine 2, both inside machine 1, the chains are {3, 1} and {2, 1}: 3 is
// exited, 2 is entered, and 1 hears nothing.
void Animator::ChangeMachines(int a_layer, int a_from, int a_to)
{
    const Graph::Layer& layer = m_graph->layers[static_cast<size_t>(a_layer)];
    // The chains of machines around each state, innermost first; the layer's own machine (0) is never left.
    const auto chain = [&](int a_state)
    {
        std::vector<int> machines;
        if (a_state < 0)
            return machines;
        for (int machine = layer.states[static_cast<size_t>(a_state)].machine; machine > 0;
             machine = layer.machines[static_cast<size_t>(machine)].parent)
            machines.push_back(machine);
        return machines;
    };
    const std::vector<int> from = chain(a_from);
    const std::vector<int> to = chain(a_to);
    const auto contains = [](const std::vector<int>& a_chain, int a_machine)
    { return std::find(a_chain.begin(), a_chain.end(), a_machine) != a_chain.end(); };
    for (const int machine : from)
        if (!contains(to, machine))
            CallMachine(a_layer, machine, false);
    for (auto machine = to.rbegin(); machine != to.rend(); ++machine)
        if (!contains(from, *machine))
            CallMachine(a_layer, *machine, true);
}

// Calls the state's own behaviours first, then those of each machine around it, going outward.
void Animator::CallState(int a_layer, const Playing& a_playing, ECall a_call)
{
    if (a_playing.state < 0)
        return;
    const Graph::Layer& layer = m_graph->layers[static_cast<size_t>(a_layer)];
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    // Taken once before the calls, so all listeners get the same picture even if one of them
    // changes the state.
    const StateInfo info = InfoOf(a_layer, a_playing);
    // Copies: a behaviour may rebind the animator while it is being called.
    std::vector<std::shared_ptr<StateBehaviour>> listeners = run.stateBehaviours[static_cast<size_t>(a_playing.state)];
    // Runs down to machine 0, unlike ChangeMachines: behaviours on the layer itself hear about
    // every state in it. The layer's parent is -1, which ends the loop.
    for (int machine = layer.states[static_cast<size_t>(a_playing.state)].machine; machine >= 0;
         machine = layer.machines[static_cast<size_t>(machine)].parent)
    {
        const Behaviours& around = run.machineBehaviours[static_cast<size_t>(machine)];
        listeners.insert(listeners.end(), around.begin(), around.end());
    }
    for (const auto& behaviour : listeners)
    {
        // Each call has its own try, so that one failing behaviour is reported and the others are
        // still called.
        try
        {
            switch (a_call)
            {
            case ECall::Enter:
                behaviour->OnStateEnter(*this, info);
                break;
            case ECall::Update:
                behaviour->OnStateUpdate(*this, info);
                break;
            case ECall::Exit:
                behaviour->OnStateExit(*this, info);
                break;
            }
        }
        catch (...)
        {
            World::Get().ReportFailure("StateBehaviour", std::current_exception());
        }
    }
}

// Tells only the behaviours of this one machine; ChangeMachines makes a separate call for each
// machine in the chain.
void Animator::CallMachine(int a_layer, int a_machine, bool a_enter)
{
    const Graph::Machine& machine =
        m_graph->layers[static_cast<size_t>(a_layer)].machines[static_cast<size_t>(a_machine)];
    const Behaviours listeners =
        m_layers[static_cast<size_t>(a_layer)].machineBehaviours[static_cast<size_t>(a_machine)];
    for (const auto& behaviour : listeners)
    {
        try
        {
            if (a_enter)
                behaviour->OnStateMachineEnter(*this, machine.source->name);
            else
                behaviour->OnStateMachineExit(*this, machine.source->name);
        }
        catch (...)
        {
            World::Get().ReportFailure("StateBehaviour", std::current_exception());
        }
    }
}

// ---- Transitions ----

bool Animator::Holds(const Graph::Transition& a_transition, int a_layer, const Playing& a_from) const
{
    // Resolve passes an empty Playing for the transitions that lead on from a machine, so an exit
    // time on those has no effect.
    if (a_transition.source->hasExitTime && a_from.state >= 0)
    {
        const float length = StateLength(a_layer, a_from.state);
        const float now = a_from.time / length;
        const float before = a_from.previous / length;
        const float exitTime = a_transition.source->exitTime;
        const AnimatorState& state =
            *m_graph->layers[static_cast<size_t>(a_layer)].states[static_cast<size_t>(a_from.state)].source;
        // Looping with exit time 0.75, a step from 1.70 to 1.80 gives floor(1.05) = 1 against
        // floor(0.95) = 0, so it is reached; the next step to 1.90 gives 1 against 1 and is not.
        // If the conditions fail on that step, the chance returns one loop later. In the other
        // case the exit time stays reached once passed.
        const bool loops = state.clip && state.clip->IsLooping();
        // Below 1 on a looping state, the exit time comes round on each loop: it must be passed during this step.
        const bool reached =
            loops && exitTime < 1 ? std::floor(now - exitTime) > std::floor(before - exitTime) : now >= exitTime;
        if (!reached)
            return false;
    }
    // All conditions must hold. With none, the exit time alone decides, and without that either
    // the transition is taken at the first chance.
    for (const Graph::Condition& condition : a_transition.conditions)
    {
        const float value = m_parameters[static_cast<size_t>(condition.parameter)];
        const bool isInt = m_bound->parameters[static_cast<size_t>(condition.parameter)].type == EParameterType::Int;
        // Int parameters are compared as whole numbers, so a threshold of 2.4 equals 2. Greater
        // and Less use the threshold as written, and floats must match exactly.
        const bool equal = isInt ? std::round(value) == std::round(condition.threshold) : value == condition.threshold;
        bool holds = false;
        switch (condition.mode)
        {
        case EConditionMode::If:
            holds = value != 0;
            break;
        case EConditionMode::IfNot:
            holds = value == 0;
            break;
        case EConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case EConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case EConditionMode::Equals:
            holds = equal;
            break;
        case EConditionMode::NotEquals:
            holds = !equal;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Finds the state a transition ends in without changing anything. Each transition followed on the
// way is added to a_taken, so that the caller can reset their triggers once it decides to go
// ahead.
int Animator::Resolve(int a_layer, const Graph::Transition& a_transition, int a_leaving, int a_depth,
                      std::vector<const Graph::Transition*>& a_taken) const
{
    const Graph::Layer& layer = m_graph->layers[static_cast<size_t>(a_layer)];
    a_taken.push_back(&a_transition);
    // Index 0 is a valid state or machine, so an unset target is a negative number.
    if (a_transition.toState >= 0)
        return a_transition.toState;
    if (a_transition.toMachine >= 0)
        return layer.machines[static_cast<size_t>(a_transition.toMachine)].entryState;
    // Exit: the machine left may lead on by a transition of its own; otherwise its parent starts over.
    if (a_leaving <= 0 || a_depth > MAX_EXIT_DEPTH)
        return layer.machines.front().entryState;
    // If machine 2 inside machine 1 is left and one of its own transitions also goes to Exit, the
    // next round leaves machine 1 in turn. The first transition that holds wins, in the order they
    // were added.
    const Graph::Machine& leaving = layer.machines[static_cast<size_t>(a_leaving)];
    for (const Graph::Transition& onward : leaving.exits)
        if (Holds(onward, a_layer, {}))
            return Resolve(a_layer, onward, leaving.parent, a_depth + 1, a_taken);
    return layer.machines[static_cast<size_t>(leaving.parent)].entryState;
}

// Only triggers go back to 0; bools and numbers that made a condition hold keep their values.
void Animator::Consume(const std::vector<const Graph::Transition*>& a_taken)
{
    for (const Graph::Transition* transition : a_taken)
        for (const Graph::Condition& condition : transition->conditions)
            if (m_bound->parameters[static_cast<size_t>(condition.parameter)].type == EParameterType::Trigger)
                m_parameters[static_cast<size_t>(condition.parameter)] = 0;
}

// Takes at most one transition in a step, judged from the current state.
bool Animator::TryTransitions(int a_layer)
{
    const Graph::Layer& layer = m_graph->layers[static_cast<size_t>(a_layer)];
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    const Playing from = run.current;
    const Graph::State& state = layer.states[static_cast<size_t>(from.state)];
    const auto take = [&](const Graph::Transition& a_transition, bool a_fromAny)
    {
        if (!Holds(a_transition, a_layer, from))
            return false;
        std::vector<const Graph::Transition*> taken;
        const int target = Resolve(a_layer, a_transition, state.machine, 0, taken);
        // Any state does not lead back into the state already playing, or it would restart it every frame.
        if (a_fromAny && target == from.state)
            return false;
        // Comes after the any-state test, so a rejected transition leaves its trigger set. It
        // comes before Begin, so a trigger set again by a behaviour in OnStateEnter is not wiped.
        Consume(taken);
        const AnimatorTransition& source = *a_transition.source;
        // Without a fixed duration the value is a share of the length of the state being left:
        // 0.25 of a 2 s state fades for 0.5 s.
        const float fade = source.fixedDuration ? source.duration : source.duration * StateLength(a_layer, from.state);
        Begin(a_layer, target, fade);
        return true;
    };
    for (const Graph::Transition& transition : layer.anyState)
        if (take(transition, true))
            return true;
    for (const Graph::Transition& transition : state.transitions)
        if (take(transition, false))
            return true;
    return false;
}

// ---- Frames ----

void Animator::Start()
{
    EnsureBound();
}

void Animator::Update()
{
    if (!EnsureBound())
        return;
    // The animator's speed scales fades as well as clips: at 0.5 a fade of 0.2 s takes 0.4 s. At 0
    // the clocks stand still, but transitions are still tried and behaviours still updated.
    const float seconds = Clock::Get().DeltaTime() * speed;
    // The size is read again on each pass, since a behaviour may have bound a controller with
    // fewer layers.
    for (size_t i = 0; i < m_layers.size(); ++i)
        StepLayer(static_cast<int>(i), seconds);
}

void Animator::Advance(int a_layer, Playing& a_playing, float a_seconds)
{
    if (a_playing.state < 0)
        return;
    // Read before the flag is set below; SendEvents needs to know whether this is the first step.
    const bool first = !a_playing.stepped;
    // Holds uses this same span, from previous to time, to see whether an exit time was passed.
    a_playing.previous = a_playing.time;
    a_playing.time += a_seconds * StateSpeed(a_layer, a_playing.state);
    a_playing.stepped = true;
    const AnimatorState& state =
        *m_graph->layers[static_cast<size_t>(a_layer)].states[static_cast<size_t>(a_playing.state)].source;
    // Sent after the clock is stored, so a receiver that asks for the state sees the time already
    // advanced.
    if (const ClipBinding* binding = BindingFor(state.clip))
        binding->SendEvents(a_playing.previous, a_playing.time, first);
}

void Animator::StepLayer(int a_layer, float a_seconds)
{
    LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    Advance(a_layer, run.current, a_seconds);
    // An event's receiver may have rebound the animator or changed its state.
    if (m_layers.size() <= static_cast<size_t>(a_layer))
        return;
    // No transition is looked for during a fade, nor on the step that ends it. A trigger set
    // meanwhile stays set and can be used on the next step.
    if (run.fading)
    {
        Advance(a_layer, run.next, a_seconds);
        // Counts the animator's time, not the state's, so a state's own speed does not stretch the
        // fade.
        run.fadeTime += a_seconds;
        if (run.fadeTime >= run.fadeDuration - FADE_END_TOLERANCE)
            EndFade(a_layer);
    }
    else
        TryTransitions(a_layer);
    if (m_layers.size() <= static_cast<size_t>(a_layer))
        return;
    // A state begun in this step gets its update now, still at its start time; its clock first
    // moves on the next step.
    CallState(a_layer, run.current, ECall::Update);
    if (run.fading)
        CallState(a_layer, run.next, ECall::Update);
    // Last, so that the pose already reflects a change of state made in this step.
    SampleLayer(a_layer);
}

void Animator::SampleLayer(int a_layer)
{
    const Graph::Layer& layer = m_graph->layers[static_cast<size_t>(a_layer)];
    const LayerRun& run = m_layers[static_cast<size_t>(a_layer)];
    const auto sample = [&](const Playing& a_playing, float a_weight)
    {
        if (a_playing.state < 0)
            return;
        const std::shared_ptr<AnimationClip>& clip = layer.states[static_cast<size_t>(a_playing.state)].source->clip;
        // A binding comes back only for a clip that is not null, which makes the use of clip below
        // valid.
        if (const ClipBinding* binding = BindingFor(clip))
            binding->Sample(clip->LocalTime(a_playing.time), a_weight);
    };
    // The current state is sampled first and keeps the full layer weight during a fade; only the
    // weight of the next one rises. At 0.05 s of a 0.2 s fade on a layer of weight 1, it is 0.25.
    // The division is sound because Begin starts a fade only with a duration above 0.
    sample(run.current, layer.weight);
    if (run.fading)
        sample(run.next, layer.weight * Clamp01(run.fadeTime / run.fadeDuration));
}

} // namespace engine
