/*
 * Turns the tracks of a clip into typed write targets under one root object, then drives those
 * targets from the clip's curves. The constructor does the look-ups by name; sampling afterwards
 * runs over the resolved list, choosing by track kind between a write through a raw address and a
 * call on the transform or object. Tracks point into the shared clip, which the binding holds so
 * that they stay valid. Each write starts from the value the target holds now, so the order in
 * which several clips are sampled decides the result.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

namespace
{

// Full weight returns the target itself, so neither rounding nor the old value can leak in.
// Otherwise 2 moved towards 10 at weight 0.25 gives 4.
float Blend(float a_now, float a_target, float a_weight)
{
    return a_weight >= 1 ? a_target : a_now + (a_target - a_now) * a_weight;
}

/// The channels that the track has curves for move; the others keep their value.
template <class V>
V BlendChannels(V a_now, const std::vector<Curve>& a_curves, float a_time, float a_weight)
{
    // Bounded by both counts: two curves on a three-channel value leave the third alone, and
    // curves beyond the last channel are ignored.
    for (int i = 0; i < static_cast<int>(a_curves.size()) && i < V::length(); ++i)
        a_now[i] = Blend(a_now[i], a_curves[static_cast<size_t>(i)].Evaluate(a_time), a_weight);
    return a_now;
}

/// Discrete values belong to whichever clip weighs more.
constexpr float DISCRETE_SWITCH = 0.5f;

} // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> a_clip, Object& a_root, bool a_strict)
    : m_clip(std::move(a_clip)), m_root(&a_root)
{
    if (!m_clip)
        return;
    for (const ClipTrack& track : m_clip->tracks)
    {
        try
        {
            Bound bound;
            // The address of the clip's own element is kept, so the loop must go by reference and
            // the clip's track list must not be reallocated while the binding lives.
            bound.track = &track;
            bound.kind = track.Kind();
            Object* target = track.path.empty() ? &a_root : a_root.Find(track.path);
            if (!target)
                throw ContentError(track.where, "clip " + m_clip->name + ": no object \"" + track.path + "\" under \"" +
                                                    a_root.name + "\"");
            // The active flag belongs to the object, not to a component field. The transform
            // stands in as owner to lead back to it, and the address stays null.
            if (bound.kind == ETrackKind::Active)
                bound.owner = &target->GetTransform();
            else
            {
                Component* component = target->GetByClass(track.component);
                if (!component)
                    throw ContentError(track.where, "clip " + m_clip->name + ": object \"" + target->name +
                                                        "\" has no " + track.component);
                bound.owner = component;
                bound.address = component->GetClass().FindField(track.field)->address(component);
                // Tested once here, so that sampling can use a plain static_cast.
                bound.placesRect = dynamic_cast<RectTransform*>(component) != nullptr;
            }
            m_tracks.push_back(bound);
        }
        catch (const ContentError&)
        {
            // The try block sits inside the loop, so one bad track costs only itself; in strict
            // mode the first one ends construction.
            if (a_strict)
                throw;
            World::Get().ReportFailure("AnimationClip", std::current_exception());
        }
    }
}

void ClipBinding::Sample(float a_clipTime, float a_weight) const
{
    // Written as a negation so that a NaN weight is turned away together with zero and negative
    // ones.
    if (!(a_weight > 0))
        return;
    const bool discrete = a_weight >= DISCRETE_SWITCH;
    for (const Bound& bound : m_tracks)
    {
        // The address points into the component, so it may be used only after the Ref still yields
        // an owner.
        Component* owner = bound.owner.Get();
        if (!owner)
            continue;
        const std::vector<Curve>& curves = bound.track->curves;
        // Serves the single-valued kinds; without curves they read 0. The vector kinds evaluate
        // their curves in BlendChannels.
        const float first = curves.empty() ? 0.0f : curves.front().Evaluate(a_clipTime);
        switch (bound.kind)
        {
        case ETrackKind::Float:
        {
            float& field = *static_cast<float*>(bound.address);
            field = Blend(field, first, a_weight);
            break;
        }
        case ETrackKind::Int:
            // Rounds to the nearest whole number rather than cutting off: 2.6 becomes 3.
            if (discrete)
                *static_cast<int*>(bound.address) = ToInt(std::round(first));
            break;
        case ETrackKind::Bool:
            if (discrete)
                *static_cast<bool*>(bound.address) = first >= 0.5f;
            break;
        case ETrackKind::Vec2:
        {
            Vec2& field = *static_cast<Vec2*>(bound.address);
            const Vec2 sampled = BlendChannels(field, curves, a_clipTime, a_weight);
            // An unchanged value leaves early, which spares the rectangle a needless notice on
            // each sample.
            if (sampled == field)
                break;
            field = sampled;
            // Written in place, a rectangle's field would leave it drawn where it stood before.
            if (bound.placesRect)
                static_cast<RectTransform*>(owner)->FieldsChanged();
            break;
        }
        case ETrackKind::Vec3:
        {
            Vec3& field = *static_cast<Vec3*>(bound.address);
            field = BlendChannels(field, curves, a_clipTime, a_weight);
            break;
        }
        case ETrackKind::Vec4:
        {
            Vec4& field = *static_cast<Vec4*>(bound.address);
            field = BlendChannels(field, curves, a_clipTime, a_weight);
            break;
        }
        case ETrackKind::Color:
        {
            Color& field = *static_cast<Color*>(bound.address);
            // Passes through a Vec4 so that the channel helper applies; a track with three curves
            // leaves alpha as it was.
            const Vec4 blended = BlendChannels(Vec4(field.r, field.g, field.b, field.a), curves, a_clipTime, a_weight);
            field = {blended.r, blended.g, blended.b, blended.a};
            break;
        }
        case ETrackKind::Sprite:
            if (discrete && !bound.track->sprites.empty())
            {
                // Starting from the front shows the first sprite even before its key time. The
                // last listed key not later than the time wins: with keys at 0, 0.2 and 0.4, time
                // 0.3 shows the one at 0.2.
                const SpriteKey* shown = &bound.track->sprites.front();
                for (const SpriteKey& key : bound.track->sprites)
                    if (key.time <= a_clipTime)
                        shown = &key;
                *static_cast<std::shared_ptr<Sprite>*>(bound.address) = shown->sprite;
            }
            break;
        case ETrackKind::Position:
        {
            // Position, rotation and scale go through the transform's accessors instead of the
            // bound address, and the setter is called only when the value differs.
            auto& transform = static_cast<Transform&>(*owner);
            const Vec3 placed = BlendChannels(transform.LocalPosition(), curves, a_clipTime, a_weight);
            if (placed != transform.LocalPosition())
                transform.SetLocalPosition(placed);
            break;
        }
        case ETrackKind::Rotation:
        {
            auto& transform = static_cast<Transform&>(*owner);
            // Angles blend as plain numbers, channel by channel: from 350 towards 10 at half
            // weight gives 180.
            const Vec3 turned = BlendChannels(transform.LocalEuler(), curves, a_clipTime, a_weight);
            if (turned != transform.LocalEuler())
                transform.SetLocalEuler(turned);
            break;
        }
        case ETrackKind::Scale:
        {
            auto& transform = static_cast<Transform&>(*owner);
            const Vec3 scaled = BlendChannels(transform.LocalScale(), curves, a_clipTime, a_weight);
            if (scaled != transform.LocalScale())
                transform.SetLocalScale(scaled);
            break;
        }
        case ETrackKind::Active:
            if (discrete)
                owner->GetObject().SetActive(first >= 0.5f);
            break;
        }
    }
}

void ClipBinding::SendEvents(float a_from, float a_to, bool a_includeFrom) const
{
    // A default-constructed binding has no clip and sends nothing.
    if (!m_clip || m_clip->events.empty())
        return;
    std::vector<const ClipEvent*> passed;
    m_clip->CollectEvents(a_from, a_to, a_includeFrom, passed);
    for (const ClipEvent* event : passed)
    {
        // A receiver may destroy the object; destruction waits for the end of the frame, but a Ref says so at once.
        Object* root = m_root.Get();
        if (!root)
            return;
        root->SendMessage(event->operation, event->argument);
    }
}

void Sample(const std::shared_ptr<const AnimationClip>& a_clip, Object& a_root, float a_time)
{
    if (!a_clip)
        return;
    // The temporary binding is not strict, so a track that finds nothing is reported again on each
    // call.
    ClipBinding(a_clip, a_root).Sample(a_clip->LocalTime(a_time));
}

} // namespace engine
