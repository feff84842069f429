// Running the game's own loaders so that a fatal error becomes a reported text, not the end.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs `body` with a fatal-error hook installed; the fatal text, or nothing when the body finished.
std::optional<std::string> captureFatal(const std::function<void()>& body);
