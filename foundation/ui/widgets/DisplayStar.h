#pragma once
// A star count shown by building a row of star objects from templates: `perLevel` stars make a
// level, the stars of the current level use that level's template and, optionally, the rest of the
// row shows the previous level (or empty stars). A count beyond the last template shows the last
// level full and logs an error.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace UI {

class DisplayStar : public platform::Component {
public:
    // Editor values.
    int m_numberStar = 0;
    int m_numberStarPerLevel = 5;
    bool m_displayStarPreviousLevel = true;
    bool m_resizeStar = false;
    platform::Vec2 m_sizeStar{1, 1};
    std::string m_starEmptyTemplate;                // template path of an empty star
    std::vector<std::string> m_starLevelTemplates;  // template paths, one per level

    void SetStar(int numberStar);
    int NumberStarCurrent() const { return m_numberStar; }
};

}  // namespace UI
