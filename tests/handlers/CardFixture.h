#pragma once

// The booted client with the match's hand on screen: the real HUD panel from the packed bundle, a catalogue of the
// game's twelve cards, an entity manager with the shipped ghost templates, a terrain with one playable area, the
// battlefield camera, and fingers put into the input pump. The game server is not connected: what the client sends
// is read from the player manager's bookkeeping, and the server's answers are fed as packets to the dispatch.
#include "Backend.h"
#include "app/Client.h"
#include "boot/ClientLoop.h"
#include "core/Core.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessageManager.h"
#include "core/overlays/PopUpPanel.h"
#include "core/ui/UIManager.h"
#include "engine/Engine.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/services/Http.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/PlayerManager.h"
#include "match/cards/DraggableCard.h"
#include "match/cards/GameCard.h"
#include "match/ghost/Ghost.h"
#include "match/hud/HUDPanel.h"
#include "match/teams/TeamManager.h"
#include "net/NetworkManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/OpcodeTable.h"
#include "world/camera/CameraManager.h"
#include "world/entities/EntityManager.h"
#include "world/terrain/TerrainManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace morvale::testing
{

namespace fs = std::filesystem;

/// One variant of the test catalogue.
struct CatalogueRow
{
    const char* card;
    const char* variant;
    const char* ghost;
    int count;
    uint8_t cost;
    uint32_t cooldown;
    EArchetype archetype;
    const char* label;
};

/// The game's catalogue, as the web API serves it.
inline const std::vector<CatalogueRow>& Catalogue()
{
    static const std::vector<CatalogueRow> rows{
        {"Card_Farmer", "Base", "Ghost_Farmer_01", 3, 2, 2500, EArchetype::Swarm, "Farmers"},
        {"Card_Farmer", "Veteran", "Ghost_Farmer_01", 3, 2, 2500, EArchetype::Swarm, "Old farmers"},
        {"Card_Dog", "Base", "Ghost_Dog_01", 4, 2, 2000, EArchetype::Swarm, "Dogs"},
        {"Card_Engineer", "Base", "Ghost_Engineer_01", 1, 3, 4000, EArchetype::Summoner, "Engineer"},
        {"Card_Gunslinger", "Base", "Ghost_Gunslinger_01", 1, 3, 3000, EArchetype::SingleDamage, "Gunslinger"},
        {"Card_Gunslinger", "Veteran", "Ghost_Gunslinger_01", 1, 3, 3000, EArchetype::SingleDamage, "Gun veteran"},
        {"Card_Lasso", "Base", "Ghost_Lasso_01", 1, 3, 3000, EArchetype::Control, "Lasso"},
        {"Card_Miner", "Base", "Ghost_Miner_01", 2, 3, 3000, EArchetype::Tank, "Miners"},
        {"Card_Rider", "Base", "Ghost_Rider_01", 1, 4, 4000, EArchetype::Tank, "Rider"},
        {"Card_Rifleman", "Base", "Ghost_Rifleman_01", 2, 4, 4000, EArchetype::MultiDamage, "Riflemen"},
        {"Card_Wagon", "Base", "Ghost_Wagon_01", 1, 5, 6000, EArchetype::Tank, "Wagon"},
        {"Card_Whip", "Base", "Ghost_Whip_01", 1, 3, 3000, EArchetype::Control, "Whip"},
        {"Card_Dynamite", "Base", "Ghost_Spell_Dynamite_01", 1, 3, 5000, EArchetype::MultiDamage, "Dynamite"},
        {"Card_Dynamite", "Big", "Ghost_Spell_Dynamite_01", 1, 3, 5000, EArchetype::MultiDamage, "Big dynamite"},
        {"Card_Heal", "Base", "Ghost_Spell_Heal_01", 1, 2, 3000, EArchetype::Support, "Heal"},
    };
    return rows;
}

/// A new account's hand.
inline const std::vector<std::pair<std::string, std::string>>& SkirmishHand()
{
    static const std::vector<std::pair<std::string, std::string>> hand{
        {"Card_Farmer", "Base"}, {"Card_Dog", "Base"},      {"Card_Gunslinger", "Base"},
        {"Card_Miner", "Base"},  {"Card_Rifleman", "Base"}, {"Card_Dynamite", "Base"},
    };
    return hand;
}

class CardFixture : public ::testing::Test
{
protected:
    /// The card tray's slots at the reference size: x of each slot's middle, and the middle of a card's height.
    static constexpr float MAP_Y = 500;

    CardFixture()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        m_folder = fs::temp_directory_path() / ("morvale-cards-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    ~CardFixture() override
    {
        m_client.reset();
        m_backend.reset();
        fs::remove_all(m_folder);
    }

    /// Boots, fills the catalogue and the hand, and shows the HUD over a small battlefield.
    void StartMatch(const std::vector<std::pair<std::string, std::string>>& a_hand = SkirmishHand())
    {
        backend::Backend::Options options;
        options.contentDir = engine::Resources::DefaultPath().parent_path();
        options.stateDir = m_folder / "backend";
        m_backend = std::make_unique<backend::Backend>(std::move(options));
        m_backend->Start();
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        line.size = m_windowSize;
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        ASSERT_TRUE(RunUntil([] { return Core::Instance().started() && Core::Instance().cardManager; }));
        Frames(2);

        FillCatalogue();
        std::vector<std::shared_ptr<CardVariant>> variants;
        variants.reserve(a_hand.size());
        for (const auto& [card, variant] : a_hand)
            variants.push_back(Cards().GetCardVariant(card, variant));
        Cards().GetCurrentModeHands()->GetHandById(0)->SetCardVariantList(variants);

        BuildBattlefield();
        Player().teamId = 0;
        Core::Instance().teamManager->SetTeam(0, "Home");
        UIManager& ui = *Core::Instance().uiManager;
        ui.LoadPanel(HUDPanel::PANEL_NAME);
        m_hud = engine::Ref<HUDPanel>(ui.GetPanel<HUDPanel>(HUDPanel::PANEL_NAME));
        ASSERT_TRUE(m_hud);
        Player().hudPanelRef = m_hud;
        SetIncome(10000);
        ui.DisplayPanel(HUDPanel::PANEL_NAME);
        m_hud->UpdateCards();
        // The start screen and whatever it says stand in for the match scene that would have replaced them.
        ui.HideAllPanelExcept({HUDPanel::PANEL_NAME, "MessagePanel"});
        if (PopUpPanel* popup = Core::Instance().popupPanel())
            popup->GetObject().SetActive(false);
        Frames(3);
    }

    void FillCatalogue()
    {
        Cards().Clear();
        std::shared_ptr<Card> card;
        uint8_t id = 0;
        for (const CatalogueRow& row : Catalogue())
        {
            if (!card || card->cardName != row.card)
            {
                if (card)
                    Cards().AddCard(card);
                card = std::make_shared<Card>(id++, row.card, row.label, "");
            }
            card->AddVariant(row.variant, row.label, "", row.ghost, 0.3f, row.count, row.cost, 0, row.archetype,
                             row.cooldown, 100, 10, 1, 1, true);
        }
        Cards().AddCard(card);
    }

    /// An entity manager, a terrain whose one area covers the whole view, and the camera of a match.
    void BuildBattlefield()
    {
        engine::World& world = m_client->GetEngine().GetWorld();
        engine::Object& match = world.CreateObject("Battlefield");
        m_entities = engine::Ref<EntityManager>(match.Add<EntityManager>());
        m_entities->Init();
        m_terrain = engine::Ref<TerrainManager>(match.Add<TerrainManager>());
        m_terrain->Enter();
        stc_MatchData::ActionAreaData area;
        area.actionAreaId = 1;
        area.flags = static_cast<uint8_t>(ESpawnFlag::Unit) | static_cast<uint8_t>(ESpawnFlag::Spell);
        area.rectangleAreaDataList.push_back({{0, 0}, 200, 200});
        m_terrain->AddActionArea(area);
        m_terrain->SetActionAreaUsability(1, true);

        engine::Object& cameraObject = world.CreateObject("MatchCamera");
        cameraObject.GetTransform().SetWorldPosition({0, 0, -10});
        engine::Camera& camera = cameraObject.Add<engine::Camera>();
        camera.orthographicSize = 3.6f;
        camera.depth = 1;
        camera.main = true;
        camera.backgroundColor = engine::Color{0.78f, 0.66f, 0.47f, 1};
        m_camera = engine::Ref<engine::Camera>(camera);
    }

    bool RunUntil(const std::function<bool()>& a_done) { return test::RunUntil(*m_client, a_done); }

    void Frames(int a_count, double a_seconds = 1.0 / 60) { test::Frames(*m_client, a_count, a_seconds); }
    /// Frames of 1/60 s adding up to a_seconds.
    void Wait(double a_seconds) { Frames(static_cast<int>(std::lround(a_seconds * 60))); }

    static CardManager& Cards() { return *Core::Instance().cardManager; }
    static PlayerManager& Player() { return *Core::Instance().playerManager; }
    /// The server clock reads 0 without a game server, so a checkpoint is the income from then on.
    static void SetIncome(int32_t a_value) { Player().SetIncome(a_value, 1); }

    GameCard& Slot(int a_slot) { return *m_hud->GetCard(a_slot); }
    static DraggableCard& Drag(GameCard& a_card) { return *a_card.draggableCard; }

    static engine::Vec2 Center(const engine::Object& a_object)
    {
        return dynamic_cast<const engine::RectTransform&>(a_object.GetTransform()).WorldBox().Center();
    }
    engine::Vec2 CardAt(int a_slot) { return Center(Slot(a_slot).GetObject()); }
    static engine::Vec2 Map() { return {640, MAP_Y}; }

    void Send(engine::EPointerPhase a_phase, engine::Vec2 a_at)
    {
        m_client->GetEngine().GetInput().Inject(engine::PointerEvent{0, a_phase, a_at});
    }
    void Tap(engine::Vec2 a_at)
    {
        Send(engine::EPointerPhase::Down, a_at);
        Frames(1);
        Send(engine::EPointerPhase::Up, a_at);
        Frames(1);
    }
    /// Presses at a_from, moves in steps past the drag threshold to a_to and releases there.
    void DragTo(engine::Vec2 a_from, engine::Vec2 a_to)
    {
        Send(engine::EPointerPhase::Down, a_from);
        Frames(1);
        for (int step = 1; step <= 6; ++step)
        {
            Send(engine::EPointerPhase::Move, a_from + (a_to - a_from) * (static_cast<float>(step) / 6));
            Frames(1);
        }
        Send(engine::EPointerPhase::Up, a_to);
        Frames(2);
    }

    /// Hands a server message to the dispatch as the network manager does with a received packet.
    template <class T>
    bool Receive(const T& a_record)
    {
        const std::vector<uint8_t> bytes = WritePacket(a_record);
        return Core::Instance().packetManager->ReceivePacketData(bytes, nullptr);
    }

    /// The floating messages on screen, newest first.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const engine::Ref<FloatingMessage>& message : Core::Instance().messageManager->normalMessageList)
            if (message && message->text)
                texts.push_back(message->text->text);
        return texts;
    }

    /// Failures reported under a_title.
    int Reports(const std::string& a_title) const
    {
        std::ifstream file(m_folder / "client" / "crash-reports.jsonl");
        int count = 0;
        for (std::string line; std::getline(file, line);)
            if (line.find("\"" + a_title + "\"") != std::string::npos)
                ++count;
        return count;
    }

    /// Writes the screen as a PNG when MORVALE_SCREENSHOTS names a folder.
    void Screenshot(const std::string& a_name)
    {
        const char* folder = std::getenv("MORVALE_SCREENSHOTS");
        if (folder == nullptr)
            return;
        const engine::Int2 size{1280, 720};
        const std::vector<uint32_t> pixels =
            m_client->GetEngine().GetRenderer().ReadPixels(engine::Box::FromSize({0, 0}, engine::Vec2(size)));
        const fs::path ppm = fs::path(folder) / (a_name + ".ppm");
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << size.x << " " << size.y << "\n255\n";
        for (const uint32_t pixel : pixels)
        {
            const char rgb[3] = {static_cast<char>(pixel & 0xff), static_cast<char>((pixel >> 8) & 0xff),
                                 static_cast<char>((pixel >> 16) & 0xff)};
            out.write(rgb, 3);
        }
    }

    /// The window the client opens, in pixels; set before StartMatch.
    engine::Int2 m_windowSize{1280, 720};
    fs::path m_folder;
    std::unique_ptr<backend::Backend> m_backend;
    std::unique_ptr<Client> m_client;
    engine::Ref<HUDPanel> m_hud;
    engine::Ref<EntityManager> m_entities;
    engine::Ref<TerrainManager> m_terrain;
    engine::Ref<engine::Camera> m_camera;
};

} // namespace morvale::testing
