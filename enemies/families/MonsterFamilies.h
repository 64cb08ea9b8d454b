#pragma once
// The nodes of the ordinary monsters under each monster's own names. The timed attack, the three
// moves and the distance decorator are written once (families/); a namespace names the member it
// uses, so Monster::Soi::AttackAction is the melee timed attack and Monster::Nhim::AttackAction the
// ranged one. The crow's attack and flight and the flower's nodes have code of their own (qua/,
// hoaanthit/); the special monsters' attacks and moves come with their own monsters, their
// distance decorators are named here.

#include "enemies/families/DistanceDecorator.h"
#include "enemies/families/Moves.h"
#include "enemies/families/TimedAttack.h"
#include "enemies/hoaanthit/HoaAnThitNodes.h"
#include "enemies/qua/QuaNodes.h"

namespace Monster {

namespace Zombie {
using AttackAction = TimedMeleeAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace Zombie

namespace Soi {
using AttackAction = TimedMeleeAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace Soi

namespace Snake {
using AttackAction = TimedMeleeAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace Snake

namespace LonRung {
using AttackAction = TimedMeleeAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace LonRung

namespace CaSau {
using AttackAction = TimedMeleeAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace CaSau

namespace HoaAnThit {
using AttackAction = TimedMeleeAttack;
}  // namespace HoaAnThit

namespace HalfZombie {
using AttackAction = TimedMeleeAttack;
using MoveAction = GatedMove;
using MoveDecorator = DistanceDecorator;
}  // namespace HalfZombie

namespace Nhim {
using AttackAction = TimedRangedAttack;
using MoveAction = GroundMove;
using MoveDecorator = DistanceDecorator;
}  // namespace Nhim

namespace ZombiePhong {
using AttackAction = TimedRangedAttack;
using MoveAction = FixedSpeedMove;
using MoveDecorator = DistanceDecorator;
}  // namespace ZombiePhong

// The special monsters' distance decorators.
namespace Cactus {
using MoveDecorator = DistanceDecorator;
}
namespace Doi {
using MoveDecorator = DistanceDecorator;
}
namespace Ech {
using MoveDecorator = DistanceDecorator;
}
namespace Ghost {
using MoveDecorator = DistanceDecorator;
}
namespace HeadLess {
using MoveDecorator = DistanceDecorator;
}
namespace Skull {
using MoveDecorator = DistanceDecorator;
}

}  // namespace Monster
