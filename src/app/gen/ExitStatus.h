// The exit statuses rillway-gen's subcommands share; a subcommand's own
// failures (no level found, a level that fails its checks) are 1 as well.
#pragma once

namespace Rillway::ExitStatus {

// A file that could not be written whole.
constexpr int kWriteFailed = 1;
// The levels found could not be exported; run's jobs report it to the merge.
constexpr int kExportFailed = 1;
// An input that cannot be read or used, or a number out of its range.
constexpr int kBadInput = 2;
// A command line that does not parse.
constexpr int kBadCommandLine = 2;

} // namespace Rillway::ExitStatus
