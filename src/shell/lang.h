// The caption switch of the main menu: the whole interface in English or
// Turkish, the play and exit captions, and the exit control itself.
#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Rillway {

class lang : public ComponentOf<lang> {
public:
    static constexpr const char* kClassName = "lang";

    // The language stored under "dilset": absent or 0 English, 1 Turkish;
    // none for any other value.
    static std::optional<std::string> StoredLanguage();
    // Puts the scene's captions in the stored language, if it names one.
    static void ShowStoredLanguage();

    // Binds the language and exit controls of its object ("enBut", "trBut", "exitt").
    void Start() override;
    // Puts the interface, and the captions "d1t" and "d2t", in the stored language.
    void Update(float dt) override;

    void enger();
    void turker();
    void exitbutton();

private:
    // The stored language as read at that revision of the profile; none is 0.
    std::optional<std::string> m_language;
    std::uint64_t m_readAt = 0;
};

} // namespace Rillway
