// The clan record: members by guid, in the order the views show.
#include "menus/clans/Clan.h"

#include <gtest/gtest.h>

namespace morvale
{
namespace
{

// Reads the guids in the order of GetMembers, which is what the tests compare. Each entry is
// dereferenced, so a removed member must not remain there as a null.
std::vector<std::string> Guids(const Clan& a_clan)
{
    std::vector<std::string> guids;
    for (const auto& member : a_clan.GetMembers())
        guids.push_back(member->guid);
    return guids;
}

TEST(ClanRecordTest, AMemberAddedAfterARemovalTakesTheLastFreedPlace)
{
    Clan clan("c");
    for (const char* guid : {"A", "B", "C"})
        clan.UpdateMember(guid, nullptr, guid, EClanRole::Recruit, 1, 0);
    clan.RemoveMember("B");
    clan.UpdateMember("D", nullptr, "D", EClanRole::Recruit, 1, 0);
    // B left the middle place, so D lands there and A and C do not move.
    EXPECT_EQ(Guids(clan), (std::vector<std::string>{"A", "D", "C"}));

    clan.RemoveMember("A");
    clan.RemoveMember("C");
    clan.UpdateMember("E", nullptr, "E", EClanRole::Recruit, 1, 0);
    clan.UpdateMember("F", nullptr, "F", EClanRole::Recruit, 1, 0);
    // A freed the first place and C, later, the third. The last freed goes first: E takes the
    // third place and F the first. With none left free, G goes to the end.
    EXPECT_EQ(Guids(clan), (std::vector<std::string>{"F", "D", "E"}));
    clan.UpdateMember("G", nullptr, "G", EClanRole::Recruit, 1, 0);
    EXPECT_EQ(Guids(clan), (std::vector<std::string>{"F", "D", "E", "G"}));
}

TEST(ClanRecordTest, UpdatingAKnownMemberChangesItInPlace)
{
    Clan clan("c");
    clan.UpdateMember("A", nullptr, "Ann", EClanRole::Recruit, 1, 5);
    clan.UpdateMember("B", nullptr, "Bob", EClanRole::Recruit, 2, 6);
    // Views may hold on to this pointer, so an update has to write into the same object and not
    // put a new one in its place.
    const std::shared_ptr<Clan::Member> before = clan.GetMember("A");
    clan.UpdateMember("A", nullptr, "Anne", EClanRole::Leader, 9, 0);
    EXPECT_EQ(clan.GetMember("A"), before);
    EXPECT_EQ(before->name, "Anne");
    EXPECT_EQ(before->role, EClanRole::Leader);
    EXPECT_EQ(before->level, 9);
    // Zero replaces the 5; it does not mean that the value was left out.
    EXPECT_EQ(before->tchotcho, 0);
    EXPECT_EQ(Guids(clan), (std::vector<std::string>{"A", "B"}));
}

TEST(ClanRecordTest, UnknownGuidsChangeNothingAndOddRolesAreKept)
{
    Clan clan("c");
    EXPECT_EQ(clan.guid, "c");
    EXPECT_TRUE(clan.name.empty());
    EXPECT_EQ(clan.memberCount, 0);
    clan.UpdateMember("A", nullptr, "Ann", EClanRole::Recruit, 1, 0);
    // Unlike UpdateMember, which adds a guid it does not know, setting a role must not create a
    // member.
    clan.SetMemberRole("Z", EClanRole::Leader);
    clan.RemoveMember("Z");
    EXPECT_EQ(clan.GetMember("Z"), nullptr);
    EXPECT_EQ(Guids(clan), (std::vector<std::string>{"A"}));
    EXPECT_EQ(clan.GetMember("A")->role, EClanRole::Recruit);

    // The role is stored unchecked, so 77 reads back as 77.
    clan.SetMemberRole("A", static_cast<EClanRole>(77));
    EXPECT_EQ(static_cast<int>(clan.GetMember("A")->role), 77);
}

} // namespace
} // namespace morvale
