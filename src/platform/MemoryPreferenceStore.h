// An in-memory preference store for tests and throwaway runs.
#pragma once

#include "platform/IPreferenceStore.h"
#include "platform/StoreRevision.h"

#include <map>

namespace Rillway {

class MemoryPreferenceStore : public IPreferenceStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Memory holds every write at once; there is nothing to save together.
    void BeginBatch() override {}
    void EndBatch() override {}
    std::vector<PreferenceEntry> All() const override;
    std::uint64_t Revision() const override { return m_revision.value(); }

private:
    std::map<std::string, PreferenceValue> m_values;
    StoreRevision m_revision;
};

} // namespace Rillway
