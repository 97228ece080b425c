// An in-memory preference store for tests and throwaway runs.
#pragma once

#include "platform/IPreferenceStore.h"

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

private:
    std::map<std::string, PreferenceValue> m_values;
};

} // namespace Rillway
