// Filling the export files in memory and writing them a batch at a time.
#include "generation/ExportBatch.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace Rillway {

ExportBatch::ExportBatch(IFileText& pFiles, std::string pFolder, Missing pMissing)
    : m_files(pFiles)
    , m_folder(std::move(pFolder))
    , m_missing(pMissing)
{
}

bool ExportBatch::Open(int pClass, std::string& pProblem)
{
    if (pClass < 1 || pClass > DailyExportFile::kClassCount) {
        pProblem = "there is no export file of class " + std::to_string(pClass);
        return false;
    }
    ClassFile& file = File(pClass);
    if (file.m_loaded)
        return true;
    const std::string path = PathOf(pClass);
    std::optional<std::string> text = m_files.ReadAllText(path);
    std::error_code error;
    if (!text && m_missing == Missing::StartsEmpty && !std::filesystem::exists(path, error) && !error)
        text = std::string(DailyExportFile::kMarker);
    if (!text) {
        pProblem = path + ": the export file is missing or cannot be read";
        return false;
    }
    // A file that already starts with a byte-order mark keeps exactly one.
    std::string problem;
    std::optional<DailyExportFile::Split> split = DailyExportFile::SplitAtMarker(DailyExportFile::WithoutByteOrderMark(*text), &problem);
    if (!split) {
        pProblem = path + ": the export file " + problem;
        return false;
    }
    file.m_before = std::move(split->m_before);
    file.m_after = std::move(split->m_after);
    file.m_loaded = true;
    return true;
}

bool ExportBatch::Add(int pClass, const DataSelfGenerate::Table& pTable, int pWhichLevel, std::string& pProblem)
{
    const std::string block = DailyExportFile::LevelBlock(pTable, pWhichLevel);
    // The block closes with the new marker, which stays where it is.
    return AddBlocks(pClass, std::string_view(block).substr(0, block.size() - DailyExportFile::kMarker.size()), 1, pProblem);
}

bool ExportBatch::AddBlocks(int pClass, std::string_view pBlocks, int pCount, std::string& pProblem)
{
    if (!Open(pClass, pProblem))
        return false;
    ClassFile& file = File(pClass);
    file.m_before += pBlocks;
    // Every export of a level wrote the file anew with one more line feed at its end.
    file.m_after.append(static_cast<size_t>(pCount), '\n');
    file.m_pending += pCount;
    return true;
}

bool ExportBatch::EndsWith(int pClass, std::string_view pBlocks, bool& pEnds, std::string& pProblem)
{
    if (!Open(pClass, pProblem))
        return false;
    pEnds = std::string_view(File(pClass).m_before).ends_with(pBlocks);
    return true;
}

bool ExportBatch::Write(std::string& pProblem)
{
    bool ok = true;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        ClassFile& file = File(levelClass);
        if (file.m_pending == 0)
            continue;
        std::string text(DailyExportFile::kByteOrderMark);
        text.reserve(text.size() + file.m_before.size() + DailyExportFile::kMarker.size() + file.m_after.size());
        text += file.m_before;
        text += DailyExportFile::kMarker;
        text += file.m_after;
        if (m_files.WriteAllText(PathOf(levelClass), text)) {
            file.m_written += file.m_pending;
            file.m_pending = 0;
            continue;
        }
        if (ok)
            pProblem = PathOf(levelClass) + ": the export file cannot be written";
        ok = false;
        // Read again before it takes any more, so the file's content on disk is what grows.
        file = ClassFile{false, {}, {}, file.m_written, 0};
    }
    return ok;
}

} // namespace Rillway
