// The five export files of one folder held in memory while a run fills them, and written together.
#pragma once

#include "generation/DailyExportFile.h"
#include "platform/IFileText.h"

#include <array>
#include <string>
#include <string_view>

namespace Rillway {

// Each file is read once, when its class first takes a level, and from then on
// only written: a write puts every level added since the last one into the
// file at once. The bytes on disk are what appending the levels one by one
// would give, with the exporter's one line feed per level at the end. The
// run must be the only writer of the folder's files while it lasts.
class ExportBatch {
public:
    // What a file that is not there means: an error (the folder of a run), or
    // a file that holds the marker alone as yet (the folder of a job).
    enum class Missing { IsAnError, StartsEmpty };

    ExportBatch(IFileText& pFiles, std::string pFolder, Missing pMissing = Missing::IsAnError);

    // Reads the class's file unless it was read already: false, with pProblem
    // "<path>: <what>", when it is missing, cannot be read, or holds no marker
    // or more than one.
    bool Open(int pClass, std::string& pProblem);
    // The level's block at the end of its class's file; false as Open, and nothing is added then.
    bool Add(int pClass, const DataSelfGenerate::Table& pTable, int pWhichLevel, std::string& pProblem);
    // pCount level blocks, as the text before the marker of another export file holds them.
    bool AddBlocks(int pClass, std::string_view pBlocks, int pCount, std::string& pProblem);
    // Whether the levels of the class's file end with pBlocks; false, with pProblem, as Open.
    bool EndsWith(int pClass, std::string_view pBlocks, bool& pEnds, std::string& pProblem);

    // Writes each file that took levels since the last write. False, with
    // pProblem, when one cannot be written: its old content stays on disk and
    // its new levels are dropped; the other files are written all the same.
    bool Write(std::string& pProblem);

    // Levels on disk, and added but not yet written, since the batch was made.
    int Written(int pClass) const { return File(pClass).m_written; }
    int Pending(int pClass) const { return File(pClass).m_pending; }

    std::string PathOf(int pClass) const { return DailyExportFile::PathOf(m_folder, pClass); }

private:
    struct ClassFile {
        bool m_loaded = false;
        // The content around its one marker, the levels added so far included.
        std::string m_before;
        std::string m_after;
        int m_written = 0;
        int m_pending = 0;
    };

    ClassFile& File(int pClass) { return m_classes[static_cast<size_t>(pClass - 1)]; }
    const ClassFile& File(int pClass) const { return m_classes[static_cast<size_t>(pClass - 1)]; }

    IFileText& m_files;
    std::string m_folder;
    Missing m_missing;
    std::array<ClassFile, DailyExportFile::kClassCount> m_classes;
};

} // namespace Rillway
