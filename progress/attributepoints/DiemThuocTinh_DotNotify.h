#pragma once
// The red dot of the attribute-training button: shown while the selected character has unassigned
// attribute points.

#include "progress/common/DotNotify.h"

class DiemThuocTinh_DotNotify : public DotNotify {
protected:
    bool IsDotShown() const override;
    std::vector<EventKey> Events() const override;
};
