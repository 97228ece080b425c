// Writing and reading the blocks of the export files.
#include "generation/DailyExportFile.h"

#include <cctype>
#include <stdexcept>

namespace Rillway {

namespace {

// ReadBlocks searches for this text and then reads it as the block's first token. LevelBlock
// spells the same text in its own literal, so the two have to change together.
constexpr std::string_view kBlockStart = "new string[][]";
constexpr std::string_view kRowStart = "new string[]{";

// Reads one block's tokens, whitespace between them allowed, so a file that
// went through an editor still reads.
class BlockReader {
public:
    // Holds only a view, so the text passed in must outlive the reader. The place is put in front
    // of every problem it reports.
    BlockReader(std::string_view pText, size_t pAt, std::string pPlace) : m_text(pText), m_at(pAt), m_place(std::move(pPlace)) {}

    [[noreturn]] void Fail(const std::string& pProblem) const { throw std::runtime_error(m_place + ": " + pProblem); }

    void SkipSpace()
    {
        // The cast matters because isspace is undefined for negative values, and bytes of UTF-8
        // text can be negative as plain char.
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }

    // Takes the token only on an exact match. After a mismatch just the whitespace is consumed, so
    // a caller can try another token at the same spot; ReadBlocks tells a short row from stray
    // text this way.
    bool Next(std::string_view pToken)
    {
        SkipSpace();
        if (m_text.substr(m_at, pToken.size()) != pToken)
            return false;
        m_at += pToken.size();
        return true;
    }

    void Expect(std::string_view pToken, const std::string& pWhere)
    {
        if (!Next(pToken))
            Fail("expected \"" + std::string(pToken) + "\" " + pWhere + ", found " + Found());
    }

    std::string Found() const
    {
        // The reader sees the text before the marker only.
        if (m_at >= m_text.size())
            return "the marker " + std::string(DailyExportFile::kMarker);
        std::string_view rest = m_text.substr(m_at, 12);
        if (const size_t lineEnd = rest.find('\n'); lineEnd != std::string_view::npos)
            rest = rest.substr(0, lineEnd);
        std::string quoted(1, '"');
        quoted.append(rest).push_back('"');
        return quoted;
    }

    // Expects the opening quote to be consumed already and stops behind the closing one. The code
    // is taken as it stands, without escapes or a check of its form, so an empty code passes.
    std::string QuotedCode(int pRow, int pColumn)
    {
        const size_t close = m_text.find('"', m_at);
        if (close == std::string_view::npos)
            Fail("row " + std::to_string(pRow) + ": the cell code in column " + std::to_string(pColumn) + " is never closed");
        std::string code(m_text.substr(m_at, close - m_at));
        // Without a closing quote the search would pair up with a quote on a later line and
        // swallow the text between.
        if (code.find('\n') != std::string::npos)
            Fail("row " + std::to_string(pRow) + ": the cell code in column " + std::to_string(pColumn) + " runs past its line");
        m_at = close + 1;
        return code;
    }

    // Skips no whitespace and takes no sign: the digits have to follow "//" directly.
    int Number()
    {
        const size_t start = m_at;
        while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
        // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot overflow.
        if (m_at == start || m_at - start > 9)
            Fail("expected the level number after \"//\", found " + Found());
        return std::stoi(std::string(m_text.substr(start, m_at - start)));
    }

    size_t At() const { return m_at; }

private:
    std::string_view m_text;
    size_t m_at;
    std::string m_place;
};

// Counts matches that do not overlap. pPart must not be empty, or the search position would never
// advance.
size_t CountOf(std::string_view pText, std::string_view pPart)
{
    size_t count = 0;
    for (size_t at = pText.find(pPart); at != std::string_view::npos; at = pText.find(pPart, at + pPart.size()))
        ++count;
    return count;
}

bool OnlySpace(std::string_view pText)
{
    for (const char c : pText) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

} // namespace

std::string DailyExportFile::FileName(int pClass) { return "DailyChallengeLevel" + std::to_string(pClass) + ".cs"; }

std::string DailyExportFile::PathOf(const std::string& pFolder, int pClass) { return pFolder + "/" + FileName(pClass); }

// Starts with a line feed because the marker it replaces may stand at the end of a line. The
// marker has to stay last: ExportBatch::Add cuts exactly its bytes off the end. Number 7 closes as
// "},//7关哦", and the next export goes where that 哦 stands.
std::string DailyExportFile::LevelBlock(const DataSelfGenerate::Table& pTable, int pWhichLevel)
{
    std::string block = "\n\t\tnew string[][]\n\t\t{\n";
    for (const auto& row : pTable) {
        block += "\t\t\tnew string[]{";
        // The last code of a row gets a comma too, and ReadBlocks insists on it.
        for (const std::string& code : row)
            block += "\"" + code + "\",";
        block += "},\n";
    }
    block += "\t\t},//" + std::to_string(pWhichLevel);
    block += kBlockEnd;
    block += kMarker;
    return block;
}

// The result points into pText and lives no longer than it. One mark is removed at most.
std::string_view DailyExportFile::WithoutByteOrderMark(std::string_view pText)
{
    if (pText.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        pText.remove_prefix(kByteOrderMark.size());
    return pText;
}

std::optional<DailyExportFile::Split> DailyExportFile::SplitAtMarker(std::string_view pContent, std::string* pProblem)
{
    // Every occurrence counts, even one inside a comment, so a header that mentions the marker
    // makes the file unusable.
    const size_t markers = CountOf(pContent, kMarker);
    if (markers != 1) {
        if (pProblem)
            *pProblem = markers == 0 ? "holds no marker " + std::string(kMarker)
                                     : "holds " + std::to_string(markers) + " markers " + std::string(kMarker) + ", not one";
        return std::nullopt;
    }
    const size_t at = pContent.find(kMarker);
    // The marker itself belongs to neither part: "ab哦" and a line feed split into "ab" and the
    // line feed.
    return Split{std::string(pContent.substr(0, at)), std::string(pContent.substr(at + kMarker.size()))};
}

// Adds the mark unconditionally, so content read from disk has to lose its own first. Each rewrite
// through here also leaves one more line feed at the end.
std::string DailyExportFile::WrittenText(std::string_view pContent)
{
    std::string text(kByteOrderMark);
    text += pContent;
    text += '\n';
    return text;
}

std::string DailyExportFile::InitialContent(int pClass)
{
    static constexpr const char* kRoutes[kClassCount] = {"10 to 12", "13 to 15", "16 to 18", "19 to 21", "22 or more"};
    // Class 1 is at index 0; a class outside 1 to 5 gets "?" instead of reading past the array.
    const std::string routes = pClass >= 1 && pClass <= kClassCount ? kRoutes[pClass - 1] : "?";
    std::string text = "// Rillway daily challenge levels, class " + std::to_string(pClass) + ": shortest routes of " + routes +
                       " pieces.\n// Written by rillway-gen run: each level is added where the marker stands, so keep it last.\n";
    text += kMarker;
    return text;
}

// One malformed block throws and no blocks are returned. Text after the marker is not examined,
// and a file with only a header gives an empty list.
std::vector<DailyExportFile::Block> DailyExportFile::ReadBlocks(std::string_view pText, const std::string& pFileName)
{
    std::string problem;
    const std::optional<Split> split = SplitAtMarker(WithoutByteOrderMark(pText), &problem);
    if (!split)
        throw std::runtime_error(pFileName + ": " + problem);
    const std::string_view before = split->m_before;

    std::vector<Block> blocks;
    // Whatever precedes the first block is the header.
    size_t at = before.find(kBlockStart);
    while (at != std::string_view::npos) {
        // Blocks are named by their position from 1, not by the level number written in them.
        const std::string place = pFileName + ": block " + std::to_string(blocks.size() + 1);
        BlockReader reader(before, at, place);
        reader.Expect(kBlockStart, "at the start of the block");
        reader.Expect("{", "after \"new string[][]\"");
        Block block;
        for (int row = 0; row < DataSelfGenerate::kRows; ++row) {
            if (!reader.Next(kRowStart)) {
                // The row index equals the rows already read, so a brace met at row 5 reports
                // "holds 5 rows, not 8".
                if (reader.Next("}"))
                    reader.Fail("holds " + std::to_string(row) + " rows, not " + std::to_string(DataSelfGenerate::kRows));
                reader.Fail("expected row " + std::to_string(row) + " (\"new string[]{\"), found " + reader.Found());
            }
            for (int column = 0; column < DataSelfGenerate::kColumns; ++column) {
                if (!reader.Next("\"")) {
                    if (reader.Next("}"))
                        reader.Fail("row " + std::to_string(row) + " holds " + std::to_string(column) + " cell codes, not " +
                                    std::to_string(DataSelfGenerate::kColumns));
                    reader.Fail("row " + std::to_string(row) + ": expected a quoted cell code, found " + reader.Found());
                }
                block.m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = reader.QuotedCode(row, column);
                reader.Expect(",", "after the cell code in row " + std::to_string(row) + ", column " + std::to_string(column));
            }
            if (!reader.Next("}")) {
                // Another quote after six codes means a seventh, which deserves a clearer message
                // than a missing brace.
                if (reader.Next("\""))
                    reader.Fail("row " + std::to_string(row) + " holds more than " + std::to_string(DataSelfGenerate::kColumns) +
                                " cell codes");
                reader.Fail("row " + std::to_string(row) + ": expected \"}\", found " + reader.Found());
            }
            reader.Expect(",", "after row " + std::to_string(row));
        }
        if (reader.Next(kRowStart))
            reader.Fail("holds more than " + std::to_string(DataSelfGenerate::kRows) + " rows");
        reader.Expect("}", "after the last row");
        reader.Expect(",", "after the block");
        reader.Expect("//", "before the level number");
        // Stored as written: neither order nor repeats are checked.
        block.m_number = reader.Number();
        // Compared at the exact position without skipping whitespace, so 关 must touch the last
        // digit.
        if (before.substr(reader.At(), kBlockEnd.size()) != kBlockEnd)
            reader.Fail("expected " + std::string(kBlockEnd) + " after the level number, found " + reader.Found());
        blocks.push_back(std::move(block));

        const size_t end = reader.At() + kBlockEnd.size();
        at = before.find(kBlockStart, end);
        // Runs to the next block, or to the marker after the last one. Only whitespace may stand
        // there, so a damaged block start is reported rather than silently skipped.
        const std::string_view between = before.substr(end, at == std::string_view::npos ? std::string_view::npos : at - end);
        if (!OnlySpace(between))
            throw std::runtime_error(pFileName + ": after block " + std::to_string(blocks.size()) +
                                     ": text that is not a level block");
    }
    return blocks;
}

} // namespace Rillway
