/*
 * Answers questions about a material from three sources: the amount from its attached row,
 * catalogue columns from the game data, and names and descriptions from the language tables.
 * Everything but the amount needs only the id.
 */
#include "progress/inventory/NguyenLieuData.h"

#include "platform/core/AsciiCase.h"
#include "storage/datasystem/GameData.h"
#include "storage/language/LanguageManager.h"

using Kovalt::Language::LanguageGroup;
using Kovalt::Language::LanguageManager;

namespace {

// The column is concatenated because SQL cannot bind identifiers, so pass only fixed column names;
// the id is bound.
std::optional<std::string> CatalogueText(const char* column, const std::string& id) {
    return DataSystem::GameData().GetObject<std::string>(
        std::string("SELECT ") + column + " FROM nguyen_lieu WHERE id = ?", {id});
}

}  // namespace

float NguyenLieuData::GetAmount() const {
    return rowUR ? rowUR->amount : 0;
}

std::optional<std::string> NguyenLieuData::GetName() const {
    return GetNameFromID(id);
}

std::optional<std::string> NguyenLieuData::GetDescription() const {
    return LanguageManager::GetText(LanguageGroup::Description, id);
}

std::optional<std::string> NguyenLieuData::GetLoaiNguyenLieuName() const {
    // The catalogue gives the key of the kind, which is then looked up as a name; without a kind
    // the language tables are not asked.
    auto kind = CatalogueText("loai_nguyen_lieu", id);
    return kind ? LanguageManager::GetText(LanguageGroup::Name, *kind) : std::nullopt;
}

std::optional<std::string> NguyenLieuData::GetIcon() const {
    return GetIconFromID(id);
}

std::optional<std::string> NguyenLieuData::GetUseWay() const {
    auto useWay = CatalogueText("use_way", id);
    return useWay ? std::optional<std::string>(platform::ToLowerAscii(*useWay)) : std::nullopt;
}

std::optional<std::string> NguyenLieuData::GetIconFromID(const std::string& id) {
    return CatalogueText("link_icon", id);
}

std::optional<std::string> NguyenLieuData::GetNameFromID(const std::string& id) {
    return LanguageManager::GetText(LanguageGroup::Name, id);
}
