// A hand edited in the booted client, by drag and by tap, goes to the real stand-in home server, which keeps it and
// hands it back to the next session of the same account.
#include "Backend.h"
#include "BackendState.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/modes/ModeManager.h"
#include "core/ui/UIManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/platform/Input.h"
#include "engine/scene/Object.h"
#include "engine/services/Http.h"
#include "engine/ui/RectTransform.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "menus/hands/HandEditTabPanel.h"
#include "menus/hands/HandEditTabState.h"
#include "menus/hands/UICardHandEdit.h"
#include "menus/mainmenu/MainMenuTabState.h"
#include "menus/navbar/NavBarPanel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace morvale
{
namespace
{

namespace fs = std::filesystem;
using Slots = std::vector<std::string>;

// Drives one account through two client sessions against a live local server. The constructor
// starts the server on a private folder, and Boot creates a client whose data lives in that
// folder, so a second Boot logs in as the same account. Pointer events are injected one per frame
// and aimed at the on-screen centre of real objects. What the edit did is read back through the
// client's own managers and then from the server's state, before a fresh client has to show the
// same hand.
class HandRoundTripTest : public ::testing::Test
{
protected:
    static constexpr double FRAME = 1.0 / 60;

    // Starts the server before any client exists, because Boot builds the client's command line
    // from it. The process id keeps parallel runs apart, and the folder is cleared first in case
    // an earlier process with the same id left one behind.
    HandRoundTripTest()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-hands-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "backend");
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
    }

    // The client goes first, while the server it talks to is still up; the folder goes last, once
    // neither uses it.
    ~HandRoundTripTest() override
    {
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    /// Boots (again) on the same data folder, so on the same account, and waits for the main menu and the hands.
    void Boot(const Slots& a_expectedHand)
    {
        // The old client must be gone before the new one is built. Plain assignment would
        // construct the second while the first still lived, and both would share Core::Instance().
        m_client.reset();
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        ASSERT_TRUE(RunUntil([&] { return Current<MainMenuTabState>() && HandNames() == a_expectedHand; }))
            << "the server's hand";
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done); }

    // Gives null both while the mode manager does not exist yet and when another state is current,
    // so it can be polled from the first frame of a boot.
    template <class T>
    static T* Current()
    {
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? dynamic_cast<T*>(modes->CurrentState()) : nullptr;
    }

    // Returns an empty list until the cards are loaded, which makes a polled comparison fail
    // instead of reading a missing hand. A vacant slot yields an empty name, so positions still
    // match slot numbers.
    static Slots HandNames()
    {
        const CardManager* cards = Core::Instance().cardManager.get();
        if (!cards || cards->GetCardList().empty())
            return {};
        Slots names;
        const auto hand = Core::Instance().cardManager->GetCurrentModeHands()->GetActiveHand();
        for (int slot = 0; slot < Hand::cardCount; ++slot)
        {
            const auto variant = hand->GetCardVariantInSlot(slot);
            names.push_back(variant ? variant->fullName() : "");
        }
        return names;
    }

    static HandEditTabPanel& Editor()
    {
        return *Core::Instance().uiManager->GetPanel<HandEditTabPanel>(HandEditTabPanel::PANEL_NAME);
    }

    static engine::Vec2 Centre(const engine::Object& a_object)
    {
        return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
    }

    // One step per event, so that the client sees each phase in a frame of its own.
    void Press(engine::EPointerPhase a_phase, engine::Vec2 a_at)
    {
        m_client->GetEngine().GetInput().Inject(engine::PointerEvent{0, a_phase, a_at});
        m_client->Step(FRAME);
    }

    void Tap(const engine::Object& a_object)
    {
        ASSERT_TRUE(a_object.ActiveInHierarchy()) << a_object.name;
        Press(engine::EPointerPhase::Down, Centre(a_object));
        Press(engine::EPointerPhase::Up, Centre(a_object));
    }

    // Both centres are taken before the press, since the drag itself may move the objects. With x
    // going from 100 to 180, the eight moves land on 110, 120 and so on up to 180, where the
    // release follows.
    void Drag(const engine::Object& a_from, const engine::Object& a_to)
    {
        const engine::Vec2 from = Centre(a_from);
        const engine::Vec2 to = Centre(a_to);
        Press(engine::EPointerPhase::Down, from);
        for (int step = 1; step <= 8; ++step)
            Press(engine::EPointerPhase::Move, from + (to - from) * (step / 8.0f));
        Press(engine::EPointerPhase::Up, to);
    }

    engine::Object& NavTab(const std::string& a_name)
    {
        return *Core::Instance().uiManager->GetPanel<NavBarPanel>("NavBarPanel")->GetObject().Find(a_name);
    }
    engine::Object& Tile(const std::string& a_fullName) { return Editor().GetUICardHandEdit(a_fullName)->GetObject(); }
    // Slots count from 0; at() throws for a number outside the editor's list.
    engine::Object& Slot(int a_slot) { return Editor().selectedCard.at(static_cast<size_t>(a_slot))->GetObject(); }

    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
};

TEST_F(HandRoundTripTest, AHandEditedByDragAndByTapIsTheOneTheServerHandsBackToTheNextSession)
{
    const Slots start = {"Card_Farmer_Base", "Card_Dog_Base",      "Card_Gunslinger_Base",
                         "Card_Miner_Base",  "Card_Rifleman_Base", "Card_Dynamite_Base"};
    Boot(start);
    Tap(NavTab("Hands"));
    ASSERT_NE(Current<HandEditTabState>(), nullptr);

    // Dropped on slot 1, the veteran farmer takes the dog's slot, and the dog goes where the farmer was.
    Drag(Tile("Card_Farmer_Veteran"), Slot(1));
    // Tapped, then a slot tapped: the heal takes the dynamite's slot.
    Tap(Tile("Card_Heal_Base"));
    // Slot 5 is the last of the six, the one holding the dynamite in the starting hand.
    Tap(Slot(5));
    const Slots edited = {"Card_Dog_Base",   "Card_Farmer_Veteran", "Card_Gunslinger_Base",
                          "Card_Miner_Base", "Card_Rifleman_Base",  "Card_Heal_Base"};
    ASSERT_EQ(HandNames(), edited);

    Tap(NavTab("Play"));
    // Read now, because the second Boot replaces this client and its managers.
    const std::string account = Core::Instance().playerManager->playerGuid();
    std::vector<backend::HandSlot> expected;
    // Splits at the last underscore, as the card's own name contains one: "Card_Farmer_Veteran"
    // becomes "Card_Farmer" and "Veteran".
    for (const std::string& name : edited)
        expected.push_back({name.substr(0, name.rfind('_')), name.substr(name.rfind('_') + 1)});
    ASSERT_TRUE(RunUntil([&] { return m_backend->State().HandOf(account) == expected; })) << "the server keeps it";

    // The edited hand differs from the starting one in slots 0, 1 and 5, so a session given the
    // starting hand would never satisfy this wait.
    Boot(edited);
    // Rules out a new account that happened to show the expected hand.
    EXPECT_EQ(Core::Instance().playerManager->playerGuid(), account);
}

} // namespace
} // namespace morvale
