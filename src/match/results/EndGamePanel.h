#pragma once

#include "core/ui/UIPanel.h"
#include "protocol/records/MatchFlowMessages.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine
{
class Image;
class Label;
class RectTransform;
} // namespace engine

namespace morvale
{

/// One player's box on the results screen: nickname, level, avatar and three statistics.
class EndGamePlayerContainer : public engine::Component
{
public:
    engine::Ref<engine::Label> playerNameText;
    engine::Ref<engine::Label> playerLevelText;
    engine::Ref<engine::Label> statsText;
    /// Shown for the local player only.
    engine::Ref<engine::Object> selfImage;
    engine::Ref<engine::Image> playerFrame;
    engine::Ref<engine::Image> playerFrameBackground;
    engine::Ref<engine::Image> playerPortrait;

    /// A player who left the register keeps the template's level and avatar.
    void SetInfo(const stc_MatchSummary::PlayerStats& a_row);

    static void Describe(engine::Class<EndGamePlayerContainer>& a_class);
};

/// One team's box on the results screen: its title and a box per player, as wide as its players need.
class EndGameTeamContainer : public engine::Component
{
public:
    /// A box is never narrower than this, whatever its player count, in canvas units.
    static constexpr float MIN_WIDTH = 400;
    /// Each further pair of players widens it by this.
    static constexpr float PAIR_WIDTH = 330;

    engine::Ref<engine::Label> teamTitle;
    engine::Ref<engine::RectTransform> containerRtrsf;
    /// Copied under its own parent for each player.
    engine::Ref<EndGamePlayerContainer> playerContainerTemplate;

    /// A row without a guid is ignored; a guid seen before refills its box.
    void SetPlayerInfo(const stc_MatchSummary::PlayerStats& a_row);
    void SetTeamInfo(uint8_t a_teamId, int32_t a_rank);
    void UpdateTeamContainerWidth();
    size_t PlayerCount() const { return m_playerContainers.size(); }
    EndGamePlayerContainer* GetPlayerContainer(const std::string& a_guid) const;

    /// 400 + 330 x (n / 2 - 1), and never under 400.
    static float WidthFor(size_t a_playerCount);

    static void Describe(engine::Class<EndGameTeamContainer>& a_class);

private:
    std::map<std::string, engine::Ref<EndGamePlayerContainer>> m_playerContainers;
};

/// The results screen: a box per team in the order of the final ranks. Named "EndGamePanel"; each match summary
/// rebuilds it from scratch, and the player's own results fill the heading.
class EndGamePanel : public UIPanel
{
public:
    engine::Ref<engine::Label> resultTitleText;
    engine::Ref<engine::Label> xpText;
    engine::Ref<engine::Label> tchotchoText;
    engine::Ref<engine::Label> scoreText;
    engine::Ref<engine::Label> timeText;
    /// Copied under its own parent for each team.
    engine::Ref<EndGameTeamContainer> teamContainerTemplate;

    void SetStats(const stc_MatchSummary& a_summary);
    /// a_matchDuration in seconds.
    void SetEndingMatchInfo(uint8_t a_rank, int16_t a_tchotcho, uint16_t a_xp, int16_t a_teamScore,
                            uint32_t a_matchDuration);

    EndGameTeamContainer* GetTeamContainer(uint8_t a_teamId) const;
    size_t TeamCount() const { return m_teamContainers.size(); }

    static void Describe(engine::Class<EndGamePanel>& a_class);

private:
    std::map<uint8_t, engine::Ref<EndGameTeamContainer>> m_teamContainers;
};

} // namespace morvale
