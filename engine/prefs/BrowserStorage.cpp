/*
 * Hands the copying to the page's Module.preferencesStorage object, which must exist by then.
 */
#ifdef __EMSCRIPTEN__

#include "engine/prefs/BrowserStorage.h"

#include <emscripten.h>

namespace sf {

void BrowserStorage::Persist() {
    EM_ASM(Module.preferencesStorage.persist());
}

} // namespace sf

#endif
