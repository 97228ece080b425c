// A file written a piece at a time that takes its target's place whole, or not at all.
#pragma once

#include <string>
#include <string_view>

namespace Rillway {

// Writes into a temporary file beside the target and, on Commit, flushes it,
// renames it over the target and flushes the folder, so a crash, a kill or a
// full disk keeps the old content. A symbolic link is followed and the file it
// names is written; an existing target that is not a regular file (a folder, a
// FIFO, a device) is refused and left as it is. Temporaries of the same target
// that a killed write left behind are removed first. A writer that goes
// without Commit removes its temporary.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False, with LastError, when no temporary can be made for pPath.
    bool Open(const std::string& pPath);
    // Adds to the temporary; false once a write has failed, and Commit then fails too.
    bool Append(std::string_view pText);
    // Puts the temporary in the target's place. False also when only the last
    // step, the folder's flush, failed: the new content is then in place, but
    // a crash could still bring the old one back.
    bool Commit();

    // Why the last step that failed did, for a message: "it is a FIFO, not a regular file".
    const std::string& LastError() const { return m_lastError; }

    // A system error number as text to follow a colon: "no space left on device".
    static std::string ErrorText(int pError);
    // What a file that is no regular one is, from its st_mode: "a folder", "a FIFO".
    static const char* KindOf(unsigned pMode);

private:
    bool Fail(std::string pWhy);
    bool Flush();
    void Discard();

    std::string m_target;
    std::string m_folder;
    std::string m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    // Small appends are gathered here and written a block at a time.
    std::string m_buffer;
    std::string m_lastError;
};

} // namespace Rillway
