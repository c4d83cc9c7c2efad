#pragma once
// The soft dark ellipse under a character, as templates author it (put it on the object whose
// origin is at the feet).

#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/BlobShadow.h"

class GroundShadow : public engine::BlobShadow {
public:
    static void Describe(engine::TypeDescriptor<GroundShadow>& d) {
        d.Field("size", &engine::BlobShadow::size);
        d.Field("opacity", &engine::BlobShadow::opacity).Range(0.0, 1.0);
        d.Field("fadeNearCamera", &engine::BlobShadow::fadeNearCamera);
    }
};
