/*
 * Shows a star count by changing the sprites and active flags of a fixed list of images, so no
 * objects are created or destroyed. The stored count stays as passed in, even when the drawn one
 * is clamped.
 */
#include "foundation/ui/widgets/DisplayStarUseChild.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace UI {

void DisplayStarUseChild::SetStar(int numberStar) {
    m_numberStar = numberStar;
    const int images = static_cast<int>(m_listStarImage.size());
    const int pictures = static_cast<int>(m_spriteLevels.size());
    if (images == 0 || pictures == 0) return;
    int n = std::max(0, numberStar);
    // Pictures 1 .. pictures-1 are the levels; more stars than they cover show the top level full.
    const int most = images * std::max(0, pictures - 1);
    // With 5 images and 4 pictures the most is 15, so 17 is drawn as 15.
    if (n > most) {
        platform::Log::Error("<color=red>Không có hình sao cho " + std::to_string(n) + " sao, tối đa " +
                                 std::to_string(most) + "</color>",
                             GetGameObject().Name());
        n = most;
    }
    // For 7 stars on 5 images, level is 1 and rest 2: the first two images take picture 2, the
    // other three picture 1.
    const int level = std::max(0, (n - 1) / images);
    const int rest = n - level * images;
    for (int i = 0; i < images; ++i) {
        platform::Image* image = m_listStarImage[static_cast<size_t>(i)].Get();
        if (!image) continue;
        if (i < rest) {
            // An earlier, smaller count may have hidden this image.
            image->GetGameObject().SetActive(true);
            image->sprite = m_spriteLevels[static_cast<size_t>(std::min(level + 1, pictures - 1))];
        } else if (m_displayPreviousLevel) {
            image->GetGameObject().SetActive(true);
            image->sprite = m_spriteLevels[static_cast<size_t>(std::min(level, pictures - 1))];
        } else {
            image->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace UI
