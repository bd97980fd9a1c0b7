// The booted client in its menus, for the clan screens: the home server's clan answers are handed to the packet
// manager's dispatch, and what the client asks goes to the test's home server.
#pragma once

#include "MainMenuFixture.h"
#include "boot/ClientLoop.h"
#include "core/events/EventArgs.h"
#include "core/events/EventManager.h"
#include "core/loc/LocalizationManager.h"
#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessageManager.h"
#include "core/overlays/PopUpPanel.h"
#include "engine/render/Renderer.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanTabPanel.h"
#include "menus/clans/ClanTabState.h"
#include "menus/navbar/NavBarPanel.h"
#include "protocol/records/HomeMessages.h"

#include <cstdlib>
#include <map>

namespace morvale::testing
{

/// Counts the named events fired, with the boolean of the last one that carried arguments.
struct EventLog
{
    // One entry for each firing, in order and with repeats, so it shows the sequence as well as
    // the counts.
    std::vector<std::string> fired;
    // Written only by events that carry arguments. A bare event leaves the earlier value in place,
    // so check the count before relying on it.
    bool lastBool = false;

    void Watch(const std::string& a_name)
    {
        // Each handler has its own heap allocation because the event manager keeps its address.
        // Held by value, the handlers would move when the vector grows and the registrations would
        // point to old memory.
        m_handlers.push_back(std::make_unique<Handler>(Handler{this, a_name}));
        // One of the two is called, by whether the event carries arguments.
        Core::Instance().eventManager->RegisterEvent(a_name, m_handlers.back().get(), &Handler::OnFired);
        Core::Instance().eventManager->RegisterEvent(a_name, m_handlers.back().get(), &Handler::OnFiredBare);
    }
    ~EventLog()
    {
        // The client may already have taken the event manager down, and then there is nothing left
        // to unregister from. Otherwise both registrations are removed here, before the member
        // vector frees the handlers.
        if (EventManager* events = Core::Instance().eventManager.get())
            for (const auto& handler : m_handlers)
            {
                events->UnregisterEvent(handler->name, handler.get(), &Handler::OnFired);
                events->UnregisterEvent(handler->name, handler.get(), &Handler::OnFiredBare);
            }
    }
    size_t Count(const std::string& a_name) const
    {
        return static_cast<size_t>(std::count(fired.begin(), fired.end(), a_name));
    }

private:
    struct Handler
    {
        // Points back to the log that made the handler, so a log has to stay where it was created
        // for as long as it watches.
        EventLog* log;
        std::string name;
        void OnFired(EventArgs& a_args)
        {
            log->fired.push_back(name);
            log->lastBool = a_args.boolArg;
        }
        void OnFiredBare() { log->fired.push_back(name); }
    };
    std::vector<std::unique_ptr<Handler>> m_handlers;
};

class ClanFixture : public MainMenuFixture
{
protected:
    /// Boots at that window size, as Boot does at 1280 x 720.
    void BootAt(engine::Int2 a_size)
    {
        CommandLine line = test::BackendLine(*m_backend, m_folder / "client");
        // The size goes into the command line for the window and into m_size for Screenshot, and
        // the two have to agree.
        line.size = a_size;
        m_size = a_size;
        m_client = std::make_unique<Client>(line, Client::Options{true, true});
        // The server manager appears only while the client is starting, so the test waits for it
        // before giving it the home server's port. The second wait needs that address, as it ends
        // only when the menu is up and the connection is made.
        ASSERT_TRUE(RunUntil([] { return Core::Instance().serverManager != nullptr; }));
        Core::Instance().serverManager->SetHomeAddress("127.0.0.1", m_home->Port());
        ASSERT_TRUE(RunUntil([this] { return MainMenu() != nullptr && service.Connected(); }));
    }

    template <class T>
    void Receive(const T& a_record)
    {
        // The record is written to packet bytes and goes through the normal dispatch, so its
        // encoding and decoding are covered too. On failure the record's name is printed.
        ASSERT_TRUE(Core::Instance().packetManager->ReceivePacketData(WritePacket(a_record), nullptr)) << T::NAME;
    }

    static PlayerManager& player() { return *Core::Instance().playerManager; }
    static PopUpPanel& popup() { return *Core::Instance().popupPanel(); }
    static ClanTabPanel& tab() { return Panel<ClanTabPanel>("ClanTabPanel"); }

    static ClanTabState* ClanState()
    {
        // Null when there is no mode manager or another state is current, so it can be polled
        // while the client is still changing state.
        const ModeManager* modes = Core::Instance().modeManager.get();
        return modes ? dynamic_cast<ClanTabState*>(modes->CurrentState()) : nullptr;
    }

    /// Through the nav bar, as the player does.
    void OpenClanTab()
    {
        Tap(Find(Panel<NavBarPanel>("NavBarPanel"), "Clans"));
        // The tap only starts the change of state, so callers can rely on the clan state only
        // after this wait, which gives up after five seconds.
        ASSERT_TRUE(RunUntil([] { return ClanState() != nullptr; }, std::chrono::seconds(5)));
    }

    /// Makes the player a member of a_clanGuid with a_role, through the player data and the clan's details.
    void JoinAs(const std::string& a_clanGuid, const std::string& a_name, EClanRole a_role,
                std::vector<stc_GetClanInfoSuccess::Player> a_others = {})
    {
        // The player data comes first, so the client already knows its clan guid when that clan's
        // details arrive.
        Receive(Record<stc_UpdatePlayerData>(
            [&](auto& a_r)
            {
                a_r.nickname = "Me";
                a_r.clanGuid = a_clanGuid;
                a_r.level = 20;
            }));
        // The local player is put at the front under the client's own guid, with the same name and
        // level as in the player data. Callers pass only the other members: two others give a clan
        // of three.
        a_others.insert(a_others.begin(), Member(player().playerGuid(), "Me", a_role, 20));
        Receive(Details(a_clanGuid, a_name, std::move(a_others)));
    }

    static stc_GetClanInfoSuccess::Player Member(std::string a_guid, std::string a_name, EClanRole a_role,
                                                 uint8_t a_level)
    {
        stc_GetClanInfoSuccess::Player member;
        member.guid = std::move(a_guid);
        member.name = std::move(a_name);
        member.role = static_cast<uint8_t>(a_role);
        member.level = a_level;
        return member;
    }

    static stc_GetClanInfoSuccess Details(std::string a_guid, std::string a_name,
                                          std::vector<stc_GetClanInfoSuccess::Player> a_members, bool a_private = false,
                                          uint8_t a_minLevel = 1)
    {
        stc_GetClanInfoSuccess details;
        details.clanGuid = std::move(a_guid);
        details.name = std::move(a_name);
        details.localization = "EU";
        details.minLevel = a_minLevel;
        // Counted before the list is moved into the record two lines further down. Taken after the
        // move, the count would no longer be reliable.
        details.memberCount = static_cast<uint8_t>(a_members.size());
        details.isPrivate = a_private;
        details.players = std::move(a_members);
        return details;
    }

    /// The floating messages on screen, newest first.
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        // Entries whose message is gone or that have no text object are skipped, so the result can
        // be shorter than the manager's list.
        for (const engine::Ref<FloatingMessage>& message : Core::Instance().messageManager->normalMessageList)
            if (message && message->text)
                texts.push_back(message->text->text);
        return texts;
    }

    static void Language(ELanguage a_language) { LocalizationManager::Instance().LoadLanguage("Loc", a_language); }

    /// Draws a frame and writes the screen as a PPM when MORVALE_SCREENSHOTS names a folder.
    void Screenshot(const std::string& a_name)
    {
        const char* folder = std::getenv("MORVALE_SCREENSHOTS");
        // Leaves before the extra step, so a normal run has the same frames as if the call were
        // not there. With the variable set, each screenshot moves the client on by one frame.
        if (folder == nullptr)
            return;
        m_client->Step(FRAME);
        const std::vector<uint32_t> pixels =
            m_client->GetEngine().GetRenderer().ReadPixels(engine::Box::FromSize({0, 0}, engine::Vec2(m_size)));
        // Binary mode keeps a pixel byte equal to a newline from being translated on Windows. The
        // folder has to exist, as opening a file does not create it.
        std::ofstream out(fs::path(folder) / (a_name + ".ppm"), std::ios::binary);
        out << "P6\n" << m_size.x << " " << m_size.y << "\n255\n";
        for (const uint32_t pixel : pixels)
        {
            // Red is in the lowest byte, then green, then blue, and the top byte is left out
            // because PPM has no alpha. 0xff332211 is written as 11, 22, 33.
            const char rgb[3] = {static_cast<char>(pixel & 0xff), static_cast<char>((pixel >> 8) & 0xff),
                                 static_cast<char>((pixel >> 16) & 0xff)};
            out.write(rgb, 3);
        }
    }

    // The size Boot uses, replaced by BootAt. The area read from the renderer and the image header
    // both come from it.
    engine::Int2 m_size{1280, 720};
};

} // namespace morvale::testing
