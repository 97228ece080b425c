// The lines of a stream run as they arrive (a person typing at a terminal): a
// window draws on while it waits, and a bad line is refused with its error while
// the game plays on.
#pragma once

#include "app/driver/ICommandSource.h"
#include "app/driver/LineReader.h"

#include <iosfwd>
#include <string>

namespace Rillway {

class IScreen;

class TypedCommands : public ICommandSource {
public:
    // `in` must outlive the program's reading of it (standard input does); errors go to `err`.
    TypedCommands(std::istream& in, std::string name, IScreen& screen, std::ostream& err);

    std::optional<ScriptCommand> Next(FrameLoop& loop) override;

private:
    LineReader m_reader;
    std::string m_name;
    IScreen& m_screen;
    std::ostream& m_err;
    int m_line = 1;
    bool m_framesRun = true;
};

} // namespace Rillway
