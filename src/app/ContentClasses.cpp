/*
 * Makes the classes that content can name known to the engine, by calling the register function of
 * each engine and game module in a fixed order. It also defines a small sample data object, whose
 * Describe pairs each content name with the member that holds its value.
 */
#include "app/ContentClasses.h"

#include "core/CoreClasses.h"
#include "debug/DebugClasses.h"
#include "match/MatchClasses.h"
#include "menus/MenusClasses.h"
#include "world/WorldClasses.h"

#include "engine/anim/AnimClasses.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/graphics/GraphicsClasses.h"
#include "engine/physics/components/PhysicsClasses.h"
#include "engine/render/Texture.h"
#include "engine/scene/Class.h"
#include "engine/scene/SceneClasses.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIClasses.h"
#include "engine/web/WebClasses.h"
#include "match/lobby/LobbyClasses.h"
#include "match/mode/ModeClasses.h"
#include "match/results/ResultsClasses.h"

namespace
{

/// The data object of the sample content: one field of each asset kind, so that packing the samples checks a name of
/// every kind.
class ContentSample : public engine::Reflected
{
public:
    std::string title;
    int count = 0;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::AudioClip> sound;
    std::shared_ptr<engine::TextAsset> notes;
    std::shared_ptr<engine::Template> panel;

    // The strings are the names that content uses, so renaming one breaks content written with it,
    // while a member can be renamed freely. A new member needs its own Field call to be part of
    // the description.
    static void Describe(engine::Class<ContentSample>& a_class)
    {
        a_class.Field("title", &ContentSample::title)
            .Field("count", &ContentSample::count)
            .Field("icon", &ContentSample::icon)
            .Field("sound", &ContentSample::sound)
            .Field("notes", &ContentSample::notes)
            .Field("panel", &ContentSample::panel);
    }
};

} // namespace

// The client calls this while its state is still being built, before the launch options are filled
// or Core has a root, so nothing registered here may depend on either.
void RegisterContentClasses()
{
    engine::RegisterSceneClasses();
    engine::RegisterAudioClasses();
    engine::RegisterPhysicsClasses();
    engine::RegisterGraphicsClasses();
    engine::RegisterUIClasses();
    engine::RegisterWebClasses();
    engine::RegisterAnimClasses();
    // Registered directly, because the type is local to this file and no other module can name it.
    engine::Register<ContentSample>("ContentSample");
    morvale::RegisterCoreClasses();
    morvale::RegisterMatchClasses();
    morvale::RegisterWorldClasses();
    // The match's screens derive from the core's modes, states and panels.
    morvale::RegisterModeClasses();
    morvale::RegisterLobbyClasses();
    morvale::RegisterResultsClasses();
    morvale::RegisterMenusClasses();
    morvale::RegisterDebugClasses();
}
