#pragma once
// The kinds of gun: the character's own and the pets of its squad.

enum class GunType { Main = 0, Pet = 1 };
