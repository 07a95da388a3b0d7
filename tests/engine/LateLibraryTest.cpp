#include "engine/core/LateLibrary.h"

#include <SDL_stdinc.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// A forwarder as the engine writes them, over a library given by the case.
int Forwarded(engine::LateLibrary& library, int value) {
    ZAN_LATE_CALL(library, SDL_abs, -1, value);
}

// Each forwarder keeps its first look-up, so every case has its own function to forward.
int ForwardedAgain(engine::LateLibrary& library, int value) {
    ZAN_LATE_CALL(library, SDL_abs, -1, value);
}

TEST(LateLibraryTest, ForwardsToTheLibraryOrFailsSayingWhy) {
    engine::LateLibrary present("libSDL2-2.0.so.0");
    EXPECT_EQ(Forwarded(present, -3), 3);
    EXPECT_NE(present.Find<void()>("SDL_GetTicks"), nullptr);

    engine::LateLibrary missing("libzantrope-no-such-library.so.0");
    SDL_ClearError();
    EXPECT_EQ(ForwardedAgain(missing, -3), -1);
    std::string error = SDL_GetError();
    EXPECT_NE(error.find("SDL_abs cannot be called"), std::string::npos) << error;
    EXPECT_NE(error.find("libzantrope-no-such-library.so.0"), std::string::npos) << error;
    // Asked again, the library is not looked for again but the reason is still given.
    SDL_ClearError();
    EXPECT_EQ(missing.Find<void()>("SDL_GetTicks"), nullptr);
    missing.Missing("SDL_GetTicks");
    EXPECT_NE(std::string(SDL_GetError()).find("libzantrope-no-such-library.so.0"), std::string::npos);

    EXPECT_EQ(present.Find<void()>("SDL_NoSuchFunction"), nullptr);
    present.Missing("SDL_NoSuchFunction");
    EXPECT_NE(std::string(SDL_GetError()).find("the library lacks it"), std::string::npos);
}

}  // namespace
