#pragma once
// Texts of the current language, looked up by group and key. The manager opens the language
// database, keeps every text of the current language in memory, switches the language and tells
// the listeners of a change. One per run: it survives scene changes; a second one destroys itself.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "storage/language/LanguageEventDispatcher.h"
#include "storage/language/LanguageGroup.h"
#include "storage/language/TextFormat.h"

namespace Kovalt {
class DBManager;
}

namespace Kovalt::Language {

class LanguageManager : public platform::Component {
public:
    static constexpr const char* kObjectName = "Language Manager";
    static constexpr const char* kDefaultLanguage = "en";

    // Scene settings.
    std::string m_dbName = "Language";
    bool m_setupDBEveryTimeOpenGame = true;
    std::string m_language = kDefaultLanguage;

    LanguageManager();
    ~LanguageManager() override;

    // The live manager; made (object "Language Manager") when there is none.
    static LanguageManager& Instance();
    static bool HasInstance();
    // The text of a key in the current language; none when the key is absent (or its group failed
    // to load). Makes the manager on first use.
    static std::optional<std::string> GetText(LanguageGroup group, const std::string& key);
    static std::optional<std::string> GetTextUI(const std::string& key) {
        return GetText(LanguageGroup::UI, key);
    }
    // The UI text formatted with the arguments; on any failure the error is logged and the key itself
    // returned.
    static std::string GetTextUI(const std::string& key, const TextArguments& args);
    // Adds a change listener (making the scene's dispatcher when there is none); while no manager
    // exists nothing is added and the answer is null.
    static LanguageAction RegisterListener(LanguageAction action);
    static void RemoveListener(const LanguageAction& action);

    const std::string& CurrentLanguage() const { return m_language; }
    // Switches to a language and reloads every text, then tells the listeners in registration
    // order. Only codes that are columns of every language table are taken; when the code is
    // refused or the texts cannot be read, the previous language and its texts stay, no listener is
    // told and the answer is false.
    bool ChangeLanguage(const std::string& language);

    // The language codes the database offers (the columns every table has besides the key).
    std::vector<std::string> AvailableLanguages() const;

    void Awake() override;
    void OnDestroy() override;

private:
    using TextMap = std::unordered_map<std::string, std::string>;
    using GroupTexts = std::map<LanguageGroup, TextMap>;

    static const std::vector<std::pair<LanguageGroup, std::string>>& m_languageGroupToNameTable();

    void Register();
    void Init();
    void InitDBManager();
    // Reads every group in the language; throws when the code is refused or a table cannot be read.
    GroupTexts LoadTexts(const std::string& language) const;
    void InitLanguageEventDispatcher();
    std::optional<std::string> Lookup(LanguageGroup group, const std::string& key) const;

    std::unique_ptr<Kovalt::DBManager> m_dbManager;
    platform::Ref<LanguageEventDispatcher> m_languageEventDispatcher;
    bool m_inited = false;
    GroupTexts m_dictGroupTextLanguage;
};

}  // namespace Kovalt::Language
