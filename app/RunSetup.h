// What the headless and the windowed runs share before their first frame (defined in HeadlessRun.cpp).
#pragma once
#include <memory>

#include "app/Options.h"
#include "platform/core/SettingsStore.h"

namespace tw {

// The settings store the options name (the user's data folder by default), emptied first with --fresh-store.
std::unique_ptr<SettingsStore> openStore(const Options& options);
// Applies the content folder and the random seed.
void prepareRun(const Options& options);

}  // namespace tw
