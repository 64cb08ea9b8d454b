#pragma once
// The five equipment qualities in rank order. A quality's rank index is also its number of
// secondary stat lines.

#include <map>
#include <optional>
#include <string>

namespace DataSystem {

class PhamChats {
public:
    static constexpr int m_phamChatCount = 5;

    // Rank 0 to 4 of a quality id; an unknown id fails as a missing key.
    static int GetIndex(const std::string& phamChatID);
    // Quality id of a rank 0 to 4; any other index fails as a missing key.
    static const std::string& GetID(int index);
    static int Count() { return m_phamChatCount; }
    // Display name in the current language; none when the language has no such key.
    static std::optional<std::string> GetName(const std::string& phamChatID);
    static int GetSoLuongDongPhu(const std::string& phamChatID);

private:
    struct Maps {
        std::map<std::string, int> m_IdToIndex;
        std::map<int, std::string> m_IndexToID;
        std::map<std::string, int> m_IdToSoDongPhu;
    };
    static const Maps& Get();
};

}  // namespace DataSystem
