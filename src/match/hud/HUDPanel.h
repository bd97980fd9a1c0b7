#pragma once

#include "core/ui/UIPanel.h"
#include "engine/base/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Animation;
class Animator;
class Canvas;
class Image;
class Label;
class Object;
class RectTransform;
class Toggle;
} // namespace engine

namespace morvale
{

class CameraManager;
class EmojiCard;
class GameCard;

/// One cell of the income belt: one cost point.
class Bullet : public engine::Component
{
public:
    engine::Ref<engine::Image> incomeFilled;
    engine::Ref<engine::Image> costFrame;
    engine::Ref<engine::Image> glow;
    /// Must itself show the glow image; code only ever disables it.
    engine::Ref<engine::Animation> glowAnim;

    /// a_value in 0..1000.
    void SetIncome(int32_t a_value);
    void DisplayCost(bool a_value);
    bool IsCostShown() const;
    /// The fill shown, 0..1.
    float Fill() const;

    static void Describe(engine::Class<Bullet>& a_class);

private:
    int32_t m_lastIncome = 1000;
};

/// The income belt: a row of cells that fill as income grows, moving toward the target by at most 600 thousandths
/// a fixed step so that a change never jumps the display.
class Cartouchiere : public engine::Component
{
public:
    static constexpr int32_t FILL_SPEED = 600;

    std::vector<engine::Ref<Bullet>> bullets;

    /// Thousandths.
    void SetIncome(int32_t a_value);
    /// Cost points; 0 hides every frame.
    void SetCost(int32_t a_cost);
    int32_t CurrentIncome() const { return m_currentIncome; }

    void FixedUpdate() override;

    static void Describe(engine::Class<Cartouchiere>& a_class);

private:
    int32_t m_targetIncome = 0;
    int32_t m_currentIncome = 0;
};

/// The local player's heads-up display in a match: the six hand cards, the emoji cards, the income belt and its
/// factor, the base's gauge and compass, the team banner, the dead zone, the attack pop-up, the waypoint toggle, and
/// the switch between the player's HUD and the spectator's. Named "HUDPanel"; the player manager runs it each frame.
class HUDPanel : public UIPanel
{
public:
    static constexpr int CARD_SLOT_COUNT = 6;
    static constexpr const char* PANEL_NAME = "HUDPanel";

    engine::Ref<Cartouchiere> cartouchiere;
    engine::Ref<engine::Label> incomeFactor;
    engine::Ref<engine::Object> cardsObject;
    engine::Ref<engine::Object> emojisObject;
    engine::Ref<engine::Image> deadZoneImage;
    engine::Ref<engine::Canvas> hudCanvas;
    engine::Ref<engine::Canvas> spectatorCanvas;
    engine::Ref<engine::Object> attackPopup;
    engine::Ref<engine::Animation> borderHitAnim;
    std::vector<engine::Ref<GameCard>> gameCards;
    std::vector<engine::Ref<EmojiCard>> emojisCards;
    engine::Ref<engine::Object> popBatButtonObj;
    engine::Ref<engine::Image> batLifeImage;
    engine::Ref<engine::Image> bannerImage;
    engine::Ref<engine::RectTransform> compassRTrsf;
    engine::Ref<engine::Animation> damageAnim;
    engine::Ref<engine::Toggle> waypointToogle;
    engine::Ref<engine::Animator> waypointAnimator;
    engine::Ref<engine::Label> popMax;
    /// The button that switches between the hand and the emoji row; it goes with the hand.
    engine::Ref<engine::Object> emojiSwitchObj;
    bool areCardsInitialized = false;

    void OnDisplay() override;

    void UpdateCards();
    void Manage();
    void DisplayParts(bool a_displayCards, bool a_displayIncome, bool a_displayPopBatButton, bool a_displayWaypoint);
    void ChooseCanvas(bool a_hud, bool a_spectator);
    void SetTeamColor(engine::Color a_color);

    /// Thousandths.
    void SetIncome(int32_t a_value);
    void SetIncomeFactor(float a_value);
    void SetBatLife(float a_value);

    void CardSelected();
    void CardUnselected();
    void UnselectAllCards();
    /// None when the slot does not exist.
    GameCard* GetCard(int a_slotID) const;
    void SwitchEmojiInterface();
    void DisplayEmojiInterface(bool a_value);
    /// Back to the hand, with no emoji left selected.
    void CloseEmojiInterface();
    bool IsEmojiInterfaceDisplayed() const { return m_displayEmojis; }
    int32_t QuickDefenseViewIndex() const { return m_quickDefenseViewIndex; }

    // Bound in the template.
    void OnWaypointToggleValueChange();
    void OnAttackButtonClicked();
    void OnPopBatButtonClicked();
    void OnSpectatorQuit();
    void OnQuickDefenseViewClicked();
    void OnQuickAttackViewClicked();

    static void Describe(engine::Class<HUDPanel>& a_class);

private:
    void ManagePopBatButton();

    int32_t m_quickDefenseViewIndex = 0;
    int32_t m_quickAttackViewIndex = 0;
    bool m_displayEmojis = false;
    engine::Ref<CameraManager> m_cameraMgr;
};

/// The resources bar: a panel with no behaviour of its own.
class ResourcesBarPanel : public UIPanel
{
public:
    static void Describe(engine::Class<ResourcesBarPanel>&) {}
};

} // namespace morvale
