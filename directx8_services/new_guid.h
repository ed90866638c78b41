#pragma once
// New GUIDs as text: random (version 4, variant 1) UUIDs from libuuid, in registry form, upper
// case with braces: "{0F8FAD5B-D9CB-469F-A165-70867728950E}".

#include <string>

namespace dx8 {

std::string NewGuidText();

}  // namespace dx8
