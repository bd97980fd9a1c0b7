/*
 * Sends clan searches built from the filter widgets and shows the answers in a pool of reusable
 * rows. UpdateList grows the pool by copying a template, hides what it does not need and stores
 * each clan's guid in its row. A press on a row passes that guid to OnClanItemClicked, which opens
 * the pop-up and requests the details.
 */
#include "menus/clans/ListClanSubTab.h"

#include "core/Core.h"
#include "core/ui/UIManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "match/PlayerManager.h"
#include "menus/clans/Clan.h"
#include "menus/clans/ClanInfoPopupPanel.h"
#include "menus/clans/ClanViews.h"
#include "protocol/records/ClientMessages.h"

#include <fmt/format.h>

#include <cmath>

namespace morvale
{

using namespace clanviews;

namespace
{

/// -1 when the slider stands at exactly 1, else its value truncated to a whole number that fits the byte.
int8_t Minimum(const engine::Ref<engine::Slider>& a_slider)
{
    const engine::Slider* slider = a_slider.Get();
    // A slider at 1 would exclude nothing useful, so it is sent as no condition, as is a missing
    // slider.
    if (!slider || slider->Value() == 1.0f)
        return ListClanSubTab::NO_CONDITION;
    const float value = std::trunc(slider->Value());
    // A designer's range could pass the byte: keep to what the wire can say.
    if (!(value >= 0))
        return 0;
    // So 5.8 is sent as 5, 1.5 as 1 and 200 as 127.
    return static_cast<int8_t>(std::min(value, 127.0f));
}

} // namespace

void ClanItem::Describe(engine::Class<ClanItem>& a_class)
{
    a_class.Field("clanName", &ClanItem::clanName)
        .Field("memberCount", &ClanItem::memberCount)
        .Field("avgLevel", &ClanItem::avgLevel)
        .Field("icon", &ClanItem::icon)
        .Field("tchotcho", &ClanItem::tchotcho)
        .Field("listClanSubTab", &ClanItem::listClanSubTab)
        .Operation("OnItemClicked", &ClanItem::OnItemClicked);
}

void ClanItem::OnItemClicked()
{
    if (ListClanSubTab* list = listClanSubTab.Get())
        list->OnClanItemClicked(clanGuid);
}

void ListClanSubTab::Describe(engine::Class<ListClanSubTab>& a_class)
{
    a_class.Field("clanNameInputField", &ListClanSubTab::clanNameInputField)
        .Field("levelMinSlider", &ListClanSubTab::levelMinSlider)
        .Field("membersMinSlider", &ListClanSubTab::membersMinSlider)
        .Field("regionDropdown", &ListClanSubTab::regionDropdown)
        .Field("clanItemTemplate", &ListClanSubTab::clanItemTemplate)
        .Field("clanItemContainer", &ListClanSubTab::clanItemContainer)
        .Field("loadingCircle", &ListClanSubTab::loadingCircle)
        .Operation("Search", &ListClanSubTab::Search);
}

void ListClanSubTab::OnDisplay()
{
    // The flag is set by UpdateList and not by Search, so a display that comes before the first
    // answer searches again.
    if (!m_isInit)
        Search();
}

void ListClanSubTab::Search()
{
    cts_GetClans request;
    request.clanCount = SEARCH_COUNT;
    if (const engine::InputField* input = clanNameInputField.Get())
        request.name = input->Text();
    // Index 0 leaves the region filter unset, and so does an index outside the options; a negative
    // value turns into a huge size_t and fails the same bound.
    if (const engine::Dropdown* region = regionDropdown.Get();
        region && region->Value() != 0 && static_cast<size_t>(region->Value()) < region->options.size())
        request.localization = region->options[static_cast<size_t>(region->Value())].text;
    request.minLevel = Minimum(levelMinSlider);
    request.minMemberCount = Minimum(membersMinSlider);
    request.firstIndex = 0;
    request.isFull = NO_CONDITION;
    request.isPrivate = NO_CONDITION;
    request.averageLevel = NO_CONDITION;
    SendHome(request);
    SetActive(loadingCircle, true);
}

void ListClanSubTab::UpdateList(const std::vector<stc_GetClansSuccess::Clan>& a_clans)
{
    if (m_clanItems.size() != a_clans.size())
    {
        // Adds only the missing rows: with 10 rows and 25 clans, 15 copies are made. Each goes
        // last under the container, which keeps the screen order equal to the index order.
        while (m_clanItems.size() < a_clans.size())
        {
            engine::Object& container = *clanItemContainer;
            engine::Object& copy = engine::World::Get().Copy(clanItemTemplate->GetObject(), &container);
            engine::Transform& transform = copy.GetTransform();
            transform.SetParent(&container.GetTransform());
            transform.SetLocalScale({1, 1, 1});
            transform.SetAsLastSibling();
            copy.SetActive(true);
            m_clanItems.emplace_back(copy.Get<ClanItem>());
        }
        // With 25 rows and 10 clans, i runs from 24 down to 10. The test comes before the
        // decrement, so the unsigned index also ends correctly when no clans came back.
        for (size_t i = m_clanItems.size(); i-- > a_clans.size();)
            if (ClanItem* row = m_clanItems[i].Get())
                row->GetObject().SetActive(false);
    }

    const std::string& ownGuid = Player().clanGuid;
    for (size_t i = 0; i < a_clans.size(); ++i)
    {
        const stc_GetClansSuccess::Clan& clan = a_clans[i];
        // Row i belongs to clan i. The loop above has made at least as many rows as there are
        // clans.
        ClanItem& row = *m_clanItems[i];
        // The player's own clan is not listed.
        if (!ownGuid.empty() && clan.guid == ownGuid)
        {
            // The row is hidden but keeps its place, so the indices of the clans after it do not
            // shift.
            row.GetObject().SetActive(false);
            continue;
        }
        SetLabel(row.clanName, clan.name);
        SetLabel(row.memberCount, fmt::format("{0}/{1} members", clan.memberCount, Clan::MAX_MEMBER_COUNT));
        SetLabel(row.avgLevel, OneDecimal(clan.averageLevel));
        row.clanGuid = clan.guid;
        // An earlier answer may have hidden this row, so it is shown again each time.
        row.GetObject().SetActive(true);
    }
    SetActive(loadingCircle, false);
    m_isInit = true;
}

void ListClanSubTab::OnClanItemClicked(const std::string& a_clanGuid)
{
    // The pop-up opens before the request is sent, because its OnDisplay switches to loading and
    // would hide details that had already arrived.
    Core::Instance().uiManager->DisplayPanel(ClanInfoPopupPanel::PANEL_NAME);
    cts_GetClanInfo request;
    request.clanGuid = a_clanGuid;
    SendHome(request);
}

} // namespace morvale
