// Identity and status of a fighter: the kill and escape posts, and the kinds read from the data.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "battle/live/LiveInfo.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "tests/battle/BattleTest.h"

namespace {

using thornvale::test::BattleTest;

// Each test adds a LiveInfo to a game object of the test world, lets it leave through OnKilled,
// OnEscaped or destruction, and then checks what the EventDispatcher delivered and what Status()
// reads. The leaving tests run once per row of a table, calling the method through a member
// pointer, so both ways out are held to the same rules. Listeners go to the shared dispatcher
// before the call under test, since a post reaches only those already registered. The last tests
// need no world: they turn data text into a LiveObjectType.
class LiveInfoStatus : public BattleTest {
protected:
    LiveInfo& NewInfo() { return *GetWorld().CreateGameObject("monster")->AddComponent<LiveInfo>(); }
};

// One way of leaving: the method to call, the event it must post and the status it must end in.
// The name becomes the suffix of the test case.
struct Leaving {
    const char* name;
    void (LiveInfo::*call)();
    EventID::Battle event;
    LiveStatus status;
};

class LiveInfoLeaving : public LiveInfoStatus, public ::testing::WithParamInterface<Leaving> {};

// The post comes first and carries the LiveInfo, which listeners still see alive; then the status moves.
TEST_P(LiveInfoLeaving, PostsOnceWhileStillLiveThenChangesTheStatus) {
    const Leaving& c = GetParam();
    LiveInfo& info = NewInfo();
    std::vector<LiveStatus> seen;
    EventDispatcher::Instance().RegisterListener(c.event, [&](const std::any& a) {
        LiveInfo* posted = std::any_cast<LiveInfo*>(a);
        EXPECT_EQ(posted, &info);
        seen.push_back(posted->Status());
        // A listener that reports the same fighter again adds nothing.
        (posted->*c.call)();
    });
    (info.*c.call)();
    (info.*c.call)();
    // Three calls were made, two here and one from inside the listener, yet one entry is left. Its
    // value is Live because the post went out before the change; a status set first would give
    // Killed or Escaped.
    EXPECT_EQ(seen, std::vector<LiveStatus>{LiveStatus::Live});
    EXPECT_EQ(info.Status(), c.status);
}

// Once gone one way, the other way does nothing either: no kill is counted after an escape.
TEST_P(LiveInfoLeaving, AFighterThatHasLeftCannotLeaveTheOtherWay) {
    const Leaving& c = GetParam();
    LiveInfo& info = NewInfo();
    (info.*c.call)();
    int posts = 0;
    // Registered after the first departure, so its own post is not counted. Both events are
    // watched because either call below could send one.
    for (auto event : {EventID::Battle::OnLiveObjectKilled, EventID::Battle::OnLiveObjectEscaped})
        EventDispatcher::Instance().RegisterListener(event, [&] { ++posts; });
    info.OnKilled();
    info.OnEscaped();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(info.Status(), c.status);
}

TEST_P(LiveInfoLeaving, WithoutPostEventNothingHappensAtAll) {
    const Leaving& c = GetParam();
    LiveInfo& info = NewInfo();
    // The flag holds back more than the post: the status stays Live too.
    info.m_postEvent = false;
    int posts = 0;
    EventDispatcher::Instance().RegisterListener(c.event, [&] { ++posts; });
    (info.*c.call)();
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(info.Status(), LiveStatus::Live);
}

INSTANTIATE_TEST_SUITE_P(KillAndEscape, LiveInfoLeaving,
                         ::testing::Values(Leaving{"Killed", &LiveInfo::OnKilled,
                                                   EventID::Battle::OnLiveObjectKilled, LiveStatus::Killed},
                                           Leaving{"Escaped", &LiveInfo::OnEscaped,
                                                   EventID::Battle::OnLiveObjectEscaped,
                                                   LiveStatus::Escaped}),
                         [](const auto& info) { return std::string(info.param.name); });

// A listener that fails reaches the caller, but the fighter has left all the same.
TEST_F(LiveInfoStatus, AFailingListenerStillLeavesTheFighterKilled) {
    LiveInfo& info = NewInfo();
    EventDispatcher::Instance().RegisterListener(EventID::Battle::OnLiveObjectKilled,
                                                 [] { throw std::runtime_error("listener"); });
    EXPECT_THROW(info.OnKilled(), std::runtime_error);
    // EXPECT_THROW has caught the exception by now, so this reads the status left behind when the
    // post was cut short.
    EXPECT_EQ(info.Status(), LiveStatus::Killed);
}

TEST_F(LiveInfoStatus, DestroyedWhileLiveIsReportedAndAfterTheKillIsNot) {
    LiveInfo& live = NewInfo();
    LiveInfo& killed = NewInfo();
    killed.OnKilled();
    GetWorld().Destroy(killed.GetGameObject());
    GetWorld().RunFrames(1);
    // This check has to come before the live fighter is destroyed, because both would log the same
    // message and only the order tells them apart.
    EXPECT_FALSE(logs_.Contains(LiveInfo::kDestroyedWhileLive));
    GetWorld().Destroy(live.GetGameObject());
    GetWorld().RunFrames(1);
    EXPECT_TRUE(logs_.Contains(LiveInfo::kDestroyedWhileLive));
}

struct TypeText {
    const char* text;
    LiveObjectType type;
};

class LiveObjectTypeText : public ::testing::TestWithParam<TypeText> {};

TEST_P(LiveObjectTypeText, ReadsTheDataTextInAnyCase) {
    EXPECT_EQ(LiveObjectTypeExtension::FromString(GetParam().text), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(Texts, LiveObjectTypeText,
                         ::testing::Values(TypeText{"character", LiveObjectType::Character},
                                           TypeText{"Monster", LiveObjectType::Monster},
                                           TypeText{"mini boss", LiveObjectType::MiniBoss},
                                           TypeText{"BOSS", LiveObjectType::Boss}),
                         [](const auto& info) {
                             std::string name;
                             // Test names may hold only letters, digits and underscores, so "mini
                             // boss" becomes "miniboss".
                             for (const char* p = info.param.text; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(LiveObjectTypeUnknown, NamesTheLowerCasedText) {
    // Case is ignored but spacing is not: a missing space, an empty text and a trailing space all
    // fail.
    for (const char* text : {"Miniboss", "", "monster "}) {
        try {
            LiveObjectTypeExtension::FromString(text);
            ADD_FAILURE() << "no failure for '" << text << "'";
        } catch (const std::runtime_error& e) {
            std::string lower = text;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_EQ(std::string(e.what()), LiveObjectTypeExtension::kUnknownMessage + lower);
        }
    }
}

}  // namespace
