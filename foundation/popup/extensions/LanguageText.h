#pragma once
// The text of a language key for the message popups: a key the current language lacks gives no
// text, and the message is shown empty.

#include <string>

#include "storage/language/LanguageGroup.h"
#include "storage/language/LanguageManager.h"

namespace Kovalt::PopupExtensions {

inline std::string TextOf(Kovalt::Language::LanguageGroup group, const std::string& key) {
    return Kovalt::Language::LanguageManager::GetText(group, key).value_or(std::string());
}

}  // namespace Kovalt::PopupExtensions
