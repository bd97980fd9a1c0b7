/*
 * Writes small content folders to a temporary place, packs them, and checks the error messages,
 * the output bytes, or the objects loaded back from the bundles. Classes are registered before
 * packing, because the packer checks class, field and enum names in the YAML against them. A
 * successful pack leaves a manifest and bundle files, which the later tests feed to an asset
 * database and from there build into a world. A failed pack must leave no output folder at all.
 */
#include "Packer.h"

#include "ContentPath.h"
#include "app/ContentClasses.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/services/Bundle.h"
#include "engine/services/BundleCache.h"
#include "sound/SoundSynth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace packer
{
namespace
{

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Content spells these values by the names given to RegisterEnum in SetUp; a name outside that
// list, such as Sulky, is a content error.
enum class EMood
{
    Calm,
    Angry,
};

/// A component with a field of each kind that content can get wrong.
class Badge : public engine::Component
{
public:
    int count = 0;
    // The sample sets Angry, not this default, so a field that was silently skipped would show.
    EMood mood = EMood::Calm;
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::AudioClip> clip;
    // Written in content as a path starting from the object that carries the component: Shield on
    // Knight means Knight's child Shield.
    engine::Ref<engine::Object> target;

    // The strings are the keys that YAML must use. A key not listed here, such as the misspelt
    // cuont, is reported at its own line.
    static void Describe(engine::Class<Badge>& a_class)
    {
        a_class.Field("count", &Badge::count)
            .Field("mood", &Badge::mood)
            .Field("icon", &Badge::icon)
            .Field("clip", &Badge::clip)
            .Field("target", &Badge::target);
    }
};

class Loot : public engine::Reflected
{
public:
    int gold = 0;
    std::shared_ptr<engine::TextAsset> note;
    // Refers to another data object by name, which lets the tests produce a missing target, a
    // target of the wrong class, and an object that names itself.
    std::shared_ptr<Loot> next;

    static void Describe(engine::Class<Loot>& a_class)
    {
        a_class.Field("gold", &Loot::gold).Field("note", &Loot::note).Field("next", &Loot::next);
    }
};

// Has no fields; it exists to be a valid data class that is not a Loot.
class Relic : public engine::Reflected
{
};

// A file that cannot be opened gives an empty vector and no error, so callers first assert that
// packing succeeded.
std::vector<uint8_t> ReadAll(const fs::path& a_path)
{
    std::ifstream file(a_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The version becomes a folder in the output path (see BundlePath), and the order of the bundles
// is the order the manifest is expected to list them in.
constexpr std::string_view PROJECT = "version: 4\nbundles: [ui, prefabs/entities, data]\n";
constexpr std::string_view SVG = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                 "<rect width=\"20\" height=\"10\" fill=\"#336699\"/></svg>\n";
constexpr std::string_view BEEP = "sound:\n  layers:\n    - {waveform: Sine, duration: 0.05, frequency: 660}\n";

/// A content folder of its own (named "content", as error messages show it), and an output folder beside it.
class PackerTest : public ::testing::Test
{
protected:
    // Runs again for each test, so within one process the same names are registered repeatedly.
    void SetUp() override
    {
        RegisterContentClasses();
        engine::Register<Badge, engine::Component>("Badge");
        engine::RegisterEnum<EMood>({{"Calm", EMood::Calm}, {"Angry", EMood::Angry}});
        engine::Register<Loot>("Loot");
        engine::Register<Relic>("Relic");
        m_root = fs::temp_directory_path() / ("morvale-packer-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_root / "content");
    }

    void TearDown() override { fs::remove_all(m_root); }

    // An existing file is replaced, which is how tests turn a sample file into a faulty one. The
    // temporary stream closes at the end of its statement, so the text is on disk before Pack
    // reads it.
    void Write(const std::string& a_relative, std::string_view a_text)
    {
        const fs::path path = m_root / "content" / a_relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << a_text;
    }

    /// A small project that packs: a picture, a sound, a text, a data object, and a template that names them.
    void WriteSample()
    {
        Write("project.yaml", PROJECT);
        Write("bundles/ui/Gem.svg", SVG);
        Write("bundles/ui/Gem.sprite.yaml", "svgScale: 2\npivot: [0.5, 0]\nborder: [2, 2, 2, 2]\n");
        Write("bundles/ui/Beep.yaml", BEEP);
        Write("resources/Text/Welcome.txt", "Hello\n");
        // The note is a resource name: the path below resources, without the extension.
        Write("bundles/data/Chest.yaml", "class: Loot\ngold: 12\nnote: Text/Welcome\n");
        Write("bundles/prefabs/entities/Knight.yaml", "name: Knight\n"
                                                      "components:\n"
                                                      "  - class: Badge\n"
                                                      "    count: 2\n"
                                                      "    mood: Angry\n"
                                                      "    icon: Gem\n"
                                                      "    clip: Beep\n"
                                                      "    target: Shield\n"
                                                      "children:\n"
                                                      "  - name: Shield\n");
        // Gives two root objects, one built from the template and one plain.
        Write("scenes/Match.yaml", "scene: Match\nobjects:\n  - template: Knight\n  - name: Camera\n");
    }

    // The qualifier is needed, because inside the class the plain name would find this member and
    // not the free function.
    PackResult Pack() { return packer::Pack(m_root / "content", m_root / "out"); }

    // The manifest sits beside the bundles and is named Android like its folder, so tests fetch it
    // through this helper too.
    fs::path BundlePath(const std::string& a_bundle) const
    {
        return m_root / "out" / "AssetBundles" / "4" / "Android" / a_bundle;
    }

    fs::path m_root;
};

TEST_F(PackerTest, ReportsEachFaultWithFileAndLine)
{
    struct Case
    {
        std::string file;
        std::string text;
        // Matched as a substring, so a row may stop early where the rest of the message does not
        // matter.
        std::string expected;
    };
    const std::string knight = "content/bundles/prefabs/entities/Knight.yaml";
    // Line numbers count from 1 within the row's text: in the scene row, "active: yes" is the
    // fourth line, hence Match.yaml:4. The ui/Knight.yaml row clashes although its object is named
    // Other, because templates are known by file name across all bundles. In the border row the
    // two 15s add up to 30, more than either side of the 20 by 10 drawing.
    const std::vector<Case> cases = {
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Bdage\n",
         knight + ":2: unknown component class \"Bdage\""},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    cuont: 2\n", knight + ":3:"},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    count: three\n",
         knight + ":3: expected a number"},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    mood: Sulky\n",
         knight + ":3: unknown value \"Sulky\""},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    icon: Ruby\n",
         knight + ":3: no sprite named \"Ruby\""},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    icon: Beep\n",
         knight + ":3: \"Beep\" is a sound, not a sprite"},
        {"bundles/prefabs/entities/Knight.yaml", "components:\n  - class: Badge\n    target: Shield/Strap\n",
         knight + ":3: this path leads to no object"},
        {"bundles/prefabs/entities/Knight.yaml", "children:\n  - template: Knave\n",
         knight + ":2: no template named \"Knave\""},
        {"scenes/Match.yaml", "scene: Match\nobjects:\n  - name: A\n    active: yes\n",
         "content/scenes/Match.yaml:4: expected true or false"},
        {"bundles/ui/Knight.yaml", "name: Other\n", "content/bundles/ui/Knight.yaml:1: there is already a template"},
        {"bundles/ui/Broken.svg", "this is no picture", "content/bundles/ui/Broken.svg:1: this picture cannot be"},
        {"bundles/ui/Gem.sprite.yaml", "border: [15, 0, 15, 0]\n", "content/bundles/ui/Gem.sprite.yaml:1: the border"},
        {"bundles/data/Chest.yaml", "class: Lute\n", "content/bundles/data/Chest.yaml:1: unknown data class \"Lute\""},
        {"bundles/data/Chest.yaml", "class: Loot\nnext: Chest2\n",
         "content/bundles/data/Chest.yaml:2: no data object named \"Chest2\""},
        {"bundles/data/Gift.yaml", "class: Relic\n", ""}, // a Relic, named below where a Loot is wanted
        {"bundles/ui/Beep.yaml", "sound:\n  layers:\n    - {waveform: Kazoo}\n",
         "content/bundles/ui/Beep.yaml:3: unknown waveform \"Kazoo\""},
        {"bundles/ui/Beep.yaml", "sound:\n  layers: []\n", "content/bundles/ui/Beep.yaml:2:"},
        {"bundles/ui/Click.wav", "RIFF", "content/bundles/ui/Click.wav:1: sounds are made from recipes"},
        {"bundles/ui/Knight.yaml", "name: [unclosed\n", "content/bundles/ui/Knight.yaml:"},
        {"bundles/stray/Thing.txt", "x", "content/bundles/stray/Thing.txt: this folder is not one of"},
        {"resources/Loc.txt", "{\"Keys\": [\n{\"ID\": 1, \"Key\": \"A\"},\n<<<<<<< mine\n]}",
         "content/resources/Loc.txt:3: the text table is not JSON"},
        {"resources/Loc.txt", "{\"Keys\": [{\"Key\": \"A\"}]}", "content/resources/Loc.txt:1: a row of the text"},
        {"project.yaml", "version: 4\nbundles: [ui, ../x]\n", "content/project.yaml:2: a bundle name is a relative"},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.file + ": " + row.text);
        // Clears the previous row's files, since some rows add a file that rewriting the sample
        // would not replace. The output folder is left alone, as no row may create it.
        fs::remove_all(m_root / "content");
        WriteSample();
        Write(row.file, row.text);
        std::string expected = row.expected;
        if (row.file == "bundles/data/Gift.yaml")
        {
            Write("bundles/data/Chest.yaml", "class: Loot\nnext: Gift\n");
            expected = "content/bundles/data/Chest.yaml:2: \"Gift\" is a Relic, not a Loot";
        }
        const PackResult result = Pack();
        // Has to stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(result.Ok());
        EXPECT_THAT(result.errors.front(), HasSubstr(expected));
        EXPECT_FALSE(fs::exists(m_root / "out"));
    }
}

TEST_F(PackerTest, ReportsEveryFaultNotOnlyTheFirst)
{
    WriteSample();
    Write("bundles/ui/A.yaml", "components:\n  - class: Nope\n");
    Write("bundles/ui/B.yaml", "class: Loot\ngold: lots\n");
    const PackResult result = Pack();
    // The exact count also shows that one fault does not bring follow-on errors with it. The order
    // is fixed too: A.yaml comes before B.yaml.
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_THAT(result.errors[0], HasSubstr("content/bundles/ui/A.yaml:2:"));
    EXPECT_THAT(result.errors[1], HasSubstr("content/bundles/ui/B.yaml:2:"));
}

TEST_F(PackerTest, SameSourcesGiveTheSameBytes)
{
    WriteSample();
    const PackResult first = Pack();
    ASSERT_TRUE(first.Ok()) << first.errors.front();
    // Held in memory, because the files themselves are deleted before the second pack.
    const auto ui = ReadAll(BundlePath("ui"));
    const auto manifest = ReadAll(BundlePath("Android"));

    // A fresh output folder, and sources written again later: nothing of time or place may reach the bytes.
    fs::remove_all(m_root / "out");
    fs::remove_all(m_root / "content");
    WriteSample();
    const PackResult second = Pack();
    ASSERT_TRUE(second.Ok());
    EXPECT_EQ(second.bundles, first.bundles);
    EXPECT_EQ(ReadAll(BundlePath("ui")), ui);
    EXPECT_EQ(ReadAll(BundlePath("Android")), manifest);

    // The manifest lists every bundle with the hash of its file's bytes.
    const engine::Manifest parsed = engine::Manifest::Parse(manifest);
    ASSERT_EQ(parsed.bundles.size(), 3u);
    EXPECT_EQ(parsed.bundles[0].name, "ui");
    // The hash covers the bundle file exactly as it lies on disk, so it can be recomputed from the
    // bytes read above.
    EXPECT_EQ(parsed.bundles[0].hash, engine::HashHex(ui));
    EXPECT_EQ(parsed.bundles[1].name, "prefabs/entities");

    // Changing one source changes that bundle's hash alone.
    Write("bundles/data/Chest.yaml", "class: Loot\ngold: 13\n");
    // Packs over the output of the second run, so existing files have to be replaced.
    const PackResult third = Pack();
    ASSERT_TRUE(third.Ok());
    EXPECT_EQ(third.bundles[0], first.bundles[0]);
    EXPECT_EQ(third.bundles[1], first.bundles[1]);
    // Index 2 is data, the third name in project.yaml, and the only bundle whose source was
    // changed.
    EXPECT_NE(third.bundles[2], first.bundles[2]);
}

/// The client's side: bundles from the packer, looked up by kind and name, templates built into live objects.
class PackedContentTest : public PackerTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it registers the classes and creates the folder that WriteSample
        // fills.
        PackerTest::SetUp();
        WriteSample();
        const PackResult result = Pack();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // loaded bundles.
        ASSERT_TRUE(result.Ok()) << result.errors.front();
        for (const auto& entry : engine::Manifest::Parse(ReadAll(BundlePath("Android"))).bundles)
            m_database.AddBundle(entry.name, ReadAll(BundlePath(entry.name)));
        m_resources.emplace(m_database, m_root / "out" / "resources.bundle");
    }

    engine::World m_world;
    engine::AssetDatabase m_database;
    // Optional because its file exists only after SetUp has packed. Declared last, it is destroyed
    // before the database it was constructed with.
    std::optional<engine::Resources> m_resources;
};

TEST_F(PackedContentTest, BuildsTemplatesWithTheirAssetsResolved)
{
    const auto knightTemplate = m_database.Find<engine::Template>("Knight", "prefabs/entities");
    ASSERT_TRUE(knightTemplate);
    // The template holds asset names such as Gem and Beep; the database passed here is where they
    // are looked up.
    engine::Object& knight = m_world.Build(knightTemplate->data, m_database);
    Badge* badge = knight.Get<Badge>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->count, 2);
    EXPECT_EQ(badge->mood, EMood::Angry);
    ASSERT_TRUE(badge->target);
    EXPECT_EQ(badge->target->name, "Shield");

    ASSERT_TRUE(badge->clip);
    EXPECT_EQ(badge->clip->SampleRate(), SOUND_SAMPLE_RATE);
    // The recipe's single layer lasts 0.05 seconds, so an empty clip would mean that nothing was
    // synthesised.
    EXPECT_GT(badge->clip->FrameCount(), 0u);

    // The SVG is rasterised at its sidecar's scale, and the sprite covers it with the sidecar's pivot and border.
    ASSERT_TRUE(badge->icon && badge->icon->texture);
    // The drawing is 20 by 10 and svgScale is 2, which gives 40 by 20 pixels.
    EXPECT_EQ(m_database.Find<engine::Texture>("Gem")->Size(), engine::Int2(40, 20));
    EXPECT_EQ(badge->icon->SizeInPixels(), engine::Vec2(40, 20));
    EXPECT_EQ(badge->icon->pivot, engine::Vec2(0.5f, 0));
    EXPECT_EQ(badge->icon->border, engine::Vec4(2, 2, 2, 2));

    // One asset, however many holders.
    EXPECT_EQ(m_database.Find<engine::Sprite>("Gem"), badge->icon);
    EXPECT_EQ(m_database.Find<engine::AudioClip>("Beep", "ui"), badge->clip);
    // The second argument limits the search to one bundle. Beep lies in ui, so asking data for it
    // gives null.
    EXPECT_EQ(m_database.Find<engine::AudioClip>("Beep", "data"), nullptr);
}

TEST_F(PackedContentTest, ReadsDataObjectsAndBuiltInResources)
{
    const auto chest = m_database.Find<Loot>("Chest");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->gold, 12);
    ASSERT_TRUE(chest->note);
    EXPECT_EQ(chest->note->text, "Hello\n");
    // Again the same instance: the reference inside the data object and a direct load by name must
    // share one asset.
    EXPECT_EQ(m_resources->Load<engine::TextAsset>("Text/Welcome"), chest->note);
    EXPECT_EQ(m_database.Find<Relic>("Chest"), nullptr) << "a Loot is not found as a Relic";

    const auto loots = m_database.AllOfKind<Loot>("data");
    ASSERT_EQ(loots.size(), 1u);
    EXPECT_EQ(loots[0], chest);
    // Without a bundle name the search covers every loaded bundle. Knight is the only template;
    // its child Shield does not count as one.
    EXPECT_EQ(m_database.AllOfKind<engine::Template>().size(), 1u);

    // The scenes are built in, and build against every loaded bundle.
    const auto scene = m_resources->SceneProvider()("Match");
    ASSERT_TRUE(scene);
    const auto roots = m_world.BuildScene(*scene->Find("objects"), m_database);
    // Knight and Camera. Shield hangs below Knight and is not a root.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "Knight");
    EXPECT_NE(roots[0]->Get<Badge>(), nullptr);
    // An unknown scene name gives an empty result, not an exception.
    EXPECT_FALSE(m_resources->SceneProvider()("Nowhere"));
}

TEST_F(PackedContentTest, RefusesDamagedBundles)
{
    const std::vector<uint8_t> good = ReadAll(BundlePath("prefabs/entities"));
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.emplace_back("empty", std::vector<uint8_t>{});
    // Half of a good file: the beginning is intact, but the data stops too early.
    cases.emplace_back("cut short", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2));
    cases.emplace_back("garbage", std::vector<uint8_t>(200, 0x5a));
    // A flipped byte inside the template's compressed data: only its checksum can tell.
    std::vector<uint8_t> flipped = good;
    // Flipping all eight bits changes the byte whatever its value was. The index needs a bundle
    // longer than 60 bytes.
    flipped[60] ^= 0xff;
    cases.emplace_back("flipped", flipped);
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        // A new database for each case, so that a template loaded earlier cannot hide the damage.
        engine::AssetDatabase database;
        // Both calls are inside, because damage may be noticed when the bundle is added or only
        // when the asset is read.
        EXPECT_ANY_THROW({
            database.AddBundle("prefabs/entities", bytes);
            database.Find<engine::Template>("Knight");
        });
    }
}

TEST_F(PackedContentTest, DataObjectThatNamesItselfIsAnError)
{
    Write("bundles/data/Chest.yaml", "class: Loot\nnext: Chest\n");
    // Packing succeeds, since Chest does exist as a data object; the loop is only refused when the
    // object is loaded.
    ASSERT_TRUE(Pack().Ok());
    // The fixture's own database already holds the sample's data bundle, so the repacked one goes
    // into a new one.
    engine::AssetDatabase database;
    database.AddBundle("data", ReadAll(BundlePath("data")));
    EXPECT_THROW(database.Find<Loot>("Chest"), engine::ContentError);
}

// Packs the project's real content folder. It uses no fixture, so it registers the content classes
// and removes its output itself.
TEST(SampleContent, Packs)
{
    RegisterContentClasses();
    const fs::path output = fs::temp_directory_path() / ("morvale-sample-" + std::to_string(std::random_device{}()));
    const PackResult result = Pack(MORVALE_CONTENT_SOURCE, output);
    // The result is already in memory, so the files can go before the checks.
    fs::remove_all(output);
    EXPECT_TRUE(result.Ok()) << result.errors.front();
    // Has to be changed together with the bundle list of the real project.
    EXPECT_EQ(result.bundles.size(), 6u);
}

} // namespace
} // namespace packer
