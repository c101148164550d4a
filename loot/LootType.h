// LootType: which running total a piece of loot adds to. Stored in scene data as its number.
#pragma once

namespace tw {

enum class LootType { Money = 0, Health = 1, Ammo = 2, Experience = 3 };

}  // namespace tw
