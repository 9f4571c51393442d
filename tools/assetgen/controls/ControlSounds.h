// The two sounds of the menu design: the click of a button or list entry and the soft tick when the
// mouse enters one.
#pragma once

#include <vector>

#include "Effects.h"

namespace kestrava::assetgen {

// Files relative to Gfx/Controls/.
std::vector<EffectRecipe> ControlSoundRecipes();

}  // namespace kestrava::assetgen
