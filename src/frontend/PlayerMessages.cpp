/*
 * Passes all output on to the error stream unchanged while gathering it into lines; each finished
 * line goes through ForThePlayer to the banner.
 */
#include "frontend/PlayerMessages.h"

namespace Rillway {

PlayerMessages::PlayerMessages(std::ostream& err, Banner& banner) : std::ostream(nullptr), m_buffer(err, banner)
{
    // The base class is built before m_buffer, so it starts with none and gets it here.
    rdbuf(&m_buffer);
}

std::string PlayerMessages::ForThePlayer(const std::string& line)
{
    const std::string prefix = "rillway: ";
    if (line.rfind(prefix, 0) != 0)
        return {};
    std::string text = line.substr(prefix.size());
    // "rillway: no sound device (busy); playing silent" becomes "no sound device; playing silent".
    for (auto open = text.find(" ("); open != std::string::npos; open = text.find(" (")) {
        auto close = text.find(')', open);
        if (close == std::string::npos)
            break;
        text.erase(open, close + 1 - open);
    }
    return text;
}

int PlayerMessages::Buffer::overflow(int c)
{
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    char ch = static_cast<char>(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize PlayerMessages::Buffer::xsputn(const char* s, std::streamsize n)
{
    m_err.write(s, n);
    for (std::streamsize i = 0; i < n; ++i) {
        if (s[i] != '\n') {
            m_line.push_back(s[i]);
            continue;
        }
        m_banner.Tell(ForThePlayer(m_line));
        m_line.clear();
    }
    m_err.flush();
    return n;
}

} // namespace Rillway
