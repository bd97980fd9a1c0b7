#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/scene/Component.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// Runs an AnimatorController on its object: each frame it advances the current state by frame time x speed, takes
/// the first transition whose conditions hold (any-state ones first), cross-fades, samples the clips onto the object,
/// sends their events and calls the states' behaviours. Binds on first use, and again on Rebind (for a pooled object
/// that is reused) or when the controller is replaced.
///
/// Behaviour calls: an instant change calls OnStateExit (old), OnStateMachineExit (machines left, innermost first),
/// OnStateMachineEnter (machines entered, outermost first), OnStateEnter (new). A cross-fade makes the machine calls
/// and OnStateEnter when it begins, and OnStateExit for the old state when it ends.
class Animator : public Component
{
public:
    using Behaviours = std::vector<std::shared_ptr<StateBehaviour>>;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;

    // Parameters by name. An unknown name throws std::invalid_argument; without a controller these do nothing.
    void SetTrigger(const std::string& a_name) { SetParameter(a_name, 1); }
    void ResetTrigger(const std::string& a_name) { SetParameter(a_name, 0); }
    void SetBool(const std::string& a_name, bool a_value) { SetParameter(a_name, a_value ? 1.0f : 0.0f); }
    void SetInteger(const std::string& a_name, int a_value) { SetParameter(a_name, static_cast<float>(a_value)); }
    void SetFloat(const std::string& a_name, float a_value) { SetParameter(a_name, a_value); }
    bool GetBool(const std::string& a_name) { return GetParameter(a_name) != 0; }
    int GetInteger(const std::string& a_name) { return ToInt(std::round(GetParameter(a_name))); }
    float GetFloat(const std::string& a_name) { return GetParameter(a_name); }
    bool HasParameter(const std::string& a_name);

    /// Switches to a state at once, from a normalised time; an unknown state throws std::invalid_argument.
    void Play(const std::string& a_state, int a_layer = 0, float a_normalizedTime = 0);
    /// Fades from the current state (ending any fade in progress first) to another over a_seconds.
    void CrossFade(const std::string& a_state, float a_seconds, int a_layer = 0);

    /// Empty when nothing runs (no controller, or a layer that does not exist).
    StateInfo GetCurrentStateInfo(int a_layer = 0);
    StateInfo GetNextStateInfo(int a_layer = 0);
    bool IsInTransition(int a_layer = 0);

    /// Resolves the clips again, puts the parameters back to their defaults and enters each layer's default state.
    void Rebind();

    static uint32_t StringToHash(std::string_view a_name) { return HashName(a_name); }

    void Start() override;
    void Update() override;

    static void Describe(Class<Animator>& a_class);

private:
    using Graph = AnimatorController::Graph;

    struct Playing
    {
        int state = -1;
        /// Seconds played (unwrapped) and where the last step began.
        float time = 0;
        float previous = 0;
        /// False until the first step, which delivers the events at the state's start too.
        bool stepped = false;
    };

    struct LayerRun
    {
        Playing current;
        Playing next;
        bool fading = false;
        float fadeTime = 0;
        float fadeDuration = 0;
        std::vector<Behaviours> stateBehaviours;
        std::vector<Behaviours> machineBehaviours;
    };

    enum class ECall : uint8_t
    {
        Enter,
        Update,
        Exit,
    };

    bool EnsureBound();
    void SetParameter(const std::string& a_name, float a_value);
    float GetParameter(const std::string& a_name);
    int ParameterIndex(const std::string& a_name) const;
    int StateIndex(const std::string& a_state, int a_layer) const;

    float StateLength(int a_layer, int a_state) const;
    float StateSpeed(int a_layer, int a_state) const;
    StateInfo InfoOf(int a_layer, const Playing& a_playing) const;

    void StepLayer(int a_layer, float a_seconds);
    void Advance(int a_layer, Playing& a_playing, float a_seconds);
    bool TryTransitions(int a_layer);
    bool Holds(const Graph::Transition& a_transition, int a_layer, const Playing& a_from) const;
    int Resolve(int a_layer, const Graph::Transition& a_transition, int a_leaving, int a_depth,
                std::vector<const Graph::Transition*>& a_taken) const;
    void Consume(const std::vector<const Graph::Transition*>& a_taken);
    void Begin(int a_layer, int a_state, float a_fadeSeconds, float a_startTime = 0);
    void EndFade(int a_layer);
    void ChangeMachines(int a_layer, int a_from, int a_to);
    void CallState(int a_layer, const Playing& a_playing, ECall a_call);
    void CallMachine(int a_layer, int a_machine, bool a_enter);
    void SampleLayer(int a_layer);
    const ClipBinding* BindingFor(const std::shared_ptr<AnimationClip>& a_clip);

    // Operations for content and messages. They take their text by value: a bound operation's argument is a temporary.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    void PlayOperation(std::string a_state) { Play(a_state); }
    void SetTriggerOperation(std::string a_name) { SetTrigger(a_name); }
    void ResetTriggerOperation(std::string a_name) { ResetTrigger(a_name); }
    // NOLINTEND(performance-unnecessary-value-param)

    const AnimatorController* m_bound = nullptr;
    /// Keeps the bound controller (and so its graph) alive while it runs.
    std::shared_ptr<AnimatorController> m_boundOwner;
    const Graph* m_graph = nullptr;
    /// A controller whose content failed to resolve is reported once, then left alone.
    const AnimatorController* m_failed = nullptr;
    std::vector<float> m_parameters;
    std::vector<LayerRun> m_layers;
    std::map<const AnimationClip*, ClipBinding> m_bindings;
};

} // namespace engine
