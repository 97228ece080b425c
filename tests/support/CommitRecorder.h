// A preference store that notes what a disk would hold after each commit: the states a
// kill of the game can leave behind.
#pragma once

#include "platform/IPreferenceStore.h"

#include <map>
#include <string>
#include <vector>

namespace Rillway::Testing {

class CommitRecorder : public IPreferenceStore {
public:
    // Passes everything on to `store`.
    explicit CommitRecorder(IPreferenceStore& store) : m_store(store) {}

    bool HasKey(const std::string& key) const override { return m_store.HasKey(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override
    {
        return m_store.GetInt(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override
    {
        return m_store.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override
    {
        m_store.SetInt(key, value);
        Committed();
    }
    void SetString(const std::string& key, const std::string& value) override
    {
        m_store.SetString(key, value);
        Committed();
    }
    void DeleteKey(const std::string& key) override
    {
        m_store.DeleteKey(key);
        Committed();
    }
    void BeginBatch() override
    {
        ++m_depth;
        m_store.BeginBatch();
    }
    void EndBatch() override
    {
        --m_depth;
        m_store.EndBatch();
        Committed();
    }
    std::vector<PreferenceEntry> All() const override { return m_store.All(); }
    std::uint64_t Revision() const override { return m_store.Revision(); }

    using State = std::map<std::string, PreferenceValue>;
    // The whole store after each commit, oldest first.
    std::vector<State> commits;

private:
    void Committed()
    {
        if (m_depth != 0)
            return;
        State state;
        for (PreferenceEntry& entry : m_store.All())
            state.emplace(std::move(entry.key), std::move(entry.value));
        commits.push_back(std::move(state));
    }

    IPreferenceStore& m_store;
    int m_depth = 0;
};

} // namespace Rillway::Testing
