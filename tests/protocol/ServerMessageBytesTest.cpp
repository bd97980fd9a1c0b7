/*
 * Holds the wire layout of server messages against packets spelled out byte by byte. ReadBack does
 * the main work: it reads a packet, writes the record again and hands it to the test, which checks
 * the single fields. Both halves are needed, since two fields swapped alike in reader and writer
 * would survive the round trip but not the field checks. ReadFailure is the counterpart for
 * packets that must be refused and returns the kind of failure. Numbers and floats are big-endian,
 * while the width of a count differs from one array to another.
 */
#include "protocol/records/MessageLists.h"
#include "protocol/records/OpcodeTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Server messages read from bytes written by hand, and written back to the same bytes.
namespace morvale
{
namespace
{

using Bytes = std::vector<uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Reads the packet as a T through the opcode table, and checks that writing the record gives the packet back.
template <class T>
T ReadBack(const Bytes& a_packet)
{
    // Owns the record until the function returns. A WireError is not caught here and ends the
    // calling test.
    std::unique_ptr<ServerToClientInfo> read = ReadServerPacket(a_packet);
    auto* record = dynamic_cast<T*>(read.get());
    // Covers both a packet that was not read at all and one read as another type, because a
    // dynamic_cast of null gives null.
    if (record == nullptr)
    {
        ADD_FAILURE() << "not read as " << T::NAME;
        // ASSERT macros cannot be used in a function that returns a value, so the test goes on
        // with an empty record. That is why the tests assert the size of a list before they index
        // it.
        return T{};
    }
    EXPECT_THAT(WritePacket(*record), ElementsAreArray(a_packet)) << T::NAME << " written back";
    // Returned as a copy, since the record itself is destroyed together with read.
    return *record;
}

// Expects the read to throw and returns the kind of failure. A packet that is read, or answered
// with null, is reported as a test failure.
EWireFailure ReadFailure(const Bytes& a_packet)
{
    try
    {
        ReadServerPacket(a_packet);
    }
    catch (const WireError& error)
    {
        return error.failure;
    }
    ADD_FAILURE() << "read without failure";
    // Just a value to return after the failure has been noted; no test in this file expects it.
    return EWireFailure::WrongMessage;
}

TEST(ServerMessageBytes, MatchDataWithEveryPart)
{
    // clang-format off
    const Bytes packet{
        93,
        0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0xBA, 0xDC, 0xFE, 0xEF, // guid
        0x00, 0x32,                                                 // tick of 50 ms
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80,             // 256 x 128
        0x01,                                                       // one camera area:
        0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,             //   (1, 2)
        0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x09,             //   16 x 9
        0x03, 0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,       //   zooms 1, 2,
        0x40, 0x40, 0x00, 0x00,                                     //   3
        0x01,                                                       //   default zoom
        0x40, 0x80, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00,             //   centre (4, 0.5)
        0x01, 0x00, 0x01,                                           //   restrictions
        0x00, 0xFF, 0x02, 0x03,                                     //   neighbours
        0x01,                                                       //   fit height
        0x00, 0x04, 0x00, 0x40, 0x00, 0x20,                         // cells of 4, 64 x 32
        0xBF, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00,             // grid at (-1, 1)
        0x02, 'S', 'k',                                             // game mode
        0x03, 'M', 'a', 'p',                                        // map template
        0x02, 0x01, 'A', 0x01, 'B',                                 // teams
        0x01,                                                       // one action area:
        0x00, 0x00, 0x00, 0x07,                                     //   id
        0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00,             //   (2, 2)
        0x02, 0x01,                                                 //   flags, colour
        0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0x00, 0x00,       //   circle at 0 of radius 1
        0x01, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00,       //   rectangle at (1, 1)
        0x40, 0x00, 0x00, 0x00, 0x40, 0x40, 0x00, 0x00,             //     2 x 3
        0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0,                         //   polygon (0, 0)
        0x3F, 0x80, 0x00, 0x00, 0, 0, 0, 0,                         //     (1, 0)
        0x01, 0, 0, 0, 0, 0x3F, 0x80, 0x00, 0x00,                   // obstacle at (0, 1)
        0x01, 0x3F, 0x00, 0x00, 0x00,                               //   radius 0.5
        0x00, 0x09,                                                 // game type
        0x01,                                                       // team id
        0x01, 0x00, 0x01, 0x00, 0x00, 0x05, 0x01, 0x42, 0xC8, 0x00, 0x00, // widgets
        0x00, 0x02, 0x04, 'U', 'n', 'i', 't', 0x02, 'F', 'x',       // visual ids
        0x01, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,                         // collider data: one shape at 0
        0x03, 0, 0, 0, 0, 0x3F, 0x80, 0, 0, 0x40, 0x00, 0, 0,       //   0, 1, 2
        0x04, 'L', 'a', 'n', 'd',                                   // label
    };
    // clang-format on
    const auto data = ReadBack<stc_MatchData>(packet);

    // The sixteen bytes appear as text in the order they were sent, with no group reversed.
    EXPECT_EQ(data.GuidText(), "aabbccdd-eeff-abcd-effe-dcbabadcfeef");
    // 0x0032 is 50. Had the bytes been read in the other order, the result would be 12800.
    EXPECT_EQ(data.tickDuration, 50);
    EXPECT_EQ(data.mapWidth, 256u);
    EXPECT_EQ(data.mapHeight, 128u);
    ASSERT_EQ(data.cameraAreas.size(), 1u);
    const auto& area = data.cameraAreas[0];
    EXPECT_EQ(area.position, glm::vec2(1, 2));
    EXPECT_EQ(area.width, 16u);
    EXPECT_EQ(area.height, 9u);
    // A one-byte count of 3 stands before the floats, and the default zoom index follows directly
    // after them. A wrong count would therefore shift every field behind it.
    EXPECT_THAT(area.zoomLevels, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(area.defaultZoomIndex, 1);
    EXPECT_EQ(area.defaultCameraCenter, glm::vec2(4, 0.5f));
    EXPECT_TRUE(area.horizontalRestriction);
    EXPECT_FALSE(area.verticalRestriction);
    EXPECT_TRUE(area.zoomRestriction);
    EXPECT_EQ(area.leftCameraArea, 0);
    // The byte 0xFF is read as unsigned 255 and not as -1.
    EXPECT_EQ(area.rightCameraArea, 255);
    EXPECT_EQ(area.topCameraArea, 2);
    EXPECT_EQ(area.bottomCameraArea, 3);
    EXPECT_TRUE(area.zoomFitHeight);
    EXPECT_EQ(data.visibilityTileSize, 4);
    EXPECT_EQ(data.visibilityGridWidth, 64);
    EXPECT_EQ(data.visibilityGridHeight, 32);
    EXPECT_EQ(data.visibilityGridOffset, glm::vec2(-1, 1));
    EXPECT_EQ(data.gamemode, "Sk");
    EXPECT_EQ(data.mapPrefabName, "Map");
    ASSERT_EQ(data.teams.size(), 2u);
    EXPECT_EQ(data.teams[1].name, "B");
    ASSERT_EQ(data.actionAreas.size(), 1u);
    const auto& actionArea = data.actionAreas[0];
    EXPECT_EQ(actionArea.actionAreaId, 7u);
    EXPECT_EQ(actionArea.position, glm::vec2(2, 2));
    EXPECT_EQ(actionArea.flags, 2);
    EXPECT_EQ(actionArea.teamColorIndex, 1);
    ASSERT_EQ(actionArea.circleAreaDataList.size(), 1u);
    EXPECT_EQ(actionArea.circleAreaDataList[0].radius, 1.0f);
    ASSERT_EQ(actionArea.rectangleAreaDataList.size(), 1u);
    EXPECT_EQ(actionArea.rectangleAreaDataList[0].center, glm::vec2(1, 1));
    EXPECT_EQ(actionArea.rectangleAreaDataList[0].width, 2.0f);
    EXPECT_EQ(actionArea.rectangleAreaDataList[0].height, 3.0f);
    ASSERT_EQ(actionArea.polygonAreaDataList.size(), 1u);
    // Counts nest: one polygon, then its two points of 8 bytes each.
    EXPECT_THAT(actionArea.polygonAreaDataList[0].points, ElementsAre(glm::vec2(0, 0), glm::vec2(1, 0)));
    ASSERT_EQ(data.staticColliders.size(), 1u);
    EXPECT_EQ(data.staticColliders[0].offset, glm::vec2(0, 1));
    EXPECT_THAT(data.staticColliders[0].data, ElementsAre(0.5f));
    EXPECT_EQ(data.gameTypeFlags, 9);
    EXPECT_EQ(data.teamId, 1);
    EXPECT_TRUE(data.widgetsInitOptions.attackButton);
    EXPECT_FALSE(data.widgetsInitOptions.defenseButton);
    EXPECT_TRUE(data.widgetsInitOptions.waves);
    EXPECT_FALSE(data.widgetsInitOptions.score);
    EXPECT_EQ(data.widgetsInitOptions.scoreUnit, 5);
    EXPECT_TRUE(data.widgetsInitOptions.scoreRelative);
    // 0x42C80000 is 100 as a float.
    EXPECT_EQ(data.widgetsInitOptions.scoreMax, 100.0f);
    // The count of the visual ids takes two bytes, 0x00 and 0x02, whereas the other arrays of this
    // message have a one-byte count.
    ASSERT_EQ(data.visualIds.size(), 2u);
    EXPECT_EQ(data.visualIds[0].name, "Unit");
    EXPECT_EQ(data.visualIds[1].name, "Fx");
    ASSERT_EQ(data.colliderDataList.size(), 1u);
    ASSERT_EQ(data.colliderDataList[0].shapes.size(), 1u);
    // One entry with one shape: the two counts come first, then the shape's offset and its own
    // count of three floats.
    EXPECT_THAT(data.colliderDataList[0].shapes[0].data, ElementsAre(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(data.mapLabel, "Land");
}

TEST(ServerMessageBytes, EmptyMatchDataIs65BytesEndingWithTheLabelCount)
{
    const Bytes packet = WritePacket(stc_MatchData{});
    // Fixed fields are written even when nothing was set, and each empty text or array still costs
    // its count. The visual ids cost two bytes for that, the others one.
    ASSERT_EQ(packet.size(), 65u);
    EXPECT_EQ(packet[0], 93);
    EXPECT_EQ(packet.back(), 0);
    EXPECT_NO_THROW(ReadServerPacket(packet));

    stc_MatchData::CameraArea area;
    // With three zooms an area takes 8 bytes for the position, 8 for the size, 1 + 12 for the
    // zooms, 1 for the default zoom, 8 for the centre, 3 for the restrictions, 4 for the
    // neighbours and 1 for the height flag: 46 in all.
    area.zoomLevels = {1, 2, 3};
    WireWriter writer;
    writer.Write(area);
    EXPECT_EQ(writer.Bytes().size(), 46u);
}

TEST(ServerMessageBytes, MatchScoreUpdateHasTwoScoresWithoutACount)
{
    const Bytes packet{76, 0, 0, 0, 0, 0, 0, 0x10, 0x00, 0x00, 0x03, 0x00, 0x05};
    const auto update = ReadBack<stc_MatchScoreUpdate>(packet);
    // The eight bytes of the end time finish with 0x10, 0x00, which is 16 * 256 = 4096.
    EXPECT_EQ(update.endTime, 4096u);
    // The scores follow the time directly as 0x0003 and 0x0005. Their number is part of the
    // format, so the packet cannot say that there are fewer.
    EXPECT_THAT(update.scores, ElementsAre(3, 5));
    // Without the last byte the second score is only half there, and the whole record is refused.
    EXPECT_EQ(ReadFailure(Bytes(packet.begin(), packet.end() - 1)), EWireFailure::ShortBody);
}

TEST(ServerMessageBytes, CreateEntitiesWithOneEntity)
{
    // clang-format off
    const Bytes packet{
        97, 0x05, 0x00, 0x00, 0x00, 0x01,               // tick, count
        0x00, 0x00, 0x01, 0x02,                         // id
        0x04,                                           // flags
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xE8, // spawn time
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xD0, // activation time
        0x00, 0x00, 0x00, 0x09, 0x01,                   // parent, dependency
        0x00, 0x64, 0x00, 0xC8,                         // health, maximum
        0x02, 0x01,                                     // ownership, team
        0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, // (1, -2)
        0x42, 0xB4, 0x00, 0x00, 0x3F, 0xC0, 0x00, 0x00, // rotation 90, size 1.5
        0x00, 0x03, 0x00, 0x04, 0x01,                   // visual, collider, animation
        0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, // attack and walk speeds
    };
    // clang-format on
    ASSERT_EQ(packet.size(), 67u);
    // The 67 bytes are 1 for the opcode, 1 for the tick, 4 for the count and 61 for the entity.
    // ArrayCountRules below relies on the same numbers.
    const auto created = ReadBack<stc_CreateEntities>(packet);
    EXPECT_EQ(created.tickIndex, 5);
    ASSERT_EQ(created.entities.size(), 1u);
    const auto& entity = created.entities[0];
    // 0x00000102 is 1 * 256 + 2 = 258.
    EXPECT_EQ(entity.id, 258u);
    EXPECT_EQ(entity.flags, 4);
    // Times take eight bytes: 0x03E8 is 1000 and 0x07D0 is 2000.
    EXPECT_EQ(entity.spawnTime, 1000u);
    EXPECT_EQ(entity.activationTime, 2000u);
    EXPECT_EQ(entity.parentId, 9u);
    EXPECT_EQ(entity.parentDependency, 1);
    EXPECT_EQ(entity.health, 100);
    EXPECT_EQ(entity.healthMax, 200);
    EXPECT_EQ(entity.ownership, 2);
    EXPECT_EQ(entity.teamId, 1);
    EXPECT_EQ(entity.position, glm::vec2(1, -2));
    // 0x42B40000 is 90 and 0x3FC00000 is 1.5.
    EXPECT_EQ(entity.rotation, 90.0f);
    EXPECT_EQ(entity.size, 1.5f);
    EXPECT_EQ(entity.visualId, 3);
    EXPECT_EQ(entity.colliderId, 4);
    EXPECT_EQ(entity.currentAnimation, 1);
    EXPECT_EQ(entity.attackAnimSpeed, 1.0f);
    EXPECT_EQ(entity.walkAnimSpeed, 2.0f);
}

TEST(ServerMessageBytes, EntitiesMovement)
{
    // clang-format off
    const Bytes packet{
        103, 0xFF, 0x00, 0x00, 0x00, 0x02,                                      // tick 255, two movements
        0x00, 0x00, 0x00, 0x01, 0x3F, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, // entity 1 to (1, 2)
        0x00, 0x00, 0x00, 0x00,                                                 //   facing 0
        0x00, 0x00, 0x00, 0x02, 0xBF, 0x80, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, // entity 2 to (-1, 0.5)
        0x43, 0x34, 0x00, 0x00,                                                 //   facing 180
    };
    // clang-format on
    const auto movement = ReadBack<stc_EntitiesMovement>(packet);
    // The tick index is a single unsigned byte and 255 is its largest value. A signed reading
    // would give -1.
    EXPECT_EQ(movement.tickIndex, 255);
    ASSERT_EQ(movement.movements.size(), 2u);
    EXPECT_EQ(movement.movements[0].entityId, 1u);
    EXPECT_EQ(movement.movements[0].newPosition, glm::vec2(1, 2));
    EXPECT_EQ(movement.movements[0].newRotation, 0.0f);
    // Each movement takes 16 bytes: 4 for the id, 8 for the position and 4 for the rotation. The
    // second one is right only if the reader consumed exactly that many for the first.
    EXPECT_EQ(movement.movements[1].entityId, 2u);
    EXPECT_EQ(movement.movements[1].newPosition, glm::vec2(-1, 0.5f));
    EXPECT_EQ(movement.movements[1].newRotation, 180.0f);
}

TEST(ServerMessageBytes, UpdateHandsReadsEveryHandOfAModeBeforeTheNextMode)
{
    // clang-format off
    const Bytes packet{
        220, 0x02,
        0x01, 'A', 0x02,                                 // mode A, two hands:
        0x02, 0x01, 'c', 0x01, 'v', 0x02, 'c', '2', 0x00, //   two cards
        0x00,                                            //   no cards
        0x01,                                            // active hand
        0x01, 'B', 0x00, 0x00,                           // mode B, no hands
    };
    // clang-format on
    const auto hands = ReadBack<stc_UpdateHands>(packet);
    // Reading goes depth first. Mode A announces two hands; the first announces two cards and
    // lists them, and the second is a lone 0. Only then comes the active hand index, and after it
    // mode B.
    ASSERT_EQ(hands.handsByMode.size(), 2u);
    const auto& first = hands.handsByMode[0];
    EXPECT_EQ(first.mode, "A");
    ASSERT_EQ(first.hands.size(), 2u);
    ASSERT_EQ(first.hands[0].cards.size(), 2u);
    EXPECT_EQ(first.hands[0].cards[0].cardName, "c");
    EXPECT_EQ(first.hands[0].cards[0].variantName, "v");
    EXPECT_EQ(first.hands[0].cards[1].cardName, "c2");
    // An empty variant name is a zero length on the wire and does not end the list of cards.
    EXPECT_EQ(first.hands[0].cards[1].variantName, "");
    EXPECT_TRUE(first.hands[1].cards.empty());
    // Stored behind all hands of the mode, so a reader that lost count of the cards would pick up
    // the wrong byte here.
    EXPECT_EQ(first.activeHandIndex, 1);
    EXPECT_EQ(hands.handsByMode[1].mode, "B");
    EXPECT_TRUE(hands.handsByMode[1].hands.empty());
}

TEST(ServerMessageBytes, CommandAnswerHasTheOne16BitText)
{
    // The text length is 0x0003 in two bytes, and the colour is one 32-bit number after the text.
    const auto answer = ReadBack<stc_CommandAnswer>(Bytes{27, 0x00, 0x03, 'a', 'b', 'c', 0x00, 0xFF, 0x00, 0xFF});
    EXPECT_EQ(answer.command, "abc");
    EXPECT_EQ(answer.color, 0x00FF00FFu);

    // 0x012C is 300, more than a one-byte length could express, so both bytes of the length have
    // to be used.
    Bytes longer{27, 0x01, 0x2C};
    longer.insert(longer.end(), 300, 'x');
    longer.insert(longer.end(), {0, 0, 0, 1});
    EXPECT_EQ(ReadBack<stc_CommandAnswer>(longer).command, std::string(300, 'x'));
}

TEST(ServerMessageBytes, DebugCollidersNest16BitArrays)
{
    // clang-format off
    const Bytes packet{
        44,
        0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0x80, 0x00, 0x00, // a circle of radius 1
        0x00, 0x01, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0,                         // a polygon: (0, 0)
        0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00,                         //   (1, 1)
        0x00, 0x00,                                                             // no segments
        0x40, 0x00, 0x00, 0x00,                                                 // 2 s
    };
    // clang-format on
    const auto colliders = ReadBack<stc_DebugDrawCollidersResponse>(packet);
    ASSERT_EQ(colliders.circles.size(), 1u);
    EXPECT_EQ(colliders.circles[0].radius, 1.0f);
    ASSERT_EQ(colliders.polygons.size(), 1u);
    // The outer count 0x0001 and the inner 0x0002 both take two bytes, unlike the one-byte counts
    // of the polygons in stc_MatchData.
    EXPECT_THAT(colliders.polygons[0].vertices, ElementsAre(glm::vec2(0, 0), glm::vec2(1, 1)));
    EXPECT_TRUE(colliders.segments.empty());
    EXPECT_EQ(colliders.drawTime, 2.0f);
    // The opcode, three empty counts of two bytes and the four-byte draw time: 1 + 6 + 4 = 11.
    EXPECT_EQ(WritePacket(stc_DebugDrawCollidersResponse{}).size(), 11u);
}

TEST(ServerMessageBytes, SignedFieldsAndFlagBytes)
{
    // Two's complement in 16 bits: 0xFFFE is -2 and 0x8000 is -32768, the lowest value the field
    // can take. The rank between them is a single byte.
    const auto result = ReadBack<stc_EndingMatchInfo>(Bytes{130, 0x00, 0x0A, 0xFF, 0xFE, 0x03, 0x80, 0x00, 0x01, 0x2C});
    EXPECT_EQ(result.xp, 10);
    EXPECT_EQ(result.tchotcho, -2);
    EXPECT_EQ(result.rank, 3);
    EXPECT_EQ(result.teamScore, -32768);
    EXPECT_EQ(result.matchDuration, 300);

    // isPrivate is 2 on the wire; it reads as true and goes back as 1.
    const Bytes clan{1,    0x01, 'g',  0x01, 'n',  0x00, 0x00, 0x05, 0x06, 0x07,
                     0x02, 0x01, 0x01, 'p',  0x01, 'q',  0x00, 0x64, 0x0A};
    // ReadBack does not fit here, since the bytes written differ from those read. The cast to a
    // reference throws on a record of another type, and auto makes a copy before the temporary
    // owner is destroyed.
    const auto info = dynamic_cast<stc_GetClanInfoSuccess&>(*ReadServerPacket(clan));
    EXPECT_EQ(info.clanGuid, "g");
    EXPECT_EQ(info.name, "n");
    EXPECT_EQ(info.localization, "");
    EXPECT_EQ(info.minLevel, 5);
    EXPECT_EQ(info.averageLevel, 6);
    EXPECT_EQ(info.memberCount, 7);
    EXPECT_TRUE(info.isPrivate);
    ASSERT_EQ(info.players.size(), 1u);
    EXPECT_EQ(info.players[0].guid, "p");
    EXPECT_EQ(info.players[0].portrait, "");
    EXPECT_EQ(info.players[0].role, 100);
    EXPECT_EQ(info.players[0].level, 10);
    Bytes asSent = clan;
    // Index 10 is the privacy flag: the opcode, two texts of 2 bytes each, two empty texts and
    // three one-byte numbers come before it, 1 + 4 + 2 + 3 = 10 bytes.
    asSent[10] = 0x01;
    EXPECT_THAT(WritePacket(info), ElementsAreArray(asSent));
}

TEST(ServerMessageBytes, ArrayCountRules)
{
    // The count takes four bytes here, and a count of 0 is a valid, empty list.
    EXPECT_TRUE(ReadBack<stc_CardSpawnSuccess>(Bytes{15, 0x07, 0, 0, 0, 0}).entitiesId.empty());
    EXPECT_THAT(ReadBack<stc_CardSpawnSuccess>(Bytes{15, 0x07, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 1, 0}).entitiesId,
                ElementsAre(1u, 256u));
    EXPECT_TRUE(ReadBack<stc_DeleteEntities>(Bytes{51, 0x09, 0, 0, 0, 0}).ids.empty());

    // A count with its top bit set, here 0x80000001, is refused as an overflow. The twelve bytes
    // behind it are far too few for such a count, so the reported failure also shows that the
    // count is judged before the length of the body.
    Bytes topBit{222, 0x01, 0x80, 0x00, 0x00, 0x01};
    topBit.insert(topBit.end(), 12, 0);
    EXPECT_EQ(ReadFailure(topBit), EWireFailure::CountOverflow);
    // 0x7FFFFFFF is the largest count without the top bit. It passes the overflow check and then
    // fails because the packet holds only one id.
    EXPECT_EQ(ReadFailure(Bytes{15, 0x07, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1}), EWireFailure::ShortBody);
    // One entity of 61 bytes, but a count of two.
    Bytes created(67, 0);
    created[0] = 97;
    // Bytes 2 to 5 hold the count with the lowest byte last, so this makes it 2. The first entity
    // is complete, and the failure arises at the second.
    created[5] = 2;
    EXPECT_EQ(ReadFailure(created), EWireFailure::ShortBody);
    // Steering entries take 36 bytes each; the count is refused before room is made for them.
    EXPECT_EQ(ReadFailure(Bytes{158, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}), EWireFailure::ShortBody);
}

} // namespace
} // namespace morvale
