#pragma once

#include "engine/scene/Component.h"
#include "protocol/records/HomeMessages.h"

#include <string>
#include <vector>

namespace engine
{
class Dropdown;
class Image;
class InputField;
class Label;
class Slider;
} // namespace engine

namespace morvale
{

class ListClanSubTab;

/// One row of the clan search list: the clan's name, member count and average level. Pressing it opens the clan's
/// pop-up.
class ClanItem : public engine::Component
{
public:
    engine::Ref<engine::Label> clanName;
    engine::Ref<engine::Label> memberCount;
    engine::Ref<engine::Label> avgLevel;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> tchotcho;
    engine::Ref<ListClanSubTab> listClanSubTab;
    std::string clanGuid;

    /// Bound to the row.
    void OnItemClicked();

    static void Describe(engine::Class<ClanItem>& a_class);
};

/// The clan search: a name, a region and two minimums, sent to the home server, and a row per clan of the answer.
/// Rows are made as the answers need them and never destroyed; surplus rows are hidden.
class ListClanSubTab : public engine::Component
{
public:
    /// Clans asked for by one search.
    static constexpr int32_t SEARCH_COUNT = 25;
    /// An i8 filter of -1 sets no condition.
    static constexpr int8_t NO_CONDITION = -1;

    engine::Ref<engine::InputField> clanNameInputField;
    engine::Ref<engine::Slider> levelMinSlider;
    engine::Ref<engine::Slider> membersMinSlider;
    engine::Ref<engine::Dropdown> regionDropdown;
    engine::Ref<ClanItem> clanItemTemplate;
    engine::Ref<engine::Object> clanItemContainer;
    engine::Ref<engine::Object> loadingCircle;

    /// Searches on the first display only.
    void OnDisplay();
    void Search();
    void UpdateList(const std::vector<stc_GetClansSuccess::Clan>& a_clans);
    /// Opens the clan pop-up, loading, and asks for that clan's details.
    void OnClanItemClicked(const std::string& a_clanGuid);

    const std::vector<engine::Ref<ClanItem>>& Items() const { return m_clanItems; }
    bool IsInit() const { return m_isInit; }

    static void Describe(engine::Class<ListClanSubTab>& a_class);

private:
    std::vector<engine::Ref<ClanItem>> m_clanItems;
    bool m_isInit = false;
};

} // namespace morvale
