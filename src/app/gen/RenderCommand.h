// rillway-gen render: a picture of one level, drawn by the game with its own art.
#pragma once

#include <string>

namespace Rillway {

class CommandLine;

struct RenderOutcome {
    // 0; 1 when the picture's write failed, or the route asked for is not there
    // to draw (the board is drawn all the same); 2 for a bad input: the level, the
    // game's own files, or a picture that cannot be written where it is asked for.
    int m_status = 0;
    // Lines for people: the error, or warnings about a record the game would misread.
    std::string m_err;
};

// Draws the level in pFile (any form LevelFile reads; "-" reads standard
// input) as the game lays its board out, framed by the tray, to pOut (.png
// or .svg); with pRoute, the target route of the game's search runs over it
// as a line of water.
RenderOutcome RunRender(const std::string& pFile, const std::string& pOut, bool pRoute);

// Adds "render FILE --out PICTURE [--route]" to pCommandLine; its exit status goes to pExitStatus.
void RegisterRenderCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
