#pragma once
// Reading the hero's hit-point post (EventID::Battle::OnCharacterHpChanged: its total, its remaining
// hit points) and the share of hit points left that bars and overlays show.

#include <any>
#include <optional>

namespace CharacterHpPost {

struct Values {
    float total = 0;
    float remaining = 0;
};

// The two numbers of a post (float, double or int arguments); none when either is missing or of
// another kind.
std::optional<Values> Read(const std::any& total, const std::any& remaining);

// remaining / total, held to 0..1; a total of 0 (or anything not a number) reads as empty.
float Ratio(float total, float remaining);

}  // namespace CharacterHpPost
