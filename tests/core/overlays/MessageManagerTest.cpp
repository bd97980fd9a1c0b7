/*
 * Tests the two stacks of floating messages, from the request to the manager up to the removal of
 * the message object. A MessagePanel gives the manager its anchors once OnDisplay has run, so a
 * test calls that before it expects messages to appear. New messages go to the front of their
 * list, and frames then drive their movement, timing and removal.
 */
#include "core/CoreFixture.h"

#include "core/overlays/FloatingMessage.h"
#include "core/overlays/MessagePanel.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Label.h"

namespace morvale::test
{
namespace
{

/// The message panel of bundle "scenes", shown on a canvas.
class MessageManagerTest : public CoreFixture
{
protected:
    // The panel is built under the canvas, so the canvas comes first. OnDisplay is left to the
    // tests, because one of them needs the state before it.
    MessageManagerTest()
    {
        engine::Object& canvas = Build(R"({"name": "Canvas", "components": [{"class": "RectTransform"},
            {"class": "Canvas"}]})");
        panel = BuildTemplate("MessagePanel", "scenes", &canvas).Get<MessagePanel>();
        Frame();
    }

    MessageManager& Messages() { return *Core::Instance().messageManager; }
    // Index 0 is the newest message. at() throws when the index is out of range, so a missing
    // message fails the test instead of reading past the end.
    FloatingMessage& Normal(size_t a_index) { return *Messages().normalMessageList.at(a_index); }

    MessagePanel* panel = nullptr;
};

TEST_F(MessageManagerTest, AMessageAskedForBeforeAnyPanelWasShownIsDropped)
{
    Messages().DisplayNormalMessage("Not enough income", 3);
    Messages().DisplayGameMessage("You can't spawn in this Area !", 3);
    // Gives a message that had been queued rather than dropped a frame in which to appear.
    Frame();
    EXPECT_TRUE(Messages().normalMessageList.empty());
    EXPECT_TRUE(Messages().gameMessageList.empty());

    panel->OnDisplay();
    Messages().DisplayGameMessage("You can't spawn in this Area !", 3);
    ASSERT_EQ(Messages().gameMessageList.size(), 1u);
    EXPECT_TRUE(Messages().normalMessageList.empty()) << "the stacks are independent";
    FloatingMessage& message = *Messages().gameMessageList[0];
    EXPECT_EQ(message.text->text, "You can't spawn in this Area !");
    EXPECT_EQ(message.GetObject().Parent(), &panel->gameMessageAnchor->GetObject());
    EXPECT_TRUE(message.GetObject().ActiveInHierarchy());
}

// With a message height h, the offsets from newest to oldest are 0, h and 2h. Removing the middle
// one does not close the gap; a new message recalculates the offsets, so the oldest is third again
// at 2h.
TEST_F(MessageManagerTest, MessagesStackByTheirHeightAndKeepTheirPlaceWhenOneLeaves)
{
    panel->OnDisplay();
    Messages().DisplayNormalMessage("Oldest", 10);
    Messages().DisplayNormalMessage("Middle", 0.5f);
    Messages().DisplayNormalMessage("Newest", 10);
    const float height = Normal(0).rTrsf().Size().y;
    // With a height of 0 the offsets would be equal and the checks below would prove nothing.
    ASSERT_GT(height, 0);
    EXPECT_EQ(Normal(0).text->text, "Newest");
    EXPECT_EQ(Normal(0).offset, engine::Vec2(0, 0));
    EXPECT_EQ(Normal(1).offset, engine::Vec2(0, height));
    EXPECT_EQ(Normal(2).offset, engine::Vec2(0, 2 * height));

    // The middle one pops out and goes; the oldest stays where it was.
    Frames(120);
    ASSERT_EQ(Messages().normalMessageList.size(), 2u);
    EXPECT_EQ(Normal(1).text->text, "Oldest");
    EXPECT_EQ(Normal(1).offset, engine::Vec2(0, 2 * height));
    // It has glided there from its anchor.
    EXPECT_NEAR(Normal(1).rTrsf().AnchoredPosition().y, 2 * height, 0.5f);

    Messages().DisplayNormalMessage("Latest", 10);
    EXPECT_EQ(Normal(2).offset, engine::Vec2(0, 2 * height)) << "restacked: now third again";
    EXPECT_EQ(Normal(1).offset, engine::Vec2(0, height));
}

TEST_F(MessageManagerTest, AMessageWithNoTimePlaysItsWholePopInThenPopsOutAndGoes)
{
    panel->OnDisplay();
    Messages().DisplayNormalMessage("Card not ready", 0);
    // This reference becomes empty when the message is destroyed, which is what the loop below
    // waits for; a plain pointer would dangle.
    engine::Ref<FloatingMessage> message = &Normal(0);
    engine::Animation& anim = *message->anim;
    const float popIn = anim.Playing()->Length();
    ASSERT_GT(popIn, 0);

    double elapsed = 0;
    double popOutStart = -1;
    // The limit of five seconds ends the loop if the message does not go away.
    while (message && elapsed < 5)
    {
        Frame(0.01);
        elapsed += 0.01;
        // message is tested first because anim belongs to it and must not be touched once it is
        // gone.
        if (message && popOutStart < 0 && anim.IsPlaying(FloatingMessage::POP_OUT_CLIP))
            popOutStart = elapsed;
    }
    // If no pop-out was seen, the value is still -1 and this fails. The small margin absorbs
    // rounding from adding 0.01 repeatedly.
    EXPECT_GE(popOutStart, popIn - 1e-4) << "the pop-out waits for the end of the pop-in";
    EXPECT_FALSE(message) << "the end of the pop-out destroys the message";
    EXPECT_TRUE(Messages().normalMessageList.empty());
}

} // namespace
} // namespace morvale::test
