/*
 * Registers the two switches by name; AlphaGroup reads them when it assigns sprite materials.
 */
#include "kestrix/features/AlphaGroupIgnore.h"

#include "engine/core/TypeRegistry.h"

using Kestrix::AlphaGroupIgnore;
ZAN_REGISTER_COMPONENT(AlphaGroupIgnore) {
    type.Field("includeSelf", &AlphaGroupIgnore::includeSelf);
    type.Field("includeChildren", &AlphaGroupIgnore::includeChildren);
}
