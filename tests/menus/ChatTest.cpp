// The local chat in the booted client, opened from the faction list: its two rings of 25 lines, the message the
// player types, the info line that follows the tapped row, its tabs and its pop-up. Nothing goes to a server.
#include "MainMenuFixture.h"
#include "engine/ui/InputField.h"
#include "match/PlayerManager.h"
#include "menus/chat/QGLines.h"
#include "menus/chat/QGPanel.h"
#include "menus/faction/PokemapTabState.h"
#include "menus/mainmenu/MainMenuTabPanel.h"

namespace morvale::testing
{
namespace
{

class ChatTest : public MainMenuFixture
{
protected:
    QGPanel& chat() { return Panel<QGPanel>("QGPanel"); }

    /// Boots and opens the faction list, whose button opens the chat.
    void BootToFactions()
    {
        Boot();
        Tap(Find(Panel<MainMenuTabPanel>("MainMenuTabPanel"), "Sheet/Matches/Factions"));
        // A failed ASSERT in a helper leaves only the helper, and the calling test goes on. The
        // wait ends when the faction list is the current state, since its panel holds the chat
        // button.
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<PokemapTabState*>(Core::Instance().modeManager->CurrentState()); }));
    }

    void OpenChat()
    {
        // The button belongs to the faction list's panel, so BootToFactions has to run first.
        Tap(Find(Panel<UIPanel>("PokemapPanel"), "Sheet/Matches/Chat"));
        ASSERT_TRUE(chat().isDisplay());
    }

    void CloseChat()
    {
        Tap(Find(chat(), "Box/Tabs/Close"));
        ASSERT_FALSE(chat().isDisplay());
    }

    /// The lines of a kind shown in a container, top to bottom.
    template <class Line>
    static std::vector<Line*> Shown(const engine::Object& a_container)
    {
        // A container can hold other children too, such as the info line and the inactive row
        // template. Children without the wanted component and inactive ones are skipped, and
        // sibling order gives the order from top to bottom.
        std::vector<Line*> lines;
        const engine::Transform& transform = a_container.GetTransform();
        for (size_t i = 0; i < transform.ChildCount(); ++i)
        {
            engine::Object& child = transform.Child(i)->GetObject();
            if (Line* line = child.Get<Line>(); line && child.ActiveSelf())
                lines.push_back(line);
        }
        return lines;
    }

    void Say(const std::string& a_text)
    {
        // The field is tapped first so that it has the focus when the text is typed.
        Tap(chat().msgInputField->GetObject());
        Type(a_text);
        Tap(Find(chat(), "Box/Channel/Send"));
    }
};

TEST_F(ChatTest, EachDisplayAddsFiveButtonRowsUntilTheRingOfTwentyFiveTurns)
{
    BootToFactions();
    const engine::Object& rows = *chat().qgContainerTrsf;
    // Each pass opens and closes the chat once, so the counts grow with the displays and not with
    // the time spent open.
    for (const size_t expected : {5u, 10u, 15u, 20u, 25u})
    {
        OpenChat();
        EXPECT_EQ(Shown<QGButtonLine>(rows).size(), expected);
        CloseChat();
    }
    // Read while the chat is closed. That works because ActiveSelf is a row's own flag and does
    // not depend on whether the panel around it is shown.
    const std::vector<QGButtonLine*> full = Shown<QGButtonLine>(rows);
    OpenChat();
    const std::vector<QGButtonLine*> turned = Shown<QGButtonLine>(rows);
    ASSERT_EQ(turned.size(), 25u) << "the sixth display reuses the oldest rows";
    // Six displays of five rows make 30, and 30 - 25 = 5 is the next row to be reused.
    EXPECT_EQ(chat().qgListCursor(), 5);
    // The five oldest rows are now the last five.
    EXPECT_EQ(std::vector<QGButtonLine*>(turned.end() - 5, turned.end()),
              std::vector<QGButtonLine*>(full.begin(), full.begin() + 5));
}

TEST_F(ChatTest, ATypedMessageShowsUnderTheNicknameAtTheBottomAndTheTwentySixthReusesTheFirstLine)
{
    BootToFactions();
    OpenChat();
    const engine::Object& column = *chat().chanContainerTrsf;
    const std::string nickname = "Calamity Jane";
    // The name is set after the chat was opened, so a line has to take it when the message is
    // sent.
    Core::Instance().playerManager->playerName(nickname);

    Tap(Find(chat(), "Box/Channel/Send"));
    EXPECT_TRUE(Shown<ChanLine>(column).empty()) << "an empty text is not shown";

    // Tags and a non-ASCII letter must arrive in the line just as they were typed.
    Say("Howdy <b>partners</b> é");
    std::vector<ChanLine*> lines = Shown<ChanLine>(column);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->nameText->text, nickname);
    EXPECT_EQ(lines[0]->msgText->text, "Howdy <b>partners</b> é");
    EXPECT_EQ(chat().msgInputField->Text(), "") << "the field is emptied";

    ChanLine* first = lines[0];
    // With the greeting above, these 25 messages make 26, one more than the ring holds.
    for (int i = 2; i <= 26; ++i)
        Say("message " + std::to_string(i));
    lines = Shown<ChanLine>(column);
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines.back(), first) << "the oldest line comes back at the bottom";
    EXPECT_EQ(first->msgText->text, "message 26");
    // The greeting's line now carries message 26, so the oldest text left is message 2.
    EXPECT_EQ(lines.front()->msgText->text, "message 2");
    // 26 messages in a ring of 25 leave the cursor at 1, just past the line reused last.
    EXPECT_EQ(chat().chanListCursor(), 1);
}

TEST_F(ChatTest, AnOrderOpensTheInfoLineDirectlyBelowItsRowAndTheTabsAndPopUpSwitch)
{
    BootToFactions();
    OpenChat();
    engine::Object& channel = Find(chat(), "Box/Channel");
    engine::Object& qg = Find(chat(), "Box/QG");
    Tap(Find(chat(), "Box/Tabs/QG"));
    EXPECT_TRUE(qg.ActiveSelf());
    EXPECT_FALSE(channel.ActiveSelf());
    Tap(Find(chat(), "Box/Tabs/QG"));
    EXPECT_TRUE(qg.ActiveSelf()) << "the current tab changes nothing";
    EXPECT_EQ(chat().currentTab.Get(), &qg);

    // The info line sits first, then the row template, then the rows: the row at position 3 is the second row.
    QGInfoLine& info = *chat().infoLine;
    ASSERT_EQ(info.lineIndex(), 0);
    const engine::Transform& rows = chat().qgContainerTrsf->GetTransform();
    // Position 0 is the info line, 1 the template and 2 the first row. The pointer stays valid
    // while siblings move, so the row's own index can be read again later.
    QGButtonLine& row = *rows.Child(3)->GetObject().Get<QGButtonLine>();
    Tap(*row.buttonSlots.at(1));
    EXPECT_TRUE(info.GetObject().ActiveSelf());
    // Taking the info line out of position 0 moves everything above its new place up by one: the
    // row goes from 3 to 2 and the info line lands at 3.
    EXPECT_EQ(info.lineIndex(), 3);
    EXPECT_EQ(row.lineIndex(), 2) << "the info line stands directly below its row";
    // Another order on the same row, with the info line already below it, must not shift either of
    // them again.
    Tap(*row.buttonSlots.at(2));
    EXPECT_EQ(info.lineIndex(), 3) << "a second tap on that row leaves it there";
    Tap(Find(info, "Close"));
    EXPECT_FALSE(info.GetObject().ActiveSelf());

    Tap(Find(chat(), "Box/Tabs/Help"));
    EXPECT_TRUE(chat().qgPopup->ActiveSelf());
    Tap(Find(chat(), "Box/Help/Sheet/Close"));
    EXPECT_FALSE(chat().qgPopup->ActiveSelf());
    Tap(Find(chat(), "Box/Tabs/Channel"));
    // The channel was hidden by the first tab switch, so this shows the way back: one tab's
    // content is shown and the other's hidden.
    EXPECT_TRUE(channel.ActiveSelf());
    EXPECT_FALSE(qg.ActiveSelf());
}

} // namespace
} // namespace morvale::testing
