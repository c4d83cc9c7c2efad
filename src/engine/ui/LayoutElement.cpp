/*
 * Registers a layout element's authored settings by name, binding each one directly to its field
 * rather than to its setter.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflect/TypeDescriptor.h"

namespace engine {

void LayoutElement::Describe(TypeDescriptor<LayoutElement>& d) {
    d.Field("ignoreLayout", &LayoutElement::_ignoreLayout);
    d.Field("minSize", &LayoutElement::_min);
    d.Field("preferredSize", &LayoutElement::_preferred);
    d.Field("flexibleSize", &LayoutElement::_flexible);
}

}  // namespace engine
