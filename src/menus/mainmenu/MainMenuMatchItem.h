#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine
{
class Image;
class Label;
} // namespace engine

namespace morvale
{

/// One line of a match list: the match's title, type, players and the time it has left, counted down on the line
/// itself between two lists. A click selects it through the "OnServerSelected" event.
class MainMenuMatchItem : public engine::Component
{
public:
    enum class EPokeLineStatus : int32_t
    {
        Waiting = 0,
        InProgress = 1,
        Finished = 2,
    };

    static constexpr const char* SELECTED_EVENT = "OnServerSelected";
    /// Alpha of the background wash of the selected line.
    static constexpr float SELECTED_ALPHA = 0.25f;

    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> typeText;
    engine::Ref<engine::Label> playerCountText;
    engine::Ref<engine::Label> timeLeftText;
    engine::Ref<engine::Image> backgroundImage;

    std::string matchName;
    std::string matchType;
    int32_t matchMaxPlayers = 0;
    /// Milliseconds.
    uint32_t matchTimeLeft = 0;
    /// The match guid.
    std::string matchToken;
    EPokeLineStatus matchStatus = EPokeLineStatus::Waiting;

    /// a_secondsLeft of 0 stands for a match that waits for its players.
    void SetData(const std::string& a_name, const std::string& a_type, int32_t a_maxPlayers, uint32_t a_secondsLeft,
                 const std::string& a_guid);
    void SetPlayerCount(int32_t a_count);
    void OnSelect(bool a_selected);
    /// Fires "OnServerSelected" with this line.
    void OnLineClicked();

    void Update() override;

    static void Describe(engine::Class<MainMenuMatchItem>& a_class);

private:
    void ShowTimeLeft();

    /// The fractions of a millisecond that the whole-millisecond countdown has not taken yet.
    float m_pendingMs = 0;
};

} // namespace morvale
