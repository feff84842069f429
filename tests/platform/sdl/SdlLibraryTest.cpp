// Loading the SDL libraries at run time: every function found, or a message naming what is missing.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlLibrary.h"

namespace {

using platform::kSdlLibraryName;
using platform::kTtfLibraryName;

TEST(SdlLibrary, InstalledLibrariesGiveEveryFunction) {
    platform::SdlLibrary table;
    std::string error;
    ASSERT_TRUE(platform::loadSdlLibrary(table, kSdlLibraryName, kTtfLibraryName, error)) << error;
    EXPECT_TRUE(error.empty()) << error;
    int missing = 0;
#define ORVANE_SDL_COUNT_MISSING(library, name) missing += table.name == nullptr;
    ORVANE_SDL_FUNCTIONS(ORVANE_SDL_COUNT_MISSING)
#undef ORVANE_SDL_COUNT_MISSING
    EXPECT_EQ(missing, 0);
    // The process table is the same libraries, loaded once.
    const platform::SdlLibrary* shared = platform::sdlLibrary(error);
    ASSERT_NE(shared, nullptr) << error;
    EXPECT_EQ(shared->SDL_Init, table.SDL_Init);
    EXPECT_EQ(platform::sdlLibrary(error), shared);
}

TEST(SdlLibrary, AMissingLibraryOrFunctionIsNamedAndLeavesNothing) {
    struct Case {
        const char* sdl;
        const char* ttf;
        std::string message;
    } cases[] = {
        {"libOrvaneNoSuchLibrary.so.0", kTtfLibraryName, "cannot load libOrvaneNoSuchLibrary.so.0"},
        {kSdlLibraryName, "libOrvaneNoSuchLibrary.so.0", "cannot load libOrvaneNoSuchLibrary.so.0"},
        // A library that is there but is not SDL: its first missing function is named.
        {"libm.so.6", kTtfLibraryName, "libm.so.6 has no SDL_CreateRGBSurfaceWithFormatFrom"},
        {kSdlLibraryName, kSdlLibraryName, std::string(kSdlLibraryName) + " has no TTF_CloseFont"},
    };
    for (const Case& c : cases) {
        platform::SdlLibrary table;
        std::string error;
        EXPECT_FALSE(platform::loadSdlLibrary(table, c.sdl, c.ttf, error)) << c.sdl << " " << c.ttf;
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
        EXPECT_EQ(table.SDL_Init, nullptr) << c.sdl << " " << c.ttf;
        EXPECT_EQ(table.SDL_CreateRGBSurfaceWithFormatFrom, nullptr) << c.sdl << " " << c.ttf;
    }
}

} // namespace
