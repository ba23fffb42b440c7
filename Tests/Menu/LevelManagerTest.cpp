// The course menu: what its first showing in a run selects, which page it opens at, what each course
// button shows and starts, the tabs' remembered pages, the alternative buttons' order, and the way
// back to it from the last course of each pack.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Assets/Scripts/ScriptsLevelManager/ButtonsChanger.h"
#include "Engine/Core/Scene.h"
#include "Tests/Menu/MenuGame.h"

namespace qarvel {
namespace {

using menutest::MenuGame;
using menutest::Prog;

// Builds consecutive course numbers as decimal strings, in the form Courses() reads off the
// buttons: Numbers(101, 9) gives "101" to "109", one full page of pack 2. A count of 0 gives an
// empty list.
std::vector<std::string> Numbers(int first, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(first + i));
    return out;
}

// Builds long stretches of a progress string, which holds one character per course: a digit for
// the stars won, '0' for an open course without stars and '-' for a locked one. The count must not
// be negative, because the cast to size_t would turn it into a huge length. Zero is fine and adds
// nothing.
std::string Repeat(char c, int n) {
    return std::string(static_cast<size_t>(n), c);
}

TEST(LevelManagerTest, ANewPlayersMenuShowsCourseOneOpenAndTheRestLocked) {
    MenuGame g;
    g.Open(Prog("0"));
    EXPECT_EQ(g.SelectedTab(), 0);
    EXPECT_TRUE(g.Visible("PanelPack"));
    EXPECT_FALSE(g.Visible("PanelEndless"));
    EXPECT_EQ(g.Courses(), Numbers(1, 9));
    // A pack has 100 courses and a page shows 9, so 11 pages hold 99 courses and a twelfth holds
    // the last one.
    EXPECT_EQ(g.Page(), "1/12");
    EXPECT_EQ(g.SlotState(1), "0");
    // SlotState gives "lock" only when the padlock shows without the stars. A button showing both
    // would read "both" and fail here.
    for (int slot = 2; slot <= 9; ++slot)
        EXPECT_EQ(g.SlotState(slot), "lock") << slot;
    EXPECT_FALSE(g.Visible("ButtonPrev"));
    EXPECT_TRUE(g.Visible("ButtonNext"));
    LevelManager& m = g.Menu();
    // With no stars won, the overall total, both pack totals and the endless counter must show a
    // "0" rather than stay blank.
    for (qe::Text* t : {m.allStarsText, m.levelPack1StarsCollectedText, m.levelPack2StarsCollectedText,
                        m.starsEndlessCounterText}) {
        EXPECT_EQ(g.TextOf(t), "0");
    }
    EXPECT_FALSE(GlobalStaticVariables::tmpNextLevelUnlocked);
    EXPECT_FALSE(GlobalStaticVariables::tmpButtonNext);
}

TEST(LevelManagerTest, StarsTotalsAndTheLastCourseReadAtAGlance) {
    MenuGame g;
    // The counter and the last position are stored before Open, because Open loads the menu and
    // the texts are read straight after its first frame.
    g.Prefs().SetInt(PrefsKeys::StarsEndlessCounter, 41);
    // Positions count from 0 while the buttons show numbers from 1, so position 4 is course 5.
    GlobalStaticVariables::tmpLastLevelPosition = 4;
    // The pieces add up to 200 courses: 100 + 2 + 1 + 97. Pack 1 is worth 100 * 3 = 300 stars and
    // pack 2 is worth 2 + 1 = 3, hence the 303 in total below.
    g.Open(Repeat('3', 100) + "21" + "0" + Repeat('-', 97));
    LevelManager& m = g.Menu();
    EXPECT_EQ(g.TextOf(m.allStarsText), "303");
    EXPECT_EQ(g.TextOf(m.levelPack1StarsCollectedText), "300");
    EXPECT_EQ(g.TextOf(m.levelPack2StarsCollectedText), "3");
    EXPECT_EQ(g.TextOf(m.starsEndlessCounterText), "41");
    // Pack 1 has nothing open: the first menu of the run opens pack 2 at its open course.
    EXPECT_EQ(g.SelectedTab(), 1);
    EXPECT_EQ(g.Courses(), Numbers(101, 9));
    EXPECT_EQ(g.SlotState(1), "2");
    EXPECT_EQ(g.SlotState(2), "1");
    EXPECT_EQ(g.SlotState(3), "0");
    EXPECT_EQ(g.SlotState(4), "lock");

    // Course 5 was played last: its button alone carries the highlight.
    g.Tap(g.Obj("TabPack1"));
    for (int slot = 0; slot < 9; ++slot) {
        // The image array counts from 0, unlike the button names and SlotState, which count from
        // 1. On page 1 the array index equals the course position, so index 4 is course 5.
        const qe::Color expected =
            slot == 4 ? m.levelSelectButtonImgHighlightColor : m.levelSelectButtonImgNormalColor;
        EXPECT_EQ(m.levelSelectButtonsImages[static_cast<size_t>(slot)]->color, expected) << slot;
    }
}

TEST(LevelManagerTest, TheFirstMenuOfARunOpensWherePlayGoesOn) {
    struct Case {
        const char* name;
        std::string progress;
        int tab;
        bool endlessPanel;
    };
    // The expected tab follows the first '0' in the progress. It sits at position 0 for a fresh
    // player, which is pack 1, and at position 100 once pack 1 is finished, which is pack 2. With
    // 200 courses won there is no '0' left, and endless mode is selected.
    const Case cases[] = {
        {"fresh", Prog("0"), 0, false},
        {"pack 1 finished", Repeat('2', 100) + "0" + Repeat('-', 99), 1, false},
        {"both finished", Repeat('1', 200), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, as the expectations hold for the first showing of a run and
        // Open would otherwise find the choice left by the case before.
        MenuGame g;
        g.Open(c.progress);
        EXPECT_EQ(g.SelectedTab(), c.tab);
        EXPECT_EQ(GlobalStaticVariables::tmpModeEndless, c.endlessPanel);
        EXPECT_EQ(g.Visible("PanelEndless"), c.endlessPanel);
        EXPECT_EQ(g.Visible("PanelPack"), !c.endlessPanel);
    }
    // Once a course was started in the run, the menu keeps the choice the player made.
    MenuGame g;
    // The statics are set between building the game and Open, so that the menu finds them as a
    // started course would have left them. This progress would lead a first showing to pack 1; the
    // range starting at position 100 must win and keep pack 2, although course 101 is still
    // locked.
    GlobalStaticVariables::tmpFirstGameStart = false;
    GlobalStaticVariables::tmpModeEndless = false;
    GlobalStaticVariables::tmpLevelStartNumber = 100;
    GlobalStaticVariables::tmpLevelEndNumber = 200;
    g.Open(Prog("0"));
    EXPECT_EQ(g.SelectedTab(), 1);
    EXPECT_EQ(g.SlotState(1), "lock");
}

TEST(LevelManagerTest, ThePageOpensAtTheCourseItWasAskedFor) {
    struct Case {
        const char* name;
        bool buttonNext, nextUnlocked;
        int lastPosition;
        std::string progress;
        std::string page;
        std::vector<std::string> courses;
        bool prev, next;
    };
    // With 200 courses won there is no open course to steer the page, so in the two cases that use
    // this string it can come only from the last position.
    const std::string all = Repeat('3', 200);
    // The page is position / 9 + 1, rounded down. Position 9 gives page 2, which starts at course
    // 10, and position 99 gives page 12, which holds course 100 alone. The other two cases follow
    // the '0' instead: position 30 gives page 4 and position 50 gives page 6. Their last position
    // of 3 would have given page 1, so it must be ignored there.
    const Case cases[] = {
        {"next after course 10", true, false, 9, all, "2/12", Numbers(10, 9), true, true},
        {"next after course 100", true, false, 99, all, "12/12", {"100"}, true, false},
        {"a course opened: its page", false, true, 3, Repeat('3', 30) + "0" + Repeat('-', 169), "4/12",
         Numbers(28, 9), true, true},
        {"the pack's open course", false, false, 3, Repeat('3', 50) + "0" + Repeat('-', 149), "6/12",
         Numbers(46, 9), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuGame g;
        // Marks the run as under way, so that the choice made at a first showing does not take
        // over from the flags under test.
        GlobalStaticVariables::tmpFirstGameStart = false;
        GlobalStaticVariables::tmpButtonNext = c.buttonNext;
        GlobalStaticVariables::tmpNextLevelUnlocked = c.nextUnlocked;
        GlobalStaticVariables::tmpLastLevelPosition = c.lastPosition;
        g.Open(c.progress);
        EXPECT_EQ(g.Page(), c.page);
        EXPECT_EQ(g.Courses(), c.courses);
        EXPECT_EQ(g.Visible("ButtonPrev"), c.prev);
        EXPECT_EQ(g.Visible("ButtonNext"), c.next);
    }
}

TEST(LevelManagerTest, EachPackKeepsItsPageAcrossTabsAndVisits) {
    MenuGame g;
    // Course 200 is at position 99 within pack 2, and 99 / 9 + 1 puts it on page 12.
    g.Open(Repeat('3', 199) + "0");
    // The first showing opens each pack at its first open course: none in pack 1, so page 1 there.
    g.Tap(g.Obj("TabPack1"));
    EXPECT_EQ(g.Page(), "1/12");
    g.Tap(g.Obj("ButtonPrev"));  // hidden on page 1: nothing
    g.Tap(g.Obj("ButtonNext"));
    g.Tap(g.Obj("ButtonNext"));
    EXPECT_EQ(g.Page(), "3/12");
    // Page 3 starts after two full pages, at course 2 * 9 + 1 = 19.
    EXPECT_EQ(g.Courses(), Numbers(19, 9));

    g.Tap(g.Obj("TabPack2"));
    EXPECT_EQ(g.Page(), "12/12");  // course 200 is pack 2's open course
    EXPECT_EQ(g.Courses(), std::vector<std::string>{"200"});
    g.Tap(g.Obj("ButtonPrev"));
    EXPECT_EQ(g.Page(), "11/12");

    g.Tap(g.Obj("TabPack1"));
    EXPECT_EQ(g.Page(), "3/12");
    // The detour through the endless tab checks that a tab without course pages does not disturb
    // the page kept for pack 2.
    g.Tap(g.Obj("TabEndless"));
    g.Tap(g.Obj("TabPack2"));
    EXPECT_EQ(g.Page(), "11/12");

    // Leaving the menu and coming back in the same run keeps both.
    g.game.Load("LevelManager");
    g.game.RunFrames(1);
    EXPECT_EQ(g.Page(), "11/12");
    g.Tap(g.Obj("TabPack1"));
    EXPECT_EQ(g.Page(), "3/12");
    // The handlers keep to the pages there are.
    g.Menu().ChangePage(40);
    EXPECT_EQ(g.Page(), "12/12");
    g.Menu().ChangePage(-3);
    EXPECT_EQ(g.Page(), "1/12");
}

TEST(LevelManagerTest, ACourseButtonStartsItsCourseAndALockedOneNothing) {
    MenuGame g;
    // Courses 1 to 3 are won with 3, 2 and 1 stars, course 4 is open and course 5 is the first
    // locked one.
    g.Open(Prog("3210"));
    // Counted after Open, because opening the menu loads scenes too. The checks below compare
    // against this number.
    const long long loads = g.Loads();
    g.Tap(g.Obj("LevelSelectButton5"));  // course 5: locked
    // Waits well past the 0.1 s delay of a real start, so a locked course that did start would be
    // noticed.
    g.game.RunSeconds(0.3);
    EXPECT_EQ(g.Loads(), loads);
    EXPECT_EQ(g.SceneName(), "LevelManager");
    EXPECT_TRUE(GlobalStaticVariables::tmpFirstGameStart);
    EXPECT_FALSE(g.Played("click").empty());  // the press is still heard

    // Course 3 is tapped first and must win. The position checked below is therefore 2 and not 1,
    // and the load count grows by exactly one.
    g.Tap(g.Obj("LevelSelectButton3"));
    g.Tap(g.Obj("LevelSelectButton2"));        // a second tap on the way changes nothing
    EXPECT_EQ(g.SceneName(), "LevelManager");  // 0.1 s of real time first
    g.game.RunSeconds(0.2);
    EXPECT_EQ(g.SceneName(), "MainScene");
    EXPECT_EQ(g.Loads(), loads + 1);
    EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, 2);
    EXPECT_FALSE(GlobalStaticVariables::tmpModeEndless);
    EXPECT_FALSE(GlobalStaticVariables::tmpFirstGameStart);

    // Endless mode from its tab.
    MenuGame e;
    // Set to a real course position first, so that the -1 expected below must have been written by
    // the endless start.
    GlobalStaticVariables::tmpLastLevelPosition = 2;
    e.Open(Prog("0"));
    e.Tap(e.Obj("TabEndless"));
    EXPECT_TRUE(e.Visible("PanelEndless"));
    e.Tap(e.Obj("ButtonPlayEndless"));
    e.game.RunSeconds(0.2);
    EXPECT_EQ(e.SceneName(), "MainScene");
    EXPECT_TRUE(GlobalStaticVariables::tmpModeEndless);
    EXPECT_EQ(GlobalStaticVariables::tmpLastLevelPosition, -1);
    EXPECT_EQ(GlobalStaticVariables::tmpLevelStartNumber, 0);  // the pack is left as it was
}

TEST(LevelManagerTest, TheAlternativeButtonsTakeTurnsForTheWholeRun) {
    const char* alternatives[] = {"AltRate", "AltShare", "AltMore", "AltHelp"};
    MenuGame g;
    // Joins the names of the visible alternatives. None visible gives an empty string, which is
    // ruled out below, and two at once would give a joined name that matches no object.
    const auto shown = [&] {
        std::string which;
        for (const char* name : alternatives) {
            if (g.Visible(name)) which += name;
        }
        return which;
    };
    g.Open(Prog("0"));
    // Opening the menu already takes the first turn. The tab change, the reload and the next tab
    // change take the other three.
    std::vector<std::string> seen{shown()};
    g.Tap(g.Obj("TabPack2"));
    seen.push_back(shown());
    // Leaving the menu keeps the order going.
    g.game.Load("LevelManager");
    // The new scene must get its first frame before the buttons are read.
    g.game.RunFrames(1);
    seen.push_back(shown());
    g.Tap(g.Obj("TabEndless"));
    seen.push_back(shown());
    const std::set<std::string> distinct(seen.begin(), seen.end());
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(""), 0u);
    // Each turn takes one entry from the stored order, so four turns use it up. The fifth fills it
    // with four entries again and takes one, which leaves the 3 expected below.
    EXPECT_TRUE(GlobalStaticVariables::tmpButtonsChangerOrder.empty());
    // The fifth turn starts a new order, of all four again.
    g.Tap(g.Obj("TabPack1"));
    EXPECT_EQ(GlobalStaticVariables::tmpButtonsChangerOrder.size(), 3u);
    EXPECT_EQ(distinct.count(shown()), 1u);
    EXPECT_TRUE(g.Visible("ButtonsChanger"));
    // Each carries its caption.
    EXPECT_FALSE(g.Child(g.Obj(shown()), "Caption")->GetComponent<qe::Text>()->text.empty());
}

TEST(LevelManagerTest, TheButtonChangerShufflesOnlyWhenAskedAndSkipsEmptyEntries) {
    struct Case {
        bool shuffle;
        unsigned seed;
    };
    // The shuffled case runs with three seeds, so that the result does not rest on one lucky
    // order.
    for (const Case& c : {Case{false, 1}, Case{true, 1}, Case{true, 2}, Case{true, 3}}) {
        SCOPED_TRACE(c.seed);
        qe::GameDriver game(800, 450, c.seed);
        std::vector<qe::SceneObject*> objs;
        ButtonsChanger* changer = nullptr;
        // The builder runs during Load and fills the locals it captured by reference, so objs and
        // changer may be used only after game.Load.
        game.engine.scenes.Register("Changer", [&](qe::Scene& scene) {
            for (int i = 0; i < 4; ++i) {
                // Entry 2 is left null on purpose: the changer must give it a turn without
                // touching an object.
                objs.push_back(i == 2 ? nullptr : scene.CreateObject("B" + std::to_string(i)));
            }
            changer = scene.CreateObject("Changer")->AddComponent<ButtonsChanger>();
            changer->buttonsChangerObjs = objs;
            changer->shuffleList = c.shuffle;
        });
        game.Load("Changer");
        std::vector<int> order;
        for (int turn = 0; turn < 4; ++turn) {
            changer->ChangeButtonObject();
            int which = 2;  // the empty entry's turn shows nothing
            // The highest active index wins, so an object left on from before shows up as a wrong
            // number. In the unshuffled case, if B3 stayed visible during the first turn, the
            // order would start with 3 instead of 0.
            for (int i = 0; i < 4; ++i) {
                if (objs[static_cast<size_t>(i)] && objs[static_cast<size_t>(i)]->ActiveSelf()) which = i;
            }
            order.push_back(which);
        }
        const std::set<int> distinct(order.begin(), order.end());
        // Four different values in four turns mean that each entry, the empty one included, had
        // exactly one turn.
        EXPECT_EQ(distinct.size(), 4u);
        // A shuffle may produce any order, the sorted one too, so the exact order is checked only
        // without it.
        if (!c.shuffle) {
            EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
        }
    }
}

TEST(LevelManagerTest, TheLastCourseOfEachPackLeadsBackToTheMenuWherePlayGoesOn) {
    struct Case {
        int position;
        const char* completedScene;
        int tab;
        std::vector<std::string> courses;
    };
    // Position 99 is course 100, which opens course 101 on pack 2's first page. Position 199 is
    // course 200, after which only endless mode is left.
    const Case cases[] = {
        {99, "Pack1Completed", 1, Numbers(101, 9)},
        {199, "Pack2Completed", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        MenuGame g;
        g.Boot();
        GlobalStaticVariables::tmpFirstGameStart = false;  // started from the menu
        // Everything before the played course is won and everything after it is locked. The length
        // stays at 200: 99 + 1 + 100 for pack 1, and 199 + 1 + 0 for pack 2.
        std::string progress = Repeat('3', c.position) + "0" + Repeat('-', 199 - c.position);
        g.StartCourse(c.position, progress);
        g.Hole(1);
        g.game.RunSeconds(1.6);
        g.TapIn("LevelCompletePanel", "ButtonNext");
        g.game.RunSeconds(0.2);
        // Stops the test if the scene is wrong, because the taps that follow look for objects of
        // this scene.
        ASSERT_EQ(g.SceneName(), c.completedScene);
        // Both prompts open over the scene; each closes with its own button.
        ASSERT_TRUE(g.Visible("PanelRateApp"));
        ASSERT_TRUE(g.Visible("PanelShare"));
        g.TapIn("PanelRateApp", "ButtonClose");
        g.TapIn("PanelShare", "ButtonClose");
        EXPECT_FALSE(g.Visible("PanelRateApp"));
        EXPECT_FALSE(g.Visible("PanelShare"));
        g.Tap(g.Obj("ButtonHome"));
        g.game.RunSeconds(0.2);
        ASSERT_EQ(g.SceneName(), "LevelManager");
        EXPECT_EQ(g.SelectedTab(), c.tab);
        // The endless tab shows its own panel in place of the course buttons, so the empty list in
        // the table is not compared.
        if (c.tab != 2) {
            EXPECT_EQ(g.Courses(), c.courses);
        }
        EXPECT_EQ(g.Visible("PanelEndless"), c.tab == 2);
    }
}

TEST(LevelManagerTest, APlayerWhoWentToRateIsOnlyOfferedTheSharePrompt) {
    MenuGame g;
    g.Boot();
    // Stored after Boot and before the load, so the completed scene finds it when it decides which
    // prompts to open.
    g.Prefs().SetInt(PrefsKeys::RateApp, 1);
    g.game.Load("Pack2Completed");
    g.game.RunFrames(1);
    EXPECT_TRUE(g.Visible("PanelShare"));
    EXPECT_FALSE(g.Visible("PanelRateApp"));
}

TEST(LevelManagerTest, TheBackKeySendsTheGameAwayOnlyOnThePhoneAndNeverFromTheStartUpScene) {
    struct Case {
        const char* scene;
        bool android;
        int sent;
    };
    const Case cases[] = {{"LevelManager", true, 1},    {"LevelManager", false, 0},
                          {"Pack1Completed", true, 1},  {"Pack2Completed", true, 1},
                          {"Pack1Completed", false, 0}, {"Initialize", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.android ? " phone" : " desktop"));
        MenuGame g;
        int sent = 0;
        // The platform flag and the callback are in place before the scene loads, so the scene
        // sees the platform from its first frame.
        g.game.engine.isAndroid = c.android;
        g.game.engine.onMoveToBackground = [&] { ++sent; };
        g.game.Load(c.scene);
        g.game.RunFrames(1);
        // Lowered by hand so that the 60 expected below must have been set again after this point.
        // That is expected in each case, even where the game is not sent away.
        g.game.engine.time.targetFrameRate = 30;
        g.game.BackKey();
        g.game.RunFrames(2);
        EXPECT_EQ(sent, c.sent);
        // The key must not lead to another scene, whether or not the game was sent to the
        // background.
        EXPECT_EQ(g.SceneName(), c.scene);
        EXPECT_EQ(g.game.engine.time.targetFrameRate, 60);
    }
}

}  // namespace
}  // namespace qarvel
