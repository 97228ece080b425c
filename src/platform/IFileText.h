// Whole-file text reading and writing.
#pragma once

#include <optional>
#include <string>

namespace Rillway {

class IFileText {
public:
    virtual ~IFileText() = default;
    // The whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadAllText(const std::string& path) = 0;
    // Replaces the file's content; answers false (and leaves the old file as it was) on failure.
    virtual bool WriteAllText(const std::string& path, const std::string& text) = 0;
};

} // namespace Rillway
