#pragma once
// The hero's dead state: control is switched off, the hero stops where it stands (gravity still
// acts), the trail goes out, the animation trigger "Dead" plays and the kill is reported once.

#include "battle/hero/CharacterStateNode.h"

class CharacterDead : public CharacterStateNode {
public:
    void OnStateBegin() override;
};
