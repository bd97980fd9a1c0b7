/*
 * Shows a player's name and hand in the lobby and sends the local player's choice of variant or
 * hand to the game server. SetPlayerInfo subscribes a line to its player's OnHandChanged, and each
 * change runs through OnHandUpdate, SetHand and SetCardInSlot to the cards. All lines share two
 * static references, the enemy whose hand is displayed and the line that opened it;
 * DisplayEnemyHand sets them together and HideEnemyHandDisplayer clears them together.
 */
#include "match/lobby/LobbyPlayerLine.h"

#include "core/Core.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/Hand.h"
#include "match/teams/PlayerInfo.h"
#include "match/teams/TeamManager.h"
#include "protocol/PacketManager.h"
#include "protocol/records/ClientMessages.h"

namespace morvale
{

namespace
{

// The callers have already changed the hand on screen and wait for no answer, so the message is
// sent reliably: a lost one would leave the server with another choice.
void SendToGame(const ClientToServerInfo& a_message)
{
    Core::Instance().packetManager->SendClientToServerInfo(EServerType::Game, a_message, 0, EEnetPacketFlag::Reliable);
}

void ShowName(engine::Label* a_label, const PlayerInfo& a_player)
{
    if (!a_label)
        return;
    a_label->SetText(a_player.name());
    a_label->color = Core::Instance().teamManager->GetTeamColor(a_player.teamId());
}

} // namespace

// ---- LobbyCard ----

void LobbyCard::Describe(engine::Class<LobbyCard>& a_class)
{
    a_class.Field("button", &LobbyCard::button).Operation("OnCardClick", &LobbyCard::OnCardClick);
}

void LobbyCard::SetCardInfos(std::shared_ptr<CardVariant> a_variant)
{
    GenericCard::SetCardInfos(std::move(a_variant));
    // A card whose portrait is not drawn yet shows its frame, name and cost rather than a blank patch.
    if (engine::Image* portrait = portraitImage.Get())
        portrait->SetEnabled(portrait->sprite != nullptr);
}

void LobbyCard::OnCardClick(int a_slotId)
{
    const std::shared_ptr<CardVariant> shown = cardVariantData;
    if (!shown)
        return;
    const std::shared_ptr<CardVariant> next = shown->GetNextOwnedVariant();
    // With no other owned variant there is nothing to change, so neither the hand nor the server
    // is touched.
    if (!next || next == shown)
        return;
    CardManager& cards = *Core::Instance().cardManager;
    const std::shared_ptr<ModeHands> hands = cards.GetCurrentModeHands();
    // The active hand is changed as well as this card; otherwise the next SetHand from that hand
    // would bring the former variant back.
    hands->GetHandById(hands->activeHandIndex)->SetCardInSlot(next, a_slotId);
    SetCardInfos(next);

    cts_SelectVariant message;
    message.mode = cards.activeModeName();
    message.cardIndex = static_cast<uint8_t>(a_slotId);
    message.variantName = next->variantName();
    SendToGame(message);
}

// ---- LobbyPlayerLine ----

void LobbyPlayerLine::Describe(engine::Class<LobbyPlayerLine>& a_class)
{
    a_class.Field("playerName", &LobbyPlayerLine::playerName)
        .Field("lobbyCards", &LobbyPlayerLine::lobbyCards)
        .Field("enemyHandPopup", &LobbyPlayerLine::enemyHandPopup)
        .Field("enemyNamePopup", &LobbyPlayerLine::enemyNamePopup)
        .Operation("OnSwapHandButtonClicked", &LobbyPlayerLine::OnSwapHandButtonClicked)
        .Operation("DisplayEnemyHand", &LobbyPlayerLine::DisplayEnemyHand)
        .Operation("HideEnemyHandDisplayer", &LobbyPlayerLine::HideEnemyHandDisplayer);
}

void LobbyPlayerLine::SetPlayerInfo(std::shared_ptr<PlayerInfo> a_player)
{
    // LobbyTeamBox::UpdateTeam passes the player again on every update, so an unchanged one must
    // not refill the cards or renew the subscription.
    if (a_player == m_playerInfo)
        return;
    // Has to come before m_playerInfo is replaced, because Unsubscribe removes the handler from
    // the player held there.
    Unsubscribe();
    m_playerInfo = std::move(a_player);
    if (!m_playerInfo)
        return;
    ShowName(playerName.Get(), *m_playerInfo);
    OnHandUpdate();
    m_playerInfo->OnHandChanged.Add(this, &LobbyPlayerLine::OnHandUpdate);
    const bool mine = m_playerInfo->isMe();
    for (const auto& card : lobbyCards)
        if (card && card->button)
            card->button->SetInteractable(mine);
}

void LobbyPlayerLine::Unsubscribe()
{
    if (m_playerInfo)
        m_playerInfo->OnHandChanged.Remove(this, &LobbyPlayerLine::OnHandUpdate);
}

void LobbyPlayerLine::OnHandUpdate()
{
    if (!m_playerInfo)
        return;
    // A line without a pop-up owns its cards and refreshes them at once. A line with one may write
    // to the cards only while its own player is displayed: if the pop-up shows A and B's hand
    // changes, B's line does nothing, and DisplayEnemyHand reads B's hand afresh when it opens.
    if (!enemyHandPopup || DisplayedEnemy() == m_playerInfo)
        SetHand(m_playerInfo->hand());
}

void LobbyPlayerLine::SetHand(const std::shared_ptr<Hand>& a_hand)
{
    // A null hand passes a null variant to all six slots, so the former player's cards are not
    // simply left standing.
    for (int slot = 0; slot < CARD_COUNT; ++slot)
        SetCardInSlot(a_hand ? a_hand->GetCardVariantInSlot(slot) : nullptr, slot);
}

void LobbyPlayerLine::SetCardInSlot(std::shared_ptr<CardVariant> a_variant, int a_slot)
{
    // SetHand counts to CARD_COUNT whatever the template holds; slots beyond lobbyCards are
    // skipped.
    if (a_slot < 0 || static_cast<size_t>(a_slot) >= lobbyCards.size())
        return;
    if (LobbyCard* card = lobbyCards[static_cast<size_t>(a_slot)].Get())
        card->SetCardInfos(std::move(a_variant));
}

void LobbyPlayerLine::OnSwapHandButtonClicked()
{
    CardManager& cards = *Core::Instance().cardManager;
    const std::shared_ptr<ModeHands> hands = cards.GetCurrentModeHands();
    const uint8_t next = hands->GetNextHandId();
    hands->SetActiveHand(next);
    SetHand(hands->GetHandById(next));

    cts_SelectHand message;
    message.mode = cards.activeModeName();
    message.activeHandIndex = next;
    SendToGame(message);
}

void LobbyPlayerLine::DisplayEnemyHand()
{
    // Must be read before HideEnemyHandDisplayer, which forgets the player. With A displayed, a
    // press on A's line closes the pop-up and returns below, while a press on B's line closes it
    // for A and opens it for B.
    const std::shared_ptr<PlayerInfo> shownBefore = DisplayedEnemy();
    HideEnemyHandDisplayer();
    // A second press on the same enemy closes the pop-up.
    if (!m_playerInfo || shownBefore == m_playerInfo || !m_playerInfo->hand() || !enemyHandPopup)
        return;
    s_enemyDisplayedHand = m_playerInfo;
    s_enemyDisplayLine = this;
    // Closes the pop-up when the displayed player leaves; HideEnemyHandDisplayer removes this
    // handler from the same player and line.
    m_playerInfo->OnDisconnected.Add(this, &LobbyPlayerLine::OnPlayerDisconnected);
    ShowName(enemyNamePopup.Get(), *m_playerInfo);
    SetHand(m_playerInfo->hand());
    enemyHandPopup->SetActive(true);
}

void LobbyPlayerLine::HideEnemyHandDisplayer()
{
    // The reference is weak: if the player no longer exists there is no event to unsubscribe from,
    // and only the static references and this line's own pop-up are left to reset.
    if (const std::shared_ptr<PlayerInfo> shown = DisplayedEnemy())
    {
        LobbyPlayerLine* line = s_enemyDisplayLine.Get();
        shown->OnDisconnected.Remove(line, &LobbyPlayerLine::OnPlayerDisconnected);
        // The pop-up is shared by the enemy lines: the line that opened it closes it too.
        if (line && line->enemyHandPopup)
            line->enemyHandPopup->SetActive(false);
    }
    s_enemyDisplayedHand.reset();
    s_enemyDisplayLine = nullptr;
    if (enemyHandPopup)
        enemyHandPopup->SetActive(false);
}

void LobbyPlayerLine::OnPlayerDisconnected()
{
    HideEnemyHandDisplayer();
}

void LobbyPlayerLine::OnDisable()
{
    HideEnemyHandDisplayer();
}

void LobbyPlayerLine::OnDestroy()
{
    // The player can outlive the line, and its event must not keep a handler on a destroyed one.
    Unsubscribe();
    if (s_enemyDisplayLine.Get() == this)
        HideEnemyHandDisplayer();
}

} // namespace morvale
