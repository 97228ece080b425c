// The solver's export files: the text block of one level, the marker it replaces, and reading the blocks back.
#pragma once

#include "generation/DataSelfGenerate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

// An export file holds exactly one marker, 哦. Each export replaces it by a
// level block that ends in a new marker, so the levels stay in export order.
// The file is written as UTF-8 with a byte-order mark.
class DailyExportFile {
public:
    static constexpr int kClassCount = 5;
    // 哦 (U+54E6) and 关 (U+5173) in UTF-8.
    static constexpr std::string_view kMarker = "\xE5\x93\xA6";
    static constexpr std::string_view kBlockEnd = "\xE5\x85\xB3";
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    // "DailyChallengeLevel1.cs" for class 1.
    static std::string FileName(int pClass);
    // pFolder + "/" + FileName(pClass).
    static std::string PathOf(const std::string& pFolder, int pClass);

    // A line feed, the eight rows of quoted codes, then "\t\t},//" pWhichLevel "关哦".
    static std::string LevelBlock(const DataSelfGenerate::Table& pTable, int pWhichLevel);

    // pText without a leading byte-order mark: a file read back must not gain a second one.
    static std::string_view WithoutByteOrderMark(std::string_view pText);

    struct Split {
        std::string m_before;
        std::string m_after;
    };
    // The text around the one marker; pProblem, when given, says why there is
    // none ("holds no marker", "holds N markers").
    static std::optional<Split> SplitAtMarker(std::string_view pContent, std::string* pProblem = nullptr);

    // What goes on disk for a content: the byte-order mark, the content, a line feed.
    static std::string WrittenText(std::string_view pContent);

    // A new export file for a class (run --init): a short header and the marker.
    static std::string InitialContent(int pClass);

    struct Block {
        // The level number after "//", as the exporter wrote it.
        int m_number = 0;
        DataSelfGenerate::Table m_cells;
    };
    // The blocks of an export file in file order. A malformed file throws
    // std::runtime_error "<pFileName>: block N: <problem>" (or without the block
    // when the marker itself is wrong).
    static std::vector<Block> ReadBlocks(std::string_view pText, const std::string& pFileName);
};

} // namespace Rillway
