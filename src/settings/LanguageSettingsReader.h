#pragma once

#include "languages/LanguageList.h"

class RegistryStore;

// The language part of the stored settings, as start-up hands it to the languages: "General"
// "Language" (default 0) and the values of "General\Language Files" in the order of their
// numbers.
LanguageSettings readLanguageSettings(RegistryStore &store);
