/*
 * Spawns effects and plays sounds from lists of settings, choosing at random among the names or
 * sounds an entry offers. The components AddFX and AddSound turn an index into an entry and pass
 * it to the free functions, which do the work. Sounds keep state between calls: alreadyPlayed in
 * each entry limits repeats, and a list of looped sounds holds what has to be stopped later.
 */
#include "world/entities/EffectEvents.h"

#include "core/Core.h"
#include "core/audio/AudioManager.h"
#include "core/audio/AudioObject.h"
#include "core/audio/SoundData.h"
#include "core/log/Logger.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "world/entities/Effects.h"
#include "world/entities/EntityManager.h"
#include "world/entities/WorldRandom.h"

namespace morvale
{

namespace
{
/// One element, picked uniformly when there are two or more.
template <class T>
const T& PickOne(const std::vector<T>& a_items)
{
    // The list must not be empty; callers check that first. A single item is returned without
    // drawing a random number. Three items give Range(0, 3), which must exclude 3 for the index to
    // stay in 0..2.
    if (a_items.size() < 2)
        return a_items.front();
    return a_items[static_cast<size_t>(WorldRandom().Range(0, static_cast<int>(a_items.size())))];
}
} // namespace

Entity* SpawnAnimationFx(const std::vector<std::string>& a_names, engine::Transform& a_anchor, bool a_relative,
                         float a_maxAngleOffset, float a_maxPosOffset, float a_moveDist)
{
    if (a_names.empty())
        return nullptr;
    const std::string& name = PickOne(a_names);
    EntityManager* manager = EntityManager::Current();
    Entity* spawned = manager ? manager->SpawnLocal(name, nullptr, false) : nullptr;
    // Only a TimeoutEntity is accepted. An entity of another type is released again, so that it
    // does not stay behind when null is returned.
    auto* effect = dynamic_cast<TimeoutEntity*>(spawned);
    if (!effect)
    {
        if (spawned)
            spawned->Release(false);
        Logger::LogError("Can't spawn " + name + " (AddFX)", "General", "ff0000ff");
        return nullptr;
    }
    engine::Transform& node = effect->GetTransform();
    if (a_relative)
        node.SetParent(&a_anchor);
    // Set after the parent, so the effect starts at the anchor's world position whether or not it
    // hangs under it.
    node.SetWorldPosition(a_anchor.WorldPosition());
    node.SetLocalScale({1, 1, 1});

    engine::Random& random = WorldRandom();
    EntityFX& mover = effect->GetObject().Add<EntityFX>();
    mover.relative = a_relative;
    // Drawn in a fixed order, angle then x then y, so the same random sequence gives the same
    // effect.
    mover.angleOffset = random.Range(-a_maxAngleOffset, a_maxAngleOffset);
    const float offsetX = random.Range(-a_maxPosOffset, a_maxPosOffset);
    const float offsetY = random.Range(-a_maxPosOffset, a_maxPosOffset);
    mover.posOffset = {offsetX, offsetY};
    mover.moveDist = a_moveDist;
    mover.trsfSrc = &a_anchor;
    mover.entityRef = effect;
    mover.ProcessParams();
    effect->OnReleaseAction.Add(&mover, &EntityFX::Remove);
    return effect;
}

void PlayAdditionalSound(AdditionalSoundInfo& a_info, std::vector<engine::Ref<AudioObject>>& a_looped)
{
    if (a_info.soundDatas.empty())
        return;
    const std::shared_ptr<SoundData>& data = PickOne(a_info.soundDatas);
    using PlayType = AdditionalSoundInfo::PlayType;
    const bool loop = a_info.playType == PlayType::Loop;
    // Normal plays on every call; any other type plays once, until ResetSoundTrace clears
    // alreadyPlayed.
    const bool play = a_info.playType == PlayType::Normal || !a_info.alreadyPlayed;
    AudioManager* audio = Core::Instance().audioManager.Get();
    if (play && audio && data)
    {
        AudioObject* sound = audio->Play(data->clip, EAudioType::SoundFX, data->volume, loop,
                                         data->GetRandomPitchValue(), data->fadeOutDuration, false);
        // Only loops are remembered, for StopLoopedSounds to end them.
        if (loop && sound)
            a_looped.emplace_back(sound);
    }
    a_info.alreadyPlayed = true;
}

void StopLoopedSounds(std::vector<engine::Ref<AudioObject>>& a_looped)
{
    for (const engine::Ref<AudioObject>& ref : a_looped)
        if (AudioObject* sound = ref.Get())
            sound->Stop(false);
    // Emptied so that a later call does not stop the same sounds again.
    a_looped.clear();
}

void AddFX::PlayFX(int32_t a_index)
{
    if (a_index < 0 || static_cast<size_t>(a_index) >= fxs.size())
        return;
    const AddFXInfo& info = fxs[static_cast<size_t>(a_index)];
    engine::Transform* anchor = info.trsf.Get();
    // An entry without its own transform uses the component's node as anchor.
    SpawnAnimationFx(info.entityNames, anchor ? *anchor : GetTransform(), info.relative, info.maxAngleOffset,
                     info.maxPosOffset, info.moveDist);
}

void AddSound::PlaySound(int32_t a_index)
{
    if (a_index < 0 || static_cast<size_t>(a_index) >= soundInfo.size())
        return;
    PlayAdditionalSound(soundInfo[static_cast<size_t>(a_index)], m_loopedAudioObjects);
}

void AddSound::ResetSoundTrace()
{
    // Lets entries other than Normal play again. Loops still running are not stopped, so playing
    // such an entry then starts a second loop beside the first.
    for (AdditionalSoundInfo& info : soundInfo)
        info.alreadyPlayed = false;
}

void AddSound::ResetLoopedSound()
{
    StopLoopedSounds(m_loopedAudioObjects);
}

void AddFXInfo::Describe(engine::Class<AddFXInfo>& a_class)
{
    a_class.Field("entityNames", &AddFXInfo::entityNames)
        .Field("trsf", &AddFXInfo::trsf)
        .Field("relative", &AddFXInfo::relative)
        .Field("maxAngleOffset", &AddFXInfo::maxAngleOffset)
        .Field("maxPosOffset", &AddFXInfo::maxPosOffset)
        .Field("moveDist", &AddFXInfo::moveDist);
}

void AdditionalFXInfo::Describe(engine::Class<AdditionalFXInfo>& a_class)
{
    a_class.Field("trsfId", &AdditionalFXInfo::trsfId)
        .Field("positions", &AdditionalFXInfo::positions)
        .Field("rotations", &AdditionalFXInfo::rotations)
        .Field("scales", &AdditionalFXInfo::scales)
        .Field("entityNames", &AdditionalFXInfo::entityNames)
        .Field("relative", &AdditionalFXInfo::relative)
        .Field("maxAngleOffset", &AdditionalFXInfo::maxAngleOffset)
        .Field("maxPosOffset", &AdditionalFXInfo::maxPosOffset)
        .Field("moveDist", &AdditionalFXInfo::moveDist);
}

void AdditionalSoundInfo::Describe(engine::Class<AdditionalSoundInfo>& a_class)
{
    // alreadyPlayed is registered along with the settings: an entry loaded with true stays silent
    // until ResetSoundTrace, unless its type is Normal.
    a_class.Field("soundDatas", &AdditionalSoundInfo::soundDatas)
        .Field("playType", &AdditionalSoundInfo::playType)
        .Field("alreadyPlayed", &AdditionalSoundInfo::alreadyPlayed);
}

void AddFX::Describe(engine::Class<AddFX>& a_class)
{
    a_class.Field("fxs", &AddFX::fxs).Operation("PlayFX", &AddFX::PlayFX);
}

void AddSound::Describe(engine::Class<AddSound>& a_class)
{
    // Only PlaySound is registered as an operation here; ResetSoundTrace and ResetLoopedSound are
    // not.
    a_class.Field("soundInfo", &AddSound::soundInfo).Operation("PlaySound", &AddSound::PlaySound);
}

} // namespace morvale
