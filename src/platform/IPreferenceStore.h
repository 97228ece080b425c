// The key-value store that keeps the player's progress between runs.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Rillway {

// One stored value: an integer or a string. A key holds exactly one kind;
// writing the other kind replaces it.
using PreferenceValue = std::variant<int, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // Reading a missing key, or a key of the other kind, answers the default.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    // Outside a batch, every write is saved before the call returns; one that cannot be
    // saved is kept, read back as written, and saved again with a later write.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // The writes between BeginBatch and its EndBatch are saved together, at the end, or
    // not at all. Batches nest: only the outermost end saves. Reads see the writes at once.
    // Use PreferenceBatch rather than calling these by hand.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
    // Every stored key with its value, sorted by key.
    virtual std::vector<PreferenceEntry> All() const = 0;
    // Changes with every write and delete, and differs from that of any other store
    // (see StoreRevision): a value read while it stays the same is still the stored one.
    virtual std::uint64_t Revision() const = 0;
};

} // namespace Rillway
