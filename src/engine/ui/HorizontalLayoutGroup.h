#pragma once
// Children in a row, left to right (right to left with reverseArrangement).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    static void Describe(TypeDescriptor<HorizontalLayoutGroup>& d) { d.Base<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace engine
