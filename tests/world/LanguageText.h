// Test helper: a language table read from entries given in the test, emptied again at scope end.
#pragma once

#include "engine/core/LanguageTable.h"

class ScopedLanguage {
public:
    // `entries` is the body of a language file: "[Key]\nText\n" blocks.
    explicit ScopedLanguage(const std::u16string& entries) {
        std::u16string file = u"\uFEFF*Test\n*\n*\n" + entries;
        ReadBuffer buffer;
        for (char16_t c : file) {
            buffer.bytes.push_back(static_cast<char>(c & 0xFF));
            buffer.bytes.push_back(static_cast<char>(c >> 8));
        }
        readLanguageText(buffer, "Test.lng.txt");
    }
    ~ScopedLanguage() { resetLanguageTable(); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
};
