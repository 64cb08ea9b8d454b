#pragma once
// Which axes an on-screen joystick drives.

enum class AxisToUse { OnlyHorizontal = 0, OnlyVertical = 1, Both = 2 };
