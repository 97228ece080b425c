// Pictures of levels for the people who make them.
#include "app/gen/RenderCommand.h"

#include "app/gen/ArtPicture.h"
#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "app/gen/LevelStage.h"
#include "generation/LevelFile.h"
#include "platform/AtomicFileWriter.h"

#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Rillway {

namespace {

// For a level that was read and staged, but whose picture falls short of what was asked.
constexpr int kNotDrawn = 1;
// The stream of water is a little narrower than a pipe, so the pipe shows round it.
constexpr float kRouteShareOfCell = 0.16f;

} // namespace

// Checks come in order of cost: the picture's name, the level, the output path, and only then the
// game is started. Messages gather in m_err for the caller to print.
RenderOutcome RunRender(const std::string& pFile, const std::string& pOut, bool pRoute)
{
    RenderOutcome outcome;
    if (!ArtPicture::IsPicturePath(pOut)) {
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = "render: --out " + pOut + ": a picture's name ends in .png or .svg\n";
        return outcome;
    }
    std::optional<LevelFile> file;
    const std::string name = pFile == "-" ? "standard input" : pFile;
    try {
        // "-" reads standard input to its end, so the level's text must be complete before
        // anything is judged.
        file = pFile == "-" ? LevelFile::Read(std::string(std::istreambuf_iterator<char>(std::cin), {}), name)
                            : LevelFile::Load(pFile);
    } catch (const std::runtime_error& e) {
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = std::string(e.what()) + "\n";
        return outcome;
    }
    // Begun before the level is drawn, so that a picture that cannot be written
    // where it was asked for stops the command at once, with nothing written.
    if (AtomicFileWriter picture; !picture.Open(pOut)) {
        // The writer's scope is this if statement, so it is gone before ArtPicture::Write opens
        // the same path.
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = "render: " + pOut + ": cannot be written: " + picture.LastError() + "\n";
        return outcome;
    }
    // Drawn as the game would lay it out, even where it would misread it.
    for (const LevelProblem& problem : file->Problems())
        outcome.m_err += "warning: " + name + ": " + problem.Text() + "\n";
    std::unique_ptr<LevelStage> stage;
    // Two try blocks keep the statuses apart: a failure to set up the stage is a bad input, while
    // one after it means that the picture was not drawn as asked.
    try {
        stage = std::make_unique<LevelStage>(file->Level());
    } catch (const std::runtime_error& e) {
        outcome.m_status = ExitStatus::kBadInput;
        // Appended, because warnings about the level may already be in m_err; the earlier errors
        // could still assign.
        outcome.m_err += std::string(e.what()) + "\n";
        return outcome;
    }
    try {
        // Stays empty without --route, and is handed to ArtPicture::Write either way.
        std::vector<Vec2> route;
        if (pRoute) {
            route = stage->Route();
            if (route.empty()) {
                // Sets the status without returning, so the board is still drawn below.
                outcome.m_status = kNotDrawn;
                outcome.m_err += "render: " + name + ": the game's route search finds no route; the board is drawn without one\n";
            }
        }
        // A returned string is an error. Without one the status is left alone, so a missing route
        // still ends in kNotDrawn. The water's width follows the cell: a cell of 100 pixels gives
        // a line of 16.
        if (std::optional<std::string> error =
                ArtPicture::Write(pOut, stage->Frame(), stage->Items(), route, kRouteShareOfCell * stage->CellPixels())) {
            outcome.m_status = kNotDrawn;
            outcome.m_err += *error + "\n";
        }
    } catch (const std::runtime_error& e) {
        outcome.m_status = kNotDrawn;
        outcome.m_err += std::string(e.what()) + "\n";
    }
    return outcome;
}

void RegisterRenderCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command render =
        pCommandLine.AddCommand("render", "Draw one level with the game's art, as the game lays out its board");
    // Shared with the callback, which runs after this function has returned.
    auto file = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto route = std::make_shared<bool>(false);
    render.Add("FILE", *file, "The level: saved level text, {\"cells\": [...]} or a level record; - for standard input")
        .Required();
    render.Add("--out", *out, "The picture to write: PNG or SVG, by its name's ending").TypeName("PICTURE").Required();
    render.Flag("--route", *route, "Draw the target route of the game's route search over the board as water");
    render.OnRun([file, out, route, &pExitStatus] {
        const RenderOutcome outcome = RunRender(*file, *out, *route);
        // Printed whatever the status is, since warnings alone leave it at 0.
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
