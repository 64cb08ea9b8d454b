/*
 * Maps an item id to stat modifiers on the hero's live attributes. The dispatcher at the end picks
 * a class by id, and that class adds its nodes through one shared helper. The damage and defence
 * items touch the physical and the magic stat alike, under the same node name.
 */
#include "battle/items/UseItemBattlePassiveHelper.h"

#include "platform/core/Log.h"

using FloatNodes::FloatNode;
using FloatNodes::NodeType;

namespace {

void Add(FloatNode& stat, const char* name, NodeType type, float value) {
    // The node goes in first, so that the recomputed value includes it.
    stat.AddNode(name, type, value);
    stat.UpdateValue();
}

}  // namespace

void TangDamage::Use(LiveAttributes& attributes) {
    Add(attributes.physic_damage, "item: tang damage", NodeType::BaseMultiply, 0.25f);
    Add(attributes.magic_damage, "item: tang damage", NodeType::BaseMultiply, 0.25f);
}

void TangDef::Use(LiveAttributes& attributes) {
    Add(attributes.physic_def, "item: tang def", NodeType::BaseMultiply, 0.25f);
    Add(attributes.magic_def, "item: tang def", NodeType::BaseMultiply, 0.25f);
}

void X2Coin::Use(LiveAttributes& attributes) {
    Add(attributes.bonus_coin, "item: x2 coin", NodeType::BaseValue, 1);
}

void X2Exp::Use(LiveAttributes& attributes) {
    Add(attributes.bonus_exp, "item: x2 exp", NodeType::BaseValue, 1);
}

void UseItemBattlePassiveHelper::Use(const std::string& nguyenLieuID, LiveAttributes& attributes) {
    // Upper case or extra spaces in the id miss every branch and leave the attributes unchanged.
    if (nguyenLieuID == "tang damage")
        TangDamage::Use(attributes);
    else if (nguyenLieuID == "tang def")
        TangDef::Use(attributes);
    else if (nguyenLieuID == "x2 coin")
        X2Coin::Use(attributes);
    else if (nguyenLieuID == "x2 exp")
        X2Exp::Use(attributes);
    else
        platform::Log::Warning("<color=red>Nguyên liệu này không có kiểu battle passive hoặc chưa code: " +
                               nguyenLieuID + "</color>");
}
