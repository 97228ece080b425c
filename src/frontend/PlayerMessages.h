// Standard error for the game's messages, whose lines for the player also go to the banner.
#pragma once

#include "frontend/Banner.h"

#include <ostream>
#include <streambuf>
#include <string>

namespace Rillway {

class PlayerMessages : public std::ostream {
public:
    PlayerMessages(std::ostream& err, Banner& banner);
    PlayerMessages(const PlayerMessages&) = delete;
    PlayerMessages& operator=(const PlayerMessages&) = delete;

    // What of a line of standard error the player is told: the game's own lines
    // ("rillway: ..."), without the prefix and the technical detail in brackets.
    static std::string ForThePlayer(const std::string& line);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(std::ostream& err, Banner& banner) : m_err(err), m_banner(banner) {}

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        std::ostream& m_err;
        Banner& m_banner;
        std::string m_line;
    };
    Buffer m_buffer;
};

} // namespace Rillway
