#pragma once
// A star count shown on a fixed row of images, one picture per level of stars: with L images, the
// first L stars use the level-1 picture, the next L replace them by the level-2 picture, and so on;
// the images past the count show the previous level (the empty star at level 0) or are hidden.
// A count beyond the pictures shows the top level full.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace UI {

class DisplayStarUseChild : public platform::Component {
public:
    // Editor values.
    bool m_displayPreviousLevel = true;
    std::vector<std::string> m_spriteLevels;  // 0 the empty star, k the star of level k
    std::vector<platform::Ref<platform::Image>> m_listStarImage;
    int m_numberStar = 0;

    void SetStar(int numberStar);
    int NumberStarCurrent() const { return m_numberStar; }
};

}  // namespace UI
