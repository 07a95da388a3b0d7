/*
 * Checks helpers that are asked a question every frame and remember the answer's history, and a
 * small keyed store. There is no world here: the Clock fixture moves engine::Time by hand, so a
 * test decides exactly which frame and second each question falls on. The asking object is only an
 * address that keeps one history apart from another.
 */
#include "kestrix/extensions/EX_Helpers.h"
#include "kestrix/helpers/Cache.h"

#include "engine/base/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kestrix;
using Kestrix::Extensions::EX_Helpers;

namespace {

// engine::Time is static, so it is reset on both sides of a test. The two integers matter only for
// their distinct addresses.
class Clock : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
    // Advances one frame of `dt` seconds.
    void Frame(float dt) {
        // Frame number and both clocks move together, because some helpers count frames and others
        // read scaled or unscaled time.
        ++engine::Time::frameCount;
        engine::Time::deltaTime = engine::Time::unscaledDeltaTime = dt;
        engine::Time::time += dt;
        engine::Time::unscaledTime += dt;
    }
    int a = 0, b = 0;  // two asking objects
};

}  // namespace

TEST_F(Clock, IntervalIsKeptPerObjectAndCallSite) {
    std::vector<bool> answers;
    // Both objects ask from the same place at the same moment and both get true, so one does not
    // use up the other's interval.
    for (const void* sender : {static_cast<const void*>(&a), static_cast<const void*>(&b)})
        answers.push_back(EX_Helpers::CheckInterval(sender, 1, 0, TimeMode::ScaledTime));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));

    // First asked at 10 with interval 2 and delay 1: true at 11, then at 13.
    engine::Time::time = 10;
    std::vector<double> trueAt;
    for (int i = 0; i <= 40; ++i) {
        // Quarter seconds are exact in binary, so the times can be compared for equality. The run
        // stops at 20, short of the next hit at 21.
        engine::Time::time = 10 + i * 0.25;
        if (EX_Helpers::CheckInterval(&a, 2, 1, TimeMode::ScaledTime)) trueAt.push_back(engine::Time::time);
    }
    EXPECT_EQ(trueAt, (std::vector<double>{11, 13, 15, 17, 19}));

    std::vector<long long> frames;
    for (int i = 0; i < 7; ++i) {
        Frame(0.01f);
        if (EX_Helpers::CheckIntervalFrame(&a, 3, 1)) frames.push_back(engine::Time::frameCount);
    }
    // First asked on frame 1, so a delay of 1 gives frame 2 and the interval of 3 gives frame 5;
    // the next would be 8.
    EXPECT_EQ(frames, (std::vector<long long>{2, 5}));
}

TEST_F(Clock, NonstopIntervalRestartsAfterASkippedFrame) {
    // History is kept per call site, so all the loops ask through this one lambda and share a
    // single history.
    auto ask = [&] { return EX_Helpers::CheckIntervalNonstop(&a, 1, true, TimeMode::UnscaledTime); };
    std::vector<long long> trueOn;
    for (int i = 0; i < 130; ++i) {
        Frame(1.0f / 60);
        if (ask()) trueOn.push_back(engine::Time::frameCount);
    }
    ASSERT_EQ(trueOn.size(), 2u);
    EXPECT_NEAR(trueOn[0], 61, 1);
    EXPECT_NEAR(trueOn[1] - trueOn[0], 60, 1);

    trueOn.clear();
    for (int i = 0; i < 50; ++i) {
        Frame(1.0f / 60);
        ask();
    }
    // Frame 181, just when the third hit was due. Leaving it out restarts the interval, so the
    // next true comes a full 60 frames later.
    Frame(1.0f / 60);  // not asked on this frame
    for (int i = 0; i < 70; ++i) {
        Frame(1.0f / 60);
        if (ask()) trueOn.push_back(i);
    }
    ASSERT_EQ(trueOn.size(), 1u);
    EXPECT_NEAR(trueOn[0], 60, 1);
}

TEST_F(Clock, TypedCodeMatchesLetterByLetter) {
    // opensOn holds positions in the typed text, counted from 0. A frame without typing keeps the
    // match, a complete match starts over, and capitals count as different letters.
    struct Case {
        std::string typed;  // one letter per frame; '.' is a frame without typing
        std::vector<int> opensOn;
    } cases[] = {
        {"qvtel", {4}},   {"q.v..tel", {7}}, {"qvxtel", {}},
        {"qvqvtel", {6}},  // the wrong letter is the first letter: it starts a new match
        {"qqvtel", {5}},  {"Qvtel", {}},     {"qvtelqvtel", {4, 9}},
    };
    int sender = 0;
    for (auto& c : cases) {
        ++sender;  // a fresh asking object per case
        std::vector<int> opened;
        for (int i = 0; i < static_cast<int>(c.typed.size()); ++i) {
            std::string typed = c.typed[i] == '.' ? "" : std::string(1, c.typed[i]);
            // The made-up address is used only as a key and is not meant to be read through.
            if (EX_Helpers::CheckInputString(reinterpret_cast<const void*>(sender * 16), "qvtel", typed))
                opened.push_back(i);
        }
        EXPECT_EQ(opened, c.opensOn) << c.typed;
    }
}

TEST_F(Clock, TriggeredChangedAndPreviousValues) {
    std::vector<bool> answers;
    // True only on the step from false to true, so the second true in a row gives false.
    for (bool c : {false, true, true, false, true}) answers.push_back(EX_Helpers::CheckTriggered(&a, c));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false, true}));

    std::vector<int> previous;
    // With no history the first ask returns its own value, 5, and the second returns the 5 before
    // it. The form with a default returns that default instead.
    for (int v : {5, 7}) previous.push_back(EX_Helpers::GetPreviousValue(&a, v, EX_Helpers::Dummy{}));
    EXPECT_EQ(previous, (std::vector<int>{5, 5}));
    EXPECT_EQ(EX_Helpers::GetPreviousValue(&b, 3.5f, -1.0f, EX_Helpers::Dummy{}), -1.0f);

    std::vector<bool> changes;
    for (std::string s : {"a", "a", "b"}) changes.push_back(EX_Helpers::CheckChange(&a, s, true));
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));

    // Half of 255 is 127.5, rounded up to 128, which is 80 in hexadecimal.
    EXPECT_EQ(EX_Helpers::Colored("On", {0, 0.5f, 0, 1}), "<color=#008000ff>On</color>");
    EXPECT_EQ(EX_Helpers::ColorTag({1, 0, 0, 1}), "#ff0000ff");
}

TEST(Cache, KeyedStore) {
    Cache<int>::SetValue(std::string("k"), 1);
    // Add refuses a key that is already present and leaves the stored 1 alone.
    EXPECT_THROW(Cache<int>::Add(std::string("k"), 2), std::invalid_argument);
    EXPECT_EQ(Cache<int>::GetValue(std::string("k")), 1);
    EXPECT_THROW(Cache<int>::GetValue(3), std::out_of_range);
    EXPECT_EQ(Cache<int>::GetValueOrDefault(3), 0);
    // Starts at 9 to show that a failed lookup also overwrites the output with 0.
    int v = 9;
    EXPECT_FALSE(Cache<int>::TryGetValue(3, v));
    EXPECT_EQ(v, 0);
}
