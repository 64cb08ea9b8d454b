#include "storage/language/LanguageEventDispatcher.h"

#include "platform/core/Guarded.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Kovalt::Language {

void LanguageEventDispatcher::Add(LanguageAction action) {
    if (action) m_onLanguageChanged.push_back(std::move(action));
}

void LanguageEventDispatcher::Remove(const LanguageAction& action) {
    for (auto it = m_onLanguageChanged.rbegin(); it != m_onLanguageChanged.rend(); ++it) {
        if (*it == action) {
            m_onLanguageChanged.erase(std::next(it).base());
            return;
        }
    }
}

void LanguageEventDispatcher::Invoke() {
    // A listener may add or take out listeners while it runs: walk the list as it was.
    std::vector<LanguageAction> listeners = m_onLanguageChanged;
    for (const auto& listener : listeners) platform::RunGuarded("Language listener", Name(), *listener);
}

}  // namespace Kovalt::Language
