/*
 * Translates equipment quality ids to ranks and back through maps built on the first lookup and
 * shared from then on. Display names bypass the maps and come from the language manager.
 */
#include "storage/datasystem/PhamChats.h"

#include "storage/language/LanguageManager.h"

namespace DataSystem {

const PhamChats::Maps& PhamChats::Get() {
    static const Maps maps = [] {
        Maps m;
        // The order of this array sets the ranks: su_thi stands fourth, so it gets index 3 and 3
        // secondary lines.
        const char* ids[m_phamChatCount] = {"pho_thong", "thanh_dong", "bach_ngan", "su_thi", "huyen_thoai"};
        for (int i = 0; i < m_phamChatCount; ++i) {
            m.m_IdToIndex[ids[i]] = i;
            m.m_IndexToID[i] = ids[i];
            m.m_IdToSoDongPhu[ids[i]] = i;
        }
        return m;
    }();
    return maps;
}

int PhamChats::GetIndex(const std::string& phamChatID) {
    return Get().m_IdToIndex.at(phamChatID);
}

const std::string& PhamChats::GetID(int index) {
    return Get().m_IndexToID.at(index);
}

std::optional<std::string> PhamChats::GetName(const std::string& phamChatID) {
    return Kovalt::Language::LanguageManager::GetText(Kovalt::Language::LanguageGroup::Name, phamChatID);
}

int PhamChats::GetSoLuongDongPhu(const std::string& phamChatID) {
    return Get().m_IdToSoDongPhu.at(phamChatID);
}

}  // namespace DataSystem
