#pragma once

// Players signed in on the home listener of a stand-in backend, over real sockets.

#include "BackendFixture.h"
#include "SessionClient.h"

#include "protocol/records/HomeMessages.h"
#include "protocol/records/SessionMessages.h"

#include <memory>
#include <optional>

namespace backend::test
{

/// A player signed in on the home listener, its first messages read.
struct HomePlayer
{
    BackendState::Credentials account;
    std::string guid;
    std::string jwt;
    std::unique_ptr<ParsedToken> token;
    std::unique_ptr<SessionClient> home;
    std::optional<morvale::stc_UpdatePlayerData> playerData;
    std::optional<morvale::stc_UpdateCardCollection> collection;
    std::optional<morvale::stc_UpdateHands> hands;
};

class HomeTest : public BackendTest
{
protected:
    /// How long to wait for a message that should not come.
    static constexpr std::chrono::milliseconds SILENCE{300};

    /// A new account, named when a_nickname is not empty.
    HomePlayer SignIn(const std::string& a_nickname = "")
    {
        const auto account = CreateAccount();
        if (!a_nickname.empty())
            client->Put("/v1/user/nickname", BearerOf(LogIn(account)), "nickname=" + a_nickname, FORM);
        return SignIn(account);
    }

    HomePlayer SignIn(const BackendState::Credentials& a_account)
    {
        HomePlayer player;
        player.account = a_account;
        player.guid = a_account.guid;
        player.jwt = LogIn(a_account);
        player.token = std::make_unique<ParsedToken>(FetchServerToken(player.jwt));
        player.home = std::make_unique<SessionClient>(server->HomePort(), *player.token);
        EXPECT_TRUE(player.home->WaitConnected());
        player.home->Send(player.token->HomeAuthentication());
        EXPECT_TRUE(player.home->Receive<morvale::stc_AuthSuccess>());
        EXPECT_TRUE(player.home->Receive<morvale::stc_Version>());
        player.playerData = player.home->Receive<morvale::stc_UpdatePlayerData>();
        player.collection = player.home->Receive<morvale::stc_UpdateCardCollection>();
        player.hands = player.home->Receive<morvale::stc_UpdateHands>();
        return player;
    }

    /// The session authenticates on the game listener with the player's server token.
    bool AuthenticatesOnGame(const HomePlayer& a_player, const std::string& a_session)
    {
        SessionClient game(server->GamePort(), *a_player.token);
        if (!game.WaitConnected())
            return false;
        game.Send(a_player.token->GameAuthentication(a_session));
        return game.Receive<morvale::stc_AuthSuccess>().has_value();
    }

    static std::vector<HandSlot> SlotsOf(const morvale::stc_UpdateHands::Hand& a_hand)
    {
        std::vector<HandSlot> slots;
        for (const auto& card : a_hand.cards)
            slots.push_back({card.cardName, card.variantName});
        return slots;
    }
};

} // namespace backend::test
