#pragma once
// One physics layer chosen in authored data, as an index and as a mask. Layer 0 cannot be
// chosen: Set only accepts 1..31.

class SingleLayerProperty {
public:
    int LayerIndex() const { return m_LayerIndex; }
    void Set(int layerIndex) {
        if (layerIndex > 0 && layerIndex < 32) m_LayerIndex = layerIndex;
    }
    unsigned Mask() const { return 1u << m_LayerIndex; }

    int m_LayerIndex = 0;
};
