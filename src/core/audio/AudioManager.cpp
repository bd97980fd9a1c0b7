/*
 * Plays sounds through a pool of AudioObjects and keeps the general and per-type volumes. Play
 * takes an idle object or builds one from the template and lists it as used; Stop and Return, or
 * FixedManage once the sound has ended, move it to the unused list for the next Play. Volume
 * setters store the value in memory and in the preferences, then refresh the objects in use. Init
 * reads the stored volumes, and FixedManage has to be called regularly for finished objects to be
 * recycled.
 */
#include "core/audio/AudioManager.h"

#include "core/Core.h"
#include "core/log/Logger.h"
#include "core/platform/Prefs.h"
#include "engine/content/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace morvale
{

namespace
{

/// 0 to 1; NaN, which a clamp would keep, reads as silence.
float Clamp01(float a_value)
{
    return std::isnan(a_value) ? 0.0f : std::clamp(a_value, 0.0f, 1.0f);
}

// Throws for a type without a setting, which lets SetTypeVolume reject it before anything has
// changed.
const char* SettingOf(EAudioType a_type)
{
    switch (a_type)
    {
    case EAudioType::Music:
        return AudioManager::MUSIC_VOLUME_SETTING;
    case EAudioType::SoundFX:
        return AudioManager::SOUND_FX_VOLUME_SETTING;
    }
    throw std::invalid_argument("No volume setting for audio type " + std::to_string(static_cast<int>(a_type)));
}

} // namespace

// Both types have an entry from the start, so GetTypeVolume works even before Init has read the
// preferences.
AudioManager::AudioManager() : m_typeVolume{{EAudioType::Music, 1.0f}, {EAudioType::SoundFX, 1.0f}} {}

void AudioManager::Describe(engine::Class<AudioManager>& a_class)
{
    a_class.Field("maxAudioSrc", &AudioManager::maxAudioSrc)
        .Field("audioObjPrefab", &AudioManager::audioObjPrefab)
        .Operation("SetGeneralVolume", &AudioManager::SetGeneralVolume)
        .Operation("StopAll", &AudioManager::StopAll);
}

void AudioManager::Init()
{
    // A missing key counts as full volume, the same value the constructor gives the types.
    generalVolume = Prefs::GetFloat(GENERAL_VOLUME_SETTING, 1.0f);
    m_typeVolume[EAudioType::Music] = Prefs::GetFloat(MUSIC_VOLUME_SETTING, 1.0f);
    m_typeVolume[EAudioType::SoundFX] = Prefs::GetFloat(SOUND_FX_VOLUME_SETTING, 1.0f);
}

AudioObject& AudioManager::CreateAudioObject()
{
    if (!audioObjPrefab)
        throw std::logic_error("The audio manager has no sound object template");
    // The template may refer to assets by name, so building it needs the database to resolve them.
    engine::AssetDatabase* assets = Core::Instance().launch.database;
    if (!assets)
        throw std::logic_error("No asset database to build the sound object template with");
    engine::Object& object = engine::World::Get().Build(audioObjPrefab->data, *assets, &GetObject());
    engine::Transform& transform = object.GetTransform();
    // Whatever offset, rotation or scale the template carries is dropped, so the object sits
    // exactly at the manager.
    transform.SetLocalPosition(engine::Vec3(0));
    transform.SetLocalEuler(engine::Vec3(0));
    transform.SetLocalScale(engine::Vec3(1));
    AudioObject* audioObject = object.Get<AudioObject>();
    if (!audioObject)
    {
        // Removed before the throw, so that a failed attempt leaves no stray child under the
        // manager.
        object.Destroy();
        throw std::runtime_error("The sound object template \"" + audioObjPrefab->name + "\" has no AudioObject");
    }
    audioObject->SetManager(this);
    return *audioObject;
}

AudioObject* AudioManager::Play(std::shared_ptr<engine::AudioClip> a_clip, EAudioType a_type, float a_relativeVolume,
                                bool a_loop, float a_pitch, float a_fadeOutDuration, bool a_force)
{
    // With a limit of 8 and 8 objects listed, an ordinary call returns null, so callers must check
    // the result; a forced one adds a ninth. Objects destroyed while in use still count until
    // FixedManage drops them.
    if (std::ssize(m_usedAudioObjList) >= maxAudioSrc && !a_force)
    {
        Logger::LogWarning("AudioManager pool is saturate !", "AudioManager", "ff7500ff");
        return nullptr;
    }
    AudioObject* audioObject = nullptr;
    // Takes the most recently returned object first and goes on past dead references until it
    // finds a living one or the list is empty, in which case a new object is built.
    while (!audioObject && !m_unusedAudioObjList.empty())
    {
        // An object destroyed with the scene is simply forgotten.
        audioObject = m_unusedAudioObjList.back().Get();
        m_unusedAudioObjList.pop_back();
    }
    if (!audioObject)
        audioObject = &CreateAudioObject();
    audioObject->Play(std::move(a_clip), a_type, Clamp01(a_relativeVolume), a_loop, a_pitch, a_fadeOutDuration);
    m_usedAudioObjList.emplace_back(audioObject);
    return audioObject;
}

void AudioManager::Return(AudioObject& a_object)
{
    // Taken out of the used list before it is offered for reuse, so it stops counting toward the
    // limit at once.
    std::erase(m_usedAudioObjList, engine::Ref<AudioObject>(&a_object));
    m_unusedAudioObjList.emplace_back(&a_object);
}

void AudioManager::Stop(AudioObject* a_object)
{
    // Null is accepted quietly, and StopAll relies on this when a listed object has been
    // destroyed.
    if (!a_object)
        return;
    a_object->Stop(false);
    // Back in the pool even while it fades: reusing it cancels the fade.
    Return(*a_object);
}

void AudioManager::StopType(EAudioType a_type)
{
    // A copy: Stop takes each object out of the list being walked.
    const std::vector<engine::Ref<AudioObject>> used = m_usedAudioObjList;
    for (const engine::Ref<AudioObject>& reference : used)
        if (AudioObject* audioObject = reference.Get(); audioObject && audioObject->audioType == a_type)
            Stop(audioObject);
}

void AudioManager::StopAll()
{
    // Copied for the same reason as in StopType: the used list shrinks while the loop runs.
    const std::vector<engine::Ref<AudioObject>> used = m_usedAudioObjList;
    for (const engine::Ref<AudioObject>& reference : used)
        Stop(reference.Get());
}

void AudioManager::FixedManage()
{
    // Walks backwards so that erasing does not disturb what is left to visit: removing index 1 of
    // three moves entry 2 down to 1, and the loop goes on to 0. The test comes before the
    // decrement takes effect, so an empty list ends at once despite the unsigned index.
    for (size_t i = m_usedAudioObjList.size(); i-- > 0;)
    {
        AudioObject* audioObject = m_usedAudioObjList[i].Get();
        if (!audioObject)
        {
            m_usedAudioObjList.erase(m_usedAudioObjList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (audioObject->IsPlaying())
            continue;
        // The sound has ended by itself, so the object is stopped and moved over by index, without
        // the search that Return would make.
        audioObject->Stop(true);
        m_usedAudioObjList.erase(m_usedAudioObjList.begin() + static_cast<std::ptrdiff_t>(i));
        m_unusedAudioObjList.emplace_back(audioObject);
    }
}

void AudioManager::SetTypeVolume(float a_volume, EAudioType a_type)
{
    const char* setting = SettingOf(a_type);
    const float volume = Clamp01(a_volume);
    // In place before the refresh below, which is passed no volume. A request of 1.4 is kept and
    // saved as 1, and NaN as 0. Playing objects of the other type are left alone.
    m_typeVolume[a_type] = volume;
    Prefs::SetFloat(setting, volume);
    for (const engine::Ref<AudioObject>& reference : m_usedAudioObjList)
        if (AudioObject* audioObject = reference.Get(); audioObject && audioObject->audioType == a_type)
            audioObject->RefreshVolume();
}

float AudioManager::GetTypeVolume(EAudioType a_type) const
{
    // Uses find because a const method cannot let the map insert an entry; an unknown type throws
    // instead of reading as silence.
    const auto found = m_typeVolume.find(a_type);
    if (found == m_typeVolume.end())
        throw std::invalid_argument("No volume for audio type " + std::to_string(static_cast<int>(a_type)));
    return found->second;
}

void AudioManager::SetGeneralVolume(float a_volume)
{
    generalVolume = Clamp01(a_volume);
    Prefs::SetFloat(GENERAL_VOLUME_SETTING, generalVolume);
    // The general volume concerns both types, so the refresh covers the whole used list, skipping
    // objects that were destroyed.
    for (const engine::Ref<AudioObject>& reference : m_usedAudioObjList)
        if (AudioObject* audioObject = reference.Get())
            audioObject->RefreshVolume();
}

} // namespace morvale
