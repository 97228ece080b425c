// Whole-file text I/O on disk; a write never leaves a half-written file behind.
#pragma once

#include "platform/IFileText.h"

namespace Rillway {

class DiskFileText : public IFileText {
public:
    std::optional<std::string> ReadAllText(const std::string& path) override;
    // Writes a temporary file in the same folder, flushes it and renames it over
    // the old one, so a crash or a full disk keeps the old content.
    bool WriteAllText(const std::string& path, const std::string& text) override;
};

} // namespace Rillway
