// An input script file played in the test's process part by part: each part ends at a line
// "# == <name>" and is followed by that part's check of the game; the "shot" lines are left to the
// built program's runs.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/GameApp.h"
#include "platform/Script.h"

using ScriptChecks = std::map<std::string, std::function<void()>>;

// The parts in the file's order: name and text.
inline std::vector<std::pair<std::string, std::string>> scriptParts(const char* path) {
    std::ifstream in(path);
    std::vector<std::pair<std::string, std::string>> parts;
    std::string part;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# == ", 0) == 0) {
            parts.emplace_back(line.substr(5), part);
            part.clear();
        } else if (line.rfind("shot ", 0) != 0) {
            part += line + "\n";
        }
    }
    return parts;
}

// Plays each part in the game's own loop, then its check; every part must have one, and a check
// that fails fatally ends the play.
inline void playScriptParts(GameApp& app, const char* path, const ScriptChecks& checks) {
    size_t played = 0;
    for (const auto& [name, text] : scriptParts(path)) {
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(platform::runScriptText(text, error)) << error;
        app.run();
        auto check = checks.find(name);
        ASSERT_NE(check, checks.end()) << "a part without its check";
        check->second();
        if (testing::Test::HasFatalFailure())
            return;
        ++played;
    }
    EXPECT_EQ(played, checks.size());
}
