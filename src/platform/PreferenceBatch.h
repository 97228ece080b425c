// Holds a group of preference writes together for as long as it lives: they are saved
// as one, so a kill part-way leaves either all of them or none.
#pragma once

#include "platform/IPreferenceStore.h"

namespace Rillway {

class PreferenceBatch {
public:
    explicit PreferenceBatch(IPreferenceStore& store) : m_store(store) { m_store.BeginBatch(); }
    ~PreferenceBatch() { m_store.EndBatch(); }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;

private:
    IPreferenceStore& m_store;
};

} // namespace Rillway
