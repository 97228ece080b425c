/*
 * Checks and fills a catalogue while the JSON library's event parser runs over the text, with a
 * stack of frames for the objects still open. A key event finds the name in the top object's table
 * and sets m_field; the value event after it takes that field, checks its type and stores the
 * value through the current level, challenge or node pointer. An object opened inside a list
 * appends an element and becomes the new top. A handler that answers false ends the parse, and the
 * partly filled result is dropped. A Reader serves one parse, as nothing resets its state.
 */
#include "board/CatalogueStreamReader.h"

#include "platform/Json.h"

#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace Rillway {

namespace {

enum class Type { String, Int, Bool, List };

struct Field {
    const char* name;
    Type type;
};

// The objects of the format and their fields, each required once.
enum class Object { FixedRoot, DailyRoot, Challenge, Level, Node };

constexpr Field kFixedRoot[] = {{"levelDataInfo", Type::List}};
constexpr Field kDailyRoot[] = {{"challengeLevel", Type::List}};
constexpr Field kChallenge[] = {{"challengeID", Type::String}, {"levelDataInfo", Type::List}};
// The order of the entries matters: a field's position is its bit in Frame::seen and the number
// the value handlers compare with. Moving isSheet4X6 away from position 3, or columnCount from
// position 1, would send values to the wrong member.
constexpr Field kLevel[] = {{"levelID", Type::String},  {"columnCount", Type::Int}, {"rowCount", Type::Int},
                            {"isSheet4X6", Type::Bool}, {"isActive", Type::Bool},  {"nodeDataInfo", Type::List}};
constexpr Field kNode[] = {{"nodeID", Type::String}, {"plumbID", Type::Int}, {"rotate", Type::Int}};

std::span<const Field> FieldsOf(Object pObject)
{
    switch (pObject) {
    case Object::FixedRoot: return kFixedRoot;
    case Object::DailyRoot: return kDailyRoot;
    case Object::Challenge: return kChallenge;
    case Object::Level: return kLevel;
    case Object::Node: return kNode;
    }
    return {};
}

// Takes the parser's events and answers false, which stops it, at the first
// one the format does not have at that place.
class Reader : public nlohmann::json_sax<Json> {
public:
    // Chooses which root table applies, and so which of the two results gets filled; the other
    // stays empty.
    explicit Reader(bool pDaily) : m_isDaily(pDaily) {}

    LevelData fixed;
    LevelDailyData daily;

    bool null() override { return false; }
    bool boolean(bool pValue) override
    {
        // A level is the one object with Bool fields, so m_level is set whenever this succeeds;
        // position 3 is isSheet4X6 and the other is isActive.
        const int field = Take(Type::Bool);
        if (field < 0)
            return false;
        (field == 3 ? m_level->isSheet4X6 : m_level->isActive) = pValue;
        return true;
    }
    bool number_integer(number_integer_t pValue) override
    {
        // The parser reports negative whole numbers here and the rest through number_unsigned, so
        // each handler checks its own range before narrowing to 32 bits.
        if (pValue < std::numeric_limits<int32_t>::min() || pValue > std::numeric_limits<int32_t>::max())
            return false;
        return Int(static_cast<int32_t>(pValue));
    }
    bool number_unsigned(number_unsigned_t pValue) override
    {
        if (pValue > static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return false;
        return Int(static_cast<int32_t>(pValue));
    }
    bool number_float(number_float_t /*pValue*/, const string_t& /*pText*/) override { return false; }
    bool string(string_t& pValue) override
    {
        if (Take(Type::String) < 0)
            return false;
        // The roots have no String field, so the default case can only be a node.
        switch (Top().object) {
        case Object::Challenge: m_challenge->challengeID = std::move(pValue); break;
        case Object::Level: m_level->levelID = std::move(pValue); break;
        default: m_node->nodeID = std::move(pValue); break;
        }
        return true;
    }
    bool binary(binary_t& /*pValue*/) override { return false; }

    bool start_object(std::size_t /*pElements*/) override
    {
        // The first object is the root; it belongs to no list, so it skips the m_inList check
        // below.
        if (m_stack.empty()) {
            m_stack.push_back({m_isDaily ? Object::DailyRoot : Object::FixedRoot});
            return true;
        }
        if (!m_inList)
            return false;
        // The element is appended before its fields arrive, and the pointer to it stays good
        // because its list cannot grow again until this object has closed.
        switch (Top().object) {
        case Object::DailyRoot: m_challenge = &daily.challengeLevel.emplace_back(); return Open(Object::Challenge);
        case Object::FixedRoot:
        case Object::Challenge: m_level = &m_levels->emplace_back(); return Open(Object::Level);
        case Object::Level: m_node = &m_level->nodeDataInfo.emplace_back(); return Open(Object::Node);
        case Object::Node: break;
        }
        return false;
    }
    bool key(string_t& pKey) override
    {
        Frame& frame = Top();
        const std::span<const Field> fields = FieldsOf(frame.object);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (pKey == fields[i].name) {
                // One bit per field: a bit already set means the name came twice in this object.
                // For a level, rowCount at position 2 sets bit value 4.
                const unsigned bit = 1u << i;
                if (frame.seen & bit)
                    return false;
                frame.seen |= bit;
                m_field = static_cast<int>(i);
                return true;
            }
        return false;
    }
    bool end_object() override
    {
        // All the object's bits must be set, so a missing field is refused here. A level has six
        // fields, which makes the full mask (1 << 6) - 1 = 63.
        if (Top().seen != (1u << FieldsOf(Top().object).size()) - 1)
            return false;
        m_stack.pop_back();
        // Every object but the outermost is an element of a list.
        m_inList = !m_stack.empty();
        return true;
    }
    bool start_array(std::size_t /*pElements*/) override
    {
        if (Take(Type::List) < 0)
            return false;
        // Levels can belong to the fixed root or to a challenge, so m_levels notes which list
        // receives them. Lists of challenges and nodes have a single possible owner and need no
        // such pointer.
        switch (Top().object) {
        case Object::FixedRoot: m_levels = &fixed.levelDataInfo; break;
        case Object::Challenge: m_levels = &m_challenge->levelDataInfo; break;
        default: break;
        }
        m_inList = true;
        return true;
    }
    bool end_array() override
    {
        // Lists hold objects only, so the list ends where its owner's next field begins.
        m_inList = false;
        return true;
    }
    bool parse_error(std::size_t /*pPosition*/, const std::string& /*pToken*/,
                     const nlohmann::detail::exception& /*pError*/) override
    {
        return false;
    }

private:
    // An object still open, with the fields it has shown so far.
    struct Frame {
        Object object;
        unsigned seen = 0;
    };
    Frame& Top() { return m_stack.back(); }
    // Leaves list mode, because the next events are the new object's keys; end_object restores it.
    bool Open(Object pObject)
    {
        m_stack.push_back({pObject});
        m_inList = false;
        return true;
    }
    // The field just named when the value coming is of its type, else -1.
    int Take(Type pType)
    {
        // The name is used up whatever the outcome, so one key can serve one value. An empty stack
        // means a bare value or list at the outermost place, which is refused.
        const int field = std::exchange(m_field, -1);
        if (m_stack.empty() || m_inList || field < 0 ||
            FieldsOf(Top().object)[static_cast<std::size_t>(field)].type != pType)
            return -1;
        return field;
    }
    bool Int(int32_t pValue)
    {
        const int field = Take(Type::Int);
        if (field < 0)
            return false;
        // Levels and nodes are the objects with Int fields. Position 1 is columnCount or plumbID,
        // position 2 rowCount or rotate.
        if (Top().object == Object::Level)
            (field == 1 ? m_level->columnCount : m_level->rowCount) = pValue;
        else
            (field == 1 ? m_node->plumbID : m_node->rotate) = pValue;
        return true;
    }

    bool m_isDaily;
    std::vector<Frame> m_stack;
    // The field whose value comes next, or -1.
    int m_field = -1;
    // Between a list's start and end, where only its objects may come.
    bool m_inList = false;
    // Where the current values go. These point into fixed or daily, so they hold only while this
    // Reader stays where it is.
    std::vector<LevelDataInfo>* m_levels = nullptr;
    ChallengeLevel* m_challenge = nullptr;
    LevelDataInfo* m_level = nullptr;
    NodeDataInfo* m_node = nullptr;
};

// Answers false both for a handler that refused an event and for text that is not valid JSON.
bool Parse(std::string_view pText, Reader& pReader) { return Json::sax_parse(pText, &pReader); }

} // namespace

std::optional<LevelData> CatalogueStreamReader::ReadLevelData(std::string_view pText)
{
    Reader reader(false);
    if (!Parse(pText, reader))
        return std::nullopt;
    return std::move(reader.fixed);
}

std::optional<LevelDailyData> CatalogueStreamReader::ReadLevelDailyData(std::string_view pText)
{
    Reader reader(true);
    if (!Parse(pText, reader))
        return std::nullopt;
    return std::move(reader.daily);
}

} // namespace Rillway
